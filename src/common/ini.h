#pragma once
// INI files with the semantics of the Windows profile functions: section and key
// names compared case-insensitively (A-Z only), a missing file, section or key
// reads as empty text, a write changes one value in place and keeps every other
// line, text in Windows-1252. Nothing is cached: each call opens the file.
#include <QList>
#include <QString>

#include <utility>

namespace varnelo::ini {

QString read(const QString& path, const QString& section, const QString& key);
// Creates the file or the section when missing. Returns false when the file
// cannot be written; the file is then left as it was.
bool write(const QString& path, const QString& section, const QString& key, const QString& value);
// Several keys of one section in one write: either all of them reach the file or none.
bool write(const QString& path, const QString& section, const QList<std::pair<QString, QString>>& values);
// The one message every window shows when a write above returned false.
QString writeFailedMessage(const QString& path);

} // namespace varnelo::ini
