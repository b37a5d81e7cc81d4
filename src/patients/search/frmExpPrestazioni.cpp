/*
 * Exports the treatment rows shown on the patient card window to "Prestazioni.xls". The rows are
 * read from the card's controls at the moment of pressing, not from the archive. The description
 * adds a confirming question and sets closeAfterOpen for TEsportaExcel. The dialog itself is only
 * a banner, "Annulla" and "Esporta e stampa".
 */
#include "patients/search/frmExpPrestazioni.h"

#include "patients/patientRecord.h"
#include "patients/search/exportPictures.h"
#include "platform/picture.h"
#include "platform/registry.h"

namespace varnelo {

ExcelExport TfrmExpPrestazioni::exportDescription()
{
    ExcelExport e;
    e.fileName = QStringLiteral("Prestazioni.xls");
    e.sheetName = QStringLiteral("Riepilogo Prestazioni");
    // "Importo" is the only column with the third member set to true.
    e.columns = {
        {QStringLiteral("Data"), 150, false},
        {QStringLiteral("Ora"), 150, false},
        {QStringLiteral("Tipologia prestazione e dente interessato"), 500, false},
        {QStringLiteral("Importo"), 200, true},
    };
    e.firstQuestion = QStringLiteral(
        "Questa operazione esporterà in un foglio di Excel l'elenco delle prestazioni eseguite a favore del "
        "Paziente.\r\n\r\nSi conferma l'esportazione dei dati?");
    e.closeAfterOpen = true;
    return e;
}

// Control names carry a two-digit number; for k = 7 the date control is "txtDataPrest07". A
// missing card or control gives an empty cell. The result therefore always has kTreatments rows of
// four cells, even when the card window is closed.
QList<QStringList> TfrmExpPrestazioni::treatmentRows()
{
    QWidget* card = forms::find(QStringLiteral("frmPazienti"));
    auto textOf = [card](const QString& name) {
        const QWidget* w = card ? card->findChild<QWidget*>(name) : nullptr;
        return w ? patients::controlText(w) : QString();
    };
    QList<QStringList> rows;
    for (int k = 1; k <= patients::kTreatments; ++k) {
        const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        rows << QStringList{textOf(QStringLiteral("txtDataPrest") + nn), textOf(QStringLiteral("txtOraPrest") + nn),
                            textOf(QStringLiteral("txtTipoPrest") + nn), textOf(QStringLiteral("txtImpPrest") + nn)};
    }
    return rows;
}

TfrmExpPrestazioni::TfrmExpPrestazioni(QWidget* parent)
    : Form(QStringLiteral("frmExpPrestazioni"), parent)
{
    setWindowTitle(QStringLiteral(" Esporta e stampa dati in Microsoft Excel"));
    setClientSize(377, 292);
    setGradient(QColor(0x00, 0x80, 0x00), Qt::white);

    auto* shpSfondo = new QLabel(this);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGeometry(12, 12, 353, 208);
    shpSfondo->setAutoFillBackground(true);
    QPalette white = shpSfondo->palette();
    white.setColor(QPalette::Window, Qt::white);
    shpSfondo->setPalette(white);
    auto* img = makeLabel(QStringLiteral("imgEsporta01"), QString(), this);
    img->setGeometry(22, 22, 333, 188);
    const QSize size = img->size();
    // The banner is drawn for this window at 333x188 and not stored under a shared key.
    setPicture(img, [=] { return exportPictures::banner(size); });

    QPushButton* annulla = makeButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), this);
    annulla->setGeometry(12, 236, 150, 40);
    QPushButton* stampa = makeButton(QStringLiteral("btnStampa"), QStringLiteral("Esporta e stampa"), this);
    stampa->setGeometry(205, 236, 160, 40);
    for (QPushButton* b : {annulla, stampa}) {
        b->setFont(uiFont(QStringLiteral("Verdana"), 13));
        b->setCursor(Qt::PointingHandCursor);
    }
    connect(annulla, &QPushButton::clicked, this, &TfrmExpPrestazioni::btnAnnullaClick);
    connect(stampa, &QPushButton::clicked, this, &TfrmExpPrestazioni::btnStampaClick);
}

// The rows are read at each press, so edits made on the card after this dialog opened are
// included.
void TfrmExpPrestazioni::btnStampaClick() { TEsportaExcel(exportDescription(), treatmentRows(), this); }

} // namespace varnelo
