#pragma once
// The text of the program folder's text files (settings, password store, the list of
// standard prescriptions) as the program and the editors of its users save them: a
// byte-order mark in front announces UTF-8 or UTF-16 in either byte order; a file
// without one is Windows-1252.
#include <QByteArray>
#include <QString>

namespace varnelo::textFile {

enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

// The encoding the bytes announce by their first bytes: UTF-8 behind EF BB BF, UTF-16
// LE behind FF FE, UTF-16 BE behind FE FF, else Ansi.
Encoding encodingOf(const QByteArray& bytes);
// The byte-order mark of an encoding; empty for Ansi.
QByteArray markOf(Encoding encoding);
bool isUtf16(Encoding encoding);
// Bytes of one code unit: 2 for UTF-16, else 1.
int unitSize(Encoding encoding);

// Bytes in that encoding, without the mark, as text, and text as such bytes. Ansi is
// Windows-1252 and UTF-16 goes code unit for code unit: in both, each character of
// the text stands for one unit of the bytes, whatever the units hold (a further mark
// is a character too), and a last odd byte of UTF-16 is no character and is left out.
QString decode(const QByteArray& body, Encoding encoding);
QByteArray encode(const QString& text, Encoding encoding);

// A whole file's text, by the mark it begins with.
QString textOf(const QByteArray& bytes);

} // namespace varnelo::textFile
