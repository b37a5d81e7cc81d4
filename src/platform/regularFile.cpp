#include "platform/regularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnelo {

int openRegularFile(const QString& path, int flags, int mode)
{
    const QByteArray name = QFile::encodeName(path);
    // Something else is not opened at all: opening a device may act on it.
    struct stat st = {};
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    // It may be replaced between the look and the open: without O_NONBLOCK the open of
    // a pipe would wait for its other end, and O_NOCTTY keeps a terminal from becoming
    // the program's own. What was opened is looked at again.
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    // A regular file has no use for it, and reads and writes should not see it.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool nothingAt(const QString& path, int openErrno)
{
    // A link that leads nowhere is something in the file's place, not a missing file.
    struct stat st = {};
    return (openErrno == ENOENT || openErrno == ENOTDIR) && ::lstat(QFile::encodeName(path).constData(), &st) != 0;
}

FileContent readRegularFile(const QString& path)
{
    FileContent c;
    const int fd = openRegularFile(path, O_RDONLY);
    if (fd < 0) {
        c.status = nothingAt(path, errno) ? FileContent::Status::Missing : FileContent::Status::Unreadable;
        return c;
    }
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        c.bytes.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            c.bytes.append(buffer, qsizetype(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        c.status = n == 0 ? FileContent::Status::Read : FileContent::Status::Unreadable;
        break;
    }
    ::close(fd);
    if (!c.read())
        c.bytes.clear();
    return c;
}

} // namespace varnelo
