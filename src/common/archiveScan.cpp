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

// Reads as many whole records as fit in `buffer` from record `pos` on, at most up to
// record `last`; returns how many whole records arrived (fewer on a read error).
qint64 readBlockAt(ArchiveFile& archive, int fd, qint64 pos, qint64 last, std::vector<char>& buffer)
{
#ifdef Q_OS_UNIX
    const qint64 size = archive.recordSize();
    const qint64 records = std::min<qint64>(last - pos + 1, qint64(buffer.size()) / size);
    const qint64 wanted = records * size;
    const off_t at = off_t(pos - 1) * size;
    qint64 done = 0;
    while (done < wanted) {
        const ssize_t n = ::pread(fd, buffer.data() + done, size_t(wanted - done), at + off_t(done));
        if (n <= 0)
            break;
        done += n;
    }
    return done / size;
#else
    Q_UNUSED(archive);
    Q_UNUSED(fd);
    Q_UNUSED(pos);
    Q_UNUSED(last);
    Q_UNUSED(buffer);
    return 0;
#endif
}

// A reader that needs most of every small record reads many records with one call:
// a call per record of a few kilobytes costs more than the bytes it saves. Large
// records are still read one at a time.
constexpr qint64 kBlockBytes = 256 * 1024;
constexpr int kSmallRecord = 16 * 1024;

bool readsInBlocks(int bytes, int size) { return qint64(bytes) * 2 >= size && size <= kSmallRecord; }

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
    if (fd >= 0 && readsInBlocks(bytes, size)) {
        std::vector<char> block(static_cast<size_t>(kBlockBytes));
        for (qint64 pos = 1; pos <= count;) {
            const qint64 got = readBlockAt(archive, fd, pos, count, block);
            for (qint64 i = 0; i < got; ++i, ++pos)
                if (!visit(block.data() + i * size, pos))
                    return false;
            if (got == 0 || (pos <= count && got < qint64(block.size()) / size))
                return false;
        }
        return true;
    }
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
    const bool blocks = readsInBlocks(bytes, size);
    auto run = [&](int part) {
        const qint64 first = count * part / parts + 1;
        const qint64 last = count * (part + 1) / parts;
        if (blocks) {
            std::vector<char> block(static_cast<size_t>(kBlockBytes));
            for (qint64 pos = first; pos <= last && ok.load(std::memory_order_relaxed);) {
                const qint64 got = readBlockAt(archive, fd, pos, last, block);
                for (qint64 i = 0; i < got; ++i, ++pos)
                    visit(part, block.data() + i * size, pos);
                if (got == 0 || (pos <= last && got < qint64(block.size()) / size)) {
                    ok = false;
                    return;
                }
            }
            return;
        }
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
