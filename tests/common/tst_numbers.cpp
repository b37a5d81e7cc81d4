/*
 * Tests the num helpers: substring cuts, rounding, number-to-text and text-to-number with a comma
 * as the decimal mark, amount normalisation and whole-number parsing. toText and toNumber are
 * checked twice. First against fixed tables, then against plain reference versions written in the
 * anonymous namespace, run over hundreds of thousands of values drawn from seeded generators so
 * each run draws the same values. Every comparison is exact, never within a tolerance. One test
 * also checks that Qt's default locale has no effect on the results.
 */
#include "common/numbers.h"

#include <QLocale>
#include <QtTest>

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

using namespace varnelo;

// Extended-precision values travel through the test tables in this wrapper, so
// expectations are compared bit for bit, never fuzzily.
struct Ld {
    long double v = 0;
};
// Registers the wrapper so QTest::addColumn<Ld> can carry extended values through data tables.
Q_DECLARE_METATYPE(Ld)

namespace {
QString show(long double v)
{
    // Prints 21 significant digits, so close extended values show different text in failure
    // messages.
    return QString::asprintf("%.21Lg", v);
}

// The number text built the plain way, through the C library's 18-digit conversion:
// the yardstick the integer conversion of toText is held to.
QString referenceText(long double value)
{
    // Negative zero also compares equal to 0, so it prints "0" too.
    if (value == 0)
        return QStringLiteral("0");
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    char buf[64];
    // Gives 18 significant digits as d.ddd…e±XX; the sign is taken off here and put back at the
    // end.
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
    std::string digits;
    const char* p = buf;
    // Collects only the digits before the 'e', dropping the decimal point.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    // e places the point before the first digit: value = 0.d1d2… × 10^e. For example, 5.5 prints
    // as 5.5…e+00, so e = 1.
    int e = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;
    // Keeps 15 digits and rounds half up on the 16th digit alone. For example, 1.00000000000000499
    // has 16th digit 4, so it stays 1 whatever follows.
    std::string d = digits.substr(0, 15);
    if (digits.size() > 15 && digits[15] >= '5') {
        // Carries into trailing nines. If all 15 digits are nine, the text becomes "1" and e
        // grows. For example, 999999999999999.5 has 16th digit 5, every digit carries, e goes from
        // 15 to 16, and the result is "1E15".
        int k = 14;
        while (k >= 0 && d[size_t(k)] == '9')
            d[size_t(k--)] = '0';
        if (k >= 0) {
            ++d[size_t(k)];
        } else {
            d = "1";
            ++e;
        }
    }
    // Trailing zeros go, but at least one digit stays.
    while (d.size() > 1 && d.back() == '0')
        d.pop_back();
    std::string out = value < 0 ? "-" : "";
    // Fixed notation covers e from -3 to 15. For example, 0.0001 gives d "1", e = -3, and prints
    // "0,0001"; 0.00005 gives e = -4 and prints "5E-5".
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            // A whole number is padded with zeros up to e digits: 1200 gives d "12", e = 4, and
            // prints "1200".
            if (d.size() <= size_t(e))
                out += d + std::string(size_t(e) - d.size(), '0');
            else
                out += d.substr(0, size_t(e)) + ',' + d.substr(size_t(e));
        } else {
            out += "0," + std::string(size_t(-e), '0') + d;
        }
    } else {
        // Scientific form has one leading digit, a comma only if more digits follow, and an
        // exponent with no plus sign. For example, 1234567890123456 rounds to 123456789012346 with
        // e = 16 and prints "1,23456789012346E15".
        out += d[0];
        if (d.size() > 1)
            out += ',' + d.substr(1);
        out += 'E';
        if (e - 1 < 0)
            out += '-';
        out += std::to_string(std::abs(e - 1));
    }
    return QString::fromStdString(out);
}

