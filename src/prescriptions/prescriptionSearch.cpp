/*
 * Describes the prescription archive to the shared search window and the export grid, reading
 * fields straight from raw record bytes. Every field position comes from the prescription layout,
 * looked up by name. Searching reads each record up to Note04 and exporting reads up to Note09.
 * The archive used is the file named in the prescription window's label, and a record found by the
 * search goes back to that window through writeBack. rowOf turns one record into the 25 exported
 * cells of the grid, which also shows a running number.
 */
#include "prescriptions/prescriptionSearch.h"

#include "common/archiveGrid.h"
#include "common/record.h"
#include "common/text.h"
#include "platform/cp1252.h"
#include "patients/search/exportFrame.h"
#include "platform/registry.h"
#include "prescriptions/frmPrescrizioni.h"
#include "prescriptions/prescriptionRecord.h"
#include "shell/frmGuida.h"

#include <QLabel>
#include <QTableView>

#include <algorithm>

namespace varnelo {

using namespace prescriptions;

// One summary line of a record. Date, patient, phone and tax code go into fixed-width columns of
// 10, 30, 15 and 16, each behind its label, so the lines of the list align; the trimmed first
// prescription follows.
QString RigaElencoPrescrizione(const QString& data, const QString& paziente, const QString& recapito,
                               const QString& codFisc, const QString& presc01)
{
    return QStringLiteral("Data: ") + fixedColumn(data, 10) + QStringLiteral("  ") + fixedColumn(paziente, 30)
        + QStringLiteral("  Tel. ") + fixedColumn(recapito, 15) + QStringLiteral("  C.F. ") + fixedColumn(codFisc, 16)
        + QStringLiteral("  ") + text::trim(presc01);
}

namespace {

const RecordLayout& layout() { return prescrizioneLayout(); }

// Where a field lies in the record, looked up once by each caller.
struct Slot {
    int offset;
    int capacity;
};

// Offset and capacity of a field found by name in the layout.
Slot slotOf(const char* name)
{
    const int i = layout().indexOf(QString::fromLatin1(name));
    return {layout().offset(i), layout().capacity(i)};
}

// The stored short string at the slot, not trimmed.
QString fieldOf(const char* record, Slot s)
{
    return readShortString(record + s.offset, s.capacity);
}

// The field trimmed, decoded once: the bytes of code 32 or less at either end are
// dropped before decoding (Windows-1252 keeps those codes as they are).
QString trimmedField(const char* record, Slot s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(record + s.offset);
    // The first byte holds the stored length, capped at the capacity so reading never leaves the
    // field. Example: length 6 over "  ABC ": b stops at 2, e drops to 5, and "ABC" is decoded.
    int e = std::min(int(p[0]), s.capacity);
    ++p;
    int b = 0;
    while (b < e && p[b] <= 32)
        ++b;
    while (e > b && p[e - 1] <= 32)
        --e;
    return cp1252::decode(reinterpret_cast<const char*>(p + b), e - b);
}

// One search criterion: edit control, caption, highlight control, and the field's offset and
// capacity found by name. Captions are read as UTF-8 because of "Città".
SearchCriterion criterion(const char* edit, const char* caption, const char* highlight, const char* fieldName)
{
    const QString f = QString::fromLatin1(fieldName);
    return {QString::fromLatin1(edit), QString::fromUtf8(caption), QString::fromLatin1(highlight),
            layout().offset(f), layout().capacity(f)};
}

// Path of the archive open in the prescription window, taken trimmed from its label; empty when
// that window is not found.
QString archivioAperto()
{
    auto* w = forms::get<TfrmPrescrizioni>(QStringLiteral("frmPrescrizioni"));
    return w ? text::trim(w->lblFile->text()) : QString();
}

SearchDesign prescriptionSearch()
{
    SearchDesign d;
    d.formName = QStringLiteral("frmTrovaPrescrizioni");
    d.caption = QStringLiteral(" Trova prescrizioni in archivio");
    d.archivePath = &archivioAperto;
    d.recordSize = kRecordSize;
    d.scanBytes = layout().offset(QStringLiteral("Note04")); // every criterion and column lies before
    d.criteria = {
        criterion("txtPaziente", "Cognome e nome Paziente:", "effCampo01", "Paziente"),
        criterion("txtComuneRes", "Città di residenza:", "effCampo02", "ComuneRes"),
        criterion("txtCodFisc", "Codice fiscale:", "effCampo09", "CodFisc"),
        criterion("txtTessera", "Tessera sanitaria n.", "effCampo10", "Tessera"),
        criterion("txtPresc01", "Prescrizione 1:", "effCampo05", "Presc01"),
        criterion("txtNote01", "Note 1:", "effCampo06", "Note01"),
        criterion("txtPresc02", "Prescrizione 2:", "effCampo07", "Presc02"),
        criterion("txtNote02", "Note 2:", "effCampo08", "Note02"),
        criterion("txtPresc03", "Prescrizione 3:", "effCampo03", "Presc03"),
        criterion("txtNote03", "Note 3:", "effCampo04", "Note03"),
    };
    // Each result line is built from the raw record by the overload defined below.
    d.line = [](const char* record) { return RigaElencoPrescrizione(record); };
    d.printTitle = [] { return QStringLiteral("Riepilogo prescrizioni in archivio"); };
    // A chosen record is handed to writeBack.
    d.load = &TfrmTrovaPrescrizioni::writeBack;
    return d;
}

} // namespace

QString RigaElencoPrescrizione(const char* record)
{
    // Static, so the five slots are looked up on the first call and reused for every record of
    // every search.
    static const Slot data = slotOf("Data"), paziente = slotOf("Paziente"), recapito = slotOf("Recapito"),
                      codFisc = slotOf("CodFisc"), presc01 = slotOf("Presc01");
    return RigaElencoPrescrizione(fieldOf(record, data), fieldOf(record, paziente), fieldOf(record, recapito),
                                  fieldOf(record, codFisc), fieldOf(record, presc01));
}

TfrmTrovaPrescrizioni::TfrmTrovaPrescrizioni(QWidget* parent)
    : SearchWindow(prescriptionSearch(), parent)
{
}

// Loads only records tagged "prescrizioni" that are exactly kRecordSize bytes long, and only into
// an open prescription window; anything else is ignored. The record's position in the archive goes
// along with it.
void TfrmTrovaPrescrizioni::writeBack(const QByteArray& record, qint64 position, const QString& tag)
{
    if (tag != QLatin1String("prescrizioni") || record.size() != kRecordSize)
        return;
    if (auto* w = forms::get<TfrmPrescrizioni>(QStringLiteral("frmPrescrizioni")))
        w->CaricaPrescrizione(record, position);
}

// ---------------------------------------------------------------------------

namespace {

constexpr int kDesignRows = 0; // an empty year shows no row

// One grid column and, except for column 0, one exported column.
struct Column {
    const char* name;
    const char* title;
    // Width in the grid; fileWidth is the width in the exported sheet.
    int gridWidth;
    const char* fileTitle;
    int fileWidth;
    // Whether the grid cell is read-only; the flag differs from column to column.
    bool readOnly;
    // Field shown in the column; nullptr for the running number.
    const char* field;
    const char* joined; // second field joined with one blank, or nullptr
};
// Column 0 is the running number; columns 1..25 are exported, all left-aligned.
const Column kColumns[] = {
    {"colNum", "N.", 60, "", 0, true, nullptr, nullptr},
    {"colData", "Data prescrizione", 120, "Data prescrizione", 150, true, "Data", nullptr},
    {"colPaziente", "Cognome e nome Paziente", 250, "Cognome e nome Paziente", 250, true, "Paziente", nullptr},
    {"colIndirizzo", "Via e numero civico", 250, "Via e numero civico", 300, true, "Indirizzo", nullptr},
    {"colCap", "CAP", 100, "CAP", 120, false, "Cap", nullptr},
    {"colComuneRes", "Comune di residenza", 250, "Comune di residenza", 250, false, "ComuneRes", "ProvRes"},
    {"colRecapito", "Recapito preferenziale", 200, "Recapito telefonico", 250, true, "Recapito", nullptr},
    {"colCodFisc", "Codice fiscale", 150, "Codice fiscale", 250, true, "CodFisc", nullptr},
    {"colTessera", "Tessera sanitaria n.", 200, "Tessera sanitaria n.", 250, true, "Tessera", nullptr},
    {"colAsl", "ASL", 200, "ASL", 250, false, "Asl", nullptr},
    {"colPresc01", "Prescrizione 1", 250, "Prescrizione 1", 250, true, "Presc01", nullptr},
    {"colNote01", "Note 1", 250, "Note 1", 250, true, "Note01", nullptr},
    {"colPresc02", "Prescrizione 2", 250, "Prescrizione 2", 250, false, "Presc02", nullptr},
    {"colNote02", "Note 2", 250, "Note 2", 250, true, "Note02", nullptr},
    {"colPresc03", "Prescrizione 3", 250, "Prescrizione 3", 250, true, "Presc03", nullptr},
    {"colNote03", "Note 3", 250, "Note 3", 250, true, "Note03", nullptr},
    {"colPresc04", "Prescrizione 4", 250, "Prescrizione 4", 250, true, "Presc04", nullptr},
    {"colNote04", "Note 4", 250, "Note 4", 250, true, "Note04", nullptr},
    {"colPresc05", "Prescrizione 5", 250, "Prescrizione 5", 250, true, "Presc05", nullptr},
    {"colNote05", "Note 5", 250, "Note 5", 250, false, "Note05", nullptr},
    {"colPresc06", "Prescrizione 6", 250, "Prescrizione 6", 250, false, "Presc06", nullptr},
    {"colNote06", "Note 6", 250, "Note 6", 250, false, "Note06", nullptr},
    {"colPresc07", "Prescrizione 7", 250, "Prescrizione 7", 250, false, "Presc07", nullptr},
    {"colNote07", "Note 7", 250, "Note 7", 250, true, "Note07", nullptr},
    {"colPresc08", "Prescrizione 8", 250, "Prescrizione 8", 250, true, "Presc08", nullptr},
    {"colNote08", "Note 8", 250, "Note 8", 250, false, "Note08", nullptr},
};
// 26 entries minus the running number: 25 exported columns.
constexpr int kExported = int(std::size(kColumns)) - 1;

const QString kInfo = QStringLiteral("Esportazione archivio in Microsoft Excel.");

} // namespace

// All 26 columns, running number included, in table order.
QList<GridColumn> TfrmExpPrescrizioni::gridColumns()
{
    QList<GridColumn> cols;
    for (const Column& c : kColumns)
        cols << GridColumn{QString::fromLatin1(c.name), QString::fromUtf8(c.title), c.gridWidth, c.readOnly};
    return cols;
}

// Only columns 1 to 25 are written, so the running number never reaches the file.
ExcelExport TfrmExpPrescrizioni::exportDescription()
{
    ExcelExport e;
    e.fileName = QStringLiteral("Prescrizioni.xls");
    e.sheetName = QStringLiteral("Riepilogo Prescrizioni");
    for (int c = 1; c <= kExported; ++c)
        e.columns << ExcelColumn{QString::fromUtf8(kColumns[c].fileTitle), kColumns[c].fileWidth, false};
    return e;
}

QStringList TfrmExpPrescrizioni::rowOf(const char* record)
{
    // Built once. A column with no joined field gets capacity -1; every capacity in the table is
    // positive, so the loop reads -1 as "nothing to join".
    static const QList<std::pair<Slot, Slot>> columnSlots = [] {
        QList<std::pair<Slot, Slot>> l;
        for (int c = 1; c <= kExported; ++c)
            l.append({slotOf(kColumns[c].field), kColumns[c].joined ? slotOf(kColumns[c].joined) : Slot{0, -1}});
        return l;
    }();
    QStringList row;
    row.reserve(kExported);
    for (const auto& [first, joined] : columnSlots) {
        QString cell = trimmedField(record, first);
        if (joined.capacity >= 0)
            cell += QLatin1Char(' ') + trimmedField(record, joined);
        row << cell;
    }
    return row;
}

TfrmExpPrescrizioni::TfrmExpPrescrizioni(QWidget* parent)
    : Form(QStringLiteral("frmExpPrescrizioni"), parent)
{
    // The shared frame builds the grid and the buttons; the form keeps the grid, its view and the
    // info panel, and connects the three buttons.
    const ExportFrame f
        = buildExportFrame(this, QStringLiteral(" Esporta archivio prescrizioni in Microsoft Excel"),
                           QStringLiteral("Esporta archivio prescrizioni"), gridColumns(), kDesignRows, kInfo);
    m_grid = f.grid;
    m_view = f.view;
    panInfo = f.panInfo;
    connect(f.cmdEsporta, &PictureButton::clicked, this, &TfrmExpPrescrizioni::cmdEsportaClick);
    connect(f.cmdGuida, &PictureButton::clicked, this, &TfrmExpPrescrizioni::cmdGuidaClick);
    connect(f.cmdEsci, &PictureButton::clicked, this, &TfrmExpPrescrizioni::cmdEsciClick);
}

// Reads each record up to Note09. Note08, the last exported field, and ProvRes, the joined one,
// both lie before it, so every cell that rowOf fills is read.
void TfrmExpPrescrizioni::FormShow()
{
    // A failure leaves the grid as far as it was read, without a message; the export
    // then refuses to write it.
    fillGridFromArchive(*m_grid, archivioAperto(), kRecordSize, prescrizioneLayout().offset(QStringLiteral("Note09")), &rowOf);
}

void TfrmExpPrescrizioni::cmdEsportaClick()
{
    // Writes the grid as FormShow filled it, with the titles and widths given by
    // exportDescription.
    TEsportaExcel(exportDescription(), *m_grid, this);
}

void TfrmExpPrescrizioni::cmdGuidaClick()
{
    // The help text is three paragraphs, each separated from the next by a CR LF pair.
    TfrmGuida::showHelp(
        this, QStringLiteral("Esportazione archivio prescrizioni in Microsoft Excel."),
        QStringLiteral(
            "Il pulsante Esporta archivio consente di esportare le prescrizioni dell'anno solare in un foglio di "
            "lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di gestire i file in "
            "formato XLS (ad esempio, con Open Office, Libre Office o Microsoft Office).")
            + QStringLiteral("\r\n\r\n")
            + QStringLiteral(
                "Dopo aver aperto la finestra contenente la griglia dei dati, è sufficiente fare clic sull'icona di "
                "Excel per creare immediatamente il file con le prescrizioni in archivio; rispondendo Sì alla "
                "domanda successiva il file verrà aperto.")
            + QStringLiteral("\r\n\r\n")
            + QStringLiteral(
                "A questo punto è sufficiente salvare il file sul disco con il nome desiderato, utilizzando il "
                "comando di salvataggio del programma con cui è stato aperto."));
}

} // namespace varnelo
