/*
 * Finds a text file's encoding from its leading byte-order mark and converts between bytes and
 * text in that encoding. textOf chains the three steps: detect the mark, strip it, decode the
 * rest. Ansi goes through the cp1252 helpers and UTF-8 through Qt. UTF-16 is handled here by hand,
 * one character per two-byte code unit, in the announced byte order.
 */
#include "common/textFile.h"

#include "platform/cp1252.h"

namespace varnelo::textFile {

namespace {
const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QByteArray kUtf16LEMark("\xFF\xFE");
const QByteArray kUtf16BEMark("\xFE\xFF");
} // namespace

Encoding encodingOf(const QByteArray& bytes)
{
    // The three marks are distinct prefixes, so the order of these checks decides nothing.
    if (bytes.startsWith(kUtf8Mark))
        return Encoding::Utf8;
    if (bytes.startsWith(kUtf16LEMark))
        return Encoding::Utf16LE;
    if (bytes.startsWith(kUtf16BEMark))
        return Encoding::Utf16BE;
    return Encoding::Ansi;
}

QByteArray markOf(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return kUtf8Mark;
    case Encoding::Utf16LE:
        return kUtf16LEMark;
    case Encoding::Utf16BE:
        return kUtf16BEMark;
    case Encoding::Ansi:
        break;
    }
    return QByteArray();
}

bool isUtf16(Encoding encoding)
{
    return encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE;
}

int unitSize(Encoding encoding)
{
    return isUtf16(encoding) ? 2 : 1;
}

QString decode(const QByteArray& body, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Ansi:
        return cp1252::decode(body);
    case Encoding::Utf8:
        return QString::fromUtf8(body);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        break;
    }
    const bool little = encoding == Encoding::Utf16LE;
    // The size rounds down, so a last odd byte is left out: 5 bytes give 2 characters.
    QString text(body.size() / 2, Qt::Uninitialized);
    const auto* b = reinterpret_cast<const uchar*>(body.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uchar first = b[2 * i], second = b[2 * i + 1];
        // In little-endian the first byte is the low one: bytes 41 00 give U+0041 in LE but U+4100
        // in BE.
        text[i] = QChar(little ? char16_t(first | second << 8) : char16_t(first << 8 | second));
    }
    return text;
}

QByteArray encode(const QString& text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Ansi:
        return cp1252::encode(text);
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        break;
    }
    const bool little = encoding == Encoding::Utf16LE;
    // Each QChar is one code unit, so a surrogate pair is written as two units, each as it stands.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        bytes[2 * i + (little ? 0 : 1)] = char(u & 0xFF);
        bytes[2 * i + (little ? 1 : 0)] = char(u >> 8);
    }
    return bytes;
}

QString textOf(const QByteArray& bytes)
{
    const Encoding e = encodingOf(bytes);
    // Only the mark encodingOf found is cut; for Ansi markOf is empty, so the whole file is
    // decoded.
    return decode(bytes.mid(markOf(e).size()), e);
}

} // namespace varnelo::textFile
