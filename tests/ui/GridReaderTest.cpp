// How a screen reader reads the program's grids, tables and lists through the bus: a cell's
// reader lives as long as its cell, every place a screen reader asks about is answered, and no
// row under a window open over the grid's is lit by it.
#include "FlexGrid.h"
#include "QStringPrinting.h"
#include "WindowBlocks.h"
#include "WindowSystemWaits.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QTableView>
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

// Every table the program reads, each made as the program makes it in a window. A file dialog's
// views are in the dialog's own window, and fill once it has listed its folder.
struct TableCase {
    const char* what;
    std::function<QAbstractItemView*(QWidget& window)> make;
};

QAbstractItemView* FileDialogView(QWidget& window, const char* viewName) {
    static QTemporaryDir folder;
    for (const char* name : {"a.tov02a", "b.tov02a", "c.tov02a"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
    }
    auto* dialog = new QFileDialog(&window, QStringLiteral("Open"), folder.path());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    dialog->setViewMode(QString::fromLatin1(viewName) == "treeView" ? QFileDialog::Detail
                                                                    : QFileDialog::List);
    auto* view = dialog->findChild<QAbstractItemView*>(QString::fromLatin1(viewName));
    if (!QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 3; }, 10000))
        ADD_FAILURE() << "the dialog never listed the folder's three files";
    return view;
}

const TableCase kTables[] = {
    {"a record grid",
     [](QWidget& window) -> QAbstractItemView* {
         auto* grid = new FlexGrid(&window);
         grid->SetCols(4);
         grid->SetRows(6);
         for (int row = 0; row < 6; ++row)
             for (int col = 0; col < 4; ++col)
                 grid->SetTextMatrix(row, col, QStringLiteral("r%1c%2").arg(row).arg(col));
         return grid;
     }},
    {"a table showing its row headers",
     [](QWidget& window) -> QAbstractItemView* {
         auto* table = new QTableWidget(4, 3, &window);
         for (int row = 0; row < 4; ++row)
             for (int col = 0; col < 3; ++col)
                 table->setItem(row, col, new QTableWidgetItem(QString::number(row * 3 + col)));
         return table;
     }},
    {"a list",
     [](QWidget& window) -> QAbstractItemView* {
         auto* list = new QListWidget(&window);
         list->addItems({"Customers", "Products", "Suppliers", "Employees"});
         return list;
     }},
    {"the calendar's days with week numbers",
     [](QWidget& window) -> QAbstractItemView* {
         auto* calendar = new QCalendarWidget(&window);
         calendar->setSelectedDate(QDate(2026, 12, 31));
         return calendar->findChild<QTableView*>();
     }},
    {"the calendar's days without week numbers",
     [](QWidget& window) -> QAbstractItemView* {
         auto* calendar = new QCalendarWidget(&window);
         calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
         calendar->setSelectedDate(QDate(2026, 12, 31));
         return calendar->findChild<QTableView*>();
     }},
    {"a drop-down list's open list",
     [](QWidget& window) -> QAbstractItemView* {
         auto* box = new QComboBox(&window);
         box->addItems({"Cash", "Credit Card", "Voucher"});
         return box->view();
     }},
    {"a file dialog's list", [](QWidget& window) { return FileDialogView(window, "listView"); }},
    {"a file dialog's details", [](QWidget& window) { return FileDialogView(window, "treeView"); }},
};

// The child a view names when it tells a screen reader that an item has the focus. A list
// names its row. A table or tree numbers it as the toolkit's own reader of such a view does,
// asked here of a plain view of the same kind over the same items.
int ChildTheViewNames(QAbstractItemView& view, const QModelIndex& item) {
    if (qobject_cast<QListView*>(&view))
        return item.row();
    std::unique_ptr<QAbstractItemView> plain;
    if (qobject_cast<QTreeView*>(&view))
        plain = std::make_unique<QTreeView>();
    else
        plain = std::make_unique<QTableView>();
    plain->setModel(view.model());
    plain->setRootIndex(view.rootIndex());
    plain->visualRect(item); // a tree lays its rows out, which its reader reads them from
    QAccessibleInterface* toolkits = QAccessible::queryAccessibleInterface(plain.get());
    QAccessibleInterface* cell = toolkits->tableInterface()->cellAt(item.row(), item.column());
    return cell ? toolkits->indexOfChild(cell) : -1;
}

// "row,column", as a cell tells its place; "none" for no cell, which the bridge would read and
// end the program.
QString PlaceOf(QAccessibleInterface* cell) {
    QAccessibleTableCellInterface* read = cell ? cell->tableCellInterface() : nullptr;
    return read ? QStringLiteral("%1,%2").arg(read->rowIndex()).arg(read->columnIndex())
                : QStringLiteral("none");
}

