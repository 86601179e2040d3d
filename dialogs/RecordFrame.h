#pragma once

#include "OwnerForm.h"
#include "Placement.h"
#include "RecordDialog.h"
#include "TableInfo.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;
class TextBox;
class clsTable;

// A heading label: bold, in the highlight colour, over the form's background.
void MakeTitle(QLabel* label);
// A grey frame named `name` with its title over the top line; returns the title.
QLabel* BuildTitledFrame(QWidget* parent, const QString& name, const QString& title, int left,
                         int top, int width, int height);

// The picture button cmdHelp ("Help...") at a twips place.
QToolButton* BuildHelpButton(QWidget* parent, int left, int top);

// A row of a record form in twips: a box with its label; the box sits at the form's box column.
struct FieldRow {
    int field;
    const char* label;
    int top;
    int width;
    int labelLeft = 240;
};

// What the record dialogs share: one box per catalogue field of the table (Text1, by field
// index, the key locked in box 0), the border with the table's title, OK, Cancel and Help, the
// field input helpers, and loading and saving the record through the dialog's own data object.
// A dialog lays out its boxes, gives its captions, defaults and required fields.
class RecordFrame : public RecordDialog, public OwnerForm {
    Q_OBJECT
public:
    ~RecordFrame() override;

    QString Text1(int index) const override;
    void SetText1(int index, const QString& text) override;
    void SetText1Visible(int index, bool visible) override;
    void KeepDate(int index, const QDateTime& value) override;
    std::optional<QDateTime> KeptDate(int index) const override;
    bool Text1Edited(int index) const override;
    QWidget* Window() const override;
    void Refresh() override;

protected:
    // One box per field of the dialog's own table; a dialog serving several tables names one
    // whose fields have the formats of all of them.
    RecordFrame(const QString& formName, int width, int height, qint16 table);

    // Layout, in twips.
    void BuildBorder(int left, int top, int width, int height, const QString& title);
    QLabel* BuildGroup(const QString& name, const QString& title, int left, int top, int width,
                       int height);
    // Box `field` with its label to the left; the label's text is the box's accessible name.
    // A figure box (money, whole number) gets its key rule; a date box one that takes nothing,
    // as its keys type nothing, so no text is pasted, dropped or committed into it; a box of
    // free text gets none, so it takes text exactly as it comes, typed, pasted, dropped or
    // from an input method.
    TextBox* AddField(int field, const QString& label, int labelLeft, int top, int width,
                      int boxLeft);
    void AddRows(const std::vector<FieldRow>& rows, int boxLeft);
    void BuildButtons(int okLeft, int cancelLeft, int top, int helpLeft, int helpTop);

    // Load steps: the table, empty boxes as designed, the place on the screen, the data object.
    void BeginLoad(qint16 table, korv::Placement placement);
    void SetTableTitle(const QString& title);
    const TableInfo& Table() const;
    void SetTabOrder(const std::vector<int>& fields);
    // The focus order of the widgets given, then Help.
    void SetTabChain(const std::vector<QWidget*>& widgets);
    void LoadRecord();
    void SetLabelsFromCaptions();
    // The caption of the mode, and the record loaded when modifying; true when adding.
    bool LoadForEdit(const QString& addCaption, const QString& modifyCaption);
    void FocusFirstOpenBox();

