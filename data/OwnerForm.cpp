/*
 * Gives every control of the form a default that throws db::Error naming that control, so a form
 * overrides only the controls it has and any other request fails with a readable message. The
 * date-keeping and edit-tracking members are the exception: they keep nothing, return no date and
 * report no edit, so forms without them still load and save.
 */
#include "OwnerForm.h"

#include "DbError.h"

void OwnerForm::Missing(const QString& control, int index) {
    // An index below zero marks a control that is not part of an array, so Missing("lblRecNum")
    // names just "lblRecNum", while index 3 of Text1 gives "Text1(3)".
    const QString name = index < 0 ? control : QStringLiteral("%1(%2)").arg(control).arg(index);
    throw db::Error(QStringLiteral("The form has no control %1").arg(name));
}

QString OwnerForm::Text1(int index) const {
    Missing(QStringLiteral("Text1"), index);
}
void OwnerForm::SetText1(int index, const QString&) {
    Missing(QStringLiteral("Text1"), index);
}
void OwnerForm::SetText1Visible(int index, bool) {
    Missing(QStringLiteral("Text1"), index);
}
void OwnerForm::KeepDate(int, const QDateTime&) {}
std::optional<QDateTime> OwnerForm::KeptDate(int) const {
    return std::nullopt;
}
bool OwnerForm::Text1Edited(int) const {
    return false;
}
int OwnerForm::Check2(int index) const {
    Missing(QStringLiteral("Check2"), index);
}
QString OwnerForm::Combo2(int index) const {
    Missing(QStringLiteral("Combo2"), index);
}
GridControl* OwnerForm::MSFlexGrid1() {
    Missing(QStringLiteral("MSFlexGrid1"));
}
void OwnerForm::SetLabel1(int index, const QString&) {
    Missing(QStringLiteral("Label1"), index);
}
void OwnerForm::SetLabel1Visible(int index, bool) {
    Missing(QStringLiteral("Label1"), index);
}
bool OwnerForm::Check1Visible(int index) const {
    Missing(QStringLiteral("Check1"), index);
}
void OwnerForm::SetCheck1(int index, int) {
    Missing(QStringLiteral("Check1"), index);
}
ListControl* OwnerForm::Combo1(int index) {
    Missing(QStringLiteral("Combo1"), index);
}
QString OwnerForm::lblRecNum() const {
    Missing(QStringLiteral("lblRecNum"));
}
void OwnerForm::SetlblRecNum(const QString&) {
    Missing(QStringLiteral("lblRecNum"));
}
void OwnerForm::SetlblRecCount(const QString&) {
    Missing(QStringLiteral("lblRecCount"));
}
