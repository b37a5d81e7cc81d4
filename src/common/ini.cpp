#include "common/ini.h"
#include "common/text.h"
#include "platform/cp1252.h"

#include <QDir>
#include <QFile>
#include "platform/atomicFile.h"
#include <QStringList>

namespace varnelo::ini {
namespace {

QStringList loadLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString content = cp1252::decode(f.readAll());
    QStringList lines = content.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line, not a line of its own
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return lines;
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
Place find(const QStringList& lines, const QString& section)
{
    Place p;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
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
qsizetype findKey(const QStringList& lines, const Place& p, const QString& key)
{
    for (qsizetype i = p.header + 1; i < p.end; ++i) {
        QString k;
        if (keyValue(lines[i], &k, nullptr) && sameName(k, key))
            return i;
    }
    return -1;
}

} // namespace

QString read(const QString& path, const QString& section, const QString& key)
{
    const QStringList lines = loadLines(path);
    const Place p = find(lines, section);
    if (p.header < 0)
        return QString();
    const qsizetype at = findKey(lines, p, key);
    if (at < 0)
        return QString();
    QString k, v;
    keyValue(lines[at], &k, &v);
    return v;
}

namespace {

void setValue(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    // A line break inside a value would end its line and start a forged key or
    // section; the value stays on its own line.
    QString v = value;
    v.replace(u'\r', u' ').replace(u'\n', u' ');

    const Place p = find(lines, section);
    if (p.header < 0) {
        if (!lines.isEmpty() && !text::trim(lines.last()).isEmpty())
            lines.append(QString());
        lines.append(u'[' + section + u']');
        lines.append(key + u'=' + v);
        return;
    }
    const qsizetype at = findKey(lines, p, key);
    if (at >= 0) {
        QString k;
        keyValue(lines[at], &k, nullptr);
        lines[at] = k + u'=' + v;
        return;
    }
    // After the section's last non-blank line, so the blank lines that
    // separate it from the next section stay where they are.
    qsizetype insertAt = p.end;
    while (insertAt > p.header + 1 && text::trim(lines[insertAt - 1]).isEmpty())
        --insertAt;
    lines.insert(insertAt, key + u'=' + v);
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
    QStringList lines = loadLines(path);
    for (const auto& [key, value] : values)
        setValue(lines, section, key, value);

    QByteArray bytes;
    for (const QString& l : lines) {
        bytes += cp1252::encode(l);
        bytes += "\r\n";
    }
    return writeFileAtomically(path, bytes);
}

QString writeFailedMessage(const QString& path)
{
    return QStringLiteral("Attenzione: il sistema non permette di salvare le impostazioni nel file \"%1\"."
                          "\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace varnelo::ini
