#include "common/archive.h"
#include "common/fileLock.h"
#include "platform/regularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace varnelo {

ArchiveFile::ArchiveFile(const QString& path, int recordSize)
    : m_path(path)
    , m_recordSize(recordSize)
{
}

ArchiveFile::~ArchiveFile()
{
    close();
}

bool ArchiveFile::adopt(int fd, QIODevice::OpenMode mode)
{
    if (fd < 0)
        return false;
    if (m_file.open(fd, mode, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

bool ArchiveFile::open()
{
    if (m_file.isOpen())
        return true;
    m_failed = false;
    const QIODevice::OpenMode mode = QIODevice::ReadWrite;
    // Two workstations saving into a missing archive at once: the other one may create
    // it between any two of these steps. Each round that fails for that reason finds the
    // file there in the next one; a few rounds are plenty.
    for (int round = 0; round < 3; ++round) {
        // Never O_TRUNC: an archive that exists is opened as it is or not at all.
        int fd = openRegularFile(m_path, O_RDWR);
        if (fd >= 0)
            return adopt(fd, mode);
        if (!nothingAt(m_path, errno)) {
            // Something is there: either the archive another workstation has just
            // created, or something we must leave alone rather than create over (a file
            // we may not open, anything that is no regular file, a dangling link). One
            // more try tells them apart.
            return adopt(openRegularFile(m_path, O_RDWR), mode);
        }
        fd = openRegularFile(m_path, O_RDWR | O_CREAT | O_EXCL);
        if (fd >= 0)
            return adopt(fd, mode);
    }
    return false;
}

ArchiveFile::Presence ArchiveFile::openForReading()
{
    return openIfThere(O_RDONLY, QIODevice::ReadOnly);
}

ArchiveFile::Presence ArchiveFile::openExisting()
{
    return openIfThere(O_RDWR, QIODevice::ReadWrite);
}

ArchiveFile::Presence ArchiveFile::openIfThere(int flags, QIODevice::OpenMode mode)
{
    if (m_file.isOpen())
        return Presence::Opened;
    m_failed = false;
    const int fd = openRegularFile(m_path, flags);
    if (fd < 0)
        return nothingAt(m_path, errno) ? Presence::Missing : Presence::Failed;
    return adopt(fd, mode) ? Presence::Opened : Presence::Failed;
}

qint64 ArchiveFile::count() const
{
    if (!m_file.isOpen() || m_recordSize <= 0)
        return 0;
    return m_file.size() / m_recordSize;
}

bool ArchiveFile::read(qint64 pos, QByteArray& out, int bytes)
{
    out.clear();
    if (bytes < 0 || bytes > m_recordSize)
        bytes = m_recordSize;
    if (pos < 1 || pos > count())
        return false;
    if (!m_file.seek((pos - 1) * m_recordSize))
        return false;
    out = m_file.read(bytes);
    if (out.size() != bytes) {
        out.clear();
        return false;
    }
    return true;
}

bool ArchiveFile::write(qint64 pos, const QByteArray& record)
{
    if (pos < 1 || record.size() != m_recordSize)
        return false;
    return writeLocked([pos](qint64 count) { return pos <= count + 1 ? pos : 0; }, false,
                       [&record](const QByteArray&) { return record; }, nullptr)
        == Update::Written;
}

bool ArchiveFile::append(const QByteArray& record, qint64* pos)
{
    if (record.size() != m_recordSize)
        return false;
    return appendBuilt([&record](qint64, const LockedRead&) { return record; }, pos);
}

bool ArchiveFile::appendBuilt(const std::function<QByteArray(qint64 count, const LockedRead& stored)>& build,
                              qint64* pos)
{
    qint64 counted = 0;
    const auto place = [&counted](qint64 count) {
        counted = count;
        return count + 1;
    };
    const LockedRead stored = [this, &counted](qint64 at) {
        QByteArray out;
        return at >= 1 && at <= counted && readLocked(at, out) ? out : QByteArray();
    };
    return writeLocked(place, false, [&](const QByteArray&) { return build(counted, stored); }, pos)
        == Update::Written;
}

ArchiveFile::Update ArchiveFile::update(qint64 pos, const std::function<QByteArray(const QByteArray&)>& change)
{
    if (pos < 1)
        return Update::Failed;
    return writeLocked([pos](qint64 count) { return pos <= count + 1 ? pos : 0; }, true, change, nullptr);
}

ArchiveFile::Update ArchiveFile::writeLocked(const std::function<qint64(qint64)>& place, bool readCurrent,
                                             const std::function<QByteArray(const QByteArray&)>& change,
                                             qint64* pos)
{
    if (!m_file.isOpen())
        return Update::Failed;
    // Another workstation may be writing the same archive: the end is found again
    // under the lock, after any record it has appended meanwhile.
    WriteLock lock(m_file.handle());
    if (!lock.held())
        return Update::Failed;
    const qint64 count = this->count();
    const qint64 at = place(count);
    if (at < 1)
        return Update::Failed;
    QByteArray current;
    if (readCurrent && at <= count && !readLocked(at, current))
        return Update::Failed;
    const QByteArray record = change(current);
    if (record.isEmpty())
        return Update::Declined;
    if (record.size() != m_recordSize)
        return Update::Failed;
    // A trailing partial record lies inside the slot of count + 1 and is overwritten here.
    // The record reaches the file before the lock goes.
    const bool ok = m_file.seek((at - 1) * m_recordSize)
        && m_file.write(record) == record.size()
        && m_file.flush();
    if (!ok)
        m_failed = true;
    else if (pos)
        *pos = at;
    return ok ? Update::Written : Update::Failed;
}

bool ArchiveFile::readLocked(qint64 at, QByteArray& out)
{
    out.resize(m_recordSize);
    qint64 done = 0;
    while (done < m_recordSize) {
        const ssize_t n = ::pread(m_file.handle(), out.data() + done, size_t(m_recordSize - done),
                                  off_t((at - 1) * m_recordSize + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            out.clear();
            return false;
        }
        done += n;
    }
    return true;
}

bool ArchiveFile::close()
{
    bool ok = !m_failed;
    if (m_file.isOpen()) {
        ok = m_file.flush() && ok;
        m_file.close();
        ok = ok && m_file.error() == QFileDevice::NoError;
    }
    m_failed = false;
    return ok;
}

} // namespace varnelo
