/*
 * Gives the outside cell a state of only invisible.
 */
#include "OutsideCellAccessible.h"

namespace korv {

QAccessible::State OutsideCellAccessible::state() const {
    QAccessible::State state;
    state.invisible = true;
    return state;
}

} // namespace korv
