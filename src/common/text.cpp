/*
 * Text helpers that act on plain ASCII only. trim cuts every leading and trailing code of 32 or
 * less, control characters included. upper and foldLower map just the 26 Latin letters, so
 * accented letters stay as they are in comparisons.
 */
#include "common/text.h"

namespace varnelo::text {

QString trim(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    // When nothing is cut, s itself is returned rather than a new string.
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString upper(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return out;
}

QString foldLower(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return out;
}

bool containsFolded(const QString& haystack, const QString& needle)
{
    // Both sides are folded, so "ROSSI" contains "ros"; an empty needle always matches, as
    // QString::contains gives true for it.
    return foldLower(haystack).contains(foldLower(needle));
}

bool isDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    return true;
}

} // namespace varnelo::text
