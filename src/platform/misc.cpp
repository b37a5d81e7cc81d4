#include "platform/misc.h"

#include "platform/atomicFile.h"
#include "platform/services.h"

#include <QIODevice>

namespace varnelo {
namespace {

QByteArray enc(const QString& s, const QByteArray& keep = {})
{
    return QUrl::toPercentEncoding(s, keep);
}

QUrl mailUrl(const QString& link)
{
    const QString rest = link.mid(7); // after "mailto:"
    // The address ends where the subject begins: an address may itself hold a '?',
    // and a link without "?subject=" is all address (the card's mail button).
    const qsizetype q = rest.indexOf(QLatin1String("?subject="));
    const QString address = q < 0 ? rest : rest.left(q);
    QByteArray encoded = "mailto:" + enc(address, "@");
    if (q >= 0) {
        QString query = rest.mid(q + 1);
        // The body is the last parameter and may itself hold '&': split at the last "&body=".
        QString subject, body;
        bool hasBody = false;
        const qsizetype b = query.lastIndexOf(QLatin1String("&body="));
        if (b >= 0) {
            body = query.mid(b + 6);
            query = query.left(b);
            hasBody = true;
        }
        if (query.startsWith(QLatin1String("subject=")))
            subject = query.mid(8);
        else
            subject = query;
        encoded += "?subject=" + enc(subject);
        if (hasBody)
            encoded += "&body=" + enc(body);
    }
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

} // namespace

QUrl TMisc::mailLink(const QString& address, const QString& subject, const QString& body)
{
    // Each part encoded on its own, as mailUrl(link) does: whatever a part holds,
    // it stays inside that part.
    return QUrl::fromEncoded("mailto:" + enc(address, "@") + "?subject=" + enc(subject) + "&body=" + enc(body),
                             QUrl::StrictMode);
}

void TMisc::OpenMail(const QString& address, const QString& subject, const QString& body)
{
    services::shell().openUrl(mailLink(address, subject, body));
}

QUrl TMisc::toUrl(const QString& sCommand)
{
    QString s = sCommand;
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        s = s.mid(1, s.size() - 2);
    if (s.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return mailUrl(s);
    if (s.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || s.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QUrl(s, QUrl::TolerantMode);
    return QUrl::fromLocalFile(s);
}

bool TMisc::Open(const QString& sCommand)
{
    return services::shell().openUrl(toUrl(sCommand));
}

bool TMisc::OpenWritten(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    if (!fileHolds(path, write) && !writeFileAtomically(path, write, AtALink::Replace))
        return false;
    Open(QLatin1Char('"') + path + QLatin1Char('"'));
    return true;
}

bool TMisc::OpenWritten(const QString& path, const QByteArray& bytes)
{
    return OpenWritten(path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

} // namespace varnelo
