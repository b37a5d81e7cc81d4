// The program's date rule, "dd/mm/yyyy" naming a real day, against a reader of its
// own that knows the calendar without QDate.
#include "fuzzSupport.h"

#include "common/dates.h"

using namespace varnelo;

namespace {

struct Ymd {
    int y = 0, m = 0, d = 0;
    bool valid = false;
};

bool leap(int y)
{
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

int daysIn(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

bool realDay(int y, int m, int d)
{
    return y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= daysIn(y, m);
}

QString trimmed(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

// Digits 0-9 only; -1 otherwise.
int digits(const QString& s, qsizetype from, qsizetype count)
{
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// Exactly two digits, '/', two digits, '/', four digits, blanks around allowed.
Ymd fullDate(const QString& text)
{
    const QString t = trimmed(text);
    Ymd r;
    if (t.size() != 10 || t.at(2) != u'/' || t.at(5) != u'/')
        return r;
    r.d = digits(t, 0, 2);
    r.m = digits(t, 3, 2);
    r.y = digits(t, 6, 4);
    r.valid = r.d >= 0 && r.m >= 0 && r.y >= 0 && realDay(r.y, r.m, r.d);
    return r;
}

// Day and month of one or two digits, the year of four.
Ymd shortDate(const QString& text)
{
    const QStringList parts = trimmed(text).split(u'/');
    Ymd r;
    if (parts.size() != 3 || parts[0].isEmpty() || parts[0].size() > 2 || parts[1].isEmpty() || parts[1].size() > 2
        || parts[2].size() != 4)
        return r;
    r.d = digits(parts[0], 0, parts[0].size());
    r.m = digits(parts[1], 0, parts[1].size());
    r.y = digits(parts[2], 0, 4);
    r.valid = r.d >= 0 && r.m >= 0 && r.y >= 0 && realDay(r.y, r.m, r.d);
    return r;
}

void compare(const QDate& got, const Ymd& want, const QString& text)
{
    FUZZ_CHECK(got.isValid() == want.valid, fuzz::shown(text));
    if (want.valid)
        FUZZ_CHECK(got.year() == want.y && got.month() == want.m && got.day() == want.d, fuzz::shown(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    // A day from the fuzzer's numbers: any day of the years 1 to 9999 written by the
    // program reads back as that day, by both rules.
    const int y = 1 + int(in.u16() % 9999);
    const int m = 1 + in.below(12);
    const int d = 1 + in.below(daysIn(y, m));
    const QDate day(y, m, d);
    const QString written = dates::toText(day);
    FUZZ_CHECK(written.size() == 10, written);
    FUZZ_CHECK(dates::fromFullText(written) == day && dates::fromText(written) == day, written);
    FUZZ_CHECK(dates::isFullDate(QStringLiteral(" \t") + written + QStringLiteral("\r\n")), written);

    // Any text: both rules agree with the second reader, and a full date's text is
    // the trimmed text itself.
    const QString text = in.flag() ? QString::fromLatin1(in.rest()) : in.units();
    const Ymd full = fullDate(text);
    compare(dates::fromFullText(text), full, text);
    FUZZ_CHECK(dates::isFullDate(text) == full.valid, fuzz::shown(text));
    if (full.valid)
        FUZZ_CHECK(dates::toText(dates::fromFullText(text)) == trimmed(text), fuzz::shown(text));
    compare(dates::fromText(text), shortDate(text), text);
    return 0;
}
