// Settings files: any bytes read, in Windows-1252 or UTF-16 by their mark; a write
// changes one value in place and nothing else.
#include "fuzzSupport.h"

#include "common/ini.h"
#include "platform/cp1252.h"

#include <QFile>
#include <QList>
#include <QStringDecoder>

#include <utility>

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

QString folded(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

struct Line {
    QByteArray raw;
    QByteArray end;
};

// How a file's lines are stored: behind a UTF-16 mark two bytes a character in that
// byte order; else (behind a UTF-8 mark or none) one Windows-1252 byte a character.
struct Layout {
    QByteArray mark;
    int unit = 1;
    bool bigEndian = false;
};

Layout layoutOf(const QByteArray& file)
{
    if (file.startsWith("\xEF\xBB\xBF"))
        return {"\xEF\xBB\xBF", 1, false};
    if (file.startsWith("\xFF\xFE"))
        return {"\xFF\xFE", 2, false};
    if (file.startsWith("\xFE\xFF"))
        return {"\xFE\xFF", 2, true};
    return {};
}

char16_t unitAt(const QByteArray& b, qsizetype i, const Layout& l)
{
    if (l.unit == 1)
        return uchar(b[i]);
    const uchar first = uchar(b[i]), second = uchar(b[i + 1]);
    return l.bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
}

QString textOf(const QByteArray& raw, const Layout& l)
{
    if (l.unit == 1)
        return cp1252::decode(raw);
    // Code unit for code unit: a mark inside the text is a character of it.
    return QStringDecoder(l.bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                          QStringDecoder::Flag::ConvertInitialBom)
        .decode(raw);
}

// The file's lines (after its byte-order mark) at CR LF, CR or LF, in units of its
// encoding; a last odd byte of UTF-16 belongs to no line.
QList<Line> linesOf(const QByteArray& file)
{
    const Layout layout = layoutOf(file);
    QByteArray b = file.mid(layout.mark.size());
    b.truncate(b.size() - b.size() % layout.unit);
    const qsizetype w = layout.unit;
    QList<Line> lines;
    Line current;
    for (qsizetype i = 0; i < b.size(); i += w) {
        const char16_t u = unitAt(b, i, layout);
        if (u != u'\r' && u != u'\n') {
            current.raw += b.mid(i, w);
            continue;
        }
        const bool crlf = u == u'\r' && i + w < b.size() && unitAt(b, i + w, layout) == u'\n';
        current.end = b.mid(i, crlf ? 2 * w : w);
        i += current.end.size() - w;
        lines << current;
        current = Line();
    }
    if (!current.raw.isEmpty())
        lines << current;
    return lines;
}

// A second reader: the first section of that name (names fold A-Z only) runs to the
// next header; in it the first line "key = value" of that key that is no comment.
struct Entry {
    QString section, key, value;
};

QList<Entry> entriesOf(const QByteArray& file)
{
    QList<Entry> entries;
    QString section;
    bool inSection = false;
    const Layout layout = layoutOf(file);
    for (const Line& l : linesOf(file)) {
        const QString text = textOf(l.raw, layout);
        const QString t = trimmed(text);
        if (t.startsWith(u'[')) {
            const qsizetype close = t.indexOf(u']');
            section = trimmed(close < 0 ? t.mid(1) : t.mid(1, close - 1));
            inSection = true;
            continue;
        }
        const qsizetype eq = text.indexOf(u'=');
        if (!inSection || t.startsWith(u';') || eq < 0)
            continue;
        entries.append({section, trimmed(text.left(eq)), trimmed(text.mid(eq + 1))});
    }
    return entries;
}

QString independentRead(const QByteArray& file, const QString& section, const QString& key)
{
    // Only the first section of the name counts: find where it is, by order of headers.
    bool found = false;
    int sectionIndex = -1, wanted = -1;
    QString current;
    const Layout layout = layoutOf(file);
    for (const Line& l : linesOf(file)) {
        const QString t = trimmed(textOf(l.raw, layout));
        if (!t.startsWith(u'['))
            continue;
        ++sectionIndex;
        const qsizetype close = t.indexOf(u']');
        current = trimmed(close < 0 ? t.mid(1) : t.mid(1, close - 1));
        if (!found && folded(current) == folded(section)) {
            found = true;
            wanted = sectionIndex;
        }
    }
    if (!found)
        return QString();
    sectionIndex = -1;
    for (const Line& l : linesOf(file)) {
        const QString text = textOf(l.raw, layout);
        const QString t = trimmed(text);
        if (t.startsWith(u'[')) {
            ++sectionIndex;
            continue;
        }
        const qsizetype eq = text.indexOf(u'=');
        if (sectionIndex != wanted || t.startsWith(u';') || eq < 0)
            continue;
        if (folded(trimmed(text.left(eq))) == folded(key))
            return trimmed(text.mid(eq + 1));
    }
    return QString();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void setFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(), path);
}

// A section or key name: one the program uses, or one of letters, digits and blanks.
QString nameFrom(fuzz::Input& in, const QStringList& known)
{
    const int pick = in.below(known.size() + 1);
    if (pick < known.size())
        return known[pick];
    QString name;
    for (char c : in.chunk())
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ')
            name += QLatin1Char(c);
    name = trimmed(name);
    return name.isEmpty() ? QStringLiteral("X") : name;
}

