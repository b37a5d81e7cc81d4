#include "platform/cp1252.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnelo::cp1252 {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString decode(const char* data, int size)
{
    QString out;
    out.resize(size);
    auto* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(data);
    int i = 0;
    while (i < size) {
#if defined(__SSE2__)
        // The archives are read by the megabyte and are nearly all ASCII or Latin-1,
        // which widen sixteen bytes at a time; a block with a byte of 80..9F goes byte
        // by byte.
        const __m128i zero = _mm_setzero_si128();
        const __m128i high = _mm_set1_epi8(char(0x80));
        const __m128i lastHigh = _mm_set1_epi8(0x1F);
        for (; i + 16 <= size; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const __m128i offset = _mm_sub_epi8(v, high); // 00..1F for the bytes 80..9F
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(offset, lastHigh), lastHigh)))
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 8), _mm_unpackhi_epi8(v, zero));
        }
#endif
        for (const int stop = std::min(size, i + 16); i < stop; ++i) {
            const unsigned char b = src[i];
            dst[i] = (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char16_t(b);
        }
    }
    return out;
}

QString decode(const QByteArray& bytes) { return decode(bytes.constData(), int(bytes.size())); }

int byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character beyond the BMP is one character to the user: one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        const int b = byteOf(c);
        out.append(char(b < 0 ? '?' : b));
    }
    return out;
}

bool canEncode(const QString& text)
{
    for (QChar c : text)
        if (byteOf(c) < 0)
            return false;
    return true;
}

QString keepEncodable(const QString& text)
{
    QString out = text;
    out.removeIf([](QChar c) { return byteOf(c) < 0; });
    return out;
}

} // namespace varnelo::cp1252
