/*
 * Builds and refreshes a one-box id prompt: Build lays the labels, the box and OK and Cancel into
 * a grid on the form once, and Prepare, run before each showing, fills the captions from the
 * table's entry and places the prompt.
 */
#include "IdBoxControls.h"

#include "Placement.h"
#include "Tables.h"
#include "TextBox.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>

namespace {

PelButtons::CstmBtn* Button(QDialog& form, const char* name, const char* caption,
                            const std::function<void()>& click) {
    // Click and the forwarded Space and Enter keys run the same handler.
    auto* button = new PelButtons::CstmBtn(&form, QString::fromLatin1(name));
    button->SetCaption(QString::fromLatin1(caption));
    QObject::connect(button, &PelButtons::CstmBtn::Click, &form, click);
    PelButtons::ForwardClickKeys(button, &form, click);
    return button;
}

} // namespace

IdBoxControls IdBoxControls::Build(QDialog& form, const std::function<void()>& ok,
                                   const std::function<void()>& cancel) {
    IdBoxControls controls;
    auto* layout = new QGridLayout(&form);
    controls.lblTableName = new QLabel(&form);
    QFont bold = controls.lblTableName->font();
    bold.setBold(true);
    controls.lblTableName->setFont(bold);
    controls.lblID = new QLabel(&form);
    controls.txtID = new TextBox(&form);
    controls.txtID->setObjectName(QStringLiteral("txtID"));
    controls.lblID->setBuddy(controls.txtID);
    controls.cmdOK = Button(form, "cmdOK", "OK", ok);
    controls.cmdCancel = Button(form, "cmdCancel", "Cancel", cancel);
    // The table's name spans the first row's two left cells, the caption and box share the second
    // row, and OK sits over Cancel in the third column.
    layout->addWidget(controls.lblTableName, 0, 0, 1, 2);
    layout->addWidget(controls.lblID, 1, 0);
    layout->addWidget(controls.txtID, 1, 1);
    layout->addWidget(controls.cmdOK, 0, 2);
    layout->addWidget(controls.cmdCancel, 1, 2);
    return controls;
}

void IdBoxControls::Prepare(QDialog& form, qint16 table) {
    // The key's caption serves both as the box's label and as its accessible name.
    const TableInfo& info = Tables[table];
    lblTableName->setText(info.TableName);
    lblID->setText(info.Captions[0]);
    txtID->setAccessibleName(info.Captions[0]);
    txtID->clear();
    // The size is fitted to the new captions first, so that placing uses the prompt's final size.
    form.adjustSize();
    korv::PlaceWindow(form, korv::Placement::SmallPrompt);
    txtID->setFocus();
}
