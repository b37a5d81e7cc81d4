/*
 * Describes the appointment search window as a SearchDesign. Ten criteria are each tied to one
 * field of the appointment record layout. The design also holds a sorted result line, count and
 * print texts, and a loader that hands a chosen record to the appointment card. The constructor
 * builds this design through the static searchDesign before the SearchWindow base is set up.
 */
#include "appointments/lists/frmTrovaScadenzario.h"

#include "appointments/lists/appointmentRows.h"
#include "platform/registry.h"

namespace varnelo {

using namespace appointments;

namespace {

// Takes the field's byte offset and capacity from appuntamentoLayout, so each criterion reads
// exactly the bytes of its field; the control names are read as Latin-1 and the caption as UTF-8.
SearchCriterion bound(const char* edit, const char* caption, const char* highlight, Campo campo)
{
    const RecordLayout& l = appuntamentoLayout();
    return {QString::fromLatin1(edit), QString::fromUtf8(caption), QString::fromLatin1(highlight), l.offset(campo),
            l.capacity(campo)};
}

} // namespace

SearchDesign TfrmTrovaScadenzario::searchDesign()
{
    SearchDesign d;
    d.formName = QStringLiteral("frmTrovaScadenzario");
    d.caption = QStringLiteral(" Trova appuntamenti in archivio");
    d.archivePath = &openBookPath;
    d.recordSize = kRecordSize;
    // Every criterion and every column of the line lies before the two yes/no fields.
    d.scanBytes = bytesThrough(Note);
    // The edits keep the card's names; each searches the field of its caption.
    d.criteria = {
        bound("txtData", "Data appuntamento (gg/mm/aaaa):", "effData", Data),
        bound("txtOra", "Ora appuntamento (hh:mm):", "effOra", Ora),
        bound("txtConducente", "Cognome e nome Paziente:", "effConducente", Paziente),
        bound("txtCodFisc", "Codice fiscale:", "effCodFisc", CodFisc),
        bound("txtManutenzione", "Tel. cellulare:", "effManutenzione", TelCel),
        bound("txtTarga", "Dentista esecutore:", "effTarga", Dentista),
        bound("txtMarca", "Tipologia prestazione:", "effMarca", TipoPrestazione),
        bound("txtModello", "Prodotti utilizzati:", "effModello", Prodotti),
        bound("txtDettagli", "Dettagli intervento:", "effDettagli", Dettagli),
        bound("txtNote", "Note:", "effNote", Note),
    };
    // Indices 8 and 9 are Dettagli and Note in the list above, so reordering the criteria moves
    // the wide flag onto other fields.
    d.criteria[8].wide = true;
    d.criteria[9].wide = true;
    d.line = &RigaAppuntamento;
    d.sorted = true;
    d.countText = [](int n) {
        return QStringLiteral("Il presente elenco contiene ") + QString::number(n) + QStringLiteral(" schede.");
    };
    d.emptyNotice = EmptyListNotice::Plain;
    d.printTitle = [] { return QStringLiteral("Riepilogo appuntamenti"); };
    d.load = [](const QByteArray& record, qint64 position, const QString& tag) {
        // Only the tag Scadenzario loads the record, with its position, into the frmScadenzario
        // card; any other tag does nothing.
        if (tag == QLatin1String("Scadenzario"))
            loadIntoCard(forms::find(QStringLiteral("frmScadenzario")), record, position);
    };
    return d;
}

TfrmTrovaScadenzario::TfrmTrovaScadenzario(QWidget* parent)
    : SearchWindow(searchDesign(), parent)
{
}

} // namespace varnelo
