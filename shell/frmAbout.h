#pragma once

#include <QDialog>

class QLabel;
namespace PelButtons {
class CstmBtn;
}

// The About box: the program's title, maker and version, and the system information.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // "Version " + major + "." + minor + "." + revision.
    static QString VersionText(int major, int minor, int revision);

    // Shows the system information, or says that it cannot.
    void StartSysInfo();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void cmdOK_Click();

    QLabel* picIcon = nullptr;
    QLabel* lblCompanyName = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDisclaimer = nullptr;
    PelButtons::CstmBtn* cmdOK = nullptr;
    PelButtons::CstmBtn* cmdSysInfo = nullptr;
};
