#pragma once
// Telling what the user does to a box from what the program writes into it.
#include <functional>

class QWidget;

namespace varnelo {

// Calls `edited` whenever the user edits `box`: typing, a paste, a cut, an undo or a drop
// in an edit box (alone or in an editable combo box), a choice in a combo box's list (with
// the mouse, the arrow keys or the wheel), a click on a check box. What the program writes
// into the box never calls it, and neither does the focus passing through: an editable
// combo box whose text matches one of its items but for the case takes that item when the
// focus leaves it, and that is no choice of the user's. Any other kind of box is a
// fault of the program (platform/fault.h).
void onUserEdit(QWidget* box, std::function<void()> edited);

} // namespace varnelo
