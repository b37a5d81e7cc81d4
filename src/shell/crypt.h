#pragma once
// The cipher of the password store: each character is enciphered by the low 8 bits
// of its code with a running 16-bit key that follows the enciphered bytes, written
// as two upper-case hexadecimal digits.
#include <QString>
#include <optional>

namespace varnelo {

QString CifraPassword(const QString& password);
// Empty optional when a pair of characters is not a hexadecimal number; a last odd
// digit is ignored.
std::optional<QString> DecifraPassword(const QString& hex);

// The password a value of the store holds, deciphered and trimmed. Empty optional when
// it holds none that anyone could type, so that a damaged store is reported as such and
// never taken for a wrong password: an empty value (missing file, section or key
// included), a pair that is not hexadecimal, or a value that deciphers to blanks and
// control characters alone.
std::optional<QString> storedPassword(const QString& value);

} // namespace varnelo
