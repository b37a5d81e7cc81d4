#include "common/archive.h"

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
    if (!m_file.isOpen() || record.size() != m_recordSize)
        return false;
    if (pos < 1 || pos > count() + 1)
        return false;
    // A trailing partial record lies inside the slot of count + 1 and is overwritten here.
    const bool ok = m_file.seek((pos - 1) * m_recordSize)
        && m_file.write(record) == record.size()
        && m_file.flush();
    if (!ok)
        m_failed = true;
    return ok;
}

bool ArchiveFile::append(const QByteArray& record, qint64* pos)
{
    const qint64 at = count() + 1;
    if (!write(at, record))
        return false;
    if (pos)
        *pos = at;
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
