#pragma once
// An archive file of fixed-size records in the program folder. Opened for reading
// and writing; created only when it does not exist; never truncated. Record n,
// counted from 1, lies at byte (n-1) * recordSize. A trailing partial record is
// not counted and is overwritten by the next append.
#include <QFile>
#include <QString>

#include <functional>

namespace varnelo {

class ArchiveFile {
public:
    ArchiveFile(const QString& path, int recordSize);
    ~ArchiveFile();

    // Opens the file, creating it empty only when it does not exist. False when an
    // existing file cannot be opened (it is left untouched) or it cannot be created.
    bool open();
    bool isOpen() const { return m_file.isOpen(); }
    // Whole records in the file (size / recordSize, rounded down).
    qint64 count() const;
    // Reads record pos (1-based) whole, or only its first `bytes` bytes. False when
    // pos is outside 1..count or the read comes short.
    bool read(qint64 pos, QByteArray& out, int bytes = -1);
    // Writes record pos (1-based, at most count + 1) whole and checks it reached the file.
    // Every write holds the archive's write lock (common/fileLock.h) and counts the
    // records again under it; false, with nothing written, when the lock is not had.
    bool write(qint64 pos, const QByteArray& record);
    // Writes the record after the last one in the file as it is under the lock.
    bool append(const QByteArray& record, qint64* pos = nullptr);
    // Closes and reports whether everything written reached the disk.
    bool close();

    int recordSize() const { return m_recordSize; }
    QFile& file() { return m_file; }

private:
    // `place` turns the record count into the position to write, or 0 to refuse.
    bool writeLocked(const QByteArray& record, const std::function<qint64(qint64)>& place, qint64* pos);

    QFile m_file;
    int m_recordSize;
    bool m_failed = false;
};

} // namespace varnelo
