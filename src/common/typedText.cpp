/*
 * Trims, and upper-cases when asked, the text of a field and writes it back only if that changed,
 * moving the cursor back by the blanks removed in front of it.
 */
#include "common/typedText.h"

#include "common/text.h"

#include <QComboBox>
#include <QLineEdit>

namespace varnelo {

QLineEdit* lineEditOf(QWidget* field)
{
    if (auto* c = qobject_cast<QComboBox*>(field))
        return c->lineEdit();
    return qobject_cast<QLineEdit*>(field);
}

QString typedForm(const QString& text, bool upper)
{
    const QString t = text::trim(text);
    return upper ? text::upper(t) : t;
}

void normaliseTyped(QLineEdit* e, bool upper)
{
    const QString old = e->text();
    const QString t = typedForm(old, upper);
    if (t == old)
        return;
    // Counts the leading characters of code 32 or less and moves the cursor back by that many,
    // kept within the new text; e.g. "  abc" with the cursor at 4 becomes "abc" with it at 2.
    qsizetype lead = 0;
    while (lead < old.size() && old.at(lead).unicode() <= 32)
        ++lead;
    const int cursor = int(qBound<qsizetype>(0, e->cursorPosition() - lead, t.size()));
    e->setText(t);
    e->setCursorPosition(cursor);
}

} // namespace varnelo
