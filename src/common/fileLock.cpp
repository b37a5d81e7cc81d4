#include "common/fileLock.h"
#include "platform/regularFile.h"

#include <QDeadlineTimer>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace varnelo {

namespace {

std::atomic<int> g_waitMs{5000};

// The lock covers one byte far beyond the end of any archive. A server that enforces
// byte-range locks (as Windows shares do) would otherwise refuse the lock-free
// readers of other workstations the bytes being written.
constexpr off_t kLockByte = off_t(1) << 40;

struct flock lockRegion(short type)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockByte;
    fl.l_len = 1;
    return fl;
}

void pause(long micros)
{
    const timespec ts{micros / 1000000, (micros % 1000000) * 1000};
    ::nanosleep(&ts, nullptr);
}

// The file to lock, created when nothing has its name. Something that is no regular
// file (a pipe, a device, a folder) is never opened for writing, nor is a link that
// leads nowhere followed to create a file wherever it points.
int openTarget(const QString& path)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = openRegularFile(path, O_RDWR);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        // O_EXCL refuses a link, dangling or not, as something already there.
        fd = openRegularFile(path, O_RDWR | O_CREAT | O_EXCL);
        if (fd >= 0 || errno != EEXIST)
            return fd;
        // Created by another writer meanwhile, or a link leading nowhere: look again.
    }
    return -1;
}

} // namespace

int WriteLock::waitMs()
{
    return g_waitMs.load();
}

void WriteLock::setWaitMs(int ms)
{
    g_waitMs.store(ms);
}

WriteLock::WriteLock(int fd)
    : m_fd(fd)
{
    if (fd < 0)
        return;
    // A write holds the lock for a moment only: try again at short, growing intervals
    // rather than block without a limit behind a workstation that hangs.
    QDeadlineTimer deadline(waitMs());
    long interval = 100; // microseconds
    for (;;) {
        struct flock fl = lockRegion(F_WRLCK);
        // A lock of the open file, not of the process: two archives opened on the same
        // file within one program exclude each other too, and closing one of them
        // does not drop the lock of the other.
        int rc = ::fcntl(fd, m_perDescriptor ? F_OFD_SETLK : F_SETLK, &fl);
        if (rc != 0 && errno == EINVAL && m_perDescriptor) {
            m_perDescriptor = false; // a kernel or file system without them
            continue;
        }
        if (rc == 0) {
            m_held = true;
            return;
        }
        // Held by another writer (or interrupted): wait. Anything else (no lock
        // service on the network drive) means writing unprotected: give up.
        if (errno != EACCES && errno != EAGAIN && errno != EINTR)
            return;
        if (deadline.hasExpired())
            return;
        pause(qMin<qint64>(interval, deadline.remainingTimeNSecs() / 1000 + 1));
        interval = qMin(interval * 2, 5000L);
    }
}

WriteLock::~WriteLock()
{
    release();
}

void WriteLock::release()
{
    if (!m_held)
        return;
    struct flock fl = lockRegion(F_UNLCK);
    ::fcntl(m_fd, m_perDescriptor ? F_OFD_SETLK : F_SETLK, &fl);
    m_held = false;
}

ReplaceLock::ReplaceLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    QDeadlineTimer deadline(WriteLock::waitMs());
    for (;;) {
        m_fd = openTarget(path);
        if (m_fd < 0)
            return;
        auto lock = std::make_unique<WriteLock>(m_fd);
        struct stat locked = {};
        struct stat named = {};
        if (!lock->held() || ::fstat(m_fd, &locked) != 0)
            break;
        if (::stat(name.constData(), &named) == 0 && named.st_dev == locked.st_dev
            && named.st_ino == locked.st_ino) {
            m_lock = std::move(lock);
            return;
        }
        lock.reset();
        ::close(m_fd);
        m_fd = -1;
        if (deadline.hasExpired())
            return;
    }
    ::close(m_fd);
    m_fd = -1;
}

ReplaceLock::~ReplaceLock()
{
    m_lock.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace varnelo
