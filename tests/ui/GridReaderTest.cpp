// How a screen reader reads the program's grids, tables and lists through the bus: a cell's
// reader lives as long as its cell, every place a screen reader asks about is answered, and no
// row under a window open over the grid's is lit by it.
#include "FlexGrid.h"
#include "QStringPrinting.h"
#include "WindowBlocks.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A grid of Company Info records: its header row and three records of two columns.
std::unique_ptr<FlexGrid> ShownGrid() {
    auto grid = std::make_unique<FlexGrid>();
    grid->SetCols(2);
    grid->SetRows(4);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col)
            grid->SetTextMatrix(row, col, QStringLiteral("r%1c%2").arg(row).arg(col));
    grid->resize(300, 200);
    grid->show();
    return grid;
}

QAccessibleTableInterface& TableOf(QWidget& grid) {
    return *QAccessible::queryAccessibleInterface(&grid)->tableInterface();
}

// Tells the grid's reader of each change of its model as the view does while a screen reader
// listens on the bus (the offscreen platform has none).
class TellsItsReader {
public:
    explicit TellsItsReader(QAbstractItemView& view) {
        QAbstractItemModel* model = view.model();
        const auto tell = [&view](QAccessibleTableModelChangeEvent::ModelChangeType type, int first,
                                  int last) {
            QAccessibleTableModelChangeEvent event(&view, type);
            event.setFirstRow(first);
            event.setLastRow(last);
            QAccessible::queryAccessibleInterface(&view)->tableInterface()->modelChange(&event);
        };
        m_connections = {
            QObject::connect(model, &QAbstractItemModel::dataChanged,
                             [tell](const QModelIndex& from, const QModelIndex& to) {
                                 tell(QAccessibleTableModelChangeEvent::DataChanged, from.row(),
                                      to.row());
                             }),
            QObject::connect(model, &QAbstractItemModel::rowsRemoved,
                             [tell](const QModelIndex&, int first, int last) {
                                 tell(QAccessibleTableModelChangeEvent::RowsRemoved, first, last);
                             }),
        };
    }
    ~TellsItsReader() {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
    }

private:
    std::vector<QMetaObject::Connection> m_connections;
};

// The cell outlined, as a screen reader was told it has the focus, is read the same after its
// form repaints its row or rewrites its text; only rows removed end the readers of the cells
// from them on.
TEST(GridReader, ACellsReaderLivesAsLongAsItsCell) {
    const auto grid = ShownGrid();
    const TellsItsReader tells(*grid);
    QAccessibleTableInterface& table = TableOf(*grid);
    QAccessibleInterface* outlined = table.cellAt(1, 0);
    QAccessibleInterface* above = table.cellAt(0, 1);
    QAccessibleInterface* below = table.cellAt(2, 0);
    const QAccessible::Id outlinedId = QAccessible::uniqueId(outlined);
    const QAccessible::Id belowId = QAccessible::uniqueId(below);

    for (int col = 0; col < 2; ++col) {
        grid->SetCellBackColor(2, col, Qt::darkBlue);
        grid->SetCellForeColor(2, col, Qt::white);
    }
    grid->SetTextMatrix(2, 1, QStringLiteral("changed"));
    EXPECT_EQ(QAccessible::accessibleInterface(outlinedId), outlined);
    EXPECT_EQ(table.cellAt(1, 0), outlined);
    EXPECT_EQ(outlined->text(QAccessible::Name), QStringLiteral("r2c0"));

    grid->removeRow(1);
    EXPECT_EQ(table.cellAt(0, 1), above);
    EXPECT_EQ(QAccessible::accessibleInterface(outlinedId), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(belowId), nullptr);
    EXPECT_EQ(table.cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("r3c0"));
}

// What the bridge answers for a place, reading the cell it is given without checking it:
// "row,column rowExtent x columnExtent selected".
QString BridgeAnswer(QAccessibleTableInterface& table, int row, int column) {
    QAccessibleInterface* cell = table.cellAt(row, column);
    QAccessibleTableCellInterface* read = cell ? cell->tableCellInterface() : nullptr;
    if (!read)
        return QStringLiteral("no cell: the program ends");
    return QStringLiteral("%1,%2 %3x%4 %5")
        .arg(read->rowIndex())
        .arg(read->columnIndex())
        .arg(read->rowExtent())
        .arg(read->columnExtent())
        .arg(read->isSelected() ? "selected" : "-");
}

// A place inside the grid is read as its cell; a place outside it, before or past its rows or
// columns, as a cell of none, spanning nothing; a header child answers as row -1.
TEST(GridReader, AnswersEveryPlaceAskedInsideTheGridOrNot) {
    const auto grid = ShownGrid();
    grid->ChooseRow(2);
    QAccessibleTableInterface& table = TableOf(*grid);
    const struct {
        int row;
        int column;
        const char* answer;
    } places[] = {
        {0, 0, "0,0 1x1 -"},     {1, 1, "1,1 1x1 selected"}, {2, 1, "2,1 1x1 -"},
        {-2, 0, "-1,-1 0x0 -"},  {-2, -2, "-1,-1 0x0 -"},    {0, -2, "-1,-1 0x0 -"},
        {-1, 0, "-1,-1 0x0 -"},  {3, 0, "-1,-1 0x0 -"},      {0, 2, "-1,-1 0x0 -"},
        {99, 99, "-1,-1 0x0 -"},
    };
    for (const auto& place : places)
        EXPECT_EQ(BridgeAnswer(table, place.row, place.column), QString::fromLatin1(place.answer))
            << place.row << "," << place.column;

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(grid.get());
    for (int index = 0; index < reader->childCount(); ++index) {
        QAccessibleTableCellInterface* child = reader->child(index)->tableCellInterface();
        ASSERT_NE(child, nullptr) << index;
        EXPECT_EQ(child->rowIndex(), index / 2 - 1) << index;
        EXPECT_EQ(child->columnIndex(), index % 2) << index;
    }
}

