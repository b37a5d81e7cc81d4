/*
 * Converts between QDate and "dd/mm/yyyy" text, whatever the locale. Both parsers share one digit
 * reader. fromText splits on slashes and takes one- or two-digit day and month. fromFullText
 * demands the fixed ten-character layout. Whether the day is real is left to QDate.
 */
#include "common/dates.h"
#include "common/text.h"

namespace varnelo::dates {

QString toText(const QDate& d)
{
    if (!d.isValid())
        return QString();
    // Padding keeps the layout fixed: day 2, month 3, year 5 gives "02/03/0005", which
    // fromFullText reads back.
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

namespace {

// Reads 1..maxDigits ASCII digits; -1 when the part is empty, too long or not digits.
int number(QStringView part, int minDigits, int maxDigits)
{
    if (part.size() < minDigits || part.size() > maxDigits)
        return -1;
    int v = 0;
    for (QChar c : part) {
        // UTF-16 units are compared, so digits outside ASCII are refused.
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

} // namespace

QDate fromText(const QString& s)
{
    const QString t = text::trim(s);
    const auto parts = QStringView(t).split(u'/');
    if (parts.size() != 3)
        return QDate();
    const int d = number(parts[0], 1, 2);
    const int m = number(parts[1], 1, 2);
    const int y = number(parts[2], 4, 4);
    if (d < 0 || m < 0 || y < 0)
        return QDate();
    return QDate(y, m, d); // invalid for 31/02/2024 or 00/01/2024
}

QDate fromFullText(const QString& s)
{
    const QString t = text::trim(s);
    // "1/02/2024" has nine characters and fails here, before any digit is read.
    if (t.size() != 10 || t.at(2) != u'/' || t.at(5) != u'/')
        return QDate();
    const QStringView v(t);
    const int d = number(v.mid(0, 2), 2, 2);
    const int m = number(v.mid(3, 2), 2, 2);
    const int y = number(v.mid(6, 4), 4, 4);
    if (d < 0 || m < 0 || y < 0)
        return QDate();
    return QDate(y, m, d); // invalid for 31/02/2024, 00/01/2024 or the year 0000
}

bool isFullDate(const QString& s)
{
    return fromFullText(s).isValid();
}

} // namespace varnelo::dates
