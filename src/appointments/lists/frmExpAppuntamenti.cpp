/*
 * Builds the appointment grid windows on one shared base. The constructor lays out a numbered grid
 * and a matching spreadsheet description from a static column table, and FormShow fills the grid
 * each time the window appears. Time-ordered windows collect rows through scan(), which subclasses
 * either narrow with accepts() or replace, and then sort each year book's rows by the unique code.
 * The archive-ordered window copies its one book as stored. Calendar windows fix their day on
 * first show and derive both their book and their record filter from it.
 */
#include "appointments/lists/frmExpAppuntamenti.h"

#include "appointments/lists/appointmentRows.h"
#include "common/archiveGrid.h"
#include "common/dates.h"
#include "common/text.h"
#include "patients/search/exportFrame.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "shell/frmGuida.h"

#include <QCalendarWidget>
#include <QTableView>
#include <algorithm>
#include <functional>

namespace varnelo {

using namespace appointments;

namespace {

// The grid starts with these empty rows; they stay when the books read hold no records at all.
constexpr int kDesignRows = 10;

struct Column {
    const char* name;
    const char* title;     // in the grid
    const char* fileTitle; // in the spreadsheet
    int gridWidth;
    int fileWidth;
    bool readOnly;
    // -1 picks codiceUnivoco instead of a record field.
    int campo; // -1: the sort key
};

// The sorted grids' columns 1..20 in their order; the yearly grid takes the same
// columns but the key, with the patient after the time and the dentist after the amount.
const Column kColumns[] = {
    {"colData", "Data appuntamento", "Data appuntamento", 150, 150, true, Data},
    {"colOraApp", "Ora appuntamento", "Ora appuntamento", 150, 150, true, Ora},
    {"colContatto", "Dentista esecutore", "Dentista esecutore", 250, 250, false, Dentista},
    {"colConducente", "Cognome e nome Paziente", "Cognome e nome Paziente", 250, 250, true, Paziente},
    {"colCodFisc", "Codice fiscale", "Codice fiscale", 180, 200, true, CodFisc},
    {"colRecapito", "Recapito preferenziale", "Recapito preferenziale", 250, 250, true, Recapito},
    {"colVeicolo", "E-mail", "E-mail", 250, 250, true, Email},
    {"colMarca", "Tel. casa", "Tel. casa", 180, 180, true, TelCasa},
    {"colModello", "Tel. ufficio", "Tel. ufficio", 180, 180, true, TelUff},
    {"colColore", "Tel. cellulare", "Tel cellulare", 180, 180, true, TelCel},
    {"colAlimentazione", "Fax", "Fax", 180, 180, true, Fax},
    {"colTarga", "Modalità di pagamento", "Modalità di pagamento", 250, 300, true, Pagamento},
    {"colManutenzione", "Tipologia prestazione", "Tipologia prestazione", 250, 250, true, TipoPrestazione},
    {"colDettagli", "Dettagli intervento", "Dettagli intervento", 300, 300, true, Dettagli},
    {"colOfficina", "Prodotti utilizzati", "Prodotti utilizzati", 300, 300, false, Prodotti},
    {"colCosto", "Importo totale", "Importo totale", 180, 200, false, Costo},
    {"colDaConfermare", "Appuntamento da confermare", "Appuntamento da confermare", 200, 250, false, DaConfermare},
    {"colEffettuata", "Prestazione effettuata", "Prestazione effettuata", 200, 200, false, Effettuata},
    {"colNote", "Note", "Note", 300, 300, true, Note},
    {"colCodice", "Codice univoco", "Codice univoco", 150, 150, false, -1},
};
// Index of the sort key within a chronological row: column 0 is the N. number, then come the
// twenty kColumns entries with the key last.
constexpr int kKeyColumn = 20;

// Indices into kColumns of the yearly grid's columns 1..19.
constexpr int kYearlyOrder[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 2, 16, 17, 18};

// Chronological grids take all twenty columns in table order, key included; the yearly grid takes
// the nineteen of kYearlyOrder and no key.
QList<const Column*> columnsOf(bool chronological)
{
    QList<const Column*> cols;
    if (chronological)
        for (const Column& c : kColumns)
            cols << &c;
    else
        for (int i : kYearlyOrder)
            cols << &kColumns[i];
    return cols;
}

// Cells 1.. of a record's row in the grid's column order.
QStringList cellsOf(const char* record, const QList<const Column*>& cols)
{
    QStringList row;
    // One slot is left spare for the row number that the chronological fill prepends.
    row.reserve(cols.size() + 1);
    for (const Column* c : cols)
        row << (c->campo < 0 ? codiceUnivoco(record) : fieldText(record, Campo(c->campo)));
    return row;
}

// One help title per order; cmdGuidaClick picks between them by m_order.
const QString kSortedHelpTitle = QStringLiteral("Visualizzazione appuntamenti.");
const QString kYearlyHelpTitle = QStringLiteral("Esportazione archivio appuntamenti in Microsoft Excel.");

QString sortedHelpText()
{
    // Paragraphs are separated by a blank line in CRLF form.
    return QStringList{
        QStringLiteral("Per visualizzare l'elenco degli appuntamenti imminenti è sufficiente fare clic sul pulsante "
                       "OK della finestra di gestione degli appuntamenti, che risulta attivo soltanto quando "
                       "ci sono appuntamenti imminenti, nell'archivio dell'anno in corso o in quello dell'anno "
                       "successivo."),
        QStringLiteral("Si osservi che la lista degli appuntamenti imminenti tiene conto del numero di giorni di "
                       "preavviso indicato dall'utente per ciascuna scadenza. Di conseguenza, l'elenco può "
                       "contenere anche appuntamenti non ravvicinati, qualora sia stato scelto un preavviso lungo."),
        QStringLiteral("In calce al calendario sono presenti due pulsanti, che consentono di richiamare gli "
                       "appuntamenti del giorno o del mese selezionato."),
        QStringLiteral("Le scadenze in elenco sono ordinate per data e ora, indipendentemente dall'ordine con cui "
                       "sono state archiviate."),
        QStringLiteral("E' possibile esportare la lista degli appuntamenti facendo clic sull'icona del foglio di "
                       "calcolo: il file viene creato immediatamente e potrà quindi essere salvato con il nome "
                       "desiderato."),
    }.join(QStringLiteral("\r\n\r\n"));
}

QString yearlyHelpText()
{
    return QStringList{
        QStringLiteral("Il pulsante Esporta archivio consente di trasferire tutti gli appuntamenti dell'anno solare "
                       "in un foglio di lavoro, che potrà essere aperto con Microsoft Excel o con qualsiasi altro "
                       "programma in grado di leggere i file in formato XLS."),
        QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, è sufficiente fare clic "
                       "sull'icona del foglio di calcolo per creare immediatamente il file XLS con le schede "
                       "presenti in archivio; rispondendo Sì alla domanda successiva il file verrà aperto."),
        QStringLiteral("A questo punto è sufficiente salvare il file sul disco con il nome desiderato, utilizzando "
                       "il comando di salvataggio del programma con cui è stato aperto."),
    }.join(QStringLiteral("\r\n\r\n"));
}

// The month names of the monthly test, by the month digits of the calendar's date.
const QList<QByteArray> kMonths = {"gennaio", "febbraio", "marzo",    "aprile",  "maggio",   "giugno",
                                   "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

// Sorts rows by the text of one column, letter case ignored; equal keys keep their order.
void sortByKey(QList<QStringList>::iterator first, QList<QStringList>::iterator last, int column)
{
    // stable_sort keeps records with equal keys in the order they were read.
    std::stable_sort(first, last, [column](const QStringList& a, const QStringList& b) {
        return QString::compare(a.value(column), b.value(column), Qt::CaseInsensitive) < 0;
    });
}

} // namespace

void OrdinaGriglia(StringGridModel& grid, int column)
{
    // Rows are copied out, sorted and set back whole, so every cell moves with its key.
    QList<QStringList> rows = grid.rows();
    sortByKey(rows.begin(), rows.end(), column);
    grid.setRows(std::move(rows));
}

AppointmentGridWindow::AppointmentGridWindow(const QString& formName, const QString& caption, Order order,
                                             const QString& fileName, const QString& sheetName, QWidget* parent,
                                             const QString& telCelTitle)
    : Form(formName, parent)
    , m_order(order)
{
    const QList<const Column*> cols = columnsOf(order == Order::Chronological);
    // Column 0 holds the read-only row number and gets no entry in m_export.columns, which the
    // loop fills one-for-one with the other grid columns.
    QList<GridColumn> gridCols{GridColumn{QStringLiteral("colNum"), QStringLiteral("N."), 60, true}};
    m_export.fileName = fileName;
    m_export.sheetName = sheetName;
    for (const Column* c : cols) {
        QString title = QString::fromUtf8(c->title);
        // Only the grid header changes; the spreadsheet keeps fileTitle, so the monthly window
        // passes the file's own wording "Tel cellulare".
        if (!telCelTitle.isEmpty() && c->campo == TelCel)
            title = telCelTitle;
        gridCols << GridColumn{QString::fromLatin1(c->name), title, c->gridWidth, c->readOnly};
        m_export.columns << ExcelColumn{QString::fromUtf8(c->fileTitle), c->fileWidth, false};
    }

    const ExportFrame f = buildExportFrame(this, caption, caption.trimmed(), gridCols, kDesignRows,
                                           QStringLiteral("Esportazione archivio in Microsoft Excel."));
    m_grid = f.grid;
    m_view = f.view;
    connect(f.cmdEsporta, &PictureButton::clicked, this, &AppointmentGridWindow::cmdEsportaClick);
    connect(f.cmdGuida, &PictureButton::clicked, this, &AppointmentGridWindow::cmdGuidaClick);
    connect(f.cmdEsci, &PictureButton::clicked, this, &AppointmentGridWindow::cmdEsciClick);
}

bool AppointmentGridWindow::accepts(const char*) const { return true; }

// The order fixed at construction picks the fill: chronological windows scan and sort, the archive
// window copies its book as stored.
void AppointmentGridWindow::FormShow()
{
    if (m_order == Order::Chronological)
        fillChronological();
    else
        fillArchiveOrder();
}

BooksPass AppointmentGridWindow::scan(const std::function<bool(const char* record, int book)>& visit) const
{
    // A single book, created when missing; records refused by accepts() return true, so the pass
    // moves on without visiting them.
    return scanBooks({YearBook{archivePath(), true}}, -1,
                     [&](const char* record, int book) { return !accepts(record) || visit(record, book); });
}

void AppointmentGridWindow::fillChronological()
{
    const QList<const Column*> cols = columnsOf(true);
    QList<QStringList> rows;
    // Where each book's rows begin: the key carries no year, so it orders the rows of
    // one book only, and the books follow one another in time.
    QList<qsizetype> bookStarts;
    const BooksPass pass = scan([&](const char* record, int book) {
        // Fills in the starts of books that gave no row: if the first accepted record comes from
        // book 1, bookStarts becomes [0, 0], an empty range for book 0.
        while (bookStarts.size() <= book)
            bookStarts << rows.size();
        QStringList row = cellsOf(record, cols);
        // Numbered in read order; the later sort moves each row whole, number included.
        row.prepend(QString::number(rows.size() + 1));
        rows.append(std::move(row));
        return true;
    });
    // A book that cannot be opened or read marks the grid, so that its export writes
    // nothing over an earlier file; a damaged record that is only skipped does not.
    m_grid->setSourceFailed(pass.failed);
    // records counts every record of the opened books, so when all of them were refused the grid
    // is still reset to an empty list rather than keeping the design rows.
    if (pass.records == 0)
        return; // the ten empty design rows stay
    // A failed read leaves the rows read so far in the order they were read.
    if (!pass.failed) {
        // Adds the closing bound: with bookStarts [0, 4] and 7 rows it becomes [0, 4, 7], so book
        // 0 sorts rows 0-3 and book 1 sorts rows 4-6.
        bookStarts << rows.size();
        for (qsizetype i = 0; i + 1 < bookStarts.size(); ++i)
            sortByKey(rows.begin() + bookStarts[i], rows.begin() + bookStarts[i + 1], kKeyColumn);
    }
    m_grid->setRows(std::move(rows));
}

void AppointmentGridWindow::fillArchiveOrder()
{
    const QList<const Column*> cols = columnsOf(false);
    // Copies whole records of the book in stored order through the shared grid filler; neither
    // scan() nor accepts() is consulted on this path.
    fillGridFromArchive(*m_grid, archivePath(), kRecordSize, -1,
                        [&](const char* record) { return cellsOf(record, cols); });
}

void AppointmentGridWindow::cmdEsportaClick() { TEsportaExcel(m_export, *m_grid, this); }

void AppointmentGridWindow::cmdGuidaClick()
{
    if (m_order == Order::Chronological)
        TfrmGuida::showHelp(this, kSortedHelpTitle, sortedHelpText());
    else
        TfrmGuida::showHelp(this, kYearlyHelpTitle, yearlyHelpText());
}

// --- the members ---

TfrmExpImminenti::TfrmExpImminenti(QWidget* parent)
    : AppointmentGridWindow(QStringLiteral("frmExpImminenti"), QStringLiteral(" Scadenze imminenti"),
                            Order::Chronological, QStringLiteral("Appuntamenti_Imminenti.xls"),
                            QStringLiteral("Appuntamenti imminenti"), parent)
{
}

QString TfrmExpImminenti::archivePath() const
{
    // Today's year book; the rows themselves come from the scan override below, which reads the
    // reminder's books.
    return currentYearArchivePath();
}

// Reads whole records (-1), since the grid's columns are drawn from fields throughout the record.
BooksPass TfrmExpImminenti::scan(const std::function<bool(const char* record, int book)>& visit) const
{
    // The reminder's own pass: what it announced is what is listed.
    return scanImminent(services::clock().today(), -1, visit);
}

void CalendarGridWindow::setDay(const QDate& day)
{
    m_day = day;
    // Kept as Latin-1 bytes in "dd/mm/yyyy" form, so the record tests compare bytes without
    // decoding.
    m_dayText = dates::toText(day).toLatin1();
}

void CalendarGridWindow::FormShow()
{
    // Only an unset day is filled in, so a day given through setDay, or taken on an earlier show,
    // is kept; without the appointment window or its calendar, today is used.
    if (!m_day.isValid()) {
        QWidget* w = forms::find(QStringLiteral("frmScadenzario"));
        auto* cal = w ? w->findChild<QCalendarWidget*>(QStringLiteral("calAppuntamenti")) : nullptr;
        setDay(cal ? cal->selectedDate() : services::clock().today());
    }
    AppointmentGridWindow::FormShow();
}

// With the day "15/08/2024", the text "2024" names the book that is read.
QString CalendarGridWindow::archivePath() const
{
    // Characters 7 to 10 of the calendar's date "dd/mm/yyyy".
    return appointments::archivePath(m_dayText.mid(6, 4));
}

TfrmExpGiornaliere::TfrmExpGiornaliere(QWidget* parent)
    : CalendarGridWindow(QStringLiteral("frmExpGiornaliere"), QStringLiteral(" Scadenze del giorno"),
                         Order::Chronological, QStringLiteral("Appuntamenti_Giornalieri.xls"),
                         QStringLiteral("Appuntamenti del giorno"), parent)
{
}

bool TfrmExpGiornaliere::accepts(const char* record) const
{
    // The trimmed Data field must match the day byte for byte, with no case folding.
    return fieldEquals(record, Data, dayBytes());
}

TfrmExpMensili::TfrmExpMensili(QWidget* parent)
    : CalendarGridWindow(QStringLiteral("frmExpMensili"), QStringLiteral(" Scadenze del mese"), Order::Chronological,
                         QStringLiteral("Appuntamenti_Mensili.xls"), QStringLiteral("Appuntamenti del mese"), parent,
                         QStringLiteral("Tel cellulare"))
{
}

bool TfrmExpMensili::accepts(const char* record) const
{
    // Month name of the calendar's month digits, any letter case; year as text.
    const QByteArray& date = dayBytes();
    // With the day "15/08/2024", "08" gives index 7, "agosto", which is compared with Mese
    // ignoring A-Z case; "2024" is compared with Anno exactly.
    return fieldEquals(record, Mese, kMonths.value(date.mid(3, 2).toInt() - 1), true)
        && fieldEquals(record, Anno, QByteArrayView(date).sliced(6, 4));
}

TfrmExpScadenzario::TfrmExpScadenzario(QWidget* parent)
    : AppointmentGridWindow(QStringLiteral("frmExpScadenzario"), QStringLiteral(" Esporta archivio appuntamenti"),
                            Order::Archive, QStringLiteral("Scadenzario_Appuntamenti.xls"),
                            QStringLiteral("Scadenzario Appuntamenti"), parent)
{
}

// Follows whichever book the appointment window shows in lblFile at the moment this window is
// filled.
QString TfrmExpScadenzario::archivePath() const { return openBookPath(); }

} // namespace varnelo
