/*
 * Translates Qt keys, modifiers and mouse buttons into the numeric codes the button's events
 * carry. Letters and digits pass through unchanged, function keys are computed, and other keys
 * come from a table. The modifier and button masks set one bit for each one held. KeyAsciiOf turns
 * a press into the character codes it types.
 */
#include "InputCodes.h"

#include <QKeyEvent>

#include <utility>

namespace PelButtons {

namespace {

constexpr std::pair<int, short> kKeyCodes[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},      {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},     {Qt::Key_Left, 37},     {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40},     {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},   {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
};

constexpr short kShiftMask = 1;
constexpr short kCtrlMask = 2;
constexpr short kAltMask = 4;

} // namespace

short KeyCodeOf(int qtKey) {
    // Letters and digits share their codes with Qt's.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<short>(qtKey);
    // F1 maps to 112 and each following key to one more, so F5 gives 116 and F24 gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<short>(112 + qtKey - Qt::Key_F1);
    // The table is searched in order; Tab and Backtab both give 9, and Return and Enter both give
    // 13.
    for (const auto& [key, code] : kKeyCodes) {
        if (key == qtKey)
            return code;
    }
    // A key that is in no range and not in the table, such as Print, gives 0.
    return 0;
}

short ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    // Shift held with Alt gives 1 | 4 = 5.
    short state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= kShiftMask;
    if (modifiers & Qt::ControlModifier)
        state |= kCtrlMask;
    if (modifiers & Qt::AltModifier)
        state |= kAltMask;
    return state;
}

short ButtonStateOf(Qt::MouseButtons buttons) {
    // Left and middle held together give 1 | 4 = 5; any other button adds nothing.
    short state = 0;
    if (buttons & Qt::LeftButton)
        state |= 1;
    if (buttons & Qt::RightButton)
        state |= 2;
    if (buttons & Qt::MiddleButton)
        state |= 4;
    return state;
}

QList<short> KeyAsciiOf(const QKeyEvent& event) {
    // Return and Enter give 13 even with Alt held, because this test comes before the Alt test.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return {13};
    // Alt combinations are access keys and Delete types nothing, whatever text they carry.
    if ((event.modifiers() & Qt::AltModifier) || event.key() == Qt::Key_Delete)
        return {};
    QList<short> codes;
    // Each UTF-16 unit of the text gives one code, so a key whose text is empty raises no
    // KeyPress.
    for (const QChar character : event.text())
        codes.append(static_cast<short>(character.unicode()));
    return codes;
}

} // namespace PelButtons
