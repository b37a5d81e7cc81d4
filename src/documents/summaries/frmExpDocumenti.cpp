/*
 * Shows the invoices or quotes stored in one archive in a 26-column grid and writes them out as an
 * XLS sheet. Both kinds of document share one column table and differ only through a
 * Configurazione. kColumns fixes, for each column, the grid header and width, the file header and
 * width, the alignment and the record field it reads. gridColumns, exportDescription and rowOf all
 * walk that table in the same order, so a column keeps its position in grid, file and row.
 * FormShow takes the archive path from the matching document window and fills the grid through
 * rowOf; the export button then hands the grid and the file description to TEsportaExcel.
 */
#include "documents/summaries/frmExpDocumenti.h"

#include "common/archiveGrid.h"
#include "common/record.h"
#include "common/text.h"
#include "documents/documentRecord.h"
#include "documents/frmDocumento.h"
#include "patients/search/exportFrame.h"
#include "platform/registry.h"
#include "shell/frmGuida.h"

#include <QHeaderView>
#include <QTableView>

namespace varnelo {

using documents::tdFattura;
using documents::TTipoDocumento;

namespace {

// Passed to buildExportFrame as the grid's design row count, before any archive is read.
constexpr int kDesignRows = 0; // an empty year shows no row

// One entry of kColumns. A nullptr field, which only column 0 has, means the column reads no
// record field. readOnly is copied into the grid column as it stands.
struct Column {
    const char* name;
    const char* title;      // the same in grid and file unless fileTitle is set
    int gridWidth;
    const char* fileTitle;  // nullptr: title
    int fileWidth;          // 0: gridWidth
    bool readOnly;
    bool right;             // right-aligned in the file
    const char* field;
};

// Column 0 is the running number; columns 1..25 one field each. The headers of
// columns 1, 23 and 25 are the quote's own in the quote window (kPreventivo).
const Column kColumns[] = {
    {"colNum", "N.", 60, nullptr, 0, true, false, nullptr},
    {"colNumFatt", "Fattura n.", 160, nullptr, 0, true, false, "NumFatt"},
    {"colData", "Data emissione", 120, nullptr, 0, true, false, "Data"},
    {"colDitta", "Ditta emittente", 250, nullptr, 0, true, false, "Ditta"},
    {"colCittaDitta", "Città", 250, nullptr, 0, true, false, "CittaDitta"},
    {"colIvaDitta", "Partita IVA", 150, nullptr, 0, true, false, "IvaDitta"},
    {"colCodFiscDitta", "Codice fiscale", 150, nullptr, 0, true, false, "CodFiscDitta"},
    {"colCliente", "Cognome e nome o ragione sociale Cliente", 250, "Cognome e nome Cliente", 0, true, false,
     "Cliente"},
    {"colViaCliente", "Via e numero civico", 250, nullptr, 0, true, false, "ViaCliente"},
    {"colCapCliente", "CAP", 100, nullptr, 70, true, false, "CapCliente"},
    {"colCittaCliente", "Città", 250, nullptr, 0, true, false, "CittaCliente"},
    {"colProvCliente", "Prov.", 50, nullptr, 0, true, false, "ProvCliente"},
    {"colIvaCliente", "Partita IVA Cliente", 150, nullptr, 0, true, false, "IvaCliente"},
    {"colCodFiscCliente", "Codice fiscale Cliente", 150, nullptr, 0, true, false, "CodFiscCliente"},
    {"colRiferimenti", "Riferimenti", 250, nullptr, 0, true, false, "Riferimenti"},
    {"colPagamento", "Pagamento", 250, nullptr, 0, true, false, "Pagamento"},
    {"colBanca", "Banca d'appoggio", 250, nullptr, 0, true, false, "Banca"},
    {"colIban", "IBAN", 250, nullptr, 0, true, false, "Iban"},
    {"colTotImponibile", "Totale imponibile", 150, nullptr, 0, true, true, "TotImponibile"},
    {"colPercIva", "% IVA", 100, nullptr, 0, true, true, "PercIva"},
    {"colTotImposta", "Totale imposta", 150, nullptr, 0, false, true, "TotImposta"},
    {"colTotIva", "Totale IVA inclusa", 150, nullptr, 0, false, true, "TotIva"},
    {"colTotEsente", "Totale esente", 150, nullptr, 0, false, true, "TotEsente"},
    {"colTotFattura", "TOTALE FATTURA", 150, nullptr, 0, false, true, "TotFattura"},
    {"colNote", "Note", 350, nullptr, 0, false, false, "Note"},
    {"colSaldata", "Saldata", 100, nullptr, 0, false, false, "Saldata"},
};
// Index of the last column, 25. gridColumns runs over 0..kExported, which is 26 columns.
// exportDescription and rowOf run over 1..kExported, which is 25, and leave out the running
// number.
constexpr int kExported = int(std::size(kColumns)) - 1;

// What differs between the two kinds of document.
struct Configurazione {
    const char* caption;
    const char* bannerTitle;
    // These three headers replace the table's titles only through gridTitle. The file uses them as
    // well unless the column has its own fileTitle.
    const char* numHeader;    // column 1
    const char* totalHeader;  // column 23
    const char* flagHeader;   // column 25
    const char* fileName;
    const char* sheetName;
    const char* helpTitle;
    const char* helpFirst;
};

const Configurazione kFattura = {
    " Esporta archivio fatture proforma in Microsoft Excel",
    "Esporta archivio fatture proforma",
    "Fattura n.",
    "TOTALE FATTURA",
    "Saldata",
    "Fatture.xls",
    "Riepilogo annuale fatture",
    "Esportazione archivio fatture proforma in Microsoft Excel.",
    "Il pulsante Esporta archivio consente di esportare tutte le fatture proforma emesse in un anno solare in un "
    "foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di gestire i "
    "file in formato XLS (ad esempio, con Open Office, Libre Office o Microsoft Office).",
};

const Configurazione kPreventivo = {
    " Esporta archivio preventivi in Microsoft Excel",
    "Esporta archivio preventivi",
    "Preventivo n.",
    "TOTALE PREVENTIVO",
    "In sospeso",
    "Preventivi.xls",
    "Riepilogo annuale preventivi",
    "Esportazione archivio preventivi in Microsoft Excel.",
    "Il pulsante Esporta archivio consente di esportare tutti i preventivi emessi in un anno solare in un foglio "
    "di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di gestire i file in "
    "formato XLS (ad esempio, con Open Office, Libre Office o Microsoft Office).",
};

const Configurazione& configurazione(TTipoDocumento tipo)
{
    // Any value other than tdFattura selects the quote configuration.
    return tipo == tdFattura ? kFattura : kPreventivo;
}

// The grid header of column c in a configuration.
QString gridTitle(const Configurazione& k, int c)
{
    // Example: gridTitle(kPreventivo, 23) gives "TOTALE PREVENTIVO" in place of kColumns[23]'s
    // "TOTALE FATTURA". Column 2 falls to the default and gives "Data emissione" for both kinds.
    switch (c) {
    case 1:
        return QString::fromUtf8(k.numHeader);
    case 23:
        return QString::fromUtf8(k.totalHeader);
    case 25:
        return QString::fromUtf8(k.flagHeader);
    default:
        return QString::fromUtf8(kColumns[c].title);
    }
}

const QString kInfo = QStringLiteral("Esportazione archivio in Microsoft Excel.");

} // namespace

QList<GridColumn> TfrmExpDocumenti::gridColumns(TTipoDocumento tipo)
{
    const Configurazione& k = configurazione(tipo);
    QList<GridColumn> cols;
    for (int c = 0; c <= kExported; ++c)
        cols << GridColumn{QString::fromLatin1(kColumns[c].name), gridTitle(k, c), kColumns[c].gridWidth,
                           kColumns[c].readOnly};
    return cols;
}

ExcelExport TfrmExpDocumenti::exportDescription(TTipoDocumento tipo)
{
    const Configurazione& k = configurazione(tipo);
    ExcelExport e;
    e.fileName = QString::fromLatin1(k.fileName);
    e.sheetName = QString::fromUtf8(k.sheetName);
    // Starts at 1, so the running number never reaches the file. A fileTitle wins over gridTitle:
    // column 7 is headed "Cognome e nome Cliente" in the file for both kinds. Column 9 (CAP) is 70
    // wide in the file but 100 in the grid.
    for (int c = 1; c <= kExported; ++c) {
        const Column& col = kColumns[c];
        e.columns << ExcelColumn{col.fileTitle ? QString::fromUtf8(col.fileTitle) : gridTitle(k, c),
                                 col.fileWidth ? col.fileWidth : col.gridWidth, col.right};
    }
    return e;
}

QStringList TfrmExpDocumenti::rowOf(const char* record)
{
    struct Slot {
        int offset;
        int capacity;
    };
    // Built once, on the first call, from the document record layout. It holds the byte offset and
    // capacity of each field for columns 1..25, in table order. Every later call reuses it, so it
    // never sees a later change to the layout.
    static const QList<Slot> fields = [] {
        QList<Slot> l;
        const RecordLayout& layout = documents::documentoLayout();
        for (int c = 1; c <= kExported; ++c) {
            const int i = layout.indexOf(QString::fromLatin1(kColumns[c].field));
            l << Slot{layout.offset(i), layout.capacity(i)};
        }
        return l;
    }();
    QStringList row;
    row.reserve(kExported);
    // Each cell is the short string at its slot, read up to the slot's capacity and trimmed. The
    // row has 25 cells, one per exported column, and none for column 0.
    for (const Slot& s : fields)
        row << text::trim(readShortString(record + s.offset, s.capacity));
    return row;
}

TfrmExpDocumenti::TfrmExpDocumenti(TTipoDocumento tipo, QWidget* parent)
    : Form(QString::fromLatin1(tipo == tdFattura ? "frmExpFatture" : "frmExpPreventivi"), parent)
    , m_tipo(tipo)
{
    const Configurazione& k = configurazione(tipo);
    const ExportFrame f = buildExportFrame(this, QString::fromUtf8(k.caption), QString::fromUtf8(k.bannerTitle),
                                           gridColumns(tipo), kDesignRows, kInfo);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xee, 0xed, 0xed));
    setPalette(pal);
    m_grid = f.grid;
    m_view = f.view;
    m_view->setGeometry(20, 10, 821, 409);
    m_view->verticalHeader()->setDefaultSectionSize(21);
    m_view->setAlternatingRowColors(true);
    connect(f.cmdEsporta, &PictureButton::clicked, this, &TfrmExpDocumenti::cmdEsportaClick);
    connect(f.cmdGuida, &PictureButton::clicked, this, &TfrmExpDocumenti::cmdGuidaClick);
    connect(f.cmdEsci, &PictureButton::clicked, this, &TfrmExpDocumenti::cmdEsciClick);
}

