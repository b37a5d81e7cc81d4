#include "common/ini.h"
#include "common/fileLock.h"
#include "common/text.h"
#include "common/textFile.h"
#include "common/userEdits.h"

#include "platform/atomicFile.h"
#include "platform/regularFile.h"

#include <QDir>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace varnelo::ini {
namespace {

// One line of the file: its text for the parser, and its own bytes and line end so
// that a write gives back every line it does not change exactly as it found it.
struct Line {
    QString text;
    QByteArray raw;      // the bytes of the line without its end; unused once changed
    QByteArray end;      // the bytes of "\r\n", "\n", "\r", or empty for a last line without one
    bool changed = false;
};

struct Content {
    QByteArray mark;                      // the byte-order mark the file began with, kept on write
    textFile::Encoding encoding = textFile::Encoding::Ansi; // that of its lines
    QList<Line> lines;
    QByteArray style;                     // the line end of added lines
    QByteArray tail;                      // a last odd byte of UTF-16, no character, kept at the end
};

QByteArray endBytes(const Content& c, const char* end)
{
    return textFile::encode(QString::fromLatin1(end), c.encoding);
}

// Editors save these files with CR LF, LF or a lone CR, and some in UTF-16 behind its
// byte-order mark; a mark in front would otherwise hide the first section. Behind a
// UTF-8 mark the lines stay in Windows-1252, as without one.
Content parse(const QByteArray& bytes)
{
    Content c;
    const textFile::Encoding marked = textFile::encodingOf(bytes);
    c.mark = textFile::markOf(marked);
    if (textFile::isUtf16(marked))
        c.encoding = marked;
    c.style = endBytes(c, "\r\n");
    const QByteArray body = bytes.mid(c.mark.size());
    // One character of the text for each unit of the body: a line's bytes are the
    // units of its characters.
    const int unit = textFile::unitSize(c.encoding);
    const QString text = textFile::decode(body, c.encoding);
    c.tail = body.mid(text.size() * unit);
    // How many lines end each way, in the order the kinds first appear.
    QList<std::pair<QByteArray, int>> ends;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype stop = i;
        while (stop < text.size() && text[stop] != u'\r' && text[stop] != u'\n')
            ++stop;
        Line l;
        l.text = text.mid(i, stop - i);
        l.raw = body.mid(i * unit, (stop - i) * unit);
        qsizetype endLength = 0;
        if (stop < text.size()) {
            const bool crlf = text[stop] == u'\r' && stop + 1 < text.size() && text[stop + 1] == u'\n';
            endLength = crlf ? 2 : 1;
            l.end = body.mid(stop * unit, endLength * unit);
            auto it = std::find_if(ends.begin(), ends.end(), [&](const auto& e) { return e.first == l.end; });
            if (it == ends.end())
                ends.append({l.end, 1});
            else
                ++it->second;
        }
        i = stop + endLength;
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

// Whatever is not a readable regular file reads as an empty one.
Content load(const QString& path)
{
    return parse(readRegularFile(path).bytes);
}

QByteArray serialize(const Content& c)
{
    const QByteArray cr = endBytes(c, "\r");
    QByteArray out = c.mark;
    for (qsizetype i = 0; i < c.lines.size(); ++i) {
        const Line& l = c.lines[i];
        out += l.changed ? textFile::encode(l.text, c.encoding) : l.raw;
        // Only the file's last line may lack an end; once a line follows it, it needs one.
        QByteArray end = l.end.isEmpty() && i + 1 < c.lines.size() ? c.style : l.end;
        // An added blank line ended by LF right after a line ended by a lone CR would be
        // read back as that line's CR LF: the blank line would be gone. It takes CR LF.
        if (l.changed && l.text.isEmpty() && end == endBytes(c, "\n") && out.endsWith(cr))
            end = endBytes(c, "\r\n");
        out += end;
    }
    return out + c.tail;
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

QString valueOf(const QList<Line>& lines, const QString& section, const QString& key)
{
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

} // namespace

QString read(const QString& path, const QString& section, const QString& key)
{
    return valueOf(load(path).lines, section, key);
}

std::optional<QStringList> readKeys(const QString& path, const QString& section, const QStringList& keys)
{
    const FileContent file = readRegularFile(path);
    if (file.status == FileContent::Status::Unreadable)
        return std::nullopt;
    const QList<Line> lines = parse(file.bytes).lines;
    QStringList values;
    for (const QString& key : keys)
        values << valueOf(lines, section, key);
    return values;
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

namespace {

bool hasKey(const Content& c, const QString& section, const QString& key)
{
    const Place p = find(c.lines, section);
    return p.header >= 0 && findKey(c.lines, p, key) >= 0;
}

// The values in `fillIn` are set only where the file, as read under the lock, has no such key.
bool writeValues(const QString& path, const QString& section, const QList<std::pair<QString, QString>>& values,
                 const QSet<QString>& fillIn)
{
    // Read, changed and replaced under the file's lock, so that a write from another
    // workstation at the same moment is neither lost nor mixed into this one. The lock
    // is had on a regular file only: a pipe or a device in its place is never opened
    // for reading, where the open would wait for ever.
    const ReplaceLock lock(path);
    if (!lock.held())
        return false;
    const FileContent file = readRegularFile(path);
    if (!file.read())
        return false; // never rebuild a file we could not read
    Content content = parse(file.bytes);
    for (const auto& [key, value] : values)
        if (!fillIn.contains(key) || !hasKey(content, section, key))
            setValue(content, section, key, value);
    return writeFileAtomically(path, serialize(content));
}

} // namespace

bool write(const QString& path, const QString& section, const QList<std::pair<QString, QString>>& values)
{
    return writeValues(path, section, values, {});
}

void ShownSection::setTidy(const QString& key, Tidy tidy)
{
    m_tidy.insert(key, std::move(tidy));
}

QString ShownSection::tidied(const QString& key, const QString& value) const
{
    const auto it = m_tidy.constFind(key);
    return it == m_tidy.cend() ? value : (*it)(value);
}

void ShownSection::watch(const QString& key, QWidget* box)
{
    onUserEdit(box, [this, key] { markEdited(key); });
}

void ShownSection::markEdited(const QString& key)
{
    m_edited.insert(key);
}

void ShownSection::markChanged(const QString& key)
{
    m_marked.insert(key);
}

void ShownSection::remember(const QString& section, const Values& values)
{
    m_section = section;
    m_values.clear();
    m_marked.clear();
    m_edited.clear();
    for (const auto& [key, value] : values)
        m_values.insert(key, value);
    m_remembered = true;
}

ShownSection::Values ShownSection::changed(const QString& section, const Values& values) const
{
    if (!m_remembered || section != m_section)
        return values;
    Values out;
    for (const auto& [key, value] : values) {
        const auto it = m_values.constFind(key);
        // An edit the user took back (a letter typed and deleted, an undo, the province
        // already shown picked again) leaves the key as read: another workstation's newer
        // value must stay.
        const bool edited = m_edited.contains(key) && (it == m_values.cend() || *it != value);
        if (edited || m_marked.contains(key) || it == m_values.cend() || tidied(key, *it) != tidied(key, value))
            out.append({key, value});
    }
    return out;
}

bool ShownSection::writeChanged(const QString& path, const QString& section, const Values& values)
{
    const Values toWrite = changed(section, values);
    if (toWrite.isEmpty())
        return true;
    // The keys the user left alone still go where the file has none, as every key did
    // before windows remembered what they showed: the file a single workstation leaves
    // is the same, and a key that is there now stays another workstation's.
    QSet<QString> fillIn;
    for (const auto& [key, value] : values)
        fillIn.insert(key);
    for (const auto& [key, value] : toWrite)
        fillIn.remove(key);
    if (!writeValues(path, section, values, fillIn))
        return false;
    // A second write from the same window (the privacy form stores on "Crea RTF" and
    // again on "Chiudi") must not send these keys again over a later workstation's.
    if (!m_remembered || section != m_section)
        remember(section, {});
    for (const auto& [key, value] : toWrite) {
        m_values.insert(key, value);
        m_marked.remove(key);
        m_edited.remove(key);
    }
    return true;
}

QString writeFailedMessage(const QString& path)
{
    return QStringLiteral("Attenzione: il sistema non permette di salvare le impostazioni nel file \"%1\"."
                          "\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace varnelo::ini
