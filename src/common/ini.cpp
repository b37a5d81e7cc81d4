#include "common/ini.h"
#include "common/fileLock.h"
#include "common/text.h"
#include "platform/cp1252.h"

#include <QDir>
#include <QFile>
#include "platform/atomicFile.h"
#include <QStringList>

#include <algorithm>

namespace varnelo::ini {
namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// One line of the file: its text for the parser, and its own bytes and line end so
// that a write gives back every line it does not change exactly as it found it.
struct Line {
    QString text;
    QByteArray raw;      // the bytes of the line without its end; unused once changed
    QByteArray end;      // "\r\n", "\n", "\r", or empty for a last line without one
    bool changed = false;
};

struct Content {
    QByteArray mark;                  // a UTF-8 byte-order mark the file began with, kept on write
    QList<Line> lines;
    QByteArray style = "\r\n";        // the line end of added lines
};

// Editors save these files with CR LF, LF or a lone CR; a byte-order mark in front
// would otherwise hide the first section.
Content parse(const QByteArray& bytes)
{
    Content c;
    qsizetype i = 0;
    if (bytes.startsWith(kUtf8Mark)) {
        c.mark = kUtf8Mark;
        i = kUtf8Mark.size();
    }
    // How many lines end each way, in the order the kinds first appear.
    QList<std::pair<QByteArray, int>> ends;
    while (i < bytes.size()) {
        qsizetype stop = i;
        while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n')
            ++stop;
        Line l;
        l.raw = bytes.mid(i, stop - i);
        l.text = cp1252::decode(l.raw);
        if (stop < bytes.size()) {
            const bool crlf = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n';
            l.end = crlf ? QByteArray("\r\n") : bytes.mid(stop, 1);
            auto it = std::find_if(ends.begin(), ends.end(), [&](const auto& e) { return e.first == l.end; });
            if (it == ends.end())
                ends.append({l.end, 1});
            else
                ++it->second;
        }
        i = stop + l.end.size();
        c.lines.append(l);
    }
    // The file's own style is the line end most of its lines use; on a tie, the one met first.
    int most = 0;
    for (const auto& [end, count] : ends)
        if (count > most) {
            most = count;
            c.style = end;
        }
    return c;
}

Content load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return parse(f.readAll());
}

QByteArray serialize(const Content& c)
{
    QByteArray out = c.mark;
    for (qsizetype i = 0; i < c.lines.size(); ++i) {
        const Line& l = c.lines[i];
        out += l.changed ? cp1252::encode(l.text) : l.raw;
        // Only the file's last line may lack an end; once a line follows it, it needs one.
        QByteArray end = l.end.isEmpty() && i + 1 < c.lines.size() ? c.style : l.end;
        // An added blank line ended by LF right after a line ended by a lone CR would be
        // read back as that line's CR LF: the blank line would be gone. It takes CR LF.
        if (l.changed && l.text.isEmpty() && end == "\n" && out.endsWith('\r'))
            end = "\r\n";
        out += end;
    }
    return out;
}

bool sameName(const QString& a, const QString& b)
{
    return text::foldLower(a) == text::foldLower(b);
}

// The name of a section header "[Name]", or a null string when the line is none.
QString sectionName(const QString& line)
{
    const QString t = text::trim(line);
    if (!t.startsWith(u'['))
        return QString();
    const qsizetype close = t.indexOf(u']');
    const QString name = text::trim(t.mid(1, close < 0 ? -1 : close - 1));
    return name.isNull() ? QStringLiteral("") : name;
}

bool isComment(const QString& line)
{
    return text::trim(line).startsWith(u';');
}

// Splits "Key = Value" into its trimmed parts; false for a line without '='.
bool keyValue(const QString& line, QString* key, QString* value)
{
    if (isComment(line))
        return false;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = text::trim(line.left(eq));
    if (value)
        *value = text::trim(line.mid(eq + 1));
    return true;
}

struct Place {
    qsizetype header = -1;  // line of the section header, -1 when the section is missing
    qsizetype end = -1;    // first line after the section
};

// The first section of that name, as the profile functions find it.
Place find(const QList<Line>& lines, const QString& section)
{
    Place p;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i].text);
        if (name.isNull())
            continue;
        if (p.header >= 0) {
            p.end = i;
            return p;
        }
        if (sameName(name, section))
            p.header = i;
    }
    if (p.header < 0)
        return p;
    p.end = lines.size();
    return p;
}

// The first key of that name inside the section.
qsizetype findKey(const QList<Line>& lines, const Place& p, const QString& key)
{
    for (qsizetype i = p.header + 1; i < p.end; ++i) {
        QString k;
        if (keyValue(lines[i].text, &k, nullptr) && sameName(k, key))
            return i;
    }
    return -1;
}

} // namespace

QString read(const QString& path, const QString& section, const QString& key)
{
    const QList<Line> lines = load(path).lines;
    const Place p = find(lines, section);
    if (p.header < 0)
        return QString();
    const qsizetype at = findKey(lines, p, key);
    if (at < 0)
        return QString();
    QString k, v;
    keyValue(lines[at].text, &k, &v);
    return v;
}

namespace {

Line newLine(const Content& c, const QString& text)
{
    Line l;
    l.text = text;
    l.end = c.style;
    l.changed = true;
    return l;
}

void setValue(Content& c, const QString& section, const QString& key, const QString& value)
{
    QList<Line>& lines = c.lines;
    // A line break inside a value would end its line and start a forged key or
    // section; the value stays on its own line.
    QString v = value;
    v.replace(u'\r', u' ').replace(u'\n', u' ');

    const Place p = find(lines, section);
    if (p.header < 0) {
        if (!lines.isEmpty() && !text::trim(lines.last().text).isEmpty())
            lines.append(newLine(c, QString()));
        lines.append(newLine(c, u'[' + section + u']'));
        lines.append(newLine(c, key + u'=' + v));
        return;
    }
    const qsizetype at = findKey(lines, p, key);
    if (at >= 0) {
        QString k;
        keyValue(lines[at].text, &k, nullptr);
        // The line keeps its own end: only its text changes.
        lines[at].text = k + u'=' + v;
        lines[at].changed = true;
        return;
    }
    // After the section's last non-blank line, so the blank lines that
    // separate it from the next section stay where they are.
    qsizetype insertAt = p.end;
    while (insertAt > p.header + 1 && text::trim(lines[insertAt - 1].text).isEmpty())
        --insertAt;
    lines.insert(insertAt, newLine(c, key + u'=' + v));
}

} // namespace

bool write(const QString& path, const QString& section, const QString& key, const QString& value)
{
    return write(path, section, {{key, value}});
}

bool write(const QString& path, const QString& section, const QList<std::pair<QString, QString>>& values)
{
    if (QFile::exists(path)) {
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            return false; // never rebuild a file we could not read
    }
    // Read, changed and replaced under the file's lock, so that a write from another
    // workstation at the same moment is neither lost nor mixed into this one.
    const ReplaceLock lock(path);
    if (!lock.held())
        return false;
    Content content = load(path);
    for (const auto& [key, value] : values)
        setValue(content, section, key, value);
    return writeFileAtomically(path, serialize(content));
}

QString writeFailedMessage(const QString& path)
{
    return QStringLiteral("Attenzione: il sistema non permette di salvare le impostazioni nel file \"%1\"."
                          "\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace varnelo::ini
