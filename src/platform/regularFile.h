#pragma once
// The program folder's own files (settings, password store, lists, the logo) are
// plain files, but a damaged installation, a user or another program may have put
// something else under their names: a named pipe, a device, a folder, a link that
// leads nowhere. Opening a pipe waits for a writer without end and a device may
// never end its data, so whatever is not a regular file counts as unreadable, and
// nothing here ever waits to open it.
#include <QByteArray>
#include <QString>

namespace varnelo {

// open(2) of `path` with `flags` (O_RDONLY, O_RDWR, O_CREAT | O_EXCL, ...) that never
// waits; the descriptor of the regular file opened, or -1 when the open failed or
// what it found is no regular file.
int openRegularFile(const QString& path, int flags, int mode = 0666);
// True when nothing at all has that name, not even a link that leads nowhere; for the
// errno a failed open left (anything but "no such file" means something is there).
bool nothingAt(const QString& path, int openErrno);

// A program file read whole.
struct FileContent {
    enum class Status {
        Read,      // bytes holds the whole file
        Missing,   // nothing at all has that name
        Unreadable // something has it, but no regular file that could be read whole
    };
    Status status = Status::Missing;
    QByteArray bytes;
    bool read() const { return status == Status::Read; }
};
FileContent readRegularFile(const QString& path);

} // namespace varnelo
