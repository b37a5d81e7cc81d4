#pragma once
// Several workstations may share one program folder on a network drive. Every write
// to a shared file (an archive, a settings file) is made while holding an advisory
// write lock on that file, which local and network file systems honour between
// processes and machines; readers never take it. A writer that cannot have the lock
// within waitMs() gives up and writes nothing.
#include <QString>

#include <memory>

namespace varnelo {

class WriteLock {
public:
    // Waits for the lock on the open, writable file `fd`.
    explicit WriteLock(int fd);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool held() const { return m_held; }
    void release();

    // How long a writer waits for the others: a few seconds by default.
    static int waitMs();
    static void setWaitMs(int ms);

private:
    int m_fd = -1;
    bool m_held = false;
    bool m_perDescriptor = true; // the lock belongs to this open file, not to the whole process
};

// The lock on a file that is replaced whole (written beside it, then renamed over
// it). The file is created empty when missing, so that there is something to lock;
// a name held by anything but a regular file (see platform/regularFile.h) is not
// locked, and the write that wanted the lock fails.
// Once the lock is had, the name must still lead to the locked file: when a writer
// before us has replaced it meanwhile, the new file is locked instead.
class ReplaceLock {
public:
    explicit ReplaceLock(const QString& path);
    ~ReplaceLock();
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;

    bool held() const { return m_lock != nullptr; }

private:
    int m_fd = -1;
    std::unique_ptr<WriteLock> m_lock;
};

} // namespace varnelo
