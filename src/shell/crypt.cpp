/*
 * Enciphers and deciphers the stored password one character at a time, with a key that changes
 * after each byte. Both directions start from the same key and move it on with nextKey from the
 * enciphered byte. Decoding must therefore walk the pairs in order from the first one.
 * storedPassword wraps the decoder with trimming for values read from the store.
 */
#include "shell/crypt.h"

#include "common/text.h"

#include <cstdint>

namespace varnelo {
namespace {

constexpr std::uint16_t kStartKey = 2849;
constexpr std::uint32_t kMultiplier = 47352;
constexpr std::uint32_t kAddend = 36482;

// Done in 32 bits and cut to 16: the product does not fit an int.
std::uint16_t nextKey(std::uint16_t key, std::uint8_t enciphered)
{
    // The sum is at most 255 + 65535 = 65790, so the product stays below 2^32 before the mask
    // keeps 16 bits.
    return static_cast<std::uint16_t>(((enciphered + std::uint32_t(key)) * kMultiplier + kAddend) & 0xFFFFu);
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString CifraPassword(const QString& password)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(password.size() * 2);
    std::uint16_t key = kStartKey;
    for (QChar ch : password) {
        // Only the low byte of the code is enciphered: a character with code 0x141 is treated as
        // 0x41.
        const auto c = static_cast<std::uint8_t>((ch.unicode() & 0xFF) ^ (key >> 8));
        out += QLatin1Char(digits[c >> 4]);
        out += QLatin1Char(digits[c & 0x0F]);
        key = nextKey(key, c);
    }
    return out;
}

std::optional<QString> DecifraPassword(const QString& hex)
{
    const qsizetype n = hex.size() / 2;
    QString out;
    out.reserve(n);
    std::uint16_t key = kStartKey;
    for (qsizetype i = 0; i < n; ++i) {
        const int hi = hexValue(hex.at(2 * i));
        const int lo = hexValue(hex.at(2 * i + 1));
        if (hi < 0 || lo < 0)
            return std::nullopt;
        const auto b = static_cast<std::uint8_t>(hi * 16 + lo);
        // Each deciphered character has a code from 0 to 255, the same range the encoder keeps.
        out += QChar(char16_t(b ^ (key >> 8)));
        key = nextKey(key, b);
    }
    return out;
}

std::optional<QString> storedPassword(const QString& value)
{
    const std::optional<QString> plain = DecifraPassword(text::trim(value));
    if (!plain)
        return std::nullopt;
    QString stored = text::trim(*plain);
    if (stored.isEmpty())
        return std::nullopt;
    return stored;
}

} // namespace varnelo
