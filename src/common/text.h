#pragma once
#include <QString>

namespace varnelo::text {

// Removes leading and trailing characters whose code is 32 or less.
QString trim(const QString& s);
// Upper-cases only a-z; accented letters stay as they are.
QString upper(const QString& s);
// Folds only A-Z to a-z (the comparisons that ignore case).
QString foldLower(const QString& s);
// True when needle occurs in haystack, folding only A-Z.
bool containsFolded(const QString& haystack, const QString& needle);
// True when the text is non-empty and holds only the digits 0-9.
bool isDigits(const QString& s);

} // namespace varnelo::text
