#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;

namespace varnelo {

// Opens a file, folder, web address or mail link with the desktop's associated program.
// Callers pass paths enclosed in double quotes; a mail link is
// "mailto:" + address + "?subject=" + subject + "&body=" + body with plain texts.
class TMisc {
public:
    // False when the desktop could not open it; most callers leave that unreported.
    static bool Open(const QString& sCommand);
    // What Open hands to the desktop: quotes removed, paths as local-file URLs,
    // the parts of a mail link percent-encoded.
    static QUrl toUrl(const QString& sCommand);
    // A mail link made from its parts, each encoded on its own: whatever a part holds
    // ('&', '?', '#', "&body="), it stays inside that part.
    static QUrl mailLink(const QString& address, const QString& subject, const QString& body);
    // A document a window has just written under its fixed name in the program folder,
    // opened on the user's word. Another workstation may have written its own document
    // under that name since: what opens is what this window wrote, written again (whole
    // or not at all) when the file no longer holds exactly those bytes; a link put under
    // the name gives way to the file itself, and what it led to stays. False when they
    // could not be written again; nothing is opened then, and the caller reports it as
    // it reports its own failed write.
    static bool OpenWritten(const QString& path, const QByteArray& bytes);
    // The same for a document written in chunks and too large to keep: `write` makes the
    // very same bytes again, for the comparison and for the new copy.
    static bool OpenWritten(const QString& path, const std::function<bool(QIODevice& file)>& write);
    static void OpenMail(const QString& address, const QString& subject, const QString& body);
};

} // namespace varnelo
