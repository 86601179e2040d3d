// The test run over the first records of the input file and the preview grid that shows them
// as the table would receive them. Records are read by the import's own rules.
#include "BusyPointer.h"
#include "CrLf.h"
#include "DataGuard.h"
#include "FlexGrid.h"
#include "ImportField.h"
#include "ImportLayout.h"
#include "MessageService.h"
#include "NumericText.h"
#include "SharedHelpers.h"
#include "TextBox.h"
#include "clsTable.h"
#include "frmImport.h"

#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>

using korv::kCrLf;

namespace {

// Grey back colour for the header row of the preview grid, the row that holds the table's field
// names.
const QColor kHeaderBack(0xC0, 0xC0, 0xC0);
// Pale yellow back colour for the cells that receive a mapped value, so assigned columns stand out
// from the empty ones.
const QColor kAssignedBack(0xFF, 0xFF, 0xC0);
// Width given to every preview column, in the unit that SetColWidth takes.
constexpr int kPreviewColumnWidth = 1400;

// The hints are a 60-dash rule, a "Hints:" title, another rule and two numbered tips. They are
// appended only when the test run reported something.
QString Hints() {
    const QString rule(60, u'-');
    return rule + kCrLf + QStringLiteral("Hints:") + kCrLf + rule + kCrLf +
           QStringLiteral("  1. Run Analyze for further information.") + kCrLf +
           QStringLiteral("  2. Remove any title row by changing 'Start At Record Number'.") +
           kCrLf;
}

// Builds one report line ending in kCrLf. For example, row 3 gives "Error @ Row[3] - The output
// record is empty." followed by the line break.
QString RowError(qint64 row, const QString& text) {
    return QStringLiteral("Error @ Row[%1] - ").arg(row) + text + kCrLf;
}

} // namespace

import::RecordSource frmImport::RecordSourceOfLayout() const {import::RecordSource source;
// The file is read as fixed-length whenever the variable option is not checked.
source.path = txtInputFile->text();
source.fixed = !optVar->isChecked();
// The delimiter text "T" stands for a tab. Any other non-empty text gives its first character, and
// an empty text leaves the source's own delimiter.
if (InputLayout.Delim == u"T")
    source.delimiter = u'\t';
else if (!InputLayout.Delim.isEmpty())
    source.delimiter = InputLayout.Delim.at(0);
// Widths are copied for every layout field in order, mapped or not, since fixed fields lie end to
// end.
for (int k = 0; k < InputLayout.NumFields; ++k)
    source.widths.push_back(InputLayout.Fields[k].Width);
source.startLine = std::max<qint64>(1, qint64(korv::NumericValue(txtRecStart->text())));
return source;
}

// Every mapped input field takes its value from the record; a short record leaves the rest "".
void frmImport::TakeValues(const db::TextRecord& record) {
    // Only mapped fields are given a value; unmapped fields keep whatever Value they held before.
    for (int k = 0; k < InputLayout.NumFields; ++k) {
        InputField& field = InputLayout.Fields[k];
        if (field.MapTo != kNotAssigned)
            field.Value = k < int(record.fields.size()) ? record.fields[k] : QString();
    }
}

// The first table field, FieldNames[0], is the key, which the preview marks with '*'. A field
// mapped only to it does not count here.
bool frmImport::MappedBeyondKey(const InputField& field) const {
    return field.MapTo != kNotAssigned && field.MapTo != TargetTable.FieldNames[0];
}

// Judged on the texts as read, as the import judges a record.
bool frmImport::OutputRecordEmpty() const {
    // Only fields mapped beyond the key are checked, so a record that fills just the key is empty.
    // With no such fields the result is always true.
    for (int k = 0; k < InputLayout.NumFields; ++k)
        if (MappedBeyondKey(InputLayout.Fields[k]) &&
            !IsEmptyImportValue(db::Value(InputLayout.Fields[k].Value)))
            return false;
    return true;
}

