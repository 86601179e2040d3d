/*
 * Builds a new button when the identifier matches the button's own, ignoring case; any other
 * identifier gives nullptr.
 */
#include "ControlFactory.h"

#include "CstmBtn.h"

namespace PelButtons {

QWidget* CreateControl(const QString& progId, QWidget* parent, const QString& name) {
    if (progId.compare(kCstmBtnProgId, Qt::CaseInsensitive) == 0)
        return new CstmBtn(parent, name);
    return nullptr;
}

} // namespace PelButtons
