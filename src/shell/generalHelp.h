#pragma once
// The general help of the main menu: the title and the paragraphs shown in the
// help window, also the source of the printed user guide.
#include <QString>
#include <QStringList>

namespace varnelo {

// "Uno sguardo a Varnelo."
QString generalHelpTitle();

// The 55 paragraphs, in reading order.
QStringList generalHelpParagraphs();

// The paragraph on "Duplica" (UTF-8), the same in the general help and the patient card's help.
extern const char kDuplicateHelp[];

// The paragraphs joined by CR LF CR LF, with nothing before the first or after the last.
QString generalHelpText();

} // namespace varnelo
