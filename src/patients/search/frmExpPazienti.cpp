/*
 * Shows every patient card of the archive in a 26-column grid and exports columns 1..25 as
 * "Pazienti.xls". The table kColumns drives all three uses: the grid columns, the Excel columns
 * with their file widths, and the record fields read for each cell. Field offsets are resolved
 * once against the card layout. On each showing the archive is read again, and rowOf turns each
 * raw record into its 25 trimmed texts. Export passes the grid's contents to TEsportaExcel.
 */
#include "patients/search/frmExpPazienti.h"

#include "common/archiveGrid.h"
#include "common/record.h"
#include "common/text.h"
#include "patients/patientRecord.h"
#include "patients/search/exportFrame.h"
#include "shell/frmGuida.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace varnelo {

namespace {

// The grid starts with this many empty rows before the archive is read.
constexpr int kDesignRows = 10;

// gridWidth is the on-screen width and fileWidth the width in the exported sheet. `field` is the
// record field's name in the card layout.
struct Column {
    const char* name;
    const char* title;
    int gridWidth;
    int fileWidth;
    bool readOnly;
    const char* field;
    const char* joined; // second field joined with one blank, or nullptr
};

// Column 0 is the running number; columns 1..25 are exported, all left-aligned.
const Column kColumns[] = {
    {"colNum", "N.", 60, 0, true, nullptr, nullptr},
    {"colCognome", "Cognome Paziente", 200, 250, true, "Cognome", nullptr},
    {"colNome", "Nome Paziente", 200, 250, true, "Nome", nullptr},
    {"colCodFisc", "Codice fiscale", 150, 250, true, "CodFisc", nullptr},
    {"colSesso", "Sesso", 80, 120, false, "Sesso", nullptr},
    {"colDataNasc", "Data di nascita", 120, 200, true, "DataNasc", nullptr},
    {"colComuneNasc", "Comune di nascita", 250, 250, true, "ComuneNasc", "ProvNasc"},
    {"colIva", "Partita IVA", 150, 250, false, "Iva", nullptr},
    {"colIndirizzo", "Via e numero civico", 250, 300, true, "Indirizzo", nullptr},
    {"colCap", "CAP", 100, 120, false, "Cap", nullptr},
    {"colComuneRes", "Comune di residenza", 250, 250, false, "ComuneRes", "ProvRes"},
    {"colTelCasa", "Tel. casa", 200, 250, true, "TelCasa", nullptr},
    {"colTelUff", "Tel. ufficio", 200, 250, true, "TelUff", nullptr},
    {"colTelCel", "Tel. cellulare", 200, 250, true, "TelCel", nullptr},
    {"colFax", "Fax", 200, 250, true, "Fax", nullptr},
    {"colRecapito", "Recapito preferenziale", 200, 250, true, "Recapito", nullptr},
    {"colEmail", "E-mail", 250, 250, true, "Email", nullptr},
    {"colOrari", "Giorni e orari preferiti", 250, 300, true, "Orari", nullptr},
    {"colTessera", "Tessera sanitaria n.", 200, 250, true, "Tessera", nullptr},
    {"colPagamento", "Modalità di pagamento", 250, 250, false, "Pagamento", nullptr},
    {"colNote", "Note", 300, 300, false, "Note", nullptr},
    {"colProtesi", "Protesi", 250, 300, false, "Protesi", nullptr},
    {"colHandicap", "Handicap psicomotori", 300, 300, false, "Handicap", nullptr},
    {"colMalattie", "Malattie infettive", 300, 300, true, "Malattie", nullptr},
    {"colAllergie", "Allergie accertate", 300, 300, true, "Allergie", nullptr},
    {"colRaccomandazioni", "Raccomandazioni mediche", 300, 300, false, "Raccomandazioni", nullptr},
};
// 26 table entries less the running number gives 25.
constexpr int kExported = int(std::size(kColumns)) - 1;

// Where a field starts in the raw record, and the capacity passed to readShortString.
struct Slot {
    int offset;
    int capacity;
};

// Offsets of each exported column's fields, looked up once.
struct ColumnFields {
    QList<Slot> first;
    QList<Slot> second; // capacity -1 when the column has one field
};

// Built on the first call. Index i of each list belongs to kColumns[i + 1], because column 0 has
// no field.
const ColumnFields& columnFields()
{
    static const ColumnFields s = [] {
        ColumnFields r;
        const RecordLayout& l = patients::schedaLayout();
        auto slotOf = [&l](const char* name) {
            const int i = l.indexOf(QString::fromLatin1(name));
            return Slot{l.offset(i), l.capacity(i)};
        };
        for (int c = 1; c <= kExported; ++c) {
            r.first << slotOf(kColumns[c].field);
            // One-field columns get capacity -1, which rowOf checks before appending anything.
            r.second << (kColumns[c].joined ? slotOf(kColumns[c].joined) : Slot{0, -1});
        }
        return r;
    }();
    return s;
}

const QString kInfo = QStringLiteral("Esportazione archivio in Microsoft Excel.");

} // namespace

