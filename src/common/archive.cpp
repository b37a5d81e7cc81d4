#include "common/archive.h"
#include "common/fileLock.h"
#include "platform/regularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnelo {

namespace {

qint64 lengthOf(int fd)
{
    struct stat st = {};
    return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
}

// The bytes as the last writer left them. False when fewer than n came.
bool readAt(int fd, char* to, qint64 n, qint64 offset)
{
    for (qint64 done = 0; done < n;) {
        const ssize_t got = ::pread(fd, to + done, size_t(n - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

// Undoes a write that failed part-way (a full disk, the size limit): what it added at
// the end goes, down to the length the file had before it and never below, so a tail
// that stood there stays; then the bytes it wrote over are put back, as many as the file
// takes. Under the size limit those are all of them: the write changed nothing beyond it.
void undoWrite(int fd, qint64 length, qint64 offset, const QByteArray& before)
{
    if (lengthOf(fd) > length)
        while (::ftruncate(fd, off_t(length)) != 0 && errno == EINTR) {
        }
    for (qint64 done = 0; done < before.size();) {
        const ssize_t put =
            ::pwrite(fd, before.constData() + done, size_t(before.size() - done), off_t(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        done += put;
    }
}

} // namespace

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
    // Unbuffered: a record has reached the file, or failed, when its write returns. A
    // buffer would keep what a failed write could not place and write it later, past
    // the length the file was brought back to; and a read sees what the file holds now.
    if (m_file.open(fd, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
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
    if (m_file.isOpen())
        return Presence::Opened;
    m_failed = false;
    const int fd = openRegularFile(m_path, O_RDONLY);
    if (fd < 0)
        return nothingAt(m_path, errno) ? Presence::Missing : Presence::Failed;
    return adopt(fd, QIODevice::ReadOnly) ? Presence::Opened : Presence::Failed;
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
    if (!m_file.isOpen() || m_recordSize <= 0)
        return Update::Failed;
    // Another workstation may be writing the same archive: the end is found again
    // under the lock, after any record it has appended meanwhile.
    const int fd = m_file.handle();
    WriteLock lock(fd);
    if (!lock.held())
        return Update::Failed;
    const qint64 length = lengthOf(fd);
    if (length < 0)
        return Update::Failed;
    const qint64 count = length / m_recordSize;
    const qint64 at = place(count);
    if (at < 1)
        return Update::Failed;
    const qint64 offset = (at - 1) * m_recordSize;
    // What the slot holds in the file now: the record written over, or a partial record
    // left at the end (it is not counted and the append goes over it). Kept to be put back
    // should the write fail.
    QByteArray there(std::clamp<qint64>(length - offset, 0, m_recordSize), Qt::Uninitialized);
    if (!readAt(fd, there.data(), there.size(), offset))
        return Update::Failed;
    const QByteArray record = change(readCurrent && at <= count ? there : QByteArray());
    if (record.isEmpty())
        return Update::Declined;
    if (record.size() != m_recordSize)
        return Update::Failed;
    // The record reaches the file, or is undone, before the lock goes: no other writer ever
    // finds a part of it.
    if (!m_file.seek(offset) || m_file.write(record) != record.size()) {
        m_failed = true;
        undoWrite(fd, length, offset, there);
        return Update::Failed;
    }
    if (pos)
        *pos = at;
    return Update::Written;
}

bool ArchiveFile::readLocked(qint64 at, QByteArray& out)
{
    out.resize(m_recordSize);
    if (readAt(m_file.handle(), out.data(), m_recordSize, (at - 1) * m_recordSize))
        return true;
    out.clear();
    return false;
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
