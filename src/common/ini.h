#pragma once
// INI files with the semantics of the Windows profile functions: section and key
// names compared case-insensitively (A-Z only), a missing file, section or key
// reads as empty text, a write changes one value in place and keeps every other
// line byte for byte, text in Windows-1252. Nothing is cached: each call opens the file.
// Files saved by text editors are understood too: a leading UTF-8 byte-order mark is
// skipped (and kept on write), a file in UTF-16 (LE or BE) behind its byte-order mark
// is read and written back in UTF-16 with that mark, and CR LF, LF or a lone CR ends a
// line. A changed line keeps its own line end; an added line takes the one most of the
// file uses, CR LF in a new file or one without any line end.
// A name held by something that is not a regular file (a pipe, a device, a folder, a
// link leading nowhere) reads as empty text with read() and is never written.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace varnelo::ini {

QString read(const QString& path, const QString& section, const QString& key);
// The values of `keys` in one section, in their order, from one reading of the file. A
// missing file, section or key reads as empty text, as with read(); nullopt when something
// has the file's name but cannot be read whole (no read permission, a folder, a pipe, a
// link leading nowhere). For a reader whose result must not come from settings it could
// not see: a start value taken as empty would give a wrong number without a word.
std::optional<QStringList> readKeys(const QString& path, const QString& section, const QStringList& keys);
// Creates the file or the section when missing. Returns false when the file
// cannot be written, or another writer holds it longer than the write lock waits
// (common/fileLock.h); the file is then left as it was.
bool write(const QString& path, const QString& section, const QString& key, const QString& value);
// Several keys of one section in one write: either all of them reach the file or none.
bool write(const QString& path, const QString& section, const QList<std::pair<QString, QString>>& values);
// The one message every window shows when a write above returned false.
QString writeFailedMessage(const QString& path);

// One section of a settings file as a window showed it. Several workstations may share
// the file: a window that wrote back every key as it stands on screen would put back what
// another workstation changed since this window read it. So a window remembers its values
// when it has shown what it read, and writes only those its own user changed since; every
// other key keeps what the file holds at that moment. When two windows changed the same
// key, the later write wins, as with one workstation.
// A key is the user's change when its value differs from the one remembered, both in the
// window's tidied form, or when the user edited its box and what the box holds differs, as
// text, from what the window read: "pi" retyped as "PI" is the user's own correction even
// though the window would have made it too, while a letter typed and taken back again is
// no change at all.
class ShownSection {
public:
    using Values = QList<std::pair<QString, QString>>;
    using Tidy = std::function<QString(const QString&)>;

    // What the window itself makes of a key's value while the user only passes through
    // its box: the rules it applies on leaving a box or on a command (upper-casing, a
    // number written anew, a default in place of an empty value). A value written by
    // hand, by an older version or by another program is tidied so as soon as the
    // focus crosses its box; compared through this, it is no change of the user's.
    // The window gives the very function its rule uses. Keys without one compare as
    // they stand.
    void setTidy(const QString& key, Tidy tidy);
    // Marks the key edited whenever the user edits `box`, the control that shows it
    // (onUserEdit in common/userEdits.h): typing, a paste, a choice in a list and the
    // like. What the window writes into the box itself (what it read, its tidying on
    // leave, a command's result) marks nothing. The box must not outlive this section.
    void watch(const QString& key, QWidget* box);
    // The user edited the key's box: the key is written on the next write when its value
    // then differs, as text, from the one remembered, until it is written or the window
    // remembers anew.
    void markEdited(const QString& key);
    // The key is written on the next write whatever its box holds, until it is written or
    // the window remembers anew: the window must put right a value it read.
    void markChanged(const QString& key);
    // The values as the window would write them, taken right after it showed what it
    // read, so that what the window itself does to a value (trimming, a default in
    // place of an empty key) is no change of the user's. Forgets the marks of the
    // previous showing.
    void remember(const QString& section, const Values& values);
    // The values marked changed, those edited that differ as text from the ones remembered
    // for this section, and those that differ from them in the tidied form of their key:
    // every one of them when the window remembered none. The values returned are those given, as they stand.
    Values changed(const QString& section, const Values& values) const;
    // Writes the changed values in one write, then remembers them as the file holds them
    // now, unmarked; the unchanged ones go only where the file has no such key yet. True
    // when nothing needed writing or the write succeeded; false as write().
    bool writeChanged(const QString& path, const QString& section, const Values& values);

private:
    QString tidied(const QString& key, const QString& value) const;

    QHash<QString, Tidy> m_tidy;
    QString m_section;
    QHash<QString, QString> m_values;
    QSet<QString> m_marked;
    QSet<QString> m_edited;
    bool m_remembered = false;
};

} // namespace varnelo::ini
