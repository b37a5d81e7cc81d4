#pragma once
// Tidying what the user types into a field while the cursor stays put.
#include <QString>

class QLineEdit;
class QWidget;

namespace varnelo {

// The line edit a field types into: the field itself, or the edit of an editable
// combo box. nullptr for any other widget.
QLineEdit* lineEditOf(QWidget* field);

// The text trimmed (and upper-cased): the form normaliseTyped gives a field, and the
// form in which a window compares a value it read with the same value on screen.
QString typedForm(const QString& text, bool upper);

// Trims (and upper-cases) the text the user just typed, keeping the cursor on the
// same character. Does nothing when the text is already so.
void normaliseTyped(QLineEdit* edit, bool upper);

} // namespace varnelo
