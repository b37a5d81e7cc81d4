#pragma once
// The commands of the document window on its controls seen as data: New, Save and
// the four browsing commands. Each reads what it needs from the view (lblFile,
// lblPosizione, the fields), changes the view as the window must change, and says
// which message to show and where the focus goes. The window copies its controls
// into a view, runs the command, copies the view back and shows the message.
#include "documents/documentArchive.h"
#include "documents/documentView.h"
#include "platform/services.h"

#include <QString>

#include <optional>

namespace varnelo::documents {

struct EsitoComando {
    std::optional<MsgKind> kind; // a notice to show, with `message`
    QString message;
    QString focus;       // the control that takes the focus; empty: it stays
    bool pulita = false; // the window was cleared: first item page, no province selected
};

// cmdNuovoClick: numbering from the settings and the record count, then the
// clearing, the proposed number and today's date. When the settings file cannot be
// read nothing changes; when the archive cannot be opened only lblInizio and
// lblSolare change; when the start value is not a whole number the window is cleared
// and number and date stay empty. All three report the archive text as an error.
EsitoComando cmdNuovo(const DocumentType& tipo, DocumentView& view);

// cmdSalvaClick: the computation first (its texts stay whatever follows), the checks
// in their order, the refusal of totals that failed or do not fit, then the record
// written in place or appended; lblPosizione changes only once it was written whole.
// A new document that still carries New's number, when a document appended since at
// another workstation carries it too, takes the number that is free when it is
// appended (scriviDocumento); the number field then shows it and the message says
// so. A record that another workstation wrote after the window loaded it is not
// written over: the warning of common/cardOutcome.h instead, which also names the
// articles the document's store imports have already taken off the stock.
EsitoComando cmdSalva(const DocumentType& tipo, DocumentView& view);

// cmdPrimoClick, cmdUltimoClick, cmdAvantiClick, cmdIndietroClick: the record chosen
// from lblPosizione is decoded whole and loaded; nothing is recomputed.
EsitoComando cmdScorri(Comando comando, DocumentView& view);

} // namespace varnelo::documents
