#pragma once
#include <QString>
#include <QUrl>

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
    static void OpenMail(const QString& address, const QString& subject, const QString& body);
};

} // namespace varnelo
