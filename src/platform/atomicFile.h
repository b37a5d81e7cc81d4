#pragma once
// Generated documents are written whole or not at all: the bytes go to a
// temporary file beside the target, which then replaces the target in one step.
// A failure leaves an existing file exactly as it was.
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace varnelo {

// What a link standing under the target's name gets.
enum class AtALink {
    // The file the link leads to takes the bytes and the link stays, as when the
    // user saves a document under a name that is a link of theirs.
    WriteThrough,
    // The link itself gives way to the new file; what it led to stays as it was. For
    // the files the program writes whole under a name of its own folder, which must
    // hold the program's own files: the outputs, the attachments and the practice's
    // logo "Logo.bmp", replaced whole by each new picture. Not for the settings file
    // "Varnelo.ini" or the exam list "Prescrizioni.lst": those are kept files, not outputs
    // (each write changes only the lines the user changed and keeps the rest), and they
    // are written through a link at their name on purpose, so that a practice may keep
    // the settings its workstations share, or its exam list, in a folder of its choice.
    Replace,
};

// A regular file replaced keeps its permissions.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, AtALink atALink = AtALink::WriteThrough);
// The same for a document written in chunks: `write` returns false on a failed write.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice& file)>& write,
                         AtALink atALink = AtALink::WriteThrough);

// Whether the file at `path` still holds exactly what `write` writes. `write` is handed a
// device that compares each chunk with the file instead of storing it, so a document made
// in chunks is checked without being kept whole in memory; the first difference fails its
// write. A missing file, or anything there that is no regular file, holds nothing, and so
// does a link: what it leads to is no file of this name's own. Nothing here waits to open it.
bool fileHolds(const QString& path, const std::function<bool(QIODevice& file)>& write);

} // namespace varnelo