    // Save steps: the form's boxes all blank; a required box (blanks count as blank) with its
    // message, the focus moved there; the write itself.
    bool IsFormEmpty() const;
    bool Require(int field, const QString& message);
    bool RequireCaption(int field);
    bool WriteRecord();
    // The writes of WriteRecord: a new record from the boxes with its new key, or the record
    // of box 0 changed.
    virtual bool InsertRecord(QString& added);
    virtual bool ChangeRecord();
    // Box `field` showing a date as a stored date shows ("dd-mmm-yy", with its time of day
    // when it has one), the date kept as it is for the write.
    void ShowDate(int field, const QDateTime& value);
    // What figure box `field` shows now counts as what the dialog put there (loaded, worked out
    // or taken), so that a box only passed through is told from one the person changed.
    void KeepFigureShown(int field);
    // Whether the person changed the box since the dialog last put its figure there, even to
    // the digits it showed; a box whose figure was never kept counts as changed.
    bool FigureChanged(int field) const;
    // A figure the dialog worked out from one the person edited counts as edited too: it stores
    // what it shows.
    void TakeAsEdited(int field);
    // A record's own figure the dialog put in its place (another product chosen): whatever the
    // person typed there before counts no more.
    void ShowStoredFigure(int field, const QString& text);
    // The calendar for a date box, opening at the box's date; the day chosen is kept whole. A
    // key typed into the box starts the day typed on the calendar (PickDate).
    void PickFieldDate(int field, QChar key = QChar());
    // Leaving an open box: its format applied, its background white. False when the box's
    // rule refused what it holds, its message shown.
    virtual bool LeaveBox(int field);
    // A box of the dialog besides the field boxes, with its leave rule (false: refused, its
    // message shown): the rule runs when the box is left and again at OK. Its edits are told
    // as a field box's are (BoxEdited).
    void AddBoxRule(TextBox* box, std::function<bool()> rule);
    // Whether the person edited the box since the record was loaded, even to the digits it
    // showed: such a box stores what it shows (AmountKeeping).
    bool BoxEdited(const TextBox* box) const;
    // The box the person is in left, false when its rule refused.
    bool LeaveFocusedBox() override;
    // OK's second look before any write: the box the person is in is left (OK pressed by a
    // screen reader or a key leaves no focus), then every box's rule checks again what the box
    // holds; false at the first that refuses.
    bool RecheckBoxes();
    // The rule of every box the person can reach run again on what it holds.
    virtual bool CheckBoxRules();
    // Whether the person can reach the box: shown, enabled and not locked.
    static bool IsOpen(const TextBox& box);

    // OK's save as most dialogs have it: the empty-form test, the checks, the write.
    bool SaveRecord() override;
    virtual bool HasEmptyFormTest() const { return true; }
    virtual bool ValidateFields() = 0;
    void Form_Unload() override;

    TextBox* Box(int field) const;
    void cmdHelp_Click();

    // The field boxes' events; a dialog with rules of its own for its boxes replaces them.
    virtual void Text1_GotFocus(int field);
    virtual void Text1_KeyPress(int field, char16_t& keyAscii);
    // The key rule of a figure box, by its field's format; typed and pasted text follow it.
    virtual bool Text1_KeyAllowed(int field, const QString& text, qsizetype position,
                                  QChar key) const;

    qint16 m_table = 0;
    std::unique_ptr<clsTable> TableObj;
    QLabel* lblTableName = nullptr;
    PelButtons::CstmBtn* cmdOK = nullptr;
    PelButtons::CstmBtn* cmdCancel = nullptr;
    QToolButton* cmdHelp = nullptr;

private:
    void LeaveField(int field);
    void TrackEdits(TextBox* box);

    struct ShownDate {
        QDateTime value;
        QString text;
    };

    QStringList m_boxFormats; // of the table the boxes were built for
    std::vector<TextBox*> m_Text1;
    // What the person did to a box since the load, and the figure the dialog last put there.
    struct BoxEdits {
        bool edited = false;                // by the person, or worked out from such a box
        bool editedSinceShown = false;      // by the person since figureShown was kept
        std::optional<QString> figureShown; // none: never kept, so counted as changed
    };

    std::map<int, ShownDate> m_keptDates;
    std::map<const TextBox*, BoxEdits> m_edits;
    std::vector<QLabel*> m_Label1;
    std::vector<std::pair<TextBox*, std::function<bool()>>> m_boxRules;
    bool m_leaveKept = true; // what the last leave rule run said
};
