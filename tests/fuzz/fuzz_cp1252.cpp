// Windows-1252 as the archives and settings files store it.
#include "fuzzSupport.h"

#include "platform/cp1252.h"

using namespace varnelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Bytes -> text -> bytes is the identity: every byte has its own character, the
    // five bytes the code page leaves unassigned included.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = cp1252::decode(bytes);
    FUZZ_CHECK(text.size() == bytes.size(), fuzz::shown(bytes));
    FUZZ_CHECK(cp1252::encode(text) == bytes, fuzz::shown(bytes));
    FUZZ_CHECK(cp1252::canEncode(text), fuzz::shown(bytes));
    FUZZ_CHECK(cp1252::keepEncodable(text) == text, fuzz::shown(bytes));

    // The same bytes read as UTF-16 units: any text a window may hold.
    QString any;
    for (size_t i = 0; i + 1 < size; i += 2)
        any += QChar(char16_t(data[i] | (data[i + 1] << 8)));

    // Encoding gives one byte per character (a surrogate pair is one character), the
    // character's own byte where the code page has it and '?' elsewhere.
    QByteArray expected;
    for (qsizetype i = 0; i < any.size(); ++i) {
        const QChar c = any.at(i);
        const int b = cp1252::byteOf(c);
        if (b >= 0) {
            FUZZ_CHECK(b <= 0xFF && cp1252::decode(QByteArray(1, char(b))) == QString(c), fuzz::shown(QString(c)));
            expected += char(b);
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < any.size() && any.at(i + 1).isLowSurrogate())
            ++i;
        expected += '?';
    }
    const QByteArray encoded = cp1252::encode(any);
    FUZZ_CHECK(encoded == expected, fuzz::shown(any));

    // What can be encoded comes back whole; keepEncodable leaves exactly that.
    const QString kept = cp1252::keepEncodable(any);
    FUZZ_CHECK(cp1252::canEncode(kept), fuzz::shown(any));
    FUZZ_CHECK(cp1252::decode(cp1252::encode(kept)) == kept, fuzz::shown(any));
    FUZZ_CHECK(cp1252::canEncode(any) == (kept == any), fuzz::shown(any));
    return 0;
}
