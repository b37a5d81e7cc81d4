#pragma once
// The help of the prescription window and of its year menu.
#include <QString>

namespace varnelo::prescriptions {

QString helpTitle(); // "Prescrizioni Esami."
QString helpText();  // six paragraphs separated by CR LF CR LF

} // namespace varnelo::prescriptions