// Returns true only when the guarded body reached its end. Each reported problem is gathered in
// box and shown together once the body is done.
bool frmImport::TestRun() {
    txtTestResult->clear();
    if (lblTestResult->text() == u"Test Result Errors <<")
        lblTestResult_Click();
    QString box;
    bool result = false;
    RunGuarded([&] {
        // At least one field must feed a table field other than the key. Otherwise the message is
        // both added to the result box and shown, and the result stays false.
        const bool anyField = std::any_of(
            InputLayout.Fields.begin(), InputLayout.Fields.begin() + InputLayout.NumFields,
            [this](const InputField& field) { return MappedBeyondKey(field); });
        if (!anyField) {
            const QString text =
                QStringLiteral("Error - You need to assign to at least one field in the table ") +
                kCrLf + QStringLiteral("other than the Key.");
            box += text + kCrLf;
            // The default pointer is restored before the message box opens.
            korv::RestoreDefaultPointer();
            korv::ShowMessage(text, korv::MessageIcon::Exclamation);
            return;
        }
        std::vector<db::FieldInfo> columns;
        // When the table's columns cannot be read, the run ends with result false and no rows are
        // checked.
        if (!TableObj->ImportColumns(TargetTable.TableName, columns))
            return;
        const import::RecordSource source = RecordSourceOfLayout();
        QString failure;
        // On a read problem, failure is filled in; the records returned are still checked row by
        // row.
        const auto records = import::FirstRecords(source, failure);
        std::vector<qint16> targets;
        QStringList values;
        for (const db::TextRecord& record : records) {
            // A variable record that yields only one field did not contain the delimiter. It is
            // reported but still mapped and checked.
            if (!source.fixed && record.fields.size() == 1)
                box += RowError(record.line,
                                QStringLiteral("The record cannot be split into Variable fields."));
            // The field values are set from this record before any field is mapped, since
            // MapAndValidate works from field.Value. Errors are appended to box, tagged with the
            // record's line.
            TakeValues(record);
            for (int k = 0; k < InputLayout.NumFields; ++k) {
                bool found = false;
                if (InputLayout.Fields[k].MapTo != kNotAssigned)
                    import::MapAndValidate(InputLayout.Fields[k], TargetTable, targets, values,
                                           qint32(record.line), found, true, DatePattern, box,
                                           columns);
            }
            if (OutputRecordEmpty())
                box += RowError(record.line, QStringLiteral("The output record is empty."));
        }
        // The reader's failure is shown after the rows are checked, and the run still counts as
        // completed.
        if (!failure.isEmpty())
            ShowError(failure);
        result = true;
    });
    if (!box.isEmpty())
        box += Hints();
    // box is built with kCrLf breaks and converted to '\n' for the text box. It is converted on a
    // copy, so box itself is left as built.
    txtTestResult->setPlainText(QString(box).replace(kCrLf, QStringLiteral("\n")));
    korv::RestoreDefaultPointer();
    return result;
}

// Rebuilds the grid as one header row plus one row per record read.
void frmImport::FillPreview() {
    FlexGrid& grid = *MSFlexGrid1;
    // Scroll bars and redraw are switched off while filling. They are switched back on after the
    // guarded block, whether or not it finished.
    grid.SetScrollBars(GridControl::ScrollBars::None);
    grid.SetRedraw(false);
    RunGuarded([&] {
        grid.SetRows(1);
        grid.SetCols(TargetTable.FieldCount);
        for (int c = 0; c < TargetTable.FieldCount; ++c) {
            // The first column's header is prefixed with '*' to mark the key field.
            grid.SetTextMatrix(
                0, c, c == 0 ? u'*' + TargetTable.FieldNames[0] : TargetTable.FieldNames[c]);
            grid.SetCellLeftCentered(0, c);
            grid.SetCellBackColor(0, c, kHeaderBack);
            grid.SetColWidth(c, kPreviewColumnWidth);
        }
        std::vector<db::FieldInfo> columns;
        // The result is not checked here; the test run has already reported this.
        TableObj->ImportColumns(TargetTable.TableName, columns);
        // A record the reader cannot cut was already reported by the test run.
        QString failure;
        const auto records = import::FirstRecords(RecordSourceOfLayout(), failure);
        std::vector<qint16> targets;
        QStringList values;
        QString unused;
        for (const db::TextRecord& record : records) {
            // Each record takes the next row after the current last one, so record n lands in row
            // n below the header.
            const int row = grid.Rows();
            grid.SetRows(row + 1);
            TakeValues(record);
            for (int k = 0; k < InputLayout.NumFields; ++k) {
                InputField& field = InputLayout.Fields[k];
                if (field.MapTo == kNotAssigned)
                    continue;
                bool found = false;
                import::MapAndValidate(field, TargetTable, targets, values, 0, found, false,
                                       DatePattern, unused, columns);
                for (size_t i = 0; i < targets.size(); ++i) {
                    grid.SetCellLeftCentered(row, targets[i]);
                    grid.SetCellBackColor(row, targets[i], kAssignedBack);
                    grid.SetTextMatrix(row, targets[i], values[qsizetype(i)]);
                }
            }
        }
        // With at least one record, the cursor is put on row 1, column 1, the first data cell
        // beside the key column.
        if (grid.Rows() > 1) {
            grid.SetRow(1);
            grid.SetCol(1);
        }
    });
    grid.SetRedraw(true);
    grid.SetScrollBars(GridControl::ScrollBars::Both);
    korv::RestoreDefaultPointer();
}
