#pragma once
// The one year-box rule of every yearly archive window: the box takes digits only,
// typed or pasted, at most four; opening a year needs exactly four digits, so the
// year is always a plain four-digit name and nothing else reaches a file name.
#include <QString>

class QCalendarWidget;
class QKeyEvent;
class QLineEdit;

namespace varnelo::yearbox {

// Digits only for typed and pasted text (a validator), at most four; text set by the
// program is not filtered.
void install(QLineEdit* box);
// The keys a year box lets through: Backspace, Delete, Left, Right and the digits;
// copy, cut and paste too, the paste still held to digits by the box's own rule.
bool typingKey(const QKeyEvent* k);
// Exactly four characters, every one a digit 0-9, taken untrimmed.
bool isYear(const QString& text);

// The years a calendar whose page names a year's book may show: four digits, the first
// not a zero, so the year's book is one a year box names and the date's text
// "dd/mm/yyyy" holds the year as written.
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 9999;
// Keeps the calendar's pages, its year field and its selection within those years.
void limitCalendar(QCalendarWidget* calendar);

} // namespace varnelo::yearbox
