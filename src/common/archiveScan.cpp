#include "common/archiveScan.h"

#include "common/archive.h"

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace varnelo {

namespace {

// Reads one record's first bytes at its place without moving the file position,
// so several readers can share the open file.
bool readAt(ArchiveFile& archive, int fd, qint64 pos, char* buffer, int bytes)
{
#ifdef Q_OS_UNIX
    const off_t at = off_t(pos - 1) * archive.recordSize();
    qint64 done = 0;
    while (done < bytes) {
        const ssize_t n = ::pread(fd, buffer + done, size_t(bytes - done), at + off_t(done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
#else
    Q_UNUSED(archive);
    Q_UNUSED(fd);
    Q_UNUSED(pos);
    Q_UNUSED(buffer);
    Q_UNUSED(bytes);
    return false;
#endif
}

int descriptor(ArchiveFile& archive)
{
#ifdef Q_OS_UNIX
    archive.file().flush(); // what was written must be on the file before it is read around the buffer
    return archive.file().handle();
#else
    Q_UNUSED(archive);
    return -1;
#endif
}

} // namespace

int scanParts(qint64 count)
{
    // Small archives are read by one reader: starting threads would cost more than it saves.
    if (count < 2000)
        return 1;
    return int(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1u, 4u));
}

bool scanArchive(ArchiveFile& archive, int bytes, const std::function<bool(const char*, qint64)>& visit)
{
    const int size = archive.recordSize();
    if (bytes < 0 || bytes > size)
        bytes = size;
    const qint64 count = archive.count();
    const int fd = descriptor(archive);
    QByteArray record;
    if (fd >= 0) {
        record.resize(bytes);
        for (qint64 pos = 1; pos <= count; ++pos)
            if (!readAt(archive, fd, pos, record.data(), bytes) || !visit(record.constData(), pos))
                return false;
        return true;
    }
    for (qint64 pos = 1; pos <= count; ++pos)
        if (!archive.read(pos, record, bytes) || !visit(record.constData(), pos))
            return false;
    return true;
}

bool scanArchiveInParts(ArchiveFile& archive, int bytes, int parts,
                        const std::function<void(int, const char*, qint64)>& visit)
{
    const int size = archive.recordSize();
    if (bytes < 0 || bytes > size)
        bytes = size;
    const qint64 count = archive.count();
    const int fd = descriptor(archive);
    if (fd < 0 || parts <= 1 || count < parts)
        return scanArchive(archive, bytes, [&visit](const char* record, qint64 pos) {
            visit(0, record, pos);
            return true;
        });
    std::atomic<bool> ok{true};
    auto run = [&](int part) {
        const qint64 first = count * part / parts + 1;
        const qint64 last = count * (part + 1) / parts;
        std::vector<char> buffer(size_t(bytes) + 1);
        for (qint64 pos = first; pos <= last && ok.load(std::memory_order_relaxed); ++pos) {
            if (!readAt(archive, fd, pos, buffer.data(), bytes)) {
                ok = false;
                return;
            }
            visit(part, buffer.data(), pos);
        }
    };
    std::vector<std::thread> readers;
    for (int p = 1; p < parts; ++p)
        readers.emplace_back(run, p);
    run(0);
    for (std::thread& t : readers)
        t.join();
    return ok;
}

} // namespace varnelo
