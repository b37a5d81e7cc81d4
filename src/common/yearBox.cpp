/*
 * Holds the digits-only rule for a year box. The box caps its own typed and pasted input, key
 * presses are screened with typingKey, and isYear decides whether a finished entry may name a
 * year. Calendars showing a year's book are held to the same four-digit years.
 */
#include "common/yearBox.h"

#include "common/text.h"

#include <QCalendarWidget>
#include <QDate>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace varnelo::yearbox {

void install(QLineEdit* box)
{
    box->setMaxLength(4);
    // A paste holding anything but digits is refused whole, as a typed letter is.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), box));
}

bool typingKey(const QKeyEvent* k)
{
    // Clipboard shortcuts are matched first because their key is a letter with Ctrl, which the
    // digit test below would refuse.
    if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Cut))
        return true;
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        break;
    }
    const QString t = k->text();
    // A digit held with Ctrl or Alt is a shortcut rather than typing, so it is refused even though
    // its text is one digit.
    return t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9')
        && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool isYear(const QString& text)
{
    return text.size() == 4 && text::isDigits(text);
}

void limitCalendar(QCalendarWidget* calendar)
{
    calendar->setDateRange(QDate(kFirstYear, 1, 1), QDate(kLastYear, 12, 31));
}

} // namespace varnelo::yearbox
