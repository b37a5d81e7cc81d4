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

void normaliseTyped(QLineEdit* e, bool upper)
{
    const QString old = e->text();
    QString t = text::trim(old);
    if (upper)
        t = text::upper(t);
    if (t == old)
        return;
    qsizetype lead = 0;
    while (lead < old.size() && old.at(lead).unicode() <= 32)
        ++lead;
    const int cursor = int(qBound<qsizetype>(0, e->cursorPosition() - lead, t.size()));
    e->setText(t);
    e->setCursorPosition(cursor);
}

} // namespace varnelo
