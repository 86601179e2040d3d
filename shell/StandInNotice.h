#pragma once

#include "RecordDialog.h"

#include <functional>

class QLabel;

// Stand-in for a dialog of a later version: it names the command and says it is not available
// yet; its one button closes it with nothing done (UserKeyPressed 0) but what the dialog must do
// at every close (onClose).
class StandInNotice : public RecordDialog {
    Q_OBJECT
public:
    StandInNotice(const QString& formName, const QString& caption,
                  std::function<void()> onClose = {});

protected:
    void Form_Load() override;
    bool SaveRecord() override { return false; }
    void Form_Unload() override;

private:
    std::function<void()> m_onClose;
};
