#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class GridControl;
class ListControl;
class QWidget;

// The controls of a form that the data-access class reads and writes, by the names the
// record dialogs give them: the field boxes Text1 (index = field index, 0 = the key), the
// search rows Check2/Combo2, the result grid MSFlexGrid1, and the browsing controls Label1,
// Check1, Combo1, lblRecNum and lblRecCount. A form offers what it has; asking for a control
// it lacks throws db::Error naming the control, which the operation shows in the error box.
class OwnerForm {
public:
    virtual ~OwnerForm() = default;

    // A field box's text; a figure as the programs write it, with the point, whatever the
    // region: the form's box shows it, and reads it back, as the region writes figures.
    virtual QString Text1(int index) const;
    virtual void SetText1(int index, const QString& text);
    virtual void SetText1Visible(int index, bool visible);
    // A date kept as a value for box Text1(index), to the second, as long as the box still
    // shows what it showed when the date was kept: a loaded or picked date is written back as
    // it is, never read back from its two-digit year. A form that keeps no dates ignores them.
    virtual void KeepDate(int index, const QDateTime& value);
    virtual std::optional<QDateTime> KeptDate(int index) const;
    // Whether the person edited box Text1(index) since its record was loaded: such a box
    // stores what it shows, even the digits it showed retyped, where an untouched box showing
    // a stored amount to the cent keeps the amount whole. A form that does not tell edits none.
    virtual bool Text1Edited(int index) const;

    virtual int Check2(int index) const;
    virtual QString Combo2(int index) const;
    virtual GridControl* MSFlexGrid1();

    virtual void SetLabel1(int index, const QString& caption);
    virtual void SetLabel1Visible(int index, bool visible);
    virtual bool Check1Visible(int index) const;
    virtual void SetCheck1(int index, int value);
    virtual ListControl* Combo1(int index);
    virtual QString lblRecNum() const;
    virtual void SetlblRecNum(const QString& caption);
    virtual void SetlblRecCount(const QString& caption);

    // The form's window, which owns the data layer's prompts (none for a form without one),
    // and its refresh after a prompt closes.
    virtual QWidget* Window() const { return nullptr; }
    virtual void Refresh() {}

protected:
    [[noreturn]] static void Missing(const QString& control, int index = -1);
};