// Compares toText with the reference over `values`, both signs; names the first
// value that differs.
void compareWithReference(const QList<long double>& values)
{
    for (long double magnitude : values) {
        // Each magnitude is tried with both signs, so the sign handling is checked everywhere.
        for (long double v : {magnitude, -magnitude}) {
            const QString got = num::toText(v);
            const QString want = referenceText(v);
            if (got != want)
                QFAIL(qPrintable(QStringLiteral("%1 (%2): got %3, expected %4")
                                     .arg(show(v), QString::asprintf("%La", v), got, want)));
        }
    }
}
// Text to number the plain way: the digits gathered into a string and handed to the
// C library unless they fit the exact product of two extended values.
std::optional<long double> referenceNumber(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Only ASCII digits count, so any other Unicode digit makes the text fail.
    auto digitAt = [&](qsizetype k) { return text.at(k) >= u'0' && text.at(k) <= u'9'; };
    // Only spaces are skipped, not tabs, at both ends.
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    std::string digits;
    long long fractionDigits = 0;
    // Any integer digit or the comma itself counts as a mantissa. So "," alone reads as zero,
    // while "-" or "E5" fail.
    bool consumed = false;
    for (; i < n && digitAt(i); ++i) {
        digits += char(text.at(i).unicode());
        consumed = true;
    }
    // The comma is the only decimal mark. A point leaves characters unread, so the text fails.
    if (i < n && text.at(i) == u',') {
        ++i;
        consumed = true;
        for (; i < n && digitAt(i); ++i) {
            digits += char(text.at(i).unicode());
            ++fractionDigits;
        }
    }
    if (!consumed)
        return std::nullopt;
    long long exponent = 0;
    // An exponent letter with no digits after it, as in "2E" or "2E+", leaves the exponent at 0.
    if (i < n && (text.at(i) == u'E' || text.at(i) == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
            negativeExponent = text.at(i) == u'-';
            ++i;
        }
        // Reading stops once the exponent reaches 500, so any digit left over makes the text fail.
        // For example, "1E5000" reads 5, 50, 500, then a 0 remains; "1E500" is read whole.
        for (; i < n && digitAt(i) && exponent < 500; ++i)
            exponent = exponent * 10 + (text.at(i).unicode() - u'0');
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && text.at(i) == u' ')
        ++i;
    // Anything left after trailing spaces, such as a second comma, a sign or a tab, fails.
    if (i != n)
        return std::nullopt;
    const auto first = digits.find_first_not_of('0');
    // An all-zero mantissa gives a zero with the text's sign, whatever the exponent.
    if (first == std::string::npos)
        return negative ? -0.0L : 0.0L;
    const std::string significant = digits.substr(first);
    // The fraction's digit count moves the exponent: "12,3456" gives digits 123456 and power -4.
    const long long power = exponent - fractionDigits;
    // The quick path turns up to 19 significant digits into an integer and applies 10^|power| with
    // one multiplication or division. For example, "12,3456" becomes 123456 / 10000.
    if (significant.size() <= 19 && power >= -27 && power <= 27) {
        const long double m = (long double)std::stoull(significant);
        long double scale = 1;
        for (long long k = 0; k < std::abs(power); ++k)
            scale *= 10;
        const long double v = power >= 0 ? m * scale : m / scale;
        return negative ? -v : v;
    }
    errno = 0;
    // The string built here has no decimal point, so the C locale's decimal mark does not matter.
    // Only overflow to infinity counts as failure; an underflowing result is kept.
    const long double v = std::strtold((significant + 'e' + std::to_string(power)).c_str(), nullptr);
    if (errno == ERANGE && std::isinf(v))
        return std::nullopt;
    return negative ? -v : v;
}
} // namespace

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    // Sinistra and Destra take that many characters from the left and right. A count past the end
    // gives the whole text, and zero or a negative count gives an empty string. For example,
    // "12,345" with 2 gives "12" and "45".
    void substrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("empty") << "" << 2 << "" << "";
        QTest::newRow("count 0") << "abc" << 0 << "" << "";
        QTest::newRow("inside") << "12,345" << 2 << "12" << "45";
        QTest::newRow("one char, count 2") << "5" << 2 << "5" << "5";
        QTest::newRow("count past the end") << "abc" << 10 << "abc" << "abc";
        QTest::newRow("negative count") << "abc" << -1 << "" << "";
    }
    void substrings()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QCOMPARE(num::Sinistra(text, count), left);
        QCOMPARE(num::Destra(text, count), right);
    }

    void arrotonda_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        // Doubles just below the half round down: the product is formed in extended precision.
        QTest::newRow("2.675, 2") << 2.675 << 2 << 2.67;
        QTest::newRow("1.005, 2") << 1.005 << 2 << 1.0;
        // The rows show exact halves going toward plus infinity: 0.125 becomes 0.13, -0.125
        // becomes -0.12, and -2.5 becomes -2.
        QTest::newRow("exact half up") << 0.125 << 2 << 0.13;
        QTest::newRow("negative half goes up") << -0.125 << 2 << -0.12;
        QTest::newRow("-1.006, 2") << -1.006 << 2 << -1.01;
        QTest::newRow("-2.4, 0") << -2.4 << 0 << -2.0;
        QTest::newRow("-2.5, 0") << -2.5 << 0 << -2.0;
        QTest::newRow("-2.6, 0") << -2.6 << 0 << -3.0;
        QTest::newRow("-5, 4 unchanged") << -5.0 << 4 << -5.0;
        QTest::newRow("few decimals unchanged") << 12.3456 << 4 << 12.3456;
        QTest::newRow("0.1 + 0.2, 4") << (0.1 + 0.2) << 4 << 0.3;
        // A negative decimal count acts as 0, so 7.5 rounds to 8.
        QTest::newRow("negative count is 0") << 7.5 << -3 << 8.0;
        QTest::newRow("line amount") << 3.0 * 19.99 << 4 << 59.97;
    }
    void arrotonda()
    {
        QFETCH(double, x);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        const double got = num::Arrotonda(x, decimals);
        // Checked with ==; the failure message prints 17 digits so even a last-bit difference
        // shows.
        QVERIFY2(got == expected, qPrintable(QString::asprintf("got %.17g, expected %.17g", got, expected)));
    }

    // The rows pin the format: at most 15 significant digits, a comma mark, no thousands
    // separator, fixed notation from 0.0001 up to just below 1e15, exponent form outside that
    // range, and "0" for either zero.
    void toText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("5") << 5.0 << "5";
        QTest::newRow("5.5") << 5.5 << "5,5";
        QTest::newRow("0.05") << 0.05 << "0,05";
        QTest::newRow("0.0001 last fixed") << 0.0001 << "0,0001";
        QTest::newRow("0.00005 exponent") << 0.00005 << "5E-5";
        QTest::newRow("-0.5") << -0.5 << "-0,5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("0.1 + 0.2") << (0.1 + 0.2) << "0,3";
        QTest::newRow("2/3") << (2.0 / 3.0) << "0,666666666666667";
        QTest::newRow("padding zeros") << 1200.0 << "1200";
        QTest::newRow("fifteen nines") << 999999999999999.0 << "999999999999999";
        QTest::newRow("1e15 - 0.5 rounds up") << 999999999999999.5 << "1E15";
        QTest::newRow("1e15") << 1e15 << "1E15";
        QTest::newRow("16 digits") << 1234567890123456.0 << "1,23456789012346E15";
        QTest::newRow("large negative") << -2.5e20 << "-2,5E20";
        QTest::newRow("small negative") << -1.5e-7 << "-1,5E-7";
        QTest::newRow("no thousands separator") << 1234567.25 << "1234567,25";
    }
    void toText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(num::toText(value), text);
    }

    void toTextExtended()
    {
        // 16th digit 6 of an 18-digit extended value rounds the 15-digit prefix up.
        QCOMPARE(num::toText(2.0L / 3.0L), QString("0,666666666666667"));
        // 16th digit 4: the prefix stands, even though the 17th and 18th are 9.
        QCOMPARE(num::toText(1.00000000000000499L), QString("1"));
        // Rounded to 18 digits first (...500), then to 15: the prefix goes up.
        QCOMPARE(num::toText(1.0000000000000049996L), QString("1,00000000000001"));
    }

    // Each row picks one case of the switch below by its index.
    void toTextMatchesReference_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("tricky values") << 0;
        QTest::newRow("whole numbers") << 1;
        QTest::newRow("cents and four decimals") << 2;
        QTest::newRow("computed amounts") << 3;
        QTest::newRow("tiny and huge") << 4;
        QTest::newRow("around 1e15 and the powers of ten") << 5;
        QTest::newRow("halfway digits") << 6;
        QTest::newRow("any bit pattern") << 7;
    }
    void toTextMatchesReference()
    {
        QFETCH(int, family);
        // The seed depends on the family, so each row draws its own stream, the same on every run.
        std::mt19937_64 rng(0x5eed0000u + unsigned(family));
        auto uniform = [&rng](long double lo, long double hi) {
            // The top 53 bits of a draw divided by 2^53 give a fraction in [0, 1), scaled into
            // [lo, hi).
            return lo + (hi - lo) * (long double)(rng() >> 11) / (long double)(1ULL << 53);
        };
        QList<long double> values;
        constexpr int kRandom = 60000;
        switch (family) {
        case 0:
            // Hand-picked edges: halfway and near-halfway digit patterns, both sides of the
            // fixed/exponent switch, and the extremes of double and extended range.
            values = {1,      5,      5.5L,     0.05L,   0.0001L,  0.00005L, 0.1 + 0.2, 2.0L / 3.0L,
                      1.0L / 3.0L,    2.0 / 3.0,         1200,     999999999999999.0L, 999999999999999.5L,
                      1e15L,          1e15L - 0.25L,     1234567890123456.0L,        2.5e20L,  1.5e-7L,
                      1.00000000000000499L,              1.0000000000000049996L,     1.0000000000000050004L,
                      0.99999999999999995L,              9.9999999999999995e-5L,     9.99999999999999949e-5L,
                      1e-4L,          0.00009999999999999999L,   1e18L,    1e18L - 1,          999999999999999999.5L,
                      1e17L,          1e17L - 0.5L,      1e-10L,   9.9999999999999999e-11L,    1e-9L,   0.1L,
                      0.7L,           2.675,             1.005,    0.125,    59.97,    3.0 * 19.99,       1e300,
                      1e-300,         (long double)DBL_MAX,      LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN,    DBL_MIN,
                      DBL_TRUE_MIN,   std::ldexp(1.0L, 63),      std::ldexp(1.0L, 64) - 1, std::ldexp(1.0L, -40)};
            // For every power of ten from 10^-30 to 10^30, adds its extended and double forms, its
            // neighbours just below and above, and 2^(4k).
            for (int k = -30; k <= 30; ++k)
                values << std::pow(10.0L, k) << (long double)std::pow(10.0, k) << std::nextafter(std::pow(10.0L, k), 0.0L)
                       << std::nextafter(std::pow(10.0L, k), 2 * std::pow(10.0L, k)) << std::ldexp(1.0L, k * 4);
            break;
        case 1:
            for (int i = 0; i < kRandom; ++i) {
                // Whole numbers of 1 to 19 digits, with zeros dropped afterwards.
                const int digits = 1 + int(rng() % 19);
                values << (long double)(rng() % (unsigned long long)std::pow(10.0L, digits));
            }
            values.removeAll(0.0L);
            break;
        case 2:
            for (int i = 0; i < kRandom; ++i) {
                const long long units = (long long)(rng() % 100000000000ULL);
                // Amounts with 2 decimals on odd draws and 4 on even ones, each added both as the
                // extended quotient and after a round trip through double.
                const int decimals = i % 2 ? 2 : 4;
                const long double scale = decimals == 2 ? 100.0L : 10000.0L;
                // As read from text, and as kept in a double between formulas.
                values << (long double)units / scale << (long double)(double)((long double)units / scale);
            }
            values.removeAll(0.0L);
            break;
        case 3:
            // What the totals compute: price times quantity less a discount, sums, a rate.
            for (int i = 0; i < kRandom; ++i) {
                const double p = double((long double)(rng() % 10000000) / 100.0L);
                const double q = double(1 + rng() % 1000);
                const double s = double(rng() % 100);
                // Each product is rounded to double, as an amount kept between formulas would be.
                const double g = double((long double)p * q);
                const double d = double((long double)g * s / 100.0L);
                values << (long double)(g - d) << (long double)g * 22.0L / 100.0L << (long double)(g + d / 7);
            }
            values.removeAll(0.0L);
            break;
        case 4:
            for (int i = 0; i < kRandom; ++i) {
                // A mantissa from 1 to 10 times 10^k, for k from -40 to 39, both unrounded and
                // rounded through double.
                const int k = int(rng() % 80) - 40;
                values << uniform(1, 10) * std::pow(10.0L, k) << (long double)(double)(uniform(1, 10) * std::pow(10.0L, k));
            }
            break;
        case 5:
            for (int i = 0; i < kRandom; ++i) {
                // Steps 0 to 39 representable values below (odd i) or above (even i) powers of ten
                // from 10^-15 to 10^24, where the digit count and the fixed/exponent choice
                // change.
                const int k = int(rng() % 40) - 15;
                long double v = std::pow(10.0L, k);
                for (int step = int(rng() % 40); step > 0; --step)
                    v = std::nextafter(v, i % 2 ? 0.0L : 20.0L * v);
                values << v << std::nextafter((long double)(double)std::pow(10.0L, k), i % 2 ? 0.0L : 10.0L * v);
            }
            // Fixed values right at the 1e15 and 0.0001 switches.
            values << 1e15L - 0.5L << 1e15L - 0.5000000001L << 999999999999999.4999L << 99999.99999999995L;
            break;
        case 6:
            // Values whose 16th or 19th significant digit is a 5 followed by zeros (or
            // nearly): the cut to 15 digits and the 18-digit rounding at their halfway points.
            for (int i = 0; i < kRandom; ++i) {
                // prefix has exactly 15 digits, so prefix * 10 + 5 has a 5 as its 16th digit.
                const unsigned long long prefix = 100000000000000ULL + rng() % 900000000000000ULL;
                const int k = int(rng() % 30) - 20;
                values << (long double)(prefix * 10 + 5) * std::pow(10.0L, k)
                       << (long double)(double)((long double)(prefix * 10 + 5) * std::pow(10.0L, k))
                       << (long double)(prefix % 100000000000000000ULL * 10 + 5) / 2
                       << std::ldexp((long double)(prefix | 1), -int(rng() % 100));
            }
            break;
        case 7:
            for (int i = 0; i < kRandom; ++i) {
                // Random double bit patterns, kept only when finite and nonzero, plus extended
                // values with the top mantissa bit set, scaled by 2^-250 up to 2^149.
                const unsigned long long bits = rng();
                double d;
                std::memcpy(&d, &bits, sizeof d);
                if (std::isfinite(d) && d != 0)
                    values << std::fabs((long double)d);
                long double x = std::ldexp((long double)(rng() | (1ULL << 63)), int(rng() % 400) - 250);
                values << x;
            }
            break;
        }
        // Guards against a family that produced almost nothing.
        QVERIFY(values.size() > 100);
        compareWithReference(values);
    }

    void toNumberMatchesReference()
    {
        // Texts built from the fragments the rule reads, most of them numbers, some not.
        std::mt19937_64 rng(0x5eed1000u);
        // The comma appears twice, so it is drawn twice as often. "." and "x" make texts that must
        // fail.
        const char* fragments[] = {"0", "1", "5", "9", "00", "12", "999", ",", ",", "E", "e", "-", "+", " ", "x", "."};
        auto digits = [&rng](int count) {
            std::string d;
            for (int k = 0; k < count; ++k)
                d += char('0' + rng() % 10);
            return d;
        };
        for (int i = 0; i < 200000; ++i) {
            std::string t;
            // One text in four is a mix of 1 to 6 fragments. The others have an optional blank and
            // sign, up to 23 integer and 23 fraction digits, an optional exponent up to 599, and
            // an optional trailing blank.
            if (i % 4 == 0) {
                for (int k = int(rng() % 6); k >= 0; --k)
                    t += fragments[rng() % std::size(fragments)];
            } else {
                if (rng() % 8 == 0)
                    t += ' ';
                if (rng() % 4 == 0)
                    t += rng() % 2 ? '-' : '+';
                t += digits(int(rng() % 24));
                if (rng() % 2)
                    t += ',' + digits(int(rng() % 24));
                if (rng() % 6 == 0)
                    t += (rng() % 2 ? "E" : "e-") + std::to_string(rng() % 600);
                if (rng() % 8 == 0)
                    t += ' ';
            }
            const QString text = QString::fromStdString(t);
            const auto got = num::toNumber(text);
            const auto want = referenceNumber(text);
            // Both results must fail, or both succeed with the same stored bytes, compared rather
            // than with ==.
            const bool same = got.has_value() == want.has_value()
                && (!got || std::memcmp(&*got, &*want, 10) == 0);
            if (!same)
                QFAIL(qPrintable(QStringLiteral("\"%1\": got %2, expected %3")
                                     .arg(text, got ? show(*got) : QStringLiteral("failure"),
                                          want ? show(*want) : QStringLiteral("failure"))));
        }
    }

    void ignoresQtLocale()
    {
        const QLocale before;
        // The German locale uses a point for thousands. Reading it would turn the text into
        // "1.234.567,5" and change the parse.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = num::toText(1234567.5);
        const auto value = num::toNumber("1234567,5");
        // The default is restored before the checks, so a failing check does not leave it changed
        // for later tests.
        QLocale::setDefault(before);
        QCOMPARE(text, QString("1234567,5"));
        QVERIFY(value && *value == 1234567.5L);
    }

    void toNumberAccepts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Ld>("value");
        // A lone comma is zero, a missing exponent is 0, and 1E500 lies beyond double but within
        // extended.
        QTest::newRow("comma alone") << "," << Ld{0};
        QTest::newRow("trailing comma") << "5," << Ld{5};
        QTest::newRow("leading comma") << ",5" << Ld{0.5L};
        QTest::newRow("blanks around") << "  12,5  " << Ld{12.5L};
        QTest::newRow("minus") << "-3,25" << Ld{-3.25L};
        QTest::newRow("plus") << "+2" << Ld{2};
        QTest::newRow("four decimals") << "12,3456" << Ld{12.3456L};
        QTest::newRow("nineteen digits") << "1234567890123456789" << Ld{1234567890123456789.0L};
        QTest::newRow("exponent") << "1,5E15" << Ld{1.5e15L};
        QTest::newRow("lower-case negative exponent") << "25e-3" << Ld{0.025L};
        QTest::newRow("E without digits") << "2E" << Ld{2};
        QTest::newRow("E with a sign only") << "2E+" << Ld{2};
        QTest::newRow("exponent form of the writer") << "5E-5" << Ld{5e-5L};
        QTest::newRow("beyond double, within extended") << "1E500" << Ld{1e500L};
    }
    void toNumberAccepts()
    {
        QFETCH(QString, text);
        QFETCH(Ld, value);
        const auto got = num::toNumber(text);
        QVERIFY2(got.has_value(), qPrintable(text));
        QVERIFY2(*got == value.v, qPrintable(show(*got) + " != " + show(value.v)));
    }

    // Short decimal texts take a quicker way than the C library's conversion: both
    // must give the same extended value, bit for bit, across digit counts and scales.
    void toNumberMatchesLibraryConversion()
    {
        // The C text is the same number written with a point and an 'e'.
        std::setlocale(LC_NUMERIC, "C"); // the reference conversion reads a point
        std::mt19937_64 rng(20240305);
        for (int i = 0; i < 200000; ++i) {
            // 0 to 11 digits on each side; if both sides are empty, the integer part becomes "0".
            const int intDigits = int(rng() % 12);
            const int fracDigits = int(rng() % 12);
            std::string whole, frac;
            for (int k = 0; k < intDigits; ++k)
                whole += char('0' + rng() % 10);
            for (int k = 0; k < fracDigits; ++k)
                frac += char('0' + rng() % 10);
            if (whole.empty() && frac.empty())
                whole = "0";
            const int exp = int(rng() % 40) - 20;
            const bool withExp = rng() % 4 == 0;
            QString text = QString::fromStdString(whole);
            if (!frac.empty())
                text += QLatin1Char(',') + QString::fromStdString(frac);
            // The C text supplies "0" for an empty integer part, so ",5" becomes "0.5". An
            // exponent from -20 to 19 is added to one text in four.
            std::string c = (whole.empty() ? "0" : whole) + (frac.empty() ? "" : "." + frac);
            if (withExp) {
                text += QStringLiteral("E%1").arg(exp);
                c += "e" + std::to_string(exp);
            }
            const std::optional<long double> v = num::toNumber(text);
            QVERIFY2(v.has_value(), qPrintable(text));
            const long double expected = std::strtold(c.c_str(), nullptr);
            QVERIFY2(*v == expected, qPrintable(text));
        }
    }

    void toNumberFails_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("point") << "1.5";
        QTest::newRow("thousands separator") << "1.234,5";
        QTest::newRow("second comma") << "1,2,3";
        QTest::newRow("lone minus") << "-";
        QTest::newRow("lone plus") << "+";
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        // Tabs are not blanks, so a tab on either side fails.
        QTest::newRow("leading tab") << "\t5";
        QTest::newRow("trailing tab") << "5\t";
        QTest::newRow("inner space") << "5 5";
        QTest::newRow("two signs") << "--5";
        QTest::newRow("E without mantissa") << "E5";
        QTest::newRow("letters") << "abc";
        QTest::newRow("comma after the exponent") << "1E15,00";
        // Reading stops at 500 with a 0 left over, which fails.
        QTest::newRow("exponent digit left over at 500") << "1E5000";
        // A 1 followed by 4500 zeros times 10^500 overflows extended and fails.
        QTest::newRow("overflows extended") << QString("1") + QString(4500, u'0') + "E500";
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("\xD9\xA3");
    }
    void toNumberFails()
    {
        QFETCH(QString, text);
        const auto got = num::toNumber(text);
        // value_or(0) only gives the message something to show when a value came back.
        QVERIFY2(!got.has_value(), qPrintable(show(got.value_or(0))));
    }

    // The rows show padding to two decimals by text, not by value. No comma adds ",00", one
    // decimal adds "0", and three or four decimals stay as they are. A missing integer part gets
    // "0", so ",5" becomes "0,50". An exponent text without a comma still gets ",00".
    void normalizza_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty") << "" << "0,00";
        QTest::newRow("5") << "5" << "5,00";
        QTest::newRow("5,") << "5," << "5,00";
        QTest::newRow(",5") << ",5" << "0,50";
        QTest::newRow(",") << "," << "0,00";
        QTest::newRow("5,5") << "5,5" << "5,50";
        QTest::newRow("5,55") << "5,55" << "5,55";
        QTest::newRow("5,555") << "5,555" << "5,555";
        QTest::newRow("12,3456") << "12,3456" << "12,3456";
        QTest::newRow("0") << "0" << "0,00";
        QTest::newRow("-3") << "-3" << "-3,00";
        QTest::newRow("-0,5") << "-0,5" << "-0,50";
        QTest::newRow("1E15") << "1E15" << "1E15,00";
        QTest::newRow("1,5E15") << "1,5E15" << "1,5E15";
    }
    void normalizza()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QCOMPARE(num::NormalizzaImporto(before), after);
    }

    // The whole numbers of positions and start values (the 32-bit range bounds them) and
    // of the appointments' notice days (nine digits at most bound them).
    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxDigits"); // 0: no limit on the digits
        QTest::addColumn<QString>("value"); // empty: not a whole number
        // Blanks are allowed around the number and one sign before it. The result must fit 32
        // bits. With a digit limit, leading zeros count toward it but the sign does not:
        // "0000000005" has 10 digits and fails, while "+000000005" has 9 and passes.
        QTest::newRow("blanks around") << " 42 " << 0 << "42";
        QTest::newRow("plus sign") << "+7" << 0 << "7";
        QTest::newRow("minus zero") << "-0" << 0 << "0";
        QTest::newRow("32-bit top") << "2147483647" << 0 << "2147483647";
        QTest::newRow("32-bit bottom") << "-2147483648" << 0 << "-2147483648";
        QTest::newRow("past the top") << "2147483648" << 0 << "";
        QTest::newRow("past the bottom") << "-2147483649" << 0 << "";
        QTest::newRow("far past the top") << "99999999999999999999999" << 0 << "";
        QTest::newRow("many leading zeros") << "00000000000005" << 0 << "5";
        QTest::newRow("lone sign") << "-" << 0 << "";
        QTest::newRow("empty") << "" << 0 << "";
        QTest::newRow("blank between sign and digits") << "- 5" << 0 << "";
        QTest::newRow("two signs") << "+-5" << 0 << "";
        QTest::newRow("decimal") << "1,5" << 0 << "";
        QTest::newRow("nine digits of nine") << "-999999999" << 9 << "-999999999";
        QTest::newRow("ten digits of nine") << "1000000000" << 9 << "";
        QTest::newRow("leading zeros count") << "0000000005" << 9 << "";
        QTest::newRow("sign does not count") << "+000000005" << 9 << "5";
    }
    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, maxDigits);
        QFETCH(QString, value);
        // A zero in the table selects the overload with no digit limit.
        const std::optional<qint64> got =
            maxDigits > 0 ? num::wholeNumber(text, maxDigits) : num::wholeNumber(text);
        // A failure shows as a null string, which compares equal to the table's empty value.
        QCOMPARE(got ? QString::number(*got) : QString(), value);
    }

    void writtenAmountsReadBack()
    {
        // A whole amount of 10^15 normalised no longer reads as a number; 1.5 * 10^15 does.
        QVERIFY(!num::toNumber(num::NormalizzaImporto(num::toText(1e15))));
        const auto v = num::toNumber(num::NormalizzaImporto(num::toText(1.5e15)));
        QVERIFY(v && *v == 1.5e15L);
        // Arrotonda(-5, 4) stays -5, which prints as "-5" and normalises to "-5,00".
        QCOMPARE(num::NormalizzaImporto(num::toText(num::Arrotonda(-5, 4))), QString("-5,00"));
    }
};

// Runs without a GUI application, since these tests build no windows.
QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
