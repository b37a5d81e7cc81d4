#pragma once
// The help page of the quote and invoice archives, the same in both document windows
// and in the two year menus.
#include <QString>
#include <QStringList>

namespace varnelo::documents {

// "Emissione preventivi e fatture proforma."
QString documentHelpTitle();
// The nine paragraphs, in reading order, each one line.
QStringList documentHelpParagraphs();
// The paragraphs joined by CR LF CR LF, nothing before the first or after the last.
QString documentHelpText();

} // namespace varnelo::documents
