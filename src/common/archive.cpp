#include "common/archive.h"
#include "common/fileLock.h"

#include <QFileInfo>

namespace varnelo {

ArchiveFile::ArchiveFile(const QString& path, int recordSize)
    : m_file(path)
    , m_recordSize(recordSize)
{
}

ArchiveFile::~ArchiveFile()
{
    close();
}

bool ArchiveFile::open()
{
    if (m_file.isOpen())
        return true;
    m_failed = false;
    // Never Truncate: an archive that exists is opened as it is or not at all.
    if (m_file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return true;
    // Something is there (a file we may not open, a folder, a dangling link):
    // report it and leave it alone rather than create over it.
    if (QFileInfo::exists(m_file.fileName()) || QFileInfo(m_file.fileName()).isSymLink())
        return false;
    return m_file.open(QIODevice::ReadWrite | QIODevice::NewOnly);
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
    if (pos < 1)
        return false;
    return writeLocked(record, [pos](qint64 count) { return pos <= count + 1 ? pos : 0; }, nullptr);
}

bool ArchiveFile::append(const QByteArray& record, qint64* pos)
{
    return writeLocked(record, [](qint64 count) { return count + 1; }, pos);
}

bool ArchiveFile::writeLocked(const QByteArray& record, const std::function<qint64(qint64)>& place, qint64* pos)
{
    if (!m_file.isOpen() || record.size() != m_recordSize)
        return false;
    // Another workstation may be writing the same archive: the end is found again
    // under the lock, after any record it has appended meanwhile.
    WriteLock lock(m_file.handle());
    if (!lock.held())
        return false;
    const qint64 at = place(count());
    if (at < 1)
        return false;
    // A trailing partial record lies inside the slot of count + 1 and is overwritten here.
    // The record reaches the file before the lock goes.
    const bool ok = m_file.seek((at - 1) * m_recordSize)
        && m_file.write(record) == record.size()
        && m_file.flush();
    if (!ok)
        m_failed = true;
    else if (pos)
        *pos = at;
    return ok;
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
