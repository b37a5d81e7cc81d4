#pragma once
// The document window's own rules over its controls seen as data (DocumentView):
// clearing for a new document, the save's checks in their order, and the issuer
// block kept in the settings file. The window copies its controls into a view,
// applies these and copies the view back; focus, pages and messages stay with it.
#include "documents/documentRecord.h"
#include "documents/documentType.h"
#include "documents/totals.h"

#include "common/ini.h"

#include <QString>

#include <optional>

namespace varnelo::documents {

// PulisciScheda over the view: empties every control of the record's fields except
// the thirteen kept in the settings file (issuer block, payment terms, bank, IBAN,
// VAT rate), unticks every check box and empties lblPosizione (the document is new). Number, date,
// customer, references, notes, further information, item lines, amounts and totals
// become empty (not "0,00"). What the view remembers of the document before (its
// loaded record, proposal and store imports) is forgotten.
void PulisciScheda(DocumentView& view);

// Why a save stops before writing: the warning to show and the control that takes
// the focus (empty: the focus stays where it was).
struct SaveRefusal {
    QString message;
    QString focus;
};

// The save's checks after the computation, in their order: customer, number, date
// present, date valid, then totals that failed or do not fit their fields.
std::optional<SaveRefusal> controlloSalvataggio(const DocumentType& tipo, const DocumentView& view,
                                                const Calcolo& calcolo);

// The check that a fiscal-code picture opens for its field's text, and the text it
// is given (the field trimmed): the VAT-number check for digits only, else the
// fiscal-code check (also for an empty field).
enum class Verifica { CodiceFiscale, PartitaIva };
Verifica verificaCodiceFiscale(const QString& fieldText, QString* prefill = nullptr);

// The issuer block of "Varnelo.ini" in the program folder, section "Ditta
// Emittente": read into the thirteen controls unchanged (a missing key empties its
// control). The window remembers the block once shown (ricordaDittaEmittente) and
// writes back, trimmed and in one write, only the keys its user changed since: the
// block is shared with the other document window and the prescription window, maybe
// on another workstation. False when the file cannot be written (it is then left as
// it was).
void leggiDittaEmittente(DocumentView& view);
void ricordaDittaEmittente(const DocumentView& view, ini::ShownSection& shown);
bool scriviDittaEmittente(const DocumentView& view, ini::ShownSection& shown);
QString settingsPath();

} // namespace varnelo::documents
