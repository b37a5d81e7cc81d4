/*
 * Exercises the appointment lists against books written into the test environment's folder: the
 * four grids with their Excel HTML export, the three status lists, and the search window. Each
 * test sets up a testing::TestEnv, writes a book with testing::writeBook, opens a window and reads
 * its grid or list. The environment's clock, messages, dialogs, printer and shell objects answer
 * the windows or record what they asked. A CardStandIn supplies the card's file label, which names
 * the book that the status lists, the search and the yearly grid read, and it holds the fields
 * that a double-clicked line loads into. Expected export files are built from head(), headerRow()
 * and dataRow(), so whole files are compared byte for byte.
 */
#include "../support/doubles.h"
#include "appointments/lists/appointmentRows.h"
#include "appointments/lists/frmExpAppuntamenti.h"
#include "appointments/lists/frmTrovaScadenzario.h"
#include "appointments/lists/statusLists.h"
#include "common/findInList.h"
#include "listsFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace varnelo;
using testing::appointment;
using testing::Fields;

namespace {

using Book = QList<QByteArray>;

// Saves a picture of the window into the folder named by VARNELO_GRAB_DIR. When that variable is
// unset or empty it does nothing, so no result depends on it.
void grab(QWidget& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// --- grids ---

std::unique_ptr<AppointmentGridWindow> gridWindow(const QString& kind, const QDate& day = {})
{
    std::unique_ptr<AppointmentGridWindow> w;
    // Imminenti and Scadenzario are built as they are. Any other kind gives the monthly grid
    // unless it is Giornaliere, and only these two calendar grids take a day. An invalid day, the
    // default, leaves the window's own day untouched.
    if (kind == "Imminenti")
        return std::make_unique<TfrmExpImminenti>();
    if (kind == "Scadenzario")
        return std::make_unique<TfrmExpScadenzario>();
    std::unique_ptr<CalendarGridWindow> c;
    if (kind == "Giornaliere")
        c = std::make_unique<TfrmExpGiornaliere>();
    else
        c = std::make_unique<TfrmExpMensili>();
    if (day.isValid())
        c->setDay(day);
    return c;
}

// Reads one column top to bottom as text, so a whole column can be compared in one QCOMPARE.
QStringList column(const StringGridModel& g, int c)
{
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r)
        out << g.text(r, c);
    return out;
}

// The fixed start of every export; only the worksheet name changes. The declared windows-1252
// charset is why the expected titles and cells spell accented letters as single bytes.
QByteArray head(const QByteArray& sheet)
{
    return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\"><head>"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
           "<style>td.s{mso-number-format:\"\\@\";}</style><!--[if gte mso 9]><xml><x:ExcelWorkbook>"
           "<x:ExcelWorksheets><x:ExcelWorksheet><x:Name>"
        + sheet
        + "</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
          "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
          "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
          "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->"
          "</head><body><table x:str>";
}

// One exported data row: every cell is left aligned and has class s, which the style in head()
// sets to the text format. Cells are appended as given, so callers pass text already escaped.
QByteArray dataRow(const QList<QByteArray>& cells)
{
    QByteArray r = "<tr>";
    for (const QByteArray& c : cells)
        r += "<td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: left;\">" + c + "</td>";
    return r + "</tr>";
}

using Titles = QList<QPair<QByteArray, int>>;

// Bold title cells, each carrying the width paired with its title.
QByteArray headerRow(const Titles& titles)
{
    QByteArray r = "<tr>";
    for (const auto& t : titles)
        r += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(t.second) + ">"
            + t.first + "</td>";
    return r + "</tr>";
}

// The twenty export titles of the three sorted grids. The grids have 21 columns and the running
// number in column 0 is not exported, so grid column n becomes export cell n - 1.
const Titles kSortedTitles = {
    {"Data appuntamento", 150}, {"Ora appuntamento", 150}, {"Dentista esecutore", 250},
    {"Cognome e nome Paziente", 250}, {"Codice fiscale", 200}, {"Recapito preferenziale", 250},
    {"E-mail", 250}, {"Tel. casa", 180}, {"Tel. ufficio", 180}, {"Tel cellulare", 180}, {"Fax", 180},
    {"Modalit\xe0 di pagamento", 300}, {"Tipologia prestazione", 250}, {"Dettagli intervento", 300},
    {"Prodotti utilizzati", 300}, {"Importo totale", 200}, {"Appuntamento da confermare", 250},
    {"Prestazione effettuata", 200}, {"Note", 300}, {"Codice univoco", 150}};

// The nineteen titles of the yearly export: there is no Codice univoco, and the dentist follows
// the amount instead of the time.
const Titles kYearlyTitles = {
    {"Data appuntamento", 150}, {"Ora appuntamento", 150}, {"Cognome e nome Paziente", 250},
    {"Codice fiscale", 200}, {"Recapito preferenziale", 250}, {"E-mail", 250}, {"Tel. casa", 180},
    {"Tel. ufficio", 180}, {"Tel cellulare", 180}, {"Fax", 180}, {"Modalit\xe0 di pagamento", 300},
    {"Tipologia prestazione", 250}, {"Dettagli intervento", 300}, {"Prodotti utilizzati", 300},
    {"Importo totale", 200}, {"Dentista esecutore", 250}, {"Appuntamento da confermare", 250},
    {"Prestazione effettuata", 200}, {"Note", 300}};

// A fully filled appointment, with text that must be escaped in the file.
const Fields kFull = {{"Avviso", "3"},
                      {"Paziente", "Rossi & Figli"},
                      {"CodFisc", "RSSMRA80A01H501U"},
                      {"Recapito", "333 1234567"},
                      {"Email", "rossi@esempio.it"},
                      {"TelCasa", "06 111"},
                      {"TelUff", "06 222"},
                      {"TelCel", "333 1234567"},
                      {"Fax", "06 333"},
                      {"Pagamento", "Bonifico <30 gg>"},
                      {"TipoPrestazione", "Igiene"},
                      {"Dettagli", "Pulizia"},
                      {"Prodotti", "Fluoro"},
                      {"Costo", "80,00"},
                      {"Dentista", QString::fromUtf8("Dr. Nicolò Neri")},
                      {"Note", "00184"},
                      {"DaConfermare", QString::fromUtf8("Sì")},
                      {"Effettuata", "No"}};

// The one row of kFull as the sorted grids export it. &, < and > become entities, and "00184"
// keeps its leading zeros. The last cell is the Codice univoco: month, day, hour and minute of
// 10/03/2024 09:05 give 03100905.
const QList<QByteArray> kFullSorted = {
    "10/03/2024", "09:05", "Dr. Nicol\xf2 Neri", "Rossi &amp; Figli", "RSSMRA80A01H501U", "333 1234567",
    "rossi@esempio.it", "06 111", "06 222", "333 1234567", "06 333", "Bonifico &lt;30 gg&gt;", "Igiene",
    "Pulizia", "Fluoro", "80,00", "S\xec", "No", "00184", "03100905"};
// The same row as the yearly grid exports it, without the key and with the dentist moved after the
// amount.
const QList<QByteArray> kFullYearly = {
    "10/03/2024", "09:05", "Rossi &amp; Figli", "RSSMRA80A01H501U", "333 1234567", "rossi@esempio.it", "06 111",
    "06 222", "333 1234567", "06 333", "Bonifico &lt;30 gg&gt;", "Igiene", "Pulizia", "Fluoro", "80,00",
    "Dr. Nicol\xf2 Neri", "S\xec", "No", "00184"};

// --- lists ---

QList<qint64> positions(const ResultList* l)
{
    QList<qint64> p;
    for (int i = 0; i < l->count(); ++i)
        p << l->position(i);
    return p;
}

// Sends a real double click at the row's centre, so the view's own event path is tested and not
// just the slot.
void doubleClick(ResultList* l, int row)
{
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->rowRect(row).center());
}

