#pragma once
#include <QDate>
#include <QString>

namespace varnelo::dates {

// "dd/mm/yyyy" whatever the locale.
QString toText(const QDate& d);
// Strict "dd/mm/yyyy" (day and month may also be one digit); invalid QDate on failure.
QDate fromText(const QString& s);
// The one rule for a date that is stored and later read by position (day at 1-2,
// month at 4-5, year at 7-10): exactly "dd/mm/yyyy" naming a real day, blanks
// (codes up to 32) around it allowed. "1/2/2024" and "31/02/2024" are refused.
QDate fromFullText(const QString& s);
bool isFullDate(const QString& s);

} // namespace varnelo::dates
