#include "common/numbers.h"

#include "common/text.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

// Every formula here runs in long double: on x86-64 that is the 80-bit extended
// format with a 64-bit significand, the precision the rounding rules are defined in.
static_assert(std::numeric_limits<long double>::digits >= 64, "amount rules need extended precision");

namespace varnelo::num {
namespace {

constexpr char16_t kComma = u',';

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

QString Sinistra(const QString& s, int n)
{
    if (n <= 0)
        return QString();
    return s.left(n);
}

QString Destra(const QString& s, int n)
{
    if (n <= 0)
        return QString();
    return s.right(n);
}

double Arrotonda(double x, int n)
{
    double f = 1.0; // 1 for no decimals or a negative count
    for (int i = 0; i < n; ++i)
        f = f * 10.0; // each product kept as a double
    // The product and the half are formed in extended precision: 2.675 (just below
    // the half as a double) then rounds down, as it should.
    const long double y = static_cast<long double>(x) * static_cast<long double>(f) + 0.5L;
    const long double k = std::floor(y);
    return static_cast<double>(k / static_cast<long double>(f));
}

std::optional<long double> toNumber(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }

    std::string digits;
    long long fractionDigits = 0;
    bool consumed = false;
    for (; i < n && isDigit(text.at(i)); ++i) {
        digits += char(text.at(i).unicode());
        consumed = true;
    }
    if (i < n && text.at(i) == kComma) {
        ++i;
        consumed = true;
        for (; i < n && isDigit(text.at(i)); ++i) {
            digits += char(text.at(i).unicode());
            ++fractionDigits;
        }
    }
    if (!consumed)
        return std::nullopt;

    long long exponent = 0;
    if (i < n && (text.at(i) == u'E' || text.at(i) == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
            negativeExponent = text.at(i) == u'-';
            ++i;
        }
        // Stops once the exponent reaches 500; a digit left over fails the text below.
        for (; i < n && isDigit(text.at(i)) && exponent < 500; ++i)
            exponent = exponent * 10 + (text.at(i).unicode() - u'0');
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && text.at(i) == u' ')
        ++i;
    if (i != n)
        return std::nullopt;

    const auto firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == std::string::npos)
        return negative ? -0.0L : 0.0L;
    // Up to 19 digits times a power of ten up to 10^27 are both exact in extended
    // precision, so one multiplication or division rounds exactly as the C library
    // would: the common amounts never reach the slower general path below.
    const std::string_view significant = std::string_view(digits).substr(firstSignificant);
    const long long power = exponent - fractionDigits;
    if (significant.size() <= 19 && power >= -27 && power <= 27) {
        static const auto tens = [] {
            std::array<long double, 28> t{};
            t[0] = 1.0L;
            for (size_t k = 1; k < t.size(); ++k)
                t[k] = t[k - 1] * 10.0L;
            return t;
        }();
        unsigned long long m = 0;
        for (char c : significant)
            m = m * 10 + unsigned(c - '0');
        const long double mantissa = static_cast<long double>(m);
        const long double value = power >= 0 ? mantissa * tens[size_t(power)] : mantissa / tens[size_t(-power)];
        return negative ? -value : value;
    }
    // The digits and the power of ten go to the C library as one decimal number,
    // which it rounds once, to nearest, to extended precision. No decimal point
    // is written, so the C locale's separator plays no part.
    const std::string decimal =
        digits.substr(firstSignificant) + 'e' + std::to_string(exponent - fractionDigits);
    errno = 0;
    long double value = std::strtold(decimal.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value))
        return std::nullopt;
    return negative ? -value : value;
}

QString toText(long double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    // 18 significant digits, rounded to nearest with ties to even. Whatever
    // character the C locale uses as decimal point is skipped.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    int e = (*p == 'e') ? std::atoi(p + 1) + 1 : 1; // digits before the point of 0.d1d2...

    // Cut to 15 digits, the 16th rounding the prefix up when 5 or more.
    std::string d = digits.substr(0, 15);
    if (digits.size() > 15 && digits[15] >= '5') {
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
    while (d.size() > 1 && d.back() == '0')
        d.pop_back();

    std::string out = value < 0 ? "-" : "";
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            if (d.size() <= size_t(e)) {
                out += d + std::string(size_t(e) - d.size(), '0');
            } else {
                out += d.substr(0, size_t(e)) + ',' + d.substr(size_t(e));
            }
        } else {
            out += "0," + std::string(size_t(-e), '0') + d;
        }
    } else {
        out += d[0];
        if (d.size() > 1)
            out += ',' + d.substr(1);
        out += 'E';
        if (e - 1 < 0)
            out += '-';
        out += std::to_string(std::abs(e - 1));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString NormalizzaImporto(const QString& text)
{
    QString t = text;
    if (!t.contains(kComma))
        t += QStringLiteral(",00");
    if (text::trim(t) == QStringLiteral(","))
        t = QStringLiteral("0,00");
    if (Sinistra(t, 1) == QStringLiteral(","))
        t = u'0' + text::trim(t);
    if (Destra(t, 1) == QStringLiteral(","))
        t = text::trim(t) + QStringLiteral("00");
    const QString lastTwo = Destra(t, 2);
    if (lastTwo.size() == 2 && lastTwo.at(0) == kComma && isDigit(lastTwo.at(1)))
        t = text::trim(t) + u'0';
    return t;
}

} // namespace varnelo::num
