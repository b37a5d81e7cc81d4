#pragma once
// The list printout "Riepilogo dati" that every search and list window prints its
// result lines with: a title band, one data band holding every line in a
// fixed-pitch memo (split over as many landscape pages as it needs) and a closing
// band with the date of printing.
#include "platform/report/report.h"

#include <QStringList>
#include <optional>

namespace varnelo {

// The template as designed, its title memo reading "Riepilogo".
report::Report riepilogoDati();

// Title, the lines in list order and, when the window has one, the trailer: a rule of
// 26 hyphens, then the window's total lines. The memo is 12.822 units high per line
// (trailer included) and its band 10 units higher.
void fillRiepilogo(report::Report& rep, const QString& title, const QStringList& lines,
                   const std::optional<QStringList>& trailer = std::nullopt);

// Fills a fresh template and prints it through the print dialog; false when the
// dialog was cancelled.
bool StampaElenco(const QString& title, const QStringList& lines,
                  const std::optional<QStringList>& trailer = std::nullopt);

} // namespace varnelo
