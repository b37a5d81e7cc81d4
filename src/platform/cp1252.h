#pragma once
#include <QByteArray>
#include <QString>

namespace varnelo::cp1252 {

// Windows-1252 as the archives and INI files store it. Characters the code page
// cannot hold become '?'. The five unassigned bytes (81 8D 8F 90 9D) decode to the
// C1 control of the same code, so every byte survives a decode/encode round trip.
QString decode(const QByteArray& bytes);
QString decode(const char* data, int size);
QByteArray encode(const QString& text);
// One character: its byte, or -1 when the code page has no place for it.
int byteOf(QChar c);
bool canEncode(const QString& text);
// The text without the characters the code page cannot hold (both halves of a
// character beyond the BMP go), so that encoding it and decoding it gives it back.
QString keepEncodable(const QString& text);

} // namespace varnelo::cp1252
