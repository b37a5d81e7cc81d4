#pragma once
// The Italian province codes offered by the province boxes of the cards, in list order.
#include <QStringList>

namespace varnelo::provinces {

// The 112 two-letter codes, alphabetical, "EE" (abroad) included.
const QStringList& codes();

} // namespace varnelo::provinces
