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

} // namespace varnelo
