#pragma once
// Tidying what the user types into a field while the cursor stays put.
class QLineEdit;
class QWidget;

namespace varnelo {

// The line edit a field types into: the field itself, or the edit of an editable
// combo box. nullptr for any other widget.
QLineEdit* lineEditOf(QWidget* field);

// Trims (and upper-cases) the text the user just typed, keeping the cursor on the
// same character. Does nothing when the text is already so.
void normaliseTyped(QLineEdit* edit, bool upper);

} // namespace varnelo
