// The standard-prescription list file: any bytes, any byte-order mark, any line ends.
#include "fuzzSupport.h"

#include "platform/cp1252.h"
#include "prescriptions/prescriptionList.h"

#include <QStringDecoder>

using namespace varnelo;

namespace {

QString trimmed(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

// The file's text by its byte-order mark, cut at the first NUL. UTF-16 goes code unit
// for code unit (a further mark is a character); a last odd byte is no character and goes.
QString textOf(const QByteArray& b)
{
    QString t;
    if (b.startsWith("\xEF\xBB\xBF"))
        t = QString::fromUtf8(b.mid(3)); // a sequence cut at the end reads as U+FFFD
    else if (b.startsWith("\xFF\xFE"))
        t = QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::ConvertInitialBom).decode(b.mid(2));
    else if (b.startsWith("\xFE\xFF"))
        t = QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::ConvertInitialBom).decode(b.mid(2));
    else
        t = cp1252::decode(b);
    return t.left(t.indexOf(QChar(0)) < 0 ? t.size() : t.indexOf(QChar(0)));
}

// Lines at CR LF, CR or LF; a break at the very end ends the last line and adds none.
QStringList linesOf(const QString& t)
{
    QStringList lines;
    QString line;
    bool open = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'\r' || c == u'\n') {
            lines << trimmed(line);
            line.clear();
            open = false;
            if (c == u'\r' && i + 1 < t.size() && t.at(i + 1) == u'\n')
                ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open)
        lines << trimmed(line);
    return lines;
}

void check(const QByteArray& bytes)
{
    const QStringList entries = prescriptions::entriesOf(bytes);
    FUZZ_CHECK(entries == linesOf(textOf(bytes)), fuzz::shown(bytes));
    for (const QString& e : entries)
        FUZZ_CHECK(trimmed(e) == e && !e.contains(u'\r') && !e.contains(u'\n') && !e.contains(QChar(0)),
                   fuzz::shown(e));

    // What the list window writes: each entry in Windows-1252 and CR LF, no mark (unless
    // those bytes would begin like one: then UTF-8 behind its mark); it reads back as
    // the same entries, a character the code page lacks as '?'.
    const QByteArray written = prescriptions::bytesOf(entries);
    QStringList expected;
    QByteArray plain;
    for (const QString& e : entries) {
        expected << cp1252::decode(cp1252::encode(e));
        plain += cp1252::encode(e) + "\r\n";
    }
    const bool looksMarked = plain.startsWith("\xEF\xBB\xBF") || plain.startsWith("\xFF\xFE") || plain.startsWith("\xFE\xFF");
    FUZZ_CHECK(written == (looksMarked ? "\xEF\xBB\xBF" + cp1252::decode(plain).toUtf8() : plain), fuzz::shown(bytes));
    FUZZ_CHECK(prescriptions::entriesOf(written) == expected, fuzz::shown(bytes) + u' ' + fuzz::shown(written));
    FUZZ_CHECK(prescriptions::bytesOf(expected) == written, fuzz::shown(bytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    check(bytes);
    // The same bytes behind each byte-order mark, so that every decoder sees them.
    check("\xEF\xBB\xBF" + bytes);
    check("\xFF\xFE" + bytes);
    check("\xFE\xFF" + bytes);
    return 0;
}
