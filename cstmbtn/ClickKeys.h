#pragma once

#include "PelBtnExport.h"

#include <QMetaObject>

#include <functional>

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

template <typename Host>
QMetaObject::Connection ForwardClickKeys(CstmBtn* button, Host* host,
                                         void (Host::*clickHandler)()) {
    return ForwardClickKeys(
        button, static_cast<QObject*>(host),
        std::function<void()>([host, clickHandler] { (host->*clickHandler)(); }));
}

} // namespace PelButtons
