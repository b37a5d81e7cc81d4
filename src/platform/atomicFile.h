#pragma once
// Generated documents are written whole or not at all: the bytes go to a
// temporary file beside the target, which then replaces the target in one step.
// A failure leaves an existing file exactly as it was.
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace varnelo {

bool writeFileAtomically(const QString& path, const QByteArray& bytes);
// The same for a document written in chunks: `write` returns false on a failed write.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice& file)>& write);

} // namespace varnelo
