/*
 * Lets a host treat Space and Enter on a button as a click, by connecting the button's signals to
 * the host's click handler.
 */
#include "ClickKeys.h"

#include "CstmBtn.h"

#include <utility>

namespace PelButtons {

namespace {

constexpr short kSpace = 32;
constexpr short kEnter = 13;

} // namespace

bool IsClickKey(short keyAscii) {
    return keyAscii == kSpace || keyAscii == kEnter;
}

QMetaObject::Connection ForwardClickKeys(CstmBtn* button, QObject* host,
                                         std::function<void()> clickHandler) {
    return QObject::connect(button, &CstmBtn::KeyPress, host,
                            [handler = std::move(clickHandler)](short& keyAscii) {
                                if (IsClickKey(keyAscii))
                                    handler();
                            });
}

void OnClick(CstmBtn* button, QObject* host, std::function<void()> clickHandler) {
    // Connects a copy of the handler to Click first, because the next line moves clickHandler away
    // and would leave it empty.
    QObject::connect(button, &CstmBtn::Click, host, clickHandler);
    ForwardClickKeys(button, host, std::move(clickHandler));
}

} // namespace PelButtons