struct ViewCase {
    const char* what;
    std::function<QAbstractItemView*(QWidget& window)> make;
};

const ViewCase kViews[] = {
    {"a list of several choices",
     [](QWidget& window) -> QAbstractItemView* {
         auto* list = new QListWidget(&window);
         list->addItems({"Customers", "Products", "Suppliers"});
         list->setSelectionMode(QAbstractItemView::ExtendedSelection);
         return list;
     }},
    {"a list of one choice",
     [](QWidget& window) -> QAbstractItemView* {
         auto* list = new QListWidget(&window);
         list->addItems({"FirstName", "LastName", "City"});
         return list;
     }},
    {"a table",
     [](QWidget& window) -> QAbstractItemView* {
         auto* table = new QTableWidget(3, 2, &window);
         for (int row = 0; row < 3; ++row)
             for (int col = 0; col < 2; ++col)
                 table->setItem(row, col, new QTableWidgetItem(QString::number(row * 2 + col)));
         table->setSelectionBehavior(QAbstractItemView::SelectRows);
         return table;
     }},
};

// The rows lit in a view: "1,3".
QString Lit(const QAbstractItemView& view) {
    QStringList rows;
    for (const QModelIndex& row : view.selectionModel()->selectedRows())
        rows << QString::number(row.row());
    rows.sort();
    return rows.join(u',');
}

// The program's lists and tables are lit through the bus as the toolkit lights them, a row of
// a list of several choices unlit again too, but none while a window is open over theirs; and
// every place asked of them is answered.
TEST(GridReader, AListOrTableLightsRowsOnlyWhereNoWindowIsOpenOverIt) {
    for (const ViewCase& view : kViews) {
        SCOPED_TRACE(view.what);
        QWidget window;
        QAbstractItemView* shown = view.make(window);
        window.resize(400, 300);
        window.show();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(shown);
        QAccessibleTableInterface* table = reader->tableInterface();
        ASSERT_NE(table, nullptr);
        const auto toggle = [&](int row) {
            table->cellAt(row, 0)->actionInterface()->doAction(
                QAccessibleActionInterface::toggleAction());
        };

        QDialog over(&window);
        over.show();
        WindowBlocks::Program().Begin(over);
        EXPECT_FALSE(table->selectRow(1));
        toggle(2);
        EXPECT_EQ(Lit(*shown), QString());
        WindowBlocks::Program().End(over);
        over.hide();

        EXPECT_TRUE(table->selectRow(1));
        EXPECT_EQ(Lit(*shown), QStringLiteral("1"));
        toggle(2);
        const bool several = shown->selectionMode() == QAbstractItemView::ExtendedSelection;
        EXPECT_EQ(Lit(*shown), several ? QStringLiteral("1,2") : QStringLiteral("2"));
        EXPECT_EQ(table->unselectRow(2), true);
        EXPECT_EQ(Lit(*shown), several ? QStringLiteral("1") : QString());
        EXPECT_EQ(BridgeAnswer(*table, -2, 0), QStringLiteral("-1,-1 0x0 -"));
        EXPECT_EQ(BridgeAnswer(*table, 3, 0), QStringLiteral("-1,-1 0x0 -"));
    }
}

// The file dialog's list and its details answer every place asked too, the folder's files inside
// them, after a column was asked to be lit as well.
TEST(GridReader, AFileDialogsListAndDetailsAnswerEveryPlaceAsked) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"a.tov02a", "b.tov02a", "c.tov02a"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog(nullptr, QStringLiteral("Open"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    for (const char* viewName : {"listView", "treeView"}) {
        SCOPED_TRACE(viewName);
        auto* view = dialog.findChild<QAbstractItemView*>(QString::fromLatin1(viewName));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 3; }, 10000))
            << "the dialog never listed the folder's three files";
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(view)->tableInterface();
        ASSERT_NE(table, nullptr);
        table->selectColumn(0);
        EXPECT_EQ(BridgeAnswer(*table, 1, 0), QStringLiteral("1,0 1x1 -"));
        QStringList files;
        for (int row = 0; row < 3; ++row)
            files << table->cellAt(row, 0)->text(QAccessible::Name);
        files.sort();
        EXPECT_EQ(files, (QStringList{"a.tov02a", "b.tov02a", "c.tov02a"}));
        for (const auto& [row, column] : {std::pair{-2, 0}, {-2, -2}, {0, -2}, {3, 0}, {0, 9}})
            EXPECT_EQ(BridgeAnswer(*table, row, column), QStringLiteral("-1,-1 0x0 -"))
                << row << "," << column;
    }
}

} // namespace
