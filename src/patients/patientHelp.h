#pragma once
// The help of the patient card: its title and paragraphs, shown in the help window.
#include <QString>
#include <QStringList>

namespace varnelo::patients {

// "Applicazione Archivio Pazienti."
QString patientHelpTitle();
// The 12 paragraphs, in reading order, each one line.
QStringList patientHelpParagraphs();
// The paragraphs joined by CR LF CR LF, nothing before the first or after the last.
QString patientHelpText();

} // namespace varnelo::patients
