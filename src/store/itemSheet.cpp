/*
 * Fills the item sheet report from the store card window. The template is the patient card's
 * one-page report, renamed. fillItemSheet writes the title, the 24 rows named in kRighe and the
 * footer, and itemSheetPdfInfo gives the PDF's title and subject. The order of the row table
 * decides which titCampo/txtCampo pair each field lands in.
 */
#include "store/itemSheet.h"

#include "common/dates.h"
#include "common/text.h"
#include "patients/cardReport.h"
#include "patients/patientRecord.h"
#include "platform/report/pdf.h"

#include <QWidget>

namespace varnelo::store {

using namespace report;

namespace {

struct Riga {
    const char* label;
    const char* control;
    // Appended after the value; in the table, only the minimum-stock row sets one.
    const char* suffix = "";
};

// The further information comes from the card's hidden labels; amounts are printed
// as they stand in their boxes.
const Riga kRighe[24] = {
    {"Codice articolo:", "txtCodice"},
    {"Tipologia:", "txtTipologia"},
    {"Marca:", "txtMarca"},
    {"Modello:", "txtModello"},
    {"Descrizione:", "txtDescrizione"},
    {"Accessori:", "txtAccessori"},
    {"Fornitore:", "txtFornitore"},
    {"Recapito preferenziale:", "txtRecapiti"},
    {"Data acquisto:", "txtData"},
    {"Documento acquisto:", "txtDocumento"},
    {"Modalità ordine merce:", "txtOrdine"},
    {"Giacenza:", "txtGiacenza"},
    {"Costo:", "txtCosto"},
    {"Valore (costo x giacenza):", "txtValore"},
    {"Preavviso sottoscorta:", "txtSottoscorta", " pezzi rimasti"},
    {"Prezzo:", "txtPrezzo"},
    {"Aliquota IVA:", "txtPercIva"},
    {"Prezzo con IVA:", "txtPrezzo_con_Iva"},
    {"Collocazione in magazzino:", "txtCollocazione"},
    {"Altezza:", "memConsumo"},
    {"Larghezza:", "memAderenza"},
    {"Lunghezza:", "memRumore"},
    {"Scadenza:", "memOnde"},
    {"Note:", "txtNote"},
};

// Two-digit row number: 7 gives "07" and 24 gives "24", matching the template's control names.
QString two(int k) { return QString::number(k).rightJustified(2, QLatin1Char('0')); }

QString valueOf(const QWidget& window, const char* name)
{
    const QWidget* c = window.findChild<QWidget*>(QString::fromLatin1(name));
    // A control that is not found gives an empty value, and the row's suffix is still appended
    // after it.
    return c ? text::trim(patients::controlText(c)) : QString();
}

} // namespace

Report itemSheetTemplate()
{
    // The same one-page sheet as the patient card's, with its own folder picture.
    Report r = patients::cardReportTemplate();
    r.name = QStringLiteral("Scheda informativa");
    return r;
}

void fillItemSheet(Report& rep, const QWidget& window, const QDateTime& now)
{
    rep.setOrientation(Orientation::Portrait);
    rep.setText(QStringLiteral("txtTitolo"), QStringLiteral("SCHEDA ARTICOLO"));
    // Row k reads kRighe[k - 1], so k = 1 fills titCampo01 and txtCampo01 with the article code.
    // The bound 24 must match the table size.
    for (int k = 1; k <= 24; ++k) {
        const Riga& riga = kRighe[k - 1];
        rep.setText(QStringLiteral("titCampo") + two(k), QString::fromUtf8(riga.label));
        rep.setText(QStringLiteral("txtCampo") + two(k),
                    valueOf(window, riga.control) + QString::fromUtf8(riga.suffix));
    }
    // The footer joins the date text with the time written as HH:mm:ss.
    rep.setText(QStringLiteral("txtCalce"), QStringLiteral("Stampa eseguita in data ") + dates::toText(now.date())
                                                + QStringLiteral(" alle ore ")
                                                + now.time().toString(QStringLiteral("HH:mm:ss")));
}

PdfInfo itemSheetPdfInfo()
{
    PdfInfo info;
    info.title = QStringLiteral("Scheda informativa");
    info.subject = QStringLiteral("Scheda informativa");
    return info;
}

} // namespace varnelo::store
