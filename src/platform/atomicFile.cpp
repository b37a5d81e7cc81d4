#include "platform/atomicFile.h"

#include <QSaveFile>

namespace varnelo {

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(path);
    // Writing in place would leave half a document behind when the disk fills up.
    file.setDirectWriteFallback(false);
    // Unbuffered, so a short write (disk full, size limit) is seen by the writer
    // itself rather than lost in a buffer that commit() flushes without a word.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!write(file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    return writeFileAtomically(path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

} // namespace varnelo
