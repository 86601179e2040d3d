#pragma once

#include "PelBtnExport.h"

#include <QMetaObject>

#include <functional>
#include <type_traits>

class QObject;

namespace PelButtons {

class CstmBtn;

// Space (32) and Enter (13) act as a click on a button, but only because its form says so:
// the button never clicks by itself.
PELBTN_EXPORT bool IsClickKey(short keyAscii);

// Makes Space and Enter on button call the form's click handler, once per key, leaving the key
// itself unchanged. The connection ends with host.
PELBTN_EXPORT QMetaObject::Connection ForwardClickKeys(CstmBtn* button, QObject* host,
                                                       std::function<void()> clickHandler);

template <typename Host, typename Owner>
requires std::is_base_of_v<Owner, Host> QMetaObject::Connection
ForwardClickKeys(CstmBtn* button, Host* host, void (Owner::*clickHandler)()) {
    return ForwardClickKeys(
        button, static_cast<QObject*>(host),
        std::function<void()>([host, clickHandler] { (host->*clickHandler)(); }));
}

// Gives button its command: a click on it, and Space or Enter on it, call the form's click
// handler, once each. Every command button of the forms is given its command by this alone, so
// none answers the mouse but not the keys. Both connections end with host.
PELBTN_EXPORT void OnClick(CstmBtn* button, QObject* host, std::function<void()> clickHandler);

template <typename Host, typename Owner>
requires std::is_base_of_v<Owner, Host>
void OnClick(CstmBtn* button, Host* host, void (Owner::*clickHandler)()) {
    OnClick(button, static_cast<QObject*>(host),
            std::function<void()>([host, clickHandler] { (host->*clickHandler)(); }));
}

} // namespace PelButtons
