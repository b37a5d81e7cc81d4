#pragma once
// Amount and number text rules: texts with a decimal comma, no thousands separator.
#include <QString>
#include <optional>

namespace varnelo::num {

QString Sinistra(const QString& s, int n);
QString Destra(const QString& s, int n);
// x rounded half up to n decimals, in extended precision (floor of x * 10^n + 0.5).
double Arrotonda(double x, int n);
// Text to number; nullopt on a conversion failure.
std::optional<long double> toNumber(const QString& text);
// A whole decimal number as the commands read one typed or stored as text (a document's
// position or number, the numbering's start value): the trimmed text, an optional sign,
// digits, within the 32-bit range. nullopt otherwise. `maxDigits`, when given, also
// refuses more digits than that, leading zeros included (the appointments' notice days
// read so, and the prescriptions' positions). The shared browsing of the other cards
// reads its position labels by a rule of its own (common/archiveBrowse.cpp).
std::optional<qint64> wholeNumber(const QString& text, std::optional<int> maxDigits = std::nullopt);
// Number to text, 15 significant digits, decimal comma, exponent form outside 1e-4..1e15.
QString toText(long double value);
// The house form of an amount text: "0,00" when empty, at least two decimals.
QString NormalizzaImporto(const QString& text);

} // namespace varnelo::num
