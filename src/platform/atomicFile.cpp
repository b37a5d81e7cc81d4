#include "platform/atomicFile.h"

#include "platform/regularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace varnelo {

namespace {

// The temporary file is made beside the target under a short name of its own: a name
// made from the target's could pass the system's limit where the target's does not.
bool replaceAtomically(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16,
                                                            QLatin1Char('0'));
        fd = openRegularFile(temporary, O_WRONLY | O_CREAT | O_EXCL);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    const QByteArray name = QFile::encodeName(temporary);
    bool ok = false;
    {
        QFile file;
        // Unbuffered, so a short write is seen by the writer itself.
        if (file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            ok = write(file) && ::fsync(fd) == 0;
            file.close();
            ok = ok && file.error() == QFileDevice::NoError;
        } else {
            ::close(fd);
        }
    }
    // rename(2) replaces the name's entry, whatever stood there, and never follows a link.
    ok = ok && ::rename(name.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok)
        ::unlink(name.constData());
    return ok;
}

} // namespace

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write, AtALink atALink)
{
    if (atALink == AtALink::Replace)
        return replaceAtomically(path, write);
    QSaveFile file(path);
    // Writing in place would leave half a document behind when the disk fills up.
    file.setDirectWriteFallback(false);
    // Unbuffered, so a short write (disk full, size limit) is seen by the writer
    // itself rather than lost in a buffer that commit() flushes without a word.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!write(file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, AtALink atALink)
{
    return writeFileAtomically(path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); },
                               atALink);
}

} // namespace varnelo