// Every table the program reads numbers its children as its view does, hidden headers
// included, through one reader: the child a focus event names is the cell the view is on, with
// its place and its text; every child is found again at its index and at its place; an index
// past the children is a cell of no place, so the bridge answers -1 for it; and every place the
// bridge reads for an index (its row and column by the table's width) or is asked is a cell.
TEST(TableReaders, NumberTheirChildrenAsTheirViewAndAnswerEveryPlaceAndIndex) {
    for (const TableCase& kind : kTables) {
        SCOPED_TRACE(kind.what);
        QWidget window;
        window.resize(700, 500);
        QAbstractItemView* view = kind.make(window);
        ASSERT_NE(view, nullptr);
        view->resize(650, 450);
        window.show();
        // A file dialog's views are in its own window; a drop-down list's in its box's.
        ASSERT_TRUE(
            Activate(qobject_cast<QFileDialog*>(view->window()) ? view->window() : &window));
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = reader->tableInterface();
        if (!table) {
            ADD_FAILURE() << "read as no table";
            continue;
        }
        const int rows = table->rowCount();
        const int columns = table->columnCount();
        ASSERT_GT(rows * columns, 0);

        QStringList amiss;
        for (int index = 0; index < reader->childCount(); ++index) {
            QAccessibleInterface* child = reader->child(index);
            const QString place = PlaceOf(child);
            if (place == "none" || reader->indexOfChild(child) != index)
                amiss << QStringLiteral("child %1 at %2 found at %3")
                             .arg(index)
                             .arg(place)
                             .arg(child ? reader->indexOfChild(child) : -2);
            const QAccessibleTableCellInterface* cell =
                child ? child->tableCellInterface() : nullptr;
            if (cell && cell->rowIndex() >= 0 && cell->columnIndex() >= 0 &&
                table->cellAt(cell->rowIndex(), cell->columnIndex()) != child)
                amiss
                    << QStringLiteral("child %1 at %2 is not the cell there").arg(index).arg(place);
        }
        for (int index : {reader->childCount(), reader->childCount() + 7, 999})
            if (PlaceOf(reader->child(index)) != "-1,-1")
                amiss << QStringLiteral("past the children, %1 is at %2")
                             .arg(index)
                             .arg(PlaceOf(reader->child(index)));
        for (int index = 0; index < reader->childCount() + 3; ++index)
            if (PlaceOf(table->cellAt(index / columns, index % columns)) == "none")
                amiss << QStringLiteral("the extents of index %1 reach no cell").arg(index);
        for (int row = -2; row <= rows + 1; ++row)
            for (int column = -2; column <= columns + 1; ++column) {
                const bool inside = row >= 0 && row < rows && column >= 0 && column < columns;
                const QString expected =
                    inside ? QStringLiteral("%1,%2").arg(row).arg(column) : QStringLiteral("-1,-1");
                if (PlaceOf(table->cellAt(row, column)) != expected)
                    amiss << QStringLiteral("the place %1,%2 is read at %3")
                                 .arg(row)
                                 .arg(column)
                                 .arg(PlaceOf(table->cellAt(row, column)));
            }
        if (PlaceOf(table->cellAt(99, 99)) != "-1,-1")
            amiss << QStringLiteral("the place 99,99 is read at %1")
                         .arg(PlaceOf(table->cellAt(99, 99)));
        EXPECT_EQ(amiss, QStringList());

        if (auto* box = window.findChild<QComboBox*>(); box && box->view() == view)
            box->showPopup();
        view->setFocus();
        const QModelIndex root = view->rootIndex();
        const int modelRows = view->model()->rowCount(root);
        const int modelColumns =
            qobject_cast<QListView*>(view) ? 1 : view->model()->columnCount(root);
        for (const auto& [row, column] : {std::pair{modelRows - 1, modelColumns - 1},
                                          {modelRows / 2, modelColumns / 2},
                                          {0, 0}}) {
            QModelIndex item = view->model()->index(row, column, root);
            if (auto* list = qobject_cast<QListView*>(view))
                item = view->model()->index(row, list->modelColumn(), root);
            view->setCurrentIndex(item);
            QAccessibleInterface* told =
                reader->child(ChildTheViewNames(*view, view->currentIndex()));
            EXPECT_EQ(PlaceOf(told), QStringLiteral("%1,%2").arg(row).arg(column))
                << "the view is on " << row << "," << column;
            EXPECT_EQ(told, reader->focusChild());
            if (told) {
                EXPECT_TRUE(told->text(QAccessible::Name).contains(item.data().toString()))
                    << qPrintable(told->text(QAccessible::Name)) << " for "
                    << qPrintable(item.data().toString());
            }
        }
    }
}

} // namespace