// A value as the writer stores it: no line break, no blank at either end.
QString valueFrom(fuzz::Input& in)
{
    QString v = cp1252::decode(in.chunk());
    v.remove(u'\r').remove(u'\n');
    return trimmed(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QStringList kSections = {"Ditta Emittente", "Accesso", "Modulo Privacy", "DITTA emittente",
                                          "Numerazione Fatture"};
    static const QStringList kKeys = {"Aliquota Iva", "Valore", "Nome", "CAP", "prossimo numero"};
    fuzz::Input in(data, size);
    const QString section = nameFrom(in, kSections);
    const QString key = nameFrom(in, kKeys);
    const QString value = valueFrom(in);
    const bool twoKeys = in.flag();
    const QString key2 = nameFrom(in, kKeys);
    const QString value2 = valueFrom(in);
    const bool missing = in.flag() && in.left() == 0;
    const QByteArray before = in.rest();

    const QString path = fuzz::scratchFolder() + QStringLiteral("/Varnelo.ini");
    QFile::remove(path);
    if (!missing)
        setFileBytes(path, before);

    // Reading any bytes: every value the second reader finds, and the asked one.
    const QList<Entry> entries = entriesOf(before);
    for (qsizetype i = 0; i < entries.size() && i < 16; ++i) {
        const Entry& e = entries[i];
        FUZZ_CHECK(ini::read(path, e.section, e.key) == independentRead(before, e.section, e.key),
                   fuzz::shown(before) + u' ' + e.section + u'/' + e.key);
    }
    FUZZ_CHECK(ini::read(path, section, key) == independentRead(before, section, key), fuzz::shown(before));

    // Write, then read back the value.
    QList<std::pair<QString, QString>> values = {{key, value}};
    if (twoKeys)
        values.append({key2, value2});
    FUZZ_CHECK(ini::write(path, section, values), path);
    const QByteArray after = fileBytes(path);
    const bool sameKey = twoKeys && folded(key) == folded(key2);
    FUZZ_CHECK(ini::read(path, section, key) == (sameKey ? value2 : value), fuzz::shown(before) + u' ' + fuzz::shown(after));
    if (twoKeys)
        FUZZ_CHECK(ini::read(path, section, key2) == value2, fuzz::shown(before) + u' ' + fuzz::shown(after));
    if (missing)
        FUZZ_CHECK(after.startsWith("[" + cp1252::encode(section) + "]\r\n"), fuzz::shown(after));

    // Every other key keeps its value.
    for (qsizetype i = 0; i < entries.size() && i < 16; ++i) {
        const Entry& e = entries[i];
        if (folded(e.section) == folded(section)
            && (folded(e.key) == folded(key) || (twoKeys && folded(e.key) == folded(key2))))
            continue;
        FUZZ_CHECK(ini::read(path, e.section, e.key) == independentRead(before, e.section, e.key),
                   fuzz::shown(before) + u' ' + fuzz::shown(after) + u' ' + e.section + u'/' + e.key);
    }

    // Every other line stays byte for byte: the new file is the old one with at most
    // the key's line changed, or the new lines (a blank, a header, the key) inserted in
    // one place. The old last line may gain a line end.
    if (!twoKeys) {
        const QList<Line> oldLines = linesOf(before), newLines = linesOf(after);
        // The same mark, and a UTF-16 file's last odd byte still last.
        const Layout layout = layoutOf(before);
        FUZZ_CHECK(layoutOf(after).mark == layout.mark, fuzz::shown(after));
        const qsizetype odd = (before.size() - layout.mark.size()) % layout.unit;
        FUZZ_CHECK((after.size() - layout.mark.size()) % layout.unit == odd && after.endsWith(before.right(odd)),
                   fuzz::shown(before) + u' ' + fuzz::shown(after));
        auto same = [&](qsizetype o, qsizetype n) {
            const bool lastWithoutEnd = o == oldLines.size() - 1 && oldLines[o].end.isEmpty();
            return oldLines[o].raw == newLines[n].raw && (oldLines[o].end == newLines[n].end || lastWithoutEnd);
        };
        qsizetype prefix = 0;
        while (prefix < oldLines.size() && prefix < newLines.size() && same(prefix, prefix))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < oldLines.size() - prefix && suffix < newLines.size() - prefix
               && same(oldLines.size() - 1 - suffix, newLines.size() - 1 - suffix))
            ++suffix;
        const qsizetype oldMiddle = oldLines.size() - prefix - suffix;
        const qsizetype newMiddle = newLines.size() - prefix - suffix;
        FUZZ_CHECK(oldMiddle <= 1 && newMiddle <= 3 && (oldMiddle == 0 || newMiddle == 1),
                   fuzz::shown(before) + u' ' + fuzz::shown(after));
    }

    // The same write again gives the same bytes.
    FUZZ_CHECK(ini::write(path, section, values), path);
    FUZZ_CHECK(fileBytes(path) == after, fuzz::shown(before) + u' ' + fuzz::shown(after));
    return 0;
}