void TfrmExpDocumenti::FormShow()
{
    const documents::DocumentType& t = documents::documentType(m_tipo);
    // The path comes from the lblFile label of the window named by the document type's formName.
    // If that window is not registered, the path is empty.
    auto* source = forms::get<TfrmDocumento>(QString::fromLatin1(t.formName));
    const QString path = source ? text::trim(source->lblFile->text()) : QString();
    // A failure leaves the grid as far as it was read, without a message; the export
    // then refuses to write it.
    fillGridFromArchive(*m_grid, path, documents::kRecordSize, -1, &rowOf);
}

void TfrmExpDocumenti::cmdEsportaClick()
{
    // Built afresh from m_tipo on each click, so the file name, sheet name and headers match the
    // window's kind.
    TEsportaExcel(exportDescription(m_tipo), *m_grid, this);
}

void TfrmExpDocumenti::cmdGuidaClick()
{
    // The help body is the kind's own first paragraph, then two paragraphs shared by both kinds,
    // separated by blank CRLF lines.
    const Configurazione& k = configurazione(m_tipo);
    TfrmGuida::showHelp(
        this, QString::fromUtf8(k.helpTitle),
        QString::fromUtf8(k.helpFirst) + QStringLiteral("\r\n\r\n")
            + QStringLiteral(
                "Dopo aver aperto la finestra contenente la griglia dei dati, è sufficiente fare clic sull'icona "
                "del foglio di calcolo per creare immediatamente il file XLS con le schede presenti in archivio; "
                "rispondendo Sì alla domanda successiva il file verrà aperto.")
            + QStringLiteral("\r\n\r\n")
            + QStringLiteral(
                "A questo punto è sufficiente salvare il file sul disco con il nome desiderato, utilizzando il "
                "comando di salvataggio del programma con cui è stato aperto."));
}

} // namespace varnelo
