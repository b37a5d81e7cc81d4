#include "common/numbers.h"

#include "common/text.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    const QChar* c = text.constData();
    qsizetype i = 0;
    while (i < n && c[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (c[i] == u'+' || c[i] == u'-')) {
        negative = c[i] == u'-';
        ++i;
    }

    // The digits of both parts, read once: the first 19 significant ones accumulate
    // into m; where the text has more, the general path below reads them again.
    const qsizetype digitsStart = i;
    unsigned long long m = 0;
    int significant = 0;
    long long fractionDigits = 0;
    bool consumed = false;
    auto digit = [&](char16_t u) {
        if (significant == 0 && u == u'0')
            return;
        if (significant < 19)
            m = m * 10 + unsigned(u - u'0');
        ++significant;
    };
    for (; i < n && isDigit(c[i]); ++i) {
        digit(c[i].unicode());
        consumed = true;
    }
    if (i < n && c[i] == kComma) {
        ++i;
        consumed = true;
        for (; i < n && isDigit(c[i]); ++i) {
            digit(c[i].unicode());
            ++fractionDigits;
        }
    }
    if (!consumed)
        return std::nullopt;
    const qsizetype digitsEnd = i;

    long long exponent = 0;
    if (i < n && (c[i] == u'E' || c[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (c[i] == u'+' || c[i] == u'-')) {
            negativeExponent = c[i] == u'-';
            ++i;
        }
        // Stops once the exponent reaches 500; a digit left over fails the text below.
        for (; i < n && isDigit(c[i]) && exponent < 500; ++i)
            exponent = exponent * 10 + (c[i].unicode() - u'0');
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && c[i] == u' ')
        ++i;
    if (i != n)
        return std::nullopt;

    if (significant == 0)
        return negative ? -0.0L : 0.0L;
    // Up to 19 digits times a power of ten up to 10^27 are both exact in extended
    // precision, so one multiplication or division rounds exactly as the C library
    // would: the common amounts never reach the slower general path below.
    const long long power = exponent - fractionDigits;
    if (significant <= 19 && power >= -27 && power <= 27) {
        static const auto tens = [] {
            std::array<long double, 28> t{};
            t[0] = 1.0L;
            for (size_t k = 1; k < t.size(); ++k)
                t[k] = t[k - 1] * 10.0L;
            return t;
        }();
        const long double mantissa = static_cast<long double>(m);
        const long double value = power >= 0 ? mantissa * tens[size_t(power)] : mantissa / tens[size_t(-power)];
        return negative ? -value : value;
    }
    // The digits and the power of ten go to the C library as one decimal number,
    // which it rounds once, to nearest, to extended precision. No decimal point
    // is written, so the C locale's separator plays no part.
    std::string decimal;
    for (qsizetype k = digitsStart; k < digitsEnd; ++k)
        if (isDigit(c[k]) && (!decimal.empty() || c[k] != u'0'))
            decimal += char(c[k].unicode());
    decimal += 'e' + std::to_string(power);
    errno = 0;
    long double value = std::strtold(decimal.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<qint64> wholeNumber(const QString& textIn, std::optional<int> maxDigits)
{
    const QString t = text::trim(textIn);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-')) {
        negative = t.at(i) == u'-';
        ++i;
    }
    const QString digits = t.mid(i);
    if (!text::isDigits(digits) || (maxDigits && digits.size() > *maxDigits))
        return std::nullopt;
    qint64 v = 0;
    for (QChar c : digits) {
        v = v * 10 + (c.unicode() - u'0');
        if (v > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    v = negative ? -v : v;
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return v;
}

namespace {

// The general path, through the C library, for finite nonzero values outside the
// range of the integer path below.
QString toTextGeneral(long double value)
{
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

// The 18 significant digits of |value| (rounded to nearest, ties to even, as the C
// library's conversion gives them) and the count e of digits before the point, by
// exact integer arithmetic: |value| = m * 2^E, and m * 5^s * 2^(E + s) is |value|
// * 10^s with s = 18 - e. Covers 10^-10 <= |value| < 10^18, where 5^s fits beside
// the 64-bit significand in 128 bits; false elsewhere.
static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10,
              "the fast conversion reads the x86 extended format");

bool eighteenDigits(long double value, unsigned long long& digits, int& e)
{
    // The x86 extended format: a 64-bit significand with its leading bit explicit,
    // then 15 bits of biased exponent and the sign.
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    unsigned long long m = 0;
    std::memcpy(&m, bytes, sizeof m);
    const int biased = int((unsigned(bytes[9] & 0x7f) << 8) | bytes[8]);
    if (biased == 0 || (m >> 63) == 0)
        return false; // subnormal or unnormal: far below what the fast path covers
    const int E = biased - 16383 - 63; // |value| = m * 2^E
    // log10(2) = 0.30103: a first guess for e, corrected below by at most one step.
    e = int(std::floor(double(E + 63) * 0.30102999566398120)) + 1;
    using u128 = unsigned __int128;
    static constexpr auto pow5 = [] {
        std::array<unsigned long long, 28> t{};
        t[0] = 1;
        for (size_t k = 1; k < t.size(); ++k)
            t[k] = t[k - 1] * 5;
        return t;
    }();
    constexpr unsigned long long low = 100000000000000000ULL; // 10^17
    constexpr unsigned long long high = 1000000000000000000ULL; // 10^18
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int s = 18 - e;
        if (s < 0 || s > 27)
            return false;
        const u128 a = u128(m) * pow5[size_t(s)];
        const int shift = E + s;
        u128 q = 0;
        u128 rest = 0;
        u128 half = 0;
        if (shift >= 0) {
            if (shift >= 64 || (a >> (127 - shift)) != 0)
                return false;
            q = a << shift;
        } else if (shift > -128) {
            q = a >> -shift;
            rest = a & ((u128(1) << -shift) - 1);
            half = u128(1) << (-shift - 1);
        } else {
            return false;
        }
        if (q >= high) {
            ++e;
            continue;
        }
        if (q < low) {
            --e;
            continue;
        }
        if (rest > half || (rest == half && half != 0 && (q & 1)))
            ++q;
        if (q == high) {
            q = low;
            ++e;
        }
        digits = static_cast<unsigned long long>(q);
        return true;
    }
    return false;
}

} // namespace

QString toText(long double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    unsigned long long eighteen = 0;
    int e = 0;
    if (!eighteenDigits(value, eighteen, e))
        return toTextGeneral(value);

    // Cut to 15 digits, the 16th rounding the prefix up when 5 or more.
    unsigned long long prefix = eighteen / 1000;
    if ((eighteen / 100) % 10 >= 5 && ++prefix == 1000000000000000ULL) {
        prefix = 100000000000000ULL;
        ++e;
    }
    int len = 15;
    while (len > 1 && prefix % 10 == 0) {
        prefix /= 10;
        --len;
    }
    char d[16];
    for (int k = len - 1; k >= 0; --k) {
        d[k] = char('0' + prefix % 10);
        prefix /= 10;
    }

    char out[48];
    char* p = out;
    if (value < 0)
        *p++ = '-';
    auto put = [&p](const char* s, int n) {
        std::memcpy(p, s, size_t(n));
        p += n;
    };
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            if (len <= e) {
                put(d, len);
                std::memset(p, '0', size_t(e - len));
                p += e - len;
            } else {
                put(d, e);
                *p++ = ',';
                put(d + e, len - e);
            }
        } else {
            *p++ = '0';
            *p++ = ',';
            std::memset(p, '0', size_t(-e));
            p += -e;
            put(d, len);
        }
    } else {
        *p++ = d[0];
        if (len > 1) {
            *p++ = ',';
            put(d + 1, len - 1);
        }
        *p++ = 'E';
        int x = e - 1;
        if (x < 0) {
            *p++ = '-';
            x = -x;
        }
        char exp[8];
        int n = 0;
        do {
            exp[n++] = char('0' + x % 10);
            x /= 10;
        } while (x > 0);
        while (n > 0)
            *p++ = exp[--n];
    }
    return QString::fromLatin1(out, qsizetype(p - out));
}

QString NormalizzaImporto(const QString& text)
{
    // The five steps read the first and last characters directly rather than
    // through Sinistra and Destra: same tests, no intermediate texts.
    QString t = text;
    if (!t.contains(kComma))
        t += QStringLiteral(",00");
    if (text::trim(t) == QStringLiteral(","))
        t = QStringLiteral("0,00");
    if (!t.isEmpty() && t.front() == kComma)
        t = u'0' + text::trim(t);
    if (!t.isEmpty() && t.back() == kComma)
        t = text::trim(t) + QStringLiteral("00");
    if (t.size() >= 2 && t.at(t.size() - 2) == kComma && isDigit(t.back()))
        t = text::trim(t) + u'0';
    return t;
}

} // namespace varnelo::num
