#pragma once
// The two one-page printouts of the card on screen: the dental state ("Stato
// Dentale": the 32 teeth with their notes) and the therapies ("Terapie Dentali":
// the 18 therapy rows and the medical history). Both share the header (logo,
// patient, tax code, address, preferred phone), the privacy sentence and the
// footer with the moment of printing.
#include "platform/report/report.h"

#include <QDateTime>
#include <QImage>

class QWidget;

namespace varnelo::patients {

// The tooth label of a row of the dental state, "TERZO MOLARE DX:  " for row 1.
QString toothLabel(int row);

// The sentence printed above the footer of both printouts.
extern const QString kPrivacySentence;

report::Report statoDentaleTemplate();
report::Report terapieTemplate();

// Fill from the card window's controls as they stand, each value trimmed; `card`
// may be null (every value then empty). Every memo the program fills is written,
// so nothing of an earlier run stays.
void fillStatoDentale(report::Report& rep, const QWidget* card, const QImage& logo, const QDateTime& now);
void fillTerapie(report::Report& rep, const QWidget* card, const QImage& logo, const QDateTime& now);

} // namespace varnelo::patients