QString sì() { return QString::fromUtf8("Sì"); }

// The status-list book: flags, names that sort in the list's own way, a record
// that lies later and gives the line of record 1 but fails every list's filter but one.
Book statusBook()
{
    // Record 7 repeats record 1's date, time, patient and note and differs only in the flags and
    // the amount, none of which the line shows. Record 3 has an empty Effettuata.
    return {
        appointment("15/01/2024 09:00", {{"Paziente", "Rossi Mario"}, {"DaConfermare", sì()}, {"Note", "prima"}}),
        appointment("02/03/2024 10:00",
                    {{"Paziente", "Rossi Mario"}, {"DaConfermare", sì()}, {"Effettuata", sì()}}),
        appointment("20/03/2024 11:00", {{"Paziente", "Bianchi Luca"}, {"Effettuata", ""}}),
        appointment("05/04/2024 08:30", {{"Paziente", "Abcdefghijklmnopqrstuvwxyz0123XYZ"}}),
        appointment("06/04/2024 08:30", {{"Paziente", QString::fromUtf8("Èrcoli Ugo")}}),
        appointment("01/02/2024 12:00", {{"Paziente", "rossi mario"}}),
        appointment("15/01/2024 09:00",
                    {{"Paziente", "Rossi Mario"}, {"Effettuata", sì()}, {"Note", "prima"}, {"Costo", "99,00"}}),
    };
}

// The search book.
Book searchBook()
{
    // Record 1 fills every searched field with a value of its own, so each single-field row of
    // searchCriteria finds it alone. Its Recapito 06 1234 is a contact, not a mobile number.
    // Record 2 shares record 1's patient and is the only one with Dr. Gialli.
    return {
        appointment("15/01/2024 09:00", {{"Paziente", "Rossi Mario"}, {"CodFisc", "RSSMRA80A01H501U"},
                                          {"TelCel", "333111"}, {"Recapito", "06 1234"}, {"Dentista", "Dr. Neri"},
                                          {"TipoPrestazione", "Igiene"}, {"Prodotti", "Fluoro"},
                                          {"Dettagli", "Pulizia completa"}, {"Note", "puntuale"}}),
        appointment("02/03/2024 10:15",
                    {{"Paziente", "Rossi Mario"}, {"TipoPrestazione", "Otturazione"}, {"Dentista", "Dr. Gialli"}}),
        appointment("20/03/2024 10:45", {{"Paziente", "Bianchi Luca"}, {"TelCel", "347222"}, {"Note", "ritardo"}}),
        appointment("05/04/2024 11:00", {{"Paziente", "Verdi Anna"}}),
    };
}

// Kinds other than Confermati and NonConfermati give the to-confirm list.
std::unique_ptr<SearchWindow> statusWindow(const QString& kind)
{
    if (kind == "Confermati")
        return std::make_unique<TfrmConfermati>();
    if (kind == "NonConfermati")
        return std::make_unique<TfrmNonConfermati>();
    return std::make_unique<TfrmDaConfermare>();
}

} // namespace

