#include "platform/atomicFile.h"

#include "platform/regularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnelo {

namespace {

// A write-only device that reads as much from an open file as it is given and compares
// the two; after the first difference every write fails.
class ComparingDevice : public QIODevice {
public:
    explicit ComparingDevice(int fd)
        : m_fd(fd)
        , m_buffer(64 * 1024, Qt::Uninitialized)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool same() const { return m_same; }
    // Nothing follows in the file what was compared so far.
    bool atFileEnd()
    {
        char c;
        return m_same && readFile(&c, 1) == 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        for (qint64 done = 0; m_same && done < len;) {
            const qint64 n = std::min<qint64>(len - done, m_buffer.size());
            if (readFile(m_buffer.data(), n) != n || std::memcmp(m_buffer.constData(), data + done, size_t(n)) != 0)
                m_same = false;
            done += n;
        }
        if (!m_same) {
            setErrorString(QStringLiteral("contenuto diverso"));
            return -1;
        }
        return len;
    }

private:
    // Up to n bytes, fewer only at the end of the file or on a read error.
    qint64 readFile(char* to, qint64 n)
    {
        qint64 got = 0;
        while (got < n) {
            const ssize_t r = ::read(m_fd, to + got, size_t(n - got));
            if (r > 0)
                got += r;
            else if (r < 0 && errno == EINTR)
                continue;
            else
                break;
        }
        return got;
    }

    int m_fd;
    QByteArray m_buffer;
    bool m_same = true;
};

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
    // The file replaced keeps its permissions (a document kept private stays private);
    // a link, or nothing, at the name gives the new file the usual ones.
    struct stat old = {};
    if (::lstat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 0777);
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

bool fileHolds(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    const int fd = openRegularFile(path, O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        return false;
    ComparingDevice file(fd);
    const bool held = write(file) && file.same() && file.atFileEnd();
    ::close(fd);
    return held;
}

} // namespace varnelo
