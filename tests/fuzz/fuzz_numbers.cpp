// The number and amount text rules of the item lines: texts with a decimal comma,
// 15 significant digits, rounding half up, the house form of an amount.
#include "fuzzSupport.h"

#include "common/numbers.h"

#include <QRegularExpression>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

using namespace varnelo;

namespace {

QString shownNumber(long double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return QString::fromLatin1(buf);
}

// A second reader of number texts, written from the rule's steps: spaces, a sign,
// digits with at most one comma, an exponent read until it reaches 500, spaces, end.
// The value is the C library's correctly rounded reading of the same decimal number.
std::optional<long double> independentReading(const QString& t)
{
    const qsizetype n = t.size();
    qsizetype i = 0;
    auto at = [&](qsizetype k) { return k < n ? t.at(k).unicode() : char16_t(0); };
    auto digit = [&](qsizetype k) { return at(k) >= u'0' && at(k) <= u'9'; };
    while (at(i) == u' ')
        ++i;
    std::string decimal = "+";
    if (at(i) == u'+' || at(i) == u'-')
        decimal[0] = char(at(i++));
    std::string mantissa;
    long long fraction = 0;
    bool consumed = false;
    while (digit(i)) {
        mantissa += char(at(i++));
        consumed = true;
    }
    if (at(i) == u',') {
        ++i;
        consumed = true;
        while (digit(i)) {
            mantissa += char(at(i++));
            ++fraction;
        }
    }
    if (!consumed)
        return std::nullopt;
    long long exponent = 0;
    if (at(i) == u'E' || at(i) == u'e') {
        ++i;
        bool minus = false;
        if (at(i) == u'+' || at(i) == u'-')
            minus = at(i++) == u'-';
        while (digit(i) && exponent < 500)
            exponent = exponent * 10 + (at(i++) - u'0');
        if (minus)
            exponent = -exponent;
    }
    while (at(i) == u' ')
        ++i;
    if (i != n)
        return std::nullopt;
    decimal += (mantissa.empty() ? std::string("0") : mantissa) + "e" + std::to_string(exponent - fraction);
    errno = 0;
    const long double v = std::strtold(decimal.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(v))
        return std::nullopt;
    return v;
}

// The shape of a number text: a sign only when negative, no leading zero, no
// trailing zero after the comma, at most 15 significant digits, the exponent form
// outside 0,0001 .. 10^15.
const QRegularExpression kFixed(QStringLiteral("^-?(0|[1-9][0-9]*)(,[0-9]*[1-9])?$"));
const QRegularExpression kExponent(QStringLiteral("^-?[1-9](,[0-9]*[1-9])?E-?(0|[1-9][0-9]*)$"));

void checkNumberText(const QString& t, long double v)
{
    if (v == 0) {
        FUZZ_CHECK(t == QStringLiteral("0"), shownNumber(v) + u' ' + t);
        return;
    }
    const bool fixed = kFixed.match(t).hasMatch();
    FUZZ_CHECK(fixed || kExponent.match(t).hasMatch(), shownNumber(v) + u' ' + t);
    FUZZ_CHECK(t.startsWith(u'-') == (v < 0), shownNumber(v) + u' ' + t);
    QString digits = t.left(t.contains(u'E') ? t.indexOf(u'E') : t.size());
    digits.remove(u'-').remove(u',');
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    FUZZ_CHECK(digits.size() <= 15, shownNumber(v) + u' ' + t);
    // The bounds of the fixed form hold for the value the text reads back as.
    const std::optional<long double> back = num::toNumber(t);
    FUZZ_CHECK(back.has_value(), shownNumber(v) + u' ' + t);
    const long double m = std::fabs(*back);
    FUZZ_CHECK(fixed == (m >= 1e-4L && m < 1e15L), shownNumber(v) + u' ' + t);
}

long double extendedOf(uint64_t bits, int exponent)
{
    return std::ldexp(static_cast<long double>(bits | (uint64_t(1) << 63)), exponent - 63);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    double x, y;
    const uint64_t xb = in.u64(), yb = in.u64();
    std::memcpy(&x, &xb, sizeof x);
    std::memcpy(&y, &yb, sizeof y);
    const int decimals = in.below(28) - 5; // -5 .. 22
    const uint64_t wideBits = in.u64();
    const int wideExponent = int(in.u16() % 32700) - 16350;
    const bool negativeWide = in.flag();
    const QByteArray textBytes = in.rest();
    const QString text = QString::fromLatin1(textBytes);

    // Number -> text -> number: the text holds the value to 15 significant digits and
    // reads back to a value whose text is the same.
    for (const long double v : {static_cast<long double>(x),
                                (negativeWide ? -1 : 1) * extendedOf(wideBits, wideExponent)}) {
        const QString t = num::toText(v);
        if (std::isnan(v)) {
            FUZZ_CHECK(t == QStringLiteral("NAN") && !num::toNumber(t), t);
            continue;
        }
        if (std::isinf(v)) {
            FUZZ_CHECK(t == (v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF")) && !num::toNumber(t), t);
            continue;
        }
        checkNumberText(t, v);
        const long double back = *num::toNumber(t);
        // Two roundings, to 18 digits and then to 15, can each add half a unit of
        // their last place: 1.000000000000004996 becomes ...00500 and then ...01.
        FUZZ_CHECK(std::fabs(back - v) <= 5.0051e-15L * std::fabs(v), shownNumber(v) + u' ' + t + u' ' + shownNumber(back));
        FUZZ_CHECK(num::toText(back) == t, shownNumber(v) + u' ' + t);
    }
    // A double's text, read back and stored as a double, gives the same text: what
    // the amounts do on every step.
    if (std::isfinite(x) && (x == 0 || std::fabs(x) >= DBL_MIN)) {
        const QString t = num::toText(x);
        const double stored = static_cast<double>(*num::toNumber(t));
        FUZZ_CHECK(std::isinf(stored) || num::toText(stored) == t, shownNumber(x) + u' ' + t);
    }

    // Text -> number: the same acceptance and the same value as the second reader;
    // then number -> text reaches its fixed point after one step.
    const std::optional<long double> read = num::toNumber(text);
    const std::optional<long double> expected = independentReading(text);
    FUZZ_CHECK(read.has_value() == expected.has_value(), fuzz::shown(text));
    if (read) {
        FUZZ_CHECK(*read == *expected || (std::isnan(*read) && std::isnan(*expected)),
                   fuzz::shown(text) + u' ' + shownNumber(*read) + u' ' + shownNumber(*expected));
        const QString once = num::toText(*read);
        const std::optional<long double> again = num::toNumber(once);
        FUZZ_CHECK(again.has_value(), fuzz::shown(text) + u' ' + once);
        FUZZ_CHECK(num::toText(*again) == once, fuzz::shown(text) + u' ' + once);
    }

    // Arrotonda: half up to the decimals, never further than half a unit of the last
    // decimal, monotonic, and a rounded value stays as it is.
    const long double f = decimals <= 0 ? 1.0L : std::pow(10.0L, decimals);
    if (std::isfinite(x) && std::isfinite(y) && std::fabs(x) * f < 0x1p62L && std::fabs(y) * f < 0x1p62L) {
        const double r = num::Arrotonda(x, decimals);
        const double ulp = std::nextafter(std::fabs(r), INFINITY) - std::fabs(r);
        FUZZ_CHECK(std::fabs(static_cast<long double>(r) - x) <= 0.5L / f + ulp,
                   shownNumber(x) + u' ' + QString::number(decimals) + u' ' + shownNumber(r));
        if (decimals <= 0)
            FUZZ_CHECK(r == static_cast<double>(std::floor(static_cast<long double>(x) + 0.5L)), shownNumber(x));
        const double ry = num::Arrotonda(y, decimals);
        FUZZ_CHECK((x <= y) <= (r <= ry), shownNumber(x) + u' ' + shownNumber(y) + u' ' + QString::number(decimals));
        if (std::fabs(x) * f < 0x1p40L) {
            FUZZ_CHECK(num::Arrotonda(r, decimals) == r, shownNumber(x) + u' ' + QString::number(decimals));
            const long double scaled = static_cast<long double>(r) * f;
            FUZZ_CHECK(std::fabs(scaled - std::round(scaled)) < 1e-3L, shownNumber(x) + u' ' + QString::number(decimals));
        }
    }

    // NormalizzaImporto on the texts the program gives it: a number text, rounded or
    // not. It only appends (",00" to a whole number, "0" to one decimal), is stable,
    // and keeps the value, except that a whole number in the exponent form becomes
    // unreadable ("1E15,00"), as the amount rules say.
    if (std::isfinite(x)) {
        for (const double v : {x, num::Arrotonda(x, 2), num::Arrotonda(x, 4)}) {
            if (!std::isfinite(v))
                continue;
            const QString t = num::toText(v);
            const QString n = num::NormalizzaImporto(t);
            const qsizetype comma = t.indexOf(u',');
            if (comma < 0)
                FUZZ_CHECK(n == t + QStringLiteral(",00"), t + u' ' + n);
            else if (!t.contains(u'E') && comma == t.size() - 2)
                FUZZ_CHECK(n == t + u'0', t + u' ' + n);
            else
                FUZZ_CHECK(n == t, t + u' ' + n);
            FUZZ_CHECK(num::NormalizzaImporto(n) == n, t + u' ' + n);
            if (t.contains(u'E') && comma < 0)
                FUZZ_CHECK(!num::toNumber(n), n);
            else
                FUZZ_CHECK(num::toNumber(n) == num::toNumber(t), t + u' ' + n);
        }
        // An amount below 10^12 rounded to two decimals shows exactly two; to four
        // decimals, two to four. Both read back as the rounded double.
        if (std::fabs(x) < 1e12) {
            const double r2 = num::Arrotonda(x, 2);
            const QString n2 = num::NormalizzaImporto(num::toText(r2));
            FUZZ_CHECK(n2.indexOf(u',') == n2.size() - 3, shownNumber(x) + u' ' + n2);
            FUZZ_CHECK(static_cast<double>(*num::toNumber(n2)) == r2, shownNumber(x) + u' ' + n2);
        }
        if (std::fabs(x) < 1e10) {
            const double r4 = num::Arrotonda(x, 4);
            const QString n4 = num::NormalizzaImporto(num::toText(r4));
            const qsizetype decimalsShown = n4.size() - 1 - n4.indexOf(u',');
            FUZZ_CHECK(n4.contains(u',') && decimalsShown >= 2 && decimalsShown <= 4, shownNumber(x) + u' ' + n4);
            FUZZ_CHECK(static_cast<double>(*num::toNumber(n4)) == r4, shownNumber(x) + u' ' + n4);
        }
    }
    // Any text at all: no crash, and the result ends in the house form's last steps.
    num::NormalizzaImporto(text);
    num::Sinistra(text, decimals);
    num::Destra(text, decimals);
    FUZZ_CHECK(num::Sinistra(text, 3) == text.left(3) && num::Destra(text, 2) == text.right(2), fuzz::shown(text));
    return 0;
}
