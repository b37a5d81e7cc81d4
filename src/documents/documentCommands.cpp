/*
 * Runs the document window's New, Save and browsing commands on a DocumentView. Each command calls
 * the archive functions, writes the results into the view's texts and view.scheda, and returns an
 * EsitoComando naming the notice and the focus. view.scheda links the commands: New stores its
 * proposal there and browsing stores the bytes it loaded. Save hands both to scriviDocumento, then
 * restarts the card from the record it wrote.
 */
#include "documents/documentCommands.h"

#include "common/cardOutcome.h"
#include "common/text.h"

namespace varnelo::documents {

namespace {

const QString kFile = QStringLiteral("lblFile");
const QString kPosizione = QStringLiteral("lblPosizione");

EsitoComando notice(MsgKind kind, const char* text)
{
    // The result carries only a notice: focus stays empty and pulita false.
    EsitoComando e;
    e.kind = kind;
    e.message = QString::fromUtf8(text);
    return e;
}

// The paragraph that names the articles already taken off the store; empty when none.
QString giaScaricati(const QList<ArticoloScaricato>& scaricati)
{
    if (scaricati.isEmpty())
        return QString();
    QStringList voci;
    for (const ArticoloScaricato& a : scaricati)
        voci << a.codice + QStringLiteral(" (") + a.quantita + QStringLiteral(")");
    // Example: two articles give "A (2), B (1)." after the fixed text, with a blank-line break in
    // front so the paragraph follows the warning.
    return QStringLiteral("\n\r\n\r") + QString::fromUtf8(messages::kGiaScaricati) + voci.join(QStringLiteral(", "))
        + QStringLiteral(".");
}

} // namespace

EsitoComando cmdNuovo(const DocumentType& tipo, DocumentView& view)
{
    const Numerazione n = ProssimoNumeroDocumento(tipo, view.texts.value(kFile));
    if (n.esito == Numerazione::ImpostazioniIlleggibili)
        return notice(MsgKind::Error, messages::kAccessoArchivio);
    // The start and the year switch are shown before the archive check, so they change even when
    // the archive cannot be opened.
    view.write(QStringLiteral("lblInizio"), n.inizio);
    view.write(QStringLiteral("lblSolare"), n.solare);
    if (n.esito == Numerazione::ArchivioInaccessibile)
        return notice(MsgKind::Error, messages::kAccessoArchivio);

    // The card is cleared before the start is checked, so an invalid start leaves an empty card
    // with no number or date.
    PulisciScheda(view);
    if (n.esito == Numerazione::InizioNonValido) {
        EsitoComando e = notice(MsgKind::Error, messages::kAccessoArchivio);
        e.pulita = true;
        e.focus = QStringLiteral("txtCliente"); // the clearing already moved it there
        return e;
    }
    view.write(QStringLiteral("txtNumFatt"), n.numero);
    view.write(QStringLiteral("txtData"), n.data);
    // The kept proposal is what lets Save tell whether this number was taken by another
    // workstation meanwhile.
    view.scheda.proposta = n;
    EsitoComando e;
    e.pulita = true;
    e.focus = QStringLiteral("txtCliente");
    return e;
}

EsitoComando cmdSalva(const DocumentType& tipo, DocumentView& view)
{
    const Calcolo calcolo = calcolaTotali(inputDaVista(view));
    // The totals are written into the view before the checks, so they stay shown even when the
    // save is refused.
    applicaCalcolo(calcolo, view);

    if (const std::optional<SaveRefusal> r = controlloSalvataggio(tipo, view, calcolo)) {
        EsitoComando e;
        e.kind = MsgKind::Warning;
        e.message = r->message;
        e.focus = r->focus;
        return e;
    }

    Record record(documentoLayout());
    RaccogliDocumento(view, record);
    const Salvataggio s = scriviDocumento(view.texts.value(kFile), view.texts.value(kPosizione),
                                          view.scheda.caricata, record, view.scheda.proposta);
    if (s.modificataAltrove) {
        EsitoComando e = notice(MsgKind::Warning, kSchedaModificataAltrove);
        e.message += giaScaricati(view.scheda.scaricati);
        return e;
    }
    if (!s.ok)
        return notice(MsgKind::Warning, messages::kAccessoArchivio);
    // lblPosizione gets the position only after a successful write, so an appended card then
    // points at its new record.
    view.write(kPosizione, QString::number(s.position));
    // New's proposal is taken before ricomincia(s.record), so the message below can name it
    // whatever the restart does to the card.
    const QString proposto = view.scheda.proposta ? view.scheda.proposta->numero : QString();
    view.scheda.ricomincia(s.record);
    if (!s.rinumerato.isEmpty()) {
        view.write(QStringLiteral("txtNumFatt"), s.rinumerato);
        EsitoComando e;
        e.kind = MsgKind::Information;
        // %1 is the number the document took and %2 is New's proposal.
        e.message = QString::fromUtf8(messages::kInseritaConNumero).arg(s.rinumerato, proposto);
        return e;
    }
    return notice(MsgKind::Information, s.appended ? messages::kInserita : messages::kModificheSalvate);
}

EsitoComando cmdScorri(Comando comando, DocumentView& view)
{
    const Scorrimento s = scorri(view.texts.value(kFile), comando, view.texts.value(kPosizione));
    if (s.posizione)
        view.write(kPosizione, *s.posizione);
    // The first-document command reports an access failure as a warning, the others
    // as an error.
    const MsgKind failure = comando == Comando::Primo ? MsgKind::Warning : MsgKind::Error;
    switch (s.esito) {
    case Scorrimento::Carica:
        CaricaDocumento(s.values, s.position, view);
        // The loaded bytes let a later Save tell whether another workstation changed the record.
        view.scheda.caricata = s.bytes;
        if (s.closeFailed)
            return notice(failure, messages::kAccessoArchivio);
        return {};
    case Scorrimento::Vuoto:
        return notice(MsgKind::Information, messages::kArchivioVuoto);
    case Scorrimento::Errore:
        return notice(failure, messages::kAccessoArchivio);
    case Scorrimento::Niente:
        break;
    }
    return {};
}

} // namespace varnelo::documents
