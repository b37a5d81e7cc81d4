/*
 * Configures the shared search window for the two document kinds. searchDesign fills one
 * SearchDesign from the kind's captions and the record layout, and the constructors hand it to
 * SearchWindow. Each criterion is tied to its field's offset and capacity in documentoLayout, so
 * the search works on the stored bytes. Lines are built with RigaElencoDocumento, and loads go
 * through caricaNelDocumento.
 */
#include "documents/lists/frmTrovaFatture.h"

#include "documents/documentLine.h"
#include "documents/documentRecord.h"
#include "documents/lists/documentListTarget.h"

namespace varnelo {

using namespace documents;

namespace {

struct SearchKind {
    const char* formName;
    const char* caption;
    const char* numberCaption; // lblCampo01
    const char* printTitle;
};

const SearchKind& kindOf(TTipoDocumento tipo)
{
    static const SearchKind fattura{"frmTrovaFatture", " Trova fatture proforma in archivio", "Fattura proforma n.",
                                    "Riepilogo fatture emesse"};
    static const SearchKind preventivo{"frmTrovaPreventivi", " Trova preventivi in archivio", "Preventivo n.",
                                       "Riepilogo preventivi emessi"};
    // Any kind other than tdFattura gets the quote texts.
    return tipo == tdFattura ? fattura : preventivo;
}

// For n = 3 and "Cliente" the criterion has box txtCliente, companion control effCliente and label
// lblCampo03, with the offset and capacity of the Cliente field.
SearchCriterion criterion(int n, const char* fieldName, const QString& caption)
{
    const RecordLayout& l = documentoLayout();
    const QString f = QString::fromLatin1(fieldName);
    SearchCriterion c{QStringLiteral("txt") + f, caption, QStringLiteral("eff") + f, l.offset(f), l.capacity(f)};
    c.label = QStringLiteral("lblCampo%1").arg(n, 2, 10, QLatin1Char('0'));
    return c;
}

SearchDesign searchDesign(TTipoDocumento tipo)
{
    const DocumentType& t = documentType(tipo);
    const SearchKind& k = kindOf(tipo);
    const QString prefix = QString::fromUtf8(t.listPrefix);
    const QString title = QString::fromUtf8(k.printTitle);
    const QString tag = QString::fromLatin1(t.callerTag);
    SearchDesign d;
    d.formName = QString::fromLatin1(k.formName);
    d.caption = QString::fromUtf8(k.caption);
    // The archive path is read through a lambda, so each call gives the year open in the document
    // window at that moment, not at construction.
    d.archivePath = [&t] { return archivioAperto(t); };
    d.recordSize = kRecordSize;
    // The notes, the last criterion, leave only the flag of the record unread.
    d.scanBytes = -1;
    // In the order of the Enter ring, which is also the order of counting.
    d.criteria = {
        criterion(1, "NumFatt", QString::fromUtf8(k.numberCaption)),
        criterion(2, "Data", QStringLiteral("Data emissione (gg/mm/aaaa):")),
        criterion(3, "Cliente", QStringLiteral("Cognome e nome o ragione sociale Cliente:")),
        criterion(4, "ViaCliente", QStringLiteral("Via e numero civico:")),
        criterion(5, "CittaCliente", QStringLiteral("Città:")),
        criterion(6, "Pagamento", QStringLiteral("Pagamento:")),
        criterion(7, "IvaCliente", QStringLiteral("Partita IVA:")),
        criterion(8, "CodFiscCliente", QStringLiteral("Codice fiscale:")),
        criterion(9, "Riferimenti", QStringLiteral("Riferimenti:")),
        criterion(10, "Note", QStringLiteral("Note:")),
    };
    d.line = [prefix](const char* record) { return RigaElencoDocumento(prefix, record); };
    d.sorted = true;
    // For n = 12 the text is "Il presente elenco contiene 12 schede."
    d.countText = [](int n) {
        return QStringLiteral("Il presente elenco contiene ") + QString::number(n) + QStringLiteral(" schede.");
    };
    d.emptyNotice = EmptyListNotice::Plain;
    d.printTitle = [title] { return title; };
    // A record is loaded only when the caller tag equals the kind's callerTag; any other tag loads
    // nothing.
    d.load = [&t, tag](const QByteArray& record, qint64 position, const QString& callerTag) {
        if (callerTag == tag)
            caricaNelDocumento(t, record, position);
    };
    return d;
}

} // namespace

DocumentSearch::DocumentSearch(TTipoDocumento tipo, QWidget* parent)
    : SearchWindow(searchDesign(tipo), parent)
    , m_tipo(documentType(tipo))
{
}

TfrmTrovaFatture::TfrmTrovaFatture(QWidget* parent)
    : DocumentSearch(tdFattura, parent)
{
}

TfrmTrovaPreventivi::TfrmTrovaPreventivi(QWidget* parent)
    : DocumentSearch(tdPreventivo, parent)
{
}

} // namespace varnelo
