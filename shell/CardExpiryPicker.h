#pragma once

#include "DateText.h"

#include <QDate>
#include <QDialog>

// What the payment dialog needs of the card-expiry picker frmCCExpDate: a month and year
// chosen from two lists that open at LoadDate. The result is a full date, the first of the
// month, which the dialogs show as "dd-mmm-yy".
class CardExpiryPicker : public QDialog {
public:
    using QDialog::QDialog;

    QDate LoadDate;            // in: where the lists open (today when not a valid date)
    qint16 UserKeyPressed = 0; // out: 1 after OK
    QDate ExpiryDate;          // out: the first day of the chosen month; null unless OK

    // The result as text, "dd-mmm-yy"; "" unless OK.
    QString GetDate() const {
        return ExpiryDate.isValid() ? korv::FormatDay(ExpiryDate) : QString();
    }

    // Shows the picker modally, centred on owner.
    virtual void ShowModal(QWidget* owner) = 0;
};