// Each slot builds its own environment and windows, so rows share nothing but the forms registry,
// which cleanup empties after every row.
class TestAppointmentLists : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forms::clear(); }

    // The line of the search and the status lists, column by column.
    void lineForm()
    {
        // The line is fixed width. The patient is cut to 30 characters. Then come "  Data: " and
        // the date at 38, and "  Ora: " and the time at 55. The service is padded to 30 at 62.
        // Next are "  Tel. " and the Recapito cut to 14 at 99, and finally "  Note: " and the
        // trimmed note at 121. The note's inner double space stays.
        const QByteArray r = appointment(
            "05/04/2024 08:30", {{"Paziente", "Abcdefghijklmnopqrstuvwxyz0123XYZ"},
                                 {"TipoPrestazione", "Igiene"},
                                 {"Recapito", "333 123456789012"},
                                 {"Note", "  due  parole "}});
        const QString line = appointments::RigaAppuntamento(r.constData());
        QCOMPARE(line, QString("Abcdefghijklmnopqrstuvwxyz0123  Data: 05/04/2024  Ora: 08:30  Igiene"
                               "                          Tel. 333 1234567890  Note: due  parole"));
        QCOMPARE(line.mid(38, 10), QString("05/04/2024"));
        QCOMPARE(line.mid(55, 5), QString("08:30"));
        QCOMPARE(line.mid(62, 6), QString("Igiene"));
        QCOMPARE(line.mid(99, 14), QString("333 1234567890"));
        QCOMPARE(line.mid(121), QString("due  parole"));
        // The key is month, day, hour and minute: 05/04/2024 08:30 gives 04050830.
        QCOMPARE(appointments::codiceUnivoco(r.constData()), QString("04050830"));
    }

    // The grids read the notice rule from the record's bytes: it must answer as the
    // reminder's own rule, conversion failures included.
    void imminentRuleOnBytes_data()
    {
        // Eleven dates by nine notices make 99 rows named "date|notice". Notices may be signed,
        // padded, empty or not numeric. Dates may have wrong separators, short fields, impossible
        // days or two-digit years.
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("avviso");
        const QStringList dates{"10/03/2024", "12/03/2024", "13/03/2024", "09/03/2024", "1/3/2024", "31/02/2024",
                                "00/03/2024", "10-03-2024", "", "29/02/2024", "10/03/24"};
        const QStringList notices{"0", "2", "3", "+2", "-1", "x", "", "999", "007"};
        for (const QString& d : dates)
            for (const QString& n : notices)
                QTest::addRow("%s|%s", qPrintable(d), qPrintable(n)) << d << n;
    }
    void imminentRuleOnBytes()
    {
        QFETCH(QString, data);
        QFETCH(QString, avviso);
        // Only the two fields the string rule is given are set, so both sides see the same input.
        Record r(appointments::appuntamentoLayout());
        r.set("Data", data);
        r.set("Avviso", avviso);
        const QDate today(2024, 3, 10);
        // The byte reader must agree with the string rule on every row, whether the record is
        // listed or rejected.
        QCOMPARE(appointments::imminentOn(r.bytes().constData(), today),
                 appointments::isImminent(data, avviso, today));
    }

    // The three sorted grids: who is listed, in time order by "Codice univoco", with
    // the running number of archive order travelling with its row.
    void sortedGrids_data()
    {
        // Each row gives the grid kind, today, the calendar day and a book, with the running
        // numbers expected in column 0 and the keys expected in column 20.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<Book>("book");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("keys");

        const QDate mar10(2024, 3, 10);
        // Notice boundaries; a date or notice that does not convert skips only its record.
        QByteArray badDate = appointment("10/03/2024 07:00", {{"Avviso", "5"}});
        // A copy of the 07:00 record whose date becomes 31/02/2024, which cannot convert.
        Record fix(appointments::appuntamentoLayout(), badDate);
        fix.set("Data", "31/02/2024");
        // With today 10/03, the grid lists the day itself with notice 0, 12/03 with notice 2,
        // 11/03 with notice 1, and 10/03 12:00 even though it is already performed. 13/03 with
        // notice 2 is a day too far, and 09/03 is past. Numbers count listed rows in archive
        // order, so the 12:00 record, fourth listed, is 4 while it sorts second.
        QTest::newRow("imminent")
            << "Imminenti" << mar10 << QDate()
            << Book{appointment("10/03/2024 09:00", {{"Avviso", "0"}}),
                    appointment("12/03/2024 10:00", {{"Avviso", "2"}}),
                    appointment("13/03/2024 10:00", {{"Avviso", "2"}}),
                    appointment("09/03/2024 10:00", {{"Avviso", "5"}}), fix.bytes(),
                    appointment("11/03/2024 08:00", {{"Avviso", "1"}}),
                    appointment("10/03/2024 11:00", {{"Avviso", "x"}}),
                    appointment("10/03/2024 12:00", {{"Avviso", "1"}, {"Effettuata", sì()}})}
            << QStringList{"1", "4", "3", "2"} << QStringList{"03100900", "03101200", "03110800", "03121000"};
        // With a 30-day notice from 01/03 all four are listed. The two 15/03 08:30 records share a
        // key and keep their archive order, 3 before 4.
        QTest::newRow("archive order to time order")
            << "Imminenti" << QDate(2024, 3, 1) << QDate()
            << Book{appointment("15/03/2024 10:00", {{"Avviso", "30"}}),
                    appointment("02/03/2024 09:00", {{"Avviso", "30"}}),
                    appointment("15/03/2024 08:30", {{"Avviso", "30"}}),
                    appointment("15/03/2024 08:30", {{"Avviso", "30"}, {"Paziente", "Stesso minuto"}})}
            << QStringList{"2", "3", "4", "1"} << QStringList{"03020900", "03150830", "03150830", "03151000"};
        // Only 15/03/2024 is listed; 15/03/2023 shares day and month but lies in another year.
        QTest::newRow("daily")
            << "Giornaliere" << mar10 << QDate(2024, 3, 15)
            << Book{appointment("15/03/2024 10:00"), appointment("16/03/2024 09:00"),
                    appointment("15/03/2024 08:30"), appointment("15/03/2023 08:00")}
            << QStringList{"2", "1"} << QStringList{"03150830", "03151000"};
        // The month field matches March in any case, and the year comes from the calendar, so the
        // 2023 record is left out, as is the April one.
        QTest::newRow("monthly, month in any case, year of the calendar")
            << "Mensili" << mar10 << QDate(2024, 3, 20)
            << Book{appointment("15/03/2024 10:00", {{"Mese", "MARZO"}}), appointment("16/04/2024 09:00"),
                    appointment("02/03/2024 08:30", {{"Mese", "marzo"}}), appointment("31/03/2024 08:00"),
                    appointment("15/03/2023 08:00", {{"Anno", "2023"}})}
            << QStringList{"2", "1", "3"} << QStringList{"03020830", "03151000", "03310800"};
    }
    // Shows one grid on the row's book and checks numbers, keys and whole rows. It also checks
    // that neither the book nor the message list changed.
    void sortedGrids()
    {
        QFETCH(QString, kind);
        QFETCH(QDate, today);
        QFETCH(QDate, day);
        QFETCH(Book, book);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, keys);
        testing::TestEnv env;
        env.clock->current = QDateTime(today, QTime(8, 0));
        QVERIFY(testing::writeBook(env.file("2024.sca"), book));
        // Kept to prove that filling the grid leaves the book's bytes as they were.
        const QByteArray before = testing::readFile(env.file("2024.sca"));
        auto w = gridWindow(kind, day);
        w->show();
        QCOMPARE(w->grid()->columnCount(), 21);
        QCOMPARE(column(*w->grid(), 0), numbers);
        // For key 03121000 the loop below reads "12/03" from the first five characters of column 1
        // and "10:00" from column 2. It rebuilds the same text from the key's day, month, hour and
        // minute.
        QCOMPARE(column(*w->grid(), 20), keys);
        // Rows move whole: date and time stand beside their own key.
        for (int r = 0; r < keys.size(); ++r)
            QCOMPARE(w->grid()->text(r, 1).left(5) + w->grid()->text(r, 2),
                     keys[r].mid(2, 2) + "/" + keys[r].left(2) + keys[r].mid(4, 2) + ":" + keys[r].mid(6, 2));
        QCOMPARE(testing::readFile(env.file("2024.sca")), before);
        // Records skipped for a bad date or notice raise no message.
        QVERIFY(env.messages->shown.isEmpty());
    }

    // On 30 December an appointment of 2 January next year whose notice has begun is
    // listed from next year's book, after today's book, though its key sorts first; the
    // export keeps that order and the keys as they are. A next year's book that is there
    // but cannot be read ends the fill like any other book.
    void imminentAcrossTheYearEnd()
    {
        // Today is 30/12/2024. In 2024 only 31/12, with notice 2, is due; both 2025 appointments
        // have notice 5 and are due.
        testing::TestEnv env;
        env.clock->current = QDateTime(QDate(2024, 12, 30), QTime(8, 0));
        QVERIFY(testing::writeBook(env.file("2024.sca"), {appointment("05/12/2024 09:00"),
                                                          appointment("31/12/2024 09:00", {{"Avviso", "2"}})}));
        QVERIFY(testing::writeBook(env.file("2025.sca"), {appointment("02/01/2025 09:00", {{"Avviso", "5"}}),
                                                          appointment("01/01/2025 10:00", {{"Avviso", "5"}})}));
        {
            TfrmExpImminenti w;
            w.show();
            QCOMPARE(column(*w.grid(), 1), (QStringList{"31/12/2024", "01/01/2025", "02/01/2025"}));
            // Numbers continue across books. 02/01, the 2025 book's first record, is the second
            // row listed and keeps 2, while 01/01 gets 3 yet shows before it.
            QCOMPARE(column(*w.grid(), 0), (QStringList{"1", "3", "2"}));
            QCOMPARE(column(*w.grid(), 20), (QStringList{"12310900", "01011000", "01020900"}));
            // The two answers are taken in order by the export question and then by the question
            // about opening the file; here the file is only written.
            env.messages->answers = {true, false};
            w.cmdEsportaClick();
            const QByteArray file = testing::readFile(env.file("Appuntamenti_Imminenti.xls"));
            const qsizetype dec31 = file.indexOf("31/12/2024"), jan1 = file.indexOf("01/01/2025"),
                            jan2 = file.indexOf("02/01/2025");
            // dec31 > 0 also proves the date was found at all, since indexOf gives -1 when it is
            // missing.
            QVERIFY(dec31 > 0 && dec31 < jan1 && jan1 < jan2);
            QVERIFY(file.contains(">12310900</td></tr>") && file.contains(">01011000</td></tr>"));
        }

        // A folder named 2025.sca makes next year's book exist, yet it cannot be opened as a file.
        QVERIFY(QFile::remove(env.file("2025.sca")));
        QVERIFY(QDir(env.folder->path()).mkdir("2025.sca"));
        TfrmExpImminenti w;
        w.show();
        QCOMPARE(column(*w.grid(), 1), QStringList{"31/12/2024"});
        // Both answers are yes, yet the export stops with the access message as its last text.
        env.messages->answers = {true, true};
        w.cmdEsportaClick();
        QCOMPARE(env.messages->texts().last(), kArchiveAccessError);
    }

    // The four windows: captions, columns, and the export of an empty or missing book.
    void emptyBook_data()
    {
        // The book column names the file that must exist once the window opens. The imminent grid
        // uses today's year, 2024; the daily and monthly grids use the calendar's 2031; the yearly
        // grid uses the card's label, 2019. The monthly title spells "Tel cellulare" without a
        // dot.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("telCel");
        QTest::newRow("imminent") << "Imminenti" << " Scadenze imminenti" << "Appuntamenti_Imminenti.xls"
                                  << QByteArray("Appuntamenti imminenti") << "2024.sca" << "Tel. cellulare";
        QTest::newRow("daily") << "Giornaliere" << " Scadenze del giorno" << "Appuntamenti_Giornalieri.xls"
                               << QByteArray("Appuntamenti del giorno") << "2031.sca" << "Tel. cellulare";
        QTest::newRow("monthly") << "Mensili" << " Scadenze del mese" << "Appuntamenti_Mensili.xls"
                                 << QByteArray("Appuntamenti del mese") << "2031.sca" << "Tel cellulare";
        QTest::newRow("yearly") << "Scadenzario" << " Esporta archivio appuntamenti"
                                << "Scadenzario_Appuntamenti.xls" << QByteArray("Scadenzario Appuntamenti")
                                << "2019.sca" << "Tel. cellulare";
    }
    // Opens a grid with no book on disk and checks the caption, size and columns, and a ten-row
    // blank grid. It then checks the exact export of those blank rows.
    void emptyBook()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QString, file);
        QFETCH(QByteArray, sheet);
        QFETCH(QString, book);
        QFETCH(QString, telCel);
        testing::TestEnv env;
        env.clock->current = QDateTime(QDate(2024, 3, 10), QTime(8, 0));
        testing::CardStandIn card;
        // The spaces around the path show that the label is read trimmed; the yearly grid still
        // creates 2019.sca.
        card.lblFile->setText(" " + env.file("2019.sca") + " ");
        auto w = gridWindow(kind, QDate(2031, 7, 1));
        w->show();
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), QSize(862, 560));
        QVERIFY(QFile::exists(env.file(book)));
        const bool yearly = kind == "Scadenzario";
        // The yearly grid has no key column, one fewer than the 21 of the sorted grids.
        QCOMPARE(w->grid()->columnCount(), yearly ? 20 : 21);
        // An empty book still shows ten blank rows, and those rows are exported.
        QCOMPARE(w->grid()->rowCount(), 10);
        const QList<GridColumn>& cols = w->grid()->columns();
        QCOMPARE(cols[0].name, QString("colNum"));
        QCOMPARE(cols[yearly ? 9 : 10].title, telCel);
        // The contact column is at index 3 in the sorted grids and at index 16 in the yearly one.
        QCOMPARE(cols[yearly ? 16 : 3].name, QString("colContatto"));
        QCOMPARE(cols.last().name, QString(yearly ? "colNote" : "colCodice"));
        QCOMPARE(w->view()->columnWidth(1), 150);
        QCOMPARE(w->view()->rowHeight(0), 21);
        env.messages->answers = {true, false};
        w->cmdEsportaClick();
        QByteArray expected = head(sheet) + headerRow(yearly ? kYearlyTitles : kSortedTitles);
        // QList<QByteArray>(n) gives n empty cells, one per exported column.
        for (int i = 0; i < 10; ++i)
            expected += dataRow(QList<QByteArray>(yearly ? 19 : 20));
        QCOMPARE(testing::readFile(env.file(file)), expected + "</table></body></html>");
        QCOMPARE(env.messages->texts(), (QStringList{kExcelFirstQuestion, kExcelSecondQuestion}));
        // Exporting does not close the window.
        QVERIFY(w->isVisible());
        grab(*w, w->objectName());
    }

    // One appointment that every window lists, exported byte for byte.
    void exportsByteForByte_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("expected");
        // The three sorted grids differ only in the worksheet name passed to head().
        const QByteArray sorted = headerRow(kSortedTitles) + dataRow(kFullSorted) + "</table></body></html>";
        QTest::newRow("imminent") << "Imminenti" << "Appuntamenti_Imminenti.xls"
                                  << head("Appuntamenti imminenti") + sorted;
        QTest::newRow("daily") << "Giornaliere" << "Appuntamenti_Giornalieri.xls"
                               << head("Appuntamenti del giorno") + sorted;
        QTest::newRow("monthly") << "Mensili" << "Appuntamenti_Mensili.xls" << head("Appuntamenti del mese") + sorted;
        QTest::newRow("yearly") << "Scadenzario" << "Scadenzario_Appuntamenti.xls"
                                << head("Scadenzario Appuntamenti") + headerRow(kYearlyTitles)
                + dataRow(kFullYearly) + "</table></body></html>";
    }
    // Every window lists the one record of 10/03/2024 09:05. Its notice of 3 makes it imminent on
    // 10/03, the daily and monthly grids are set to that day, and the yearly grid reads the
    // label's book.
    void exportsByteForByte()
    {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(QByteArray, expected);
        testing::TestEnv env;
        env.clock->current = QDateTime(QDate(2024, 3, 10), QTime(8, 0));
        testing::CardStandIn card;
        card.lblFile->setText(env.file("2024.sca"));
        QVERIFY(testing::writeBook(env.file("2024.sca"), {appointment("10/03/2024 09:05", kFull)}));
        auto w = gridWindow(kind, QDate(2024, 3, 10));
        w->show();
        QCOMPARE(w->grid()->rowCount(), 1);
        QCOMPARE(w->grid()->text(0, 0), QString("1"));
        grab(*w, w->objectName() + "-riga");
        // Two yes answers write the file and open it, so the shell records one opening.
        env.messages->answers = {true, true};
        w->cmdEsportaClick();
        QCOMPARE(testing::readFile(env.file(file)), expected);
        QCOMPARE(env.shell->opened.size(), 1);
        QVERIFY(w->isVisible());
    }

    // A book that cannot be opened leaves the grid silent, and its export writes
    // nothing over an earlier file: the access message follows the first question.
    void exportAfterUnreadableBook_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("imminent") << "Imminenti" << "Appuntamenti_Imminenti.xls";
        QTest::newRow("daily") << "Giornaliere" << "Appuntamenti_Giornalieri.xls";
        QTest::newRow("monthly") << "Mensili" << "Appuntamenti_Mensili.xls";
        QTest::newRow("yearly") << "Scadenzario" << "Scadenzario_Appuntamenti.xls";
    }
    void exportAfterUnreadableBook()
    {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        testing::TestEnv env;
        env.clock->current = QDateTime(QDate(2024, 3, 10), QTime(8, 0));
        testing::CardStandIn card;
        card.lblFile->setText(env.file("2024.sca"));
        // A folder named 2024.sca stands where the book would be, so the book exists but cannot be
        // read.
        QVERIFY(QDir(env.folder->path()).mkdir("2024.sca"));
        // An earlier export file is put in place to prove that a failed export leaves it as it
        // was.
        const QByteArray earlier = "<html>earlier export</html>";
        {
            QFile f(env.file(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(earlier);
        }
        auto w = gridWindow(kind, QDate(2024, 3, 10));
        w->show();
        // Opening on an unreadable book shows no message; the failure surfaces only on export.
        QVERIFY(env.messages->shown.isEmpty());
        // Both answers are queued, but only the first question is asked before the access message,
        // and nothing is opened.
        env.messages->answers = {true, true};
        w->cmdEsportaClick();
        QCOMPARE(env.messages->texts(), (QStringList{kExcelFirstQuestion, kArchiveAccessError}));
        QCOMPARE(testing::readFile(env.file(file)), earlier);
        QVERIFY(env.shell->opened.isEmpty());
    }

    // The yearly grid keeps archive order and numbers each row with its record;
    // a text typed in an editable column goes into the file, never into the book.
    void yearlyGridAndTypedCells()
    {
        // Column 0 numbers each record in book order. Column 3 is the patient and column 16 the
        // dentist, so record 2's Dr. Neri shows in row 1.
        testing::TestEnv env;
        testing::CardStandIn card;
        card.lblFile->setText(env.file("2024.sca"));
        const Book book{appointment("15/03/2024 10:00", {{"Paziente", "Primo"}}),
                        appointment("02/03/2024 09:00", {{"Paziente", "Secondo"}, {"Dentista", "Dr. Neri"}}),
                        appointment("15/03/2024 08:30", {{"Paziente", "Terzo"}})};
        QVERIFY(testing::writeBook(env.file("2024.sca"), book));
        TfrmExpScadenzario w;
        w.show();
        QCOMPARE(column(*w.grid(), 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(*w.grid(), 3), (QStringList{"Primo", "Secondo", "Terzo"}));
        QCOMPARE(w.grid()->text(1, 16), QString("Dr. Neri"));
        // Collects the names of columns whose row-0 cells are editable, in column order.
        QStringList editable;
        for (int c = 0; c < w.grid()->columnCount(); ++c)
            if (w.grid()->flags(w.grid()->index(0, c)) & Qt::ItemIsEditable)
                editable << w.grid()->columns()[c].name;
        QCOMPARE(editable, (QStringList{"colOfficina", "colCosto", "colContatto", "colDaConfermare",
                                        "colEffettuata"}));
        // Column 15 is the amount: title 14 of kYearlyTitles plus the number column. The ampersand
        // is escaped on export, and the book stays byte for byte as written.
        QVERIFY(w.grid()->setData(w.grid()->index(1, 15), "12,50 & mance", Qt::EditRole));
        env.messages->answers = {true, false};
        w.cmdEsportaClick();
        QVERIFY(testing::readFile(env.file("Scadenzario_Appuntamenti.xls")).contains(">12,50 &amp; mance</td>"));
        QCOMPARE(testing::readFile(env.file("2024.sca")), book.join());
    }

    // The three sorted windows share one help page; the yearly list has its own.
    void help_data()
    {
        // Paragraph counts are the non-empty runs of text between line breaks on the help page.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<int>("paragraphs");
        const QString sorted = "Visualizzazione appuntamenti.";
        const QString first = "Per visualizzare l'elenco degli appuntamenti imminenti";
        QTest::newRow("imminent") << "Imminenti" << sorted << first << 5;
        QTest::newRow("daily") << "Giornaliere" << sorted << first << 5;
        QTest::newRow("monthly") << "Mensili" << sorted << first << 5;
        QTest::newRow("yearly") << "Scadenzario" << "Esportazione archivio appuntamenti in Microsoft Excel."
                                << "Il pulsante Esporta archivio consente" << 3;
    }
    void help()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, opening);
        QFETCH(int, paragraphs);
        testing::TestEnv env;
        auto w = gridWindow(kind, QDate(2024, 3, 10));
        QString shownTitle, shownText;
        // Reads the help dialog's title label and the guide box's plainText property, which
        // QTextEdit and QPlainTextEdit both expose.
        env.dialogs->handler = [&](QDialog* d) {
            shownTitle = d->findChild<QLabel*>("lblTitolo")->text();
            shownText = d->findChild<QWidget*>("txtGuida")->property("plainText").toString();
            return 0;
        };
        w->cmdGuidaClick();
        // Exactly one dialog, the help window, is run.
        QCOMPARE(env.dialogs->ran, QStringList{"frmGuida"});
        QCOMPARE(shownTitle, title);
        // The text must open with the expected sentence. The split below on runs of CR, LF and
        // U+2029 with SkipEmptyParts counts paragraphs whichever separator the box returns.
        QVERIFY(shownText.startsWith(opening));
        // The text box shows each CR LF CR LF as an empty line.
        QCOMPARE(shownText.split(QRegularExpression("[\r\n\u2029]+"), Qt::SkipEmptyParts).size(), paragraphs);
    }

    // The sorted grids allow editing in a different set of columns from the yearly one: the
    // contact at index 3 comes first, and the key column colCodice is editable too. The window is
    // never shown, so its columns exist from construction.
    void sortedGridEditableColumns()
    {
        testing::TestEnv env;
        TfrmExpImminenti w;
        QStringList editable;
        for (int c = 0; c < w.grid()->columnCount(); ++c)
            if (w.grid()->flags(w.grid()->index(0, c)) & Qt::ItemIsEditable)
                editable << w.grid()->columns()[c].name;
        QCOMPARE(editable, (QStringList{"colContatto", "colOfficina", "colCosto", "colDaConfermare",
                                        "colEffettuata", "colCodice"}));
    }

    // The status lists: filter, sorted line order, and what a double click loads.
    void statusLists_data()
    {
        // Equal names sort by the date as text. Record 6, "rossi mario" on 01/02, comes before
        // record 1, "Rossi Mario" on 15/01, because "01/02" < "15/01". Likewise record 2 on 02/03
        // comes before records 1 and 7.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("printTitle");
        QTest::addColumn<QList<qint64>>("listed");
        // Lower and upper case sort as equal in the name; the date sorts day first;
        // an accented capital after Z; a record with an empty Effettuata is in neither.
        QTest::newRow("to perform") << "Confermati" << " Riepilogo prestazioni da effettuare"
                                    << "Riepilogo prestazioni da effettuare" << QList<qint64>{4, 6, 1, 5};
        QTest::newRow("performed") << "NonConfermati" << " Riepilogo prestazioni effettuate"
                                   << "Riepilogo prestazioni effettuate" << QList<qint64>{2, 7};
        QTest::newRow("to confirm") << "DaConfermare" << " Riepilogo appuntamenti da confermare"
                                    << "Riepilogo appuntamenti da confermare" << QList<qint64>{2, 1};
    }
    // Opens a status list on statusBook and checks the window, its lines against RigaAppuntamento,
    // printing, and the card load of the last line.
    void statusLists()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QString, printTitle);
        QFETCH(QList<qint64>, listed);
        testing::TestEnv env;
        testing::CardStandIn card;
        // Trailing spaces on the label do not stop the list from finding 2024.sca.
        card.lblFile->setText(env.file("2024.sca") + "  ");
        const Book book = statusBook();
        QVERIFY(testing::writeBook(env.file("2024.sca"), book));
        auto w = statusWindow(kind);
        w->show();
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), QSize(862, 560));
        // Status lists have no panAvvio panel, and the count label stays hidden.
        QVERIFY(!w->findChild<QWidget*>("panAvvio"));
        QVERIFY(!w->findChild<QWidget*>("lblTrovate")->isVisible());
        QCOMPARE(positions(w->list()), listed);
        for (int i = 0; i < listed.size(); ++i)
            QCOMPARE(w->list()->text(i), appointments::RigaAppuntamento(book[listed[i] - 1].constData()));
        // No line is preselected, and the find field has focus.
        QCOMPARE(w->list()->selectedRow(), -1);
        QCOMPARE(w->focusWidget(), w->findChild<QWidget*>("txtTrova"));
        grab(*w, w->objectName());

        // Printing asks the printer once, with the list's title on the first page.
        w->btnStampaClick();
        QCOMPARE(env.printer->asked.size(), 1);
        QCOMPARE(env.printer->asked.first().pages.first().find("txtTitolo")->text, printTitle);

        // Record 7 gives record 1's line: each line loads exactly its own record.
        card.check("chkEffettuata")->setChecked(true);
        // The last line loads record 5 for to perform, record 7 for performed and record 1 for to
        // confirm. Record 7's line equals record 1's, so the card's position and amount show which
        // record actually arrived.
        const int row = int(listed.size()) - 1;
        doubleClick(w->list(), row);
        QVERIFY(!w->isVisible());
        QCOMPARE(card.text("lblPosizione"), QString::number(listed[row]));
        const QByteArray& r = book[listed[row] - 1];
        QCOMPARE(card.text("txtConducente"), appointments::fieldText(r.constData(), appointments::Paziente));
        QCOMPARE(card.text("lblData"), appointments::fieldText(r.constData(), appointments::Data));
        QCOMPARE(card.text("txtCosto"), appointments::fieldText(r.constData(), appointments::Costo));
        // The box was checked before the double click and must end matching the record's flag, so
        // the load sets it whichever way the flag goes.
        QCOMPARE(card.check("chkEffettuata")->isChecked(),
                 appointments::fieldText(r.constData(), appointments::Effettuata) == sì());
    }

    void statusListEdges()
    {
        testing::TestEnv env;
        testing::CardStandIn card;
        // Names a book that does not exist yet; the to-perform list creates it.
        card.lblFile->setText(env.file("2030.sca"));
        {
            // A missing book: an empty list, an empty book now exists, find-next says so.
            TfrmConfermati w;
            w.show();
            QCOMPARE(w.list()->count(), 0);
            QVERIFY(QFile::exists(env.file("2030.sca")));
            w.btnTrovaClick();
            QCOMPARE(env.messages->texts(), QStringList{kEmptyListText});
            // The empty-list notice is a plain message.
            QCOMPARE(env.messages->shown.first().type, testing::FakeMessages::Type::Plain);
        }
        {
            // A book that cannot be read is said so, not shown as an empty list.
            card.lblFile->setText(env.file("cartella"));
            // A folder named cartella stands in for the book, so reading it fails.
            QVERIFY(QDir(env.folder->path()).mkdir("cartella"));
            // Clears the earlier message so that only this window's message is counted.
            env.messages->clear();
            TfrmDaConfermare w;
            w.show();
            QCOMPARE(w.list()->count(), 0);
            QCOMPARE(env.messages->texts(), QStringList{kArchiveAccessError});
            // The label goes back to 2030.sca for the rest of the test.
            card.lblFile->setText(env.file("2030.sca"));
        }
        // A double click with no line selected closes the window and loads nothing;
        // a flag that is neither "Sì" nor "No" leaves its box as it was.
        Book book{appointment("01/02/2024 09:00", {{"Paziente", "Neri"}, {"DaConfermare", "??"}})};
        QVERIFY(testing::writeBook(env.file("2030.sca"), book));
        TfrmConfermati w;
        w.show();
        QCOMPARE(w.list()->count(), 1);
        // Calls the slot with nothing selected.
        w.lstRecordsDblClick();
        QVERIFY(!w.isVisible());
        QCOMPARE(card.text("lblPosizione"), QString());
        // A new window is needed because the first one closed.
        TfrmConfermati again;
        again.show();
        card.check("chkDaConfermare")->setChecked(true);
        doubleClick(again.list(), 0);
        QCOMPARE(card.text("lblPosizione"), QString("1"));
        QVERIFY(card.check("chkDaConfermare")->isChecked());
        QCOMPARE(card.text("txtConducente"), QString("Neri"));
    }

    // The search's ten criteria, each bound to the field of its caption.
    void searchCriteria_data()
    {
        // Criteria are set by object name. Matching ignores case and looks for the text anywhere
        // in the field: "/03/" matches 02/03 and 20/03, and "10:" matches 10:15 and 10:45. Results
        // sort by name and then by the date as text, so with no criteria the order is 3, 2, 1, 4.
        QTest::addColumn<Fields>("criteria");
        QTest::addColumn<QList<qint64>>("found");
        QTest::newRow("none: every appointment, sorted") << Fields{} << QList<qint64>{3, 2, 1, 4};
        QTest::newRow("date") << Fields{{"txtData", "/03/"}} << QList<qint64>{3, 2};
        QTest::newRow("time") << Fields{{"txtOra", "10:"}} << QList<qint64>{3, 2};
        QTest::newRow("patient") << Fields{{"txtConducente", "rossi"}} << QList<qint64>{2, 1};
        QTest::newRow("tax code in lower case") << Fields{{"txtCodFisc", "rssmra"}} << QList<qint64>{1};
        QTest::newRow("mobile, not the contact of the line") << Fields{{"txtManutenzione", "333111"}}
                                                             << QList<qint64>{1};
        QTest::newRow("dentist") << Fields{{"txtTarga", "GIALLI"}} << QList<qint64>{2};
        QTest::newRow("service") << Fields{{"txtMarca", "igiene"}} << QList<qint64>{1};
        QTest::newRow("products") << Fields{{"txtModello", "fluoro"}} << QList<qint64>{1};
        QTest::newRow("details") << Fields{{"txtDettagli", "completa"}} << QList<qint64>{1};
        QTest::newRow("note") << Fields{{"txtNote", "ritardo"}} << QList<qint64>{3};
        QTest::newRow("every criterion must occur") << Fields{{"txtConducente", "rossi"}, {"txtData", "/03/"}}
                                                    << QList<qint64>{2};
        QTest::newRow("mobile number is not the contact") << Fields{{"txtManutenzione", "06 1234"}}
                                                          << QList<qint64>{};
    }
    // Fills the named criteria and searches. It then checks the record numbers, the lines, the
    // count caption, and that panContainer is visible.
    void searchCriteria()
    {
        QFETCH(Fields, criteria);
        QFETCH(QList<qint64>, found);
        testing::TestEnv env;
        testing::CardStandIn card;
        card.lblFile->setText(env.file("2024.sca"));
        const Book book = searchBook();
        QVERIFY(testing::writeBook(env.file("2024.sca"), book));
        TfrmTrovaScadenzario w;
        w.show();
        for (auto it = criteria.begin(); it != criteria.end(); ++it)
            w.findChild<QLineEdit*>(it.key())->setText(it.value());
        w.btnCercaClick();
        QCOMPARE(positions(w.list()), found);
        for (int i = 0; i < found.size(); ++i)
            QCOMPARE(w.list()->text(i), appointments::RigaAppuntamento(book[found[i] - 1].constData()));
        // The caption states the number found, 0 included.
        QCOMPARE(w.findChild<QLabel*>("lblTrovate")->text(),
                 QString("Il presente elenco contiene %1 schede.").arg(found.size()));
        QVERIFY(w.findChild<QWidget*>("panContainer")->isVisible());
    }

    // The window as designed, then find-next, print and the load by the caller tag.
    void searchWindowAndLoad()
    {
        // The tag " Scadenzario " with spaces still loads the card, while "scadenzario" in the
        // next test does not, so the tag is matched after trimming and with case.
        testing::TestEnv env;
        testing::CardStandIn card;
        card.lblFile->setText(env.file("2024.sca"));
        QVERIFY(testing::writeBook(env.file("2024.sca"), searchBook()));
        TfrmTrovaScadenzario w;
        w.setTag(" Scadenzario ");
        w.show();
        QCOMPARE(w.objectName(), QString("frmTrovaScadenzario"));
        QCOMPARE(w.windowTitle(), QString(" Trova appuntamenti in archivio"));
        QCOMPARE(w.findChild<QLabel*>("lblTrovate")->text(), QString("Il presente elenco contiene 0 schede."));
        // Focus starts on the date field.
        QCOMPARE(w.focusWidget(), w.findChild<QWidget*>("txtData"));
        // Eight criteria in four rows of two; details and note each fill a row.
        QCOMPARE(w.criterion(0)->geometry().top(), w.criterion(1)->geometry().top());
        QVERIFY(w.criterion(8)->geometry().top() > w.criterion(7)->geometry().top());
        QVERIFY(w.criterion(9)->geometry().top() > w.criterion(8)->geometry().top());
        // The details field spans two criterion widths plus a 28-pixel gap.
        QCOMPARE(w.criterion(8)->width(), 2 * w.criterion(0)->width() + 28);
        QCOMPARE(w.findChild<QLabel*>("lblManutenzione")->text(), QString("Tel. cellulare:"));
        grab(w, "frmTrovaScadenzario-criteri");

        w.btnCercaClick();
        grab(w, "frmTrovaScadenzario-elenco");
        w.findChild<QLineEdit*>("txtTrova")->setText("ROSSI");
        w.btnTrovaClick();
        // The list order is Bianchi, Rossi 02/03, Rossi 15/01. "ROSSI" finds row 1 regardless of
        // case, and the next press moves on to row 2.
        QCOMPARE(w.list()->selectedRow(), 1);
        w.btnTrovaClick();
        QCOMPARE(w.list()->selectedRow(), 2);

        w.btnStampaClick();
        QCOMPARE(env.printer->asked.size(), 1);
        // The search prints under its own general title.
        QCOMPARE(env.printer->asked.first().pages.first().find("txtTitolo")->text,
                 QString("Riepilogo appuntamenti"));

        doubleClick(w.list(), 1); // Rossi Mario, 02/03
        QVERIFY(!w.isVisible());
        QCOMPARE(card.text("lblPosizione"), QString("2"));
        // On the card, txtManutenzione receives the service and txtContatto the dentist, whereas
        // in the search window txtManutenzione is the mobile criterion.
        QCOMPARE(card.text("txtManutenzione"), QString("Otturazione"));
        QCOMPARE(card.text("txtContatto"), QString("Dr. Gialli"));
        QCOMPARE(card.text("lblOra"), QString("10:15"));
    }

    // Any other tag searches but writes nothing back; an unreadable book gives the access message.
    void searchTagsAndFailure()
    {
        testing::TestEnv env;
        testing::CardStandIn card;
        card.lblFile->setText(env.file("2024.sca"));
        QVERIFY(testing::writeBook(env.file("2024.sca"), searchBook()));
        {
            TfrmTrovaScadenzario w;
            // With a lower-case tag, a chosen line closes the window but loads nothing.
            w.setTag("scadenzario");
            w.show();
            w.btnCercaClick();
            doubleClick(w.list(), 0);
            QVERIFY(!w.isVisible());
            QCOMPARE(card.text("lblPosizione"), QString());
        }
        card.lblFile->setText(env.file("sub"));
        // A folder named sub makes the book unreadable; the search shows the access message and
        // keeps panAvvio visible.
        QVERIFY(QDir(env.folder->path()).mkdir("sub"));
        TfrmTrovaScadenzario w;
        w.show();
        w.btnCercaClick();
        QCOMPARE(env.messages->texts(), QStringList{kArchiveAccessError});
        QVERIFY(w.findChild<QWidget*>("panAvvio")->isVisible());
    }
};

// Creates the application and runs every private slot, each _data slot feeding its rows to the
// test of the same name.
QTEST_MAIN(TestAppointmentLists)
#include "tst_appointmentLists.moc"
