#pragma once
// The one loading rule of the appointment card, for the card's own browsing and for
// every window that loads a chosen appointment into it (search, status lists).
#include "common/record.h"

class QWidget;

namespace varnelo::appointments {

// Each field, trimmed, becomes the text of its control in `card` (the appointment
// window, found by the caller); a yes/no field ticks its box for "Sì", clears it for
// "No" and leaves it alone otherwise; then lblPosizione := position, and the card
// keeps the record's bytes for its next save. Nothing is cleared beforehand. Controls
// missing from `card` are skipped.
void CaricaAppuntamento(QWidget* card, const Record& scheda, qint64 position);

} // namespace varnelo::appointments
