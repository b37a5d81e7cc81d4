#pragma once
// The check routines behind the four check windows, kept apart from the windows so
// that they can be used and tested without them.
#include <QString>

namespace varnelo::checks {

// True when character 16 of an upper-case fiscal code equals the check character
// computed from characters 1 to 15. False for any other length, and for a code
// holding anything but '0'-'9' and 'A'-'Z': such a code cannot be a fiscal code.
bool ControllaCodiceFiscale(const QString& code);

// True when the text is 11 digits and digit 11 is the check digit of digits 1 to 10.
bool ControllaPartitaIva(const QString& number);

// The count characters of text from the 1-based position from (fewer at the end).
QString Estrai(const QString& text, quint16 from, quint16 count);

// The VAT office named by a three-digit code; empty when the code has no entry.
QString UfficioIva(const QString& code);

// 0 when the Luhn test of the digits among the first 20 characters fails, otherwise
// the value of the first digit minus 2.
int ControllaCarta(const QString& number);

// The word naming the kind of a card, from the result of ControllaCarta and the
// trimmed text; empty when the number is wrong or its leading digits name no kind.
QString cardKindWord(int kind, const QString& trimmed);

// The first n characters of text (all of it when shorter).
QString Sinistra(const QString& text, quint16 n);

// True when the IBAN, without its blanks, passes the MOD 97-10 check.
bool ControllaIban(const QString& iban);

// The remainder (0 to 96) of the IBAN check; 0 when the text, once its letters are
// numbers, holds anything but digits.
int IbanModulo97(const QString& text);

// Every letter 'A'-'Z' replaced by its number 10-35; other characters untouched.
QString IbanLettereInNumeri(const QString& text);

} // namespace varnelo::checks
