#pragma once

#include <QDialog>

class QTableWidget;

// "System Information": what a person or a helper asks about when something goes wrong, read
// from this program and its computer; the About box shows it. It runs no other program.
class SystemInformation : public QDialog {
    Q_OBJECT
public:
    explicit SystemInformation(QWidget* parent = nullptr);

    // The rows shown: what, and its value.
    static std::vector<std::pair<QString, QString>> Items();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableWidget* m_items;
};
