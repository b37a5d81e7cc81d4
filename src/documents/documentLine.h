#pragma once
// The fixed-width line that stands for one stored document in the document lists,
// the document search, the quote import and the invoice summaries. One function for
// all of them, so that a line chosen in one list always matches the line another
// builds for the same record.
#include <QString>

namespace varnelo::documents {

// prefix + "<NumFatt> del <Data>" in 25 columns + "  " + Cliente in 35 + "  P.I. "
// + IvaCliente in 11 + "  Rif. " + Riferimenti in 35 + "  Tot. € " + TotFattura as
// stored (trimmed, neither padded nor cut). Every value is trimmed first.
QString RigaElencoDocumento(const QString& prefix, const QString& numFatt, const QString& data,
                            const QString& cliente, const QString& ivaCliente, const QString& riferimenti,
                            const QString& totFattura);

// The same line read straight from the bytes of one stored record (4,926 bytes),
// decoding only the six fields it shows.
QString RigaElencoDocumento(const QString& prefix, const char* record);

// The prefixes of the two kinds of document.
inline constexpr char kPrefissoFattura[] = "Fatt. n. ";
inline constexpr char kPrefissoPreventivo[] = "Prev. n. ";

} // namespace varnelo::documents
