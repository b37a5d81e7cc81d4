#pragma once
// The one year-box rule of every yearly archive window: the box takes digits only,
// typed or pasted, at most four; opening a year needs exactly four digits, so the
// year is always a plain four-digit name and nothing else reaches a file name.
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace varnelo::yearbox {

// Digits only for typed and pasted text (a validator), at most four; text set by the
// program is not filtered.
void install(QLineEdit* box);
// The keys a year box takes: Backspace, Delete, Left, Right and the digits; copy, cut
// and paste too, the paste still held to digits by the box's own rule.
bool keyAllowed(const QKeyEvent* k);
// Exactly four characters, every one a digit 0-9, taken untrimmed.
bool isYear(const QString& text);

} // namespace varnelo::yearbox
