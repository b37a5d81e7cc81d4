#pragma once
// An archive file of fixed-size records in the program folder. Opened for reading
// and writing; created only when it does not exist; never truncated on opening.
// Record n, counted from 1, lies at byte (n-1) * recordSize. A trailing partial record
// is not counted and is overwritten by the next append. A write that fails part-way (a
// full disk, the size limit) is undone before the write lock goes: the file is cut back
// to the length it had, never shorter, and holds the bytes it had. Only a regular file
// is ever opened (platform/regularFile.h): a pipe, a device, a folder or a link that
// leads nowhere under the archive's name is an archive that cannot be opened, and no
// open waits on it.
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
    // A file that another workstation creates meanwhile is opened as it is.
    bool open();
    enum class Presence { Opened, Missing, Failed };
    // Opens the file for reading only, and only when it exists: a reader that merely
    // looks into a book it does not own never leaves an empty one behind. Missing when
    // nothing is at the path; Failed when something there cannot be opened (a file we
    // may not read, anything that is no regular file, a dangling link).
    Presence openForReading();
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
    // Record pos (1-based) as the file holds it while the write lock is held; empty when
    // it cannot be read whole.
    using LockedRead = std::function<QByteArray(qint64 pos)>;
    // The same for a record that depends on where it lands and on what lies before it
    // (one that carries a running number): `build` gets the record count as it is under
    // the lock and a reader of the records there, and makes the record to write after
    // them; an empty array writes nothing and gives false.
    bool appendBuilt(const std::function<QByteArray(qint64 count, const LockedRead& stored)>& build,
                     qint64* pos = nullptr);

    enum class Update { Written, Declined, Failed };
    // Rewrites record pos (1-based, at most count + 1) from what the file holds there
    // under the write lock, so that no other writer comes between the read and the
    // write. `change` gets that record (empty for count + 1) and returns the record to
    // write, or an empty array to leave the file as it is (Declined). Failed: the lock
    // was not had, pos is beyond count + 1, or the write did not reach the file.
    Update update(qint64 pos, const std::function<QByteArray(const QByteArray& current)>& change);
    // Closes and reports whether everything written reached the disk.
    bool close();

    int recordSize() const { return m_recordSize; }
    const QString& path() const { return m_path; }
    // The open file. Opened from a descriptor, it does not know its name: path() does.
    QFile& file() { return m_file; }

private:
    // `place` turns the record count into the position to write, or 0 to refuse;
    // `change` gives the record to write from the one in the file at that position
    // (handed over only when `readCurrent`), or an empty array to write nothing.
    Update writeLocked(const std::function<qint64(qint64)>& place, bool readCurrent,
                       const std::function<QByteArray(const QByteArray&)>& change, qint64* pos);

    // Record `at` straight from the file, as the last writer left it. Only under the write
    // lock.
    bool readLocked(qint64 at, QByteArray& out);

    // Takes a descriptor of openRegularFile; false (and the descriptor closed) when it is -1
    // or the file cannot take it.
    bool adopt(int fd, QIODevice::OpenMode mode);

    QString m_path;
    QFile m_file;
    int m_recordSize;
    bool m_failed = false;
};

} // namespace varnelo
