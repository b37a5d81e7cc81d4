/*
 * Shows every store card in a grid and writes it to "Magazzino.xls". kColonne drives both sides.
 * gridColumns turns all 24 entries into grid columns, and exportDescription turns entries 1..23
 * into sheet columns. campi locates each exported entry's field in the store record layout, so
 * rowOf can cut a card's bytes into the same 23 texts. FormShow refills the grid from the archive
 * on every show, handing rowOf the first bytesRiga() bytes of each card; cmdEsportaClick passes
 * the grid to TEsportaExcel.
 */
#include "store/frmExpMagazzino.h"

#include "common/archiveGrid.h"
#include "common/record.h"
#include "common/text.h"
#include "patients/search/exportFrame.h"
#include "shell/frmGuida.h"
#include "store/storeRecord.h"

#include <QTableView>

namespace varnelo {

namespace {

// Passed to buildExportFrame as the grid's design row count.
constexpr int kDesignRows = 10;

struct Colonna {
    const char* name;
    const char* title;     // on screen
    // Width of the column in the grid, in the grid's units.
    int gridWidth;
    // Passed to the grid as is; Accessori and the four further-information columns are the entries
    // with false.
    bool readOnly;
    // Name of the record layout field read for the column; nullptr only for the running number,
    // which no loop here reads.
    const char* field;
    // Heading in the sheet, which can differ from the grid's, as for "Estremi documento acquisto".
    const char* fileTitle; // in the file
    // Width handed to ExcelColumn for the sheet.
    int fileWidth;
};

// Column 0 is the running number; columns 1..23 are exported, all left-aligned.
// The minimum stock, the attachments and the folder are neither shown nor exported.
const Colonna kColonne[] = {
    {"colNum", "N.", 60, true, nullptr, nullptr, 0},
    {"colCodice", "Codice articolo", 150, true, "Codice", "Codice articolo", 250},
    {"colTipologia", "Tipologia", 150, true, "Tipologia", "Tipologia", 250},
    {"colMarca", "Marca", 150, true, "Marca", "Marca", 250},
    {"colModello", "Modello", 150, true, "Modello", "Modello", 250},
    {"colDescrizione", "Descrizione", 350, true, "Descrizione", "Descrizione", 400},
    {"colAccessori", "Accessori", 350, false, "Accessori", "Accessori", 400},
    {"colFornitore", "Fornitore", 200, true, "Fornitore", "Fornitore", 250},
    {"colRecapiti", "Recapito preferenziale", 250, true, "Recapiti", "Recapito preferenziale", 250},
    {"colData", "Data acquisto", 100, true, "Data", "Data acquisto", 200},
    {"colDocumento", "Estremi documento di acquisto", 350, true, "Documento", "Estremi documento acquisto", 350},
    {"colOrdine", "Modalità ordine merce", 250, true, "Ordine", "Modalità ordine merce", 350},
    {"colGiacenza", "Giacenza", 100, true, "Giacenza", "Giacenza", 200},
    {"colCosto", "Costo", 100, true, "Costo", "Costo", 200},
    {"colValore", "Valore", 100, true, "Valore", "Valore", 200},
    {"colPrezzo", "Prezzo senza IVA", 100, true, "Prezzo", "Prezzo senza IVA", 200},
    {"colPercIva", "Perc. IVA", 100, true, "PercIva", "Perc. IVA", 150},
    {"colPrezzo_con_Iva", "Prezzo con IVA", 100, true, "Prezzo_con_Iva", "Prezzo con IVA", 200},
    {"colCollocazione", "Collocazione in magazzino", 300, true, "Collocazione", "Collocazione in magazzino", 350},
    {"colConsumo", "Altezza", 200, false, "Altezza", "Altezza", 200},
    {"colAderenza", "Larghezza", 200, false, "Larghezza", "Larghezza", 200},
    {"colRumore", "Lunghezza", 200, false, "Lunghezza", "Lunghezza", 200},
    {"colOnde", "Scadenza", 200, false, "Scadenza", "Scadenza", 200},
    {"colNote", "Note", 350, true, "Note", "Note", 400},
};
// 23, every entry except the running number: loops run c from 1 to kEsportate, so kColonne[c]
// becomes sheet column c - 1.
constexpr int kEsportate = int(std::size(kColonne)) - 1;

struct Campo {
    int offset;
    int capacity;
};

// Built once, on the first call, as a function-local static, since the layout lookups give the
// same answer each time. Entry i - 1 holds the offset and capacity of kColonne[i].field, so the
// list lines up with the sheet columns of exportDescription.
const QList<Campo>& campi()
{
    static const QList<Campo> c = [] {
        QList<Campo> r;
        const RecordLayout& l = store::schedaLayout();
        for (int i = 1; i <= kEsportate; ++i) {
            // The field name becomes the layout's index, from which offset and capacity are read.
            const int k = l.indexOf(QString::fromLatin1(kColonne[i].field));
            r << Campo{l.offset(k), l.capacity(k)};
        }
        return r;
    }();
    return c;
}

// The bytes of a card the grid reads: every shown field lies before the attachments.
int bytesRiga() { return store::schedaLayout().offset(QStringLiteral("File01")); }

const QString kInfo = QStringLiteral("Esportazione archivio in Microsoft Excel.");

} // namespace

// Every kColonne entry, the running number included, in table order.
QList<GridColumn> TfrmExpMagazzino::gridColumns()
{
    QList<GridColumn> cols;
    for (const Colonna& c : kColonne)
        cols << GridColumn{QString::fromLatin1(c.name), QString::fromUtf8(c.title), c.gridWidth, c.readOnly};
    return cols;
}

// File and sheet names, then one ExcelColumn per exported entry, in the order rowOf produces the
// texts.
ExcelExport TfrmExpMagazzino::exportDescription()
{
    ExcelExport e;
    e.fileName = QStringLiteral("Magazzino.xls");
    e.sheetName = QStringLiteral("Magazzino Autoricambi");
    for (int c = 1; c <= kEsportate; ++c)
        e.columns << ExcelColumn{QString::fromUtf8(kColonne[c].fileTitle), kColonne[c].fileWidth, false};
    return e;
}

// Each cell is the short string stored at its field's offset with the field's capacity, trimmed,
// so a field of spaces gives an empty cell. The record must hold at least bytesRiga() bytes.
QStringList TfrmExpMagazzino::rowOf(const char* record)
{
    QStringList row;
    // Exactly kEsportate texts follow, one per entry of campi().
    row.reserve(kEsportate);
    for (const Campo& c : campi())
        row << text::trim(readShortString(record + c.offset, c.capacity));
    return row;
}

TfrmExpMagazzino::TfrmExpMagazzino(QWidget* parent)
    : Form(QStringLiteral("frmExpMagazzino"), parent)
{
    // The frame builds the grid, its view, the info label and the three picture buttons; this
    // window keeps the grid and view and wires the buttons.
    const ExportFrame f =
        buildExportFrame(this, QStringLiteral(" Esporta archivio prestazioni e prodotti in Microsoft Excel"),
                         QStringLiteral("Esporta prestazioni e prodotti"), gridColumns(), kDesignRows, kInfo);
    m_grid = f.grid;
    m_view = f.view;
    panInfo = f.panInfo;
    connect(f.cmdEsporta, &PictureButton::clicked, this, &TfrmExpMagazzino::cmdEsportaClick);
    connect(f.cmdGuida, &PictureButton::clicked, this, &TfrmExpMagazzino::cmdGuidaClick);
    connect(f.cmdEsci, &PictureButton::clicked, this, &TfrmExpMagazzino::cmdEsciClick);
}

// Runs on every show, so reopening reads the archive again: cards of store::kRecordSize bytes, the
// first bytesRiga() of each handed to rowOf.
void TfrmExpMagazzino::FormShow()
{
    // A failure leaves the grid as far as it was read, without a message; the export
    // then refuses to write it.
    fillGridFromArchive(*m_grid, store::archivePath(), store::kRecordSize, bytesRiga(), &rowOf);
}

void TfrmExpMagazzino::cmdEsportaClick()
{
    // The description and the grid as filled, with this window as the parent of whatever
    // TEsportaExcel shows.
    TEsportaExcel(exportDescription(), *m_grid, this);
}

QString TfrmExpMagazzino::helpTitle()
{
    return QStringLiteral("Esportazione archivio prestazioni e prodotti in Microsoft Excel.");
}

QString TfrmExpMagazzino::helpText()
{
    // Three paragraphs separated by "\r\n\r\n"; the second is built from two literals joined in
    // the middle of a sentence.
    return QStringLiteral(
               "Il pulsante Esporta archivio consente di trasferire tutte le schede delle prestazioni e dei prodotti "
               "presenti in magazzino in un foglio di lavoro in formato XLS, che potrà essere aperto con qualsiasi "
               "programma in grado di leggere questo formato, come Microsoft Excel o LibreOffice Calc.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, è sufficiente fare clic "
                         "sull'icona del foglio di calcolo per creare immediatamente il file XLS con le schede "
                         "presenti in archivio;")
        + QStringLiteral(" rispondendo Sì alla domanda successiva il file verrà aperto.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("A questo punto è sufficiente salvare il file sul disco con il nome desiderato, utilizzando "
                         "il comando di salvataggio del programma con cui è stato aperto.");
}

void TfrmExpMagazzino::cmdGuidaClick()
{
    // The help window gets the title and text defined just above.
    TfrmGuida::showHelp(this, helpTitle(), helpText());
}

} // namespace varnelo
