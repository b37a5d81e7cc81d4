#pragma once
// The entry rules of the number boxes of the item lines and of the VAT rate, as
// plain functions: which key gets through, what a key empties, and what leaving a
// box makes of its text. The window binds them to its boxes.
#include <Qt>
#include <QString>
#include <QStringList>

namespace varnelo::documents {

// FiltraTastoNumerico: Enter moves to the box's next control; Backspace, Delete,
// Left and Right reach the box; any other key reaches it only when it types a digit
// or the comma, and is otherwise discarded (Home, End, Up, Down, Ctrl+C, Ctrl+V,
// the point, the minus sign, letters, blanks).
enum class Tasto { Avanti, Passa, Scarta };
Tasto FiltraTastoNumerico(int key, const QString& typed);

// The labels an edit by the user makes stale, in order: for a key in a number box
// the line's amount (quantity, price and discount boxes), then the five totals; for
// the user ticking or clearing a line's exempt box only the five totals, since the
// line's amount does not depend on it. Empty list for other controls.
QStringList etichetteSvuotate(const QString& box);

// The control Enter leads to from a number box: quantity -> code, price ->
// discount, discount -> exempt box, VAT rate -> notes. Empty for other controls.
QString prossimoControllo(const QString& box);

// NormalizzaNumero, the leave rule of the quantity, discount and VAT-rate boxes: a
// blank text stays as it is; a number becomes its number text rounded to four
// decimals; anything else becomes empty.
QString NormalizzaNumero(const QString& text);

// The leave rule of the price boxes: a blank text becomes empty; a number is rounded
// to four decimals and brought into the house amount form; anything else "0,00".
QString NormalizzaPrezzo(const QString& text);

} // namespace varnelo::documents