// Titles are read as UTF-8 because some, like "Modalità di pagamento", have accented letters.
QList<GridColumn> TfrmExpPazienti::gridColumns()
{
    QList<GridColumn> cols;
    for (const Column& c : kColumns)
        cols << GridColumn{QString::fromLatin1(c.name), QString::fromUtf8(c.title), c.gridWidth, c.readOnly};
    return cols;
}

ExcelExport TfrmExpPazienti::exportDescription()
{
    ExcelExport e;
    e.fileName = QStringLiteral("Pazienti.xls");
    e.sheetName = QStringLiteral("Riepilogo Pazienti");
    // Starts at 1, so the running number is never exported.
    for (int c = 1; c <= kExported; ++c)
        e.columns << ExcelColumn{QString::fromUtf8(kColumns[c].title), kColumns[c].fileWidth, false};
    return e;
}

// Each part is trimmed on its own before joining. "Roma" and "RM" give "Roma RM", while an empty
// province gives "Roma " with a trailing blank.
QStringList TfrmExpPazienti::rowOf(const char* record)
{
    const ColumnFields& s = columnFields();
    QStringList row;
    row.reserve(kExported);
    for (int c = 0; c < kExported; ++c) {
        QString cell = text::trim(readShortString(record + s.first[c].offset, s.first[c].capacity));
        if (s.second[c].capacity >= 0)
            cell += QLatin1Char(' ')
                + text::trim(readShortString(record + s.second[c].offset, s.second[c].capacity));
        row << cell;
    }
    return row;
}

TfrmExpPazienti::TfrmExpPazienti(QWidget* parent)
    : Form(QStringLiteral("frmExpPazienti"), parent)
{
    // Builds the shared frame on this window, keeps the grid and view, and connects the three
    // commands to this window's handlers.
    const ExportFrame f =
        buildExportFrame(this, QStringLiteral(" Esporta archivio Pazienti in Microsoft Excel"),
                         QStringLiteral("Esporta archivio Pazienti"), gridColumns(), kDesignRows, kInfo);
    m_grid = f.grid;
    m_view = f.view;
    connect(f.cmdEsporta, &PictureButton::clicked, this, &TfrmExpPazienti::cmdEsportaClick);
    connect(f.cmdGuida, &PictureButton::clicked, this, &TfrmExpPazienti::cmdGuidaClick);
    connect(f.cmdEsci, &PictureButton::clicked, this, &TfrmExpPazienti::cmdEsciClick);
}

// Refills on every showing, so cards saved since the last time appear.
void TfrmExpPazienti::FormShow() { fill(); }

// The archive is read one record of kRecordSize bytes at a time, and each record is passed to
// rowOf.
void TfrmExpPazienti::fill()
{
    // A failure leaves the grid as far as it was read, without a message; the export
    // then refuses to write it.
    fillGridFromArchive(*m_grid, patients::archivePath(), patients::kRecordSize, -1, &rowOf);
}

void TfrmExpPazienti::cmdEsportaClick()
{
    // Exports the grid as it stands, including rows already read when a read fails partway.
    TEsportaExcel(exportDescription(), *m_grid, this);
}

void TfrmExpPazienti::cmdGuidaClick()
{
    // The help text's paragraphs are joined with blank lines made of CR LF pairs.
    TfrmGuida::showHelp(
        this, QStringLiteral("Esportazione archivio Pazienti in Microsoft Excel."),
        QStringLiteral(
            "Il pulsante Esporta archivio consente di trasferire i dati anagrafici di tutti i Pazienti presenti in "
            "archivio in un foglio di lavoro, che potrà essere aperto con Microsoft Excel o con qualsiasi altro "
            "programma in grado di leggere i file in formato XLS.")
            + QStringLiteral("\r\n\r\n")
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
