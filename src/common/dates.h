#pragma once
#include <QDate>
#include <QString>

namespace varnelo::dates {

// "dd/mm/yyyy" whatever the locale.
QString toText(const QDate& d);
// Strict "dd/mm/yyyy" (day and month may also be one digit); invalid QDate on failure.
QDate fromText(const QString& s);

} // namespace varnelo::dates
