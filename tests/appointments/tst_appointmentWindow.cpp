// The appointment window around its card: the reminder on every showing with its
// pictures, OK button and sound; closing; the mail reminder; the card printout; the
// entry rules, hints, help and the windows it opens.
#include "bookFixture.h"

#include "appointments/lists/frmExpAppuntamenti.h"
#include "patients/search/frmTrovaPazienti.h"
#include "platform/registry.h"
#include "shell/checks/frmCodFisc.h"
#include "shell/checks/frmPartitaIva.h"
#include "shell/frmGuida.h"

#include <QCalendarWidget>
#include <QDir>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QUrlQuery>

#include <sys/stat.h>

using namespace varnelo;
using namespace varnelo::appointments;
using varnelo::testing::Book;
using varnelo::testing::Fields;

// Registers the list type with the meta-type system so that QTest::addColumn and QFETCH can carry
// whole lists of records as one data column.
Q_DECLARE_METATYPE(QList<Fields>)

namespace {

// Builds the smallest record the reminder reads: the day is the first two characters of the date,
// so an empty date also gives an empty day. Performed defaults to "No".
Fields due(const QString& data, const QString& avviso, const QString& effettuata = QStringLiteral("No"))
{
    return {{"Giorno", data.left(2)}, {"Data", data}, {"Avviso", avviso}, {"Paziente", "Rossi"},
            {"Effettuata", effettuata}};
}

// An appointment as the card saves it, "dd/mm/yyyy hh:mm", with its days of notice.
Fields at(const QString& when, const QString& avviso)
{
    // The date is the first ten characters. Hour and minutes sit at fixed offsets, so "04/01/2027
    // 09:00" gives OreApp "09", MinutiApp "00" and Ora "09:00".
    const QString data = when.left(10);
    // The month name is looked up by month number minus one, so month "03" takes index 2.
    return {{"Giorno", data.left(2)},  {"Mese", monthNames().value(data.mid(3, 2).toInt() - 1)},
            {"Anno", data.right(4)},   {"Data", data},
            {"OreApp", when.mid(11, 2)}, {"MinutiApp", when.mid(14, 2)},
            {"Ora", when.mid(11, 5)},  {"Avviso", avviso},
            {"Paziente", "Rossi"},     {"Effettuata", "No"}};
}

// Writes a few bytes under the name Avviso.mp3 in the environment's folder, so the reminder has a
// file to load when something is in notice.
void writeSound(const Book& b)
{
    QFile f(b.env.file("Avviso.mp3"));
    // QVERIFY returns only from this helper on failure, but the failure is still recorded against
    // the running test.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("ID3 chime");
}

// The three parts of a mailto URL once decoded, for comparison with the expected texts.
struct MailParts {
    QString address, subject, body;
};

MailParts decode(const QUrl& url)
{
    // The query is parsed in its encoded form so that &, ? and # inside the values stay inside
    // their items instead of splitting the query. Only each item is then decoded, and the path
    // decoded gives the address.
    const QUrlQuery q(url.query(QUrl::FullyEncoded));
    return {url.path(QUrl::FullyDecoded), q.queryItemValue("subject", QUrl::FullyDecoded),
            q.queryItemValue("body", QUrl::FullyDecoded)};
}

// The fixed opening of the mail body. The test expects the date and time text right after it.
const QString kCorpoInizio = QStringLiteral(
    "Gentile Paziente, con la presente le ricordiamo l'appuntamento con il nostro studio dentistico in data ");
// The fixed close of the mail body, which follows the date and time.
const QString kCorpoFine = QStringLiteral(
    ". Nel caso in cui fosse impossibilitato a presentarsi, è tenuto a comunicare disdetta in tempo utile. Con "
    "l'occasione, porgiamo distinti saluti.");

} // namespace

// Each test builds its own Book, which owns the window and a test environment with fake clock,
// sound, printer, dialogs, shell and message boxes that record what the window asks of them.
class TestAppointmentWindow : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after every test function. Clearing the form registry keeps a window
    // registered by one test from being found by the next.
    void cleanup() { forms::clear(); }

    // Today is 05/03/2024 (the fixed clock) unless a row says otherwise.
    void reminder_data()
    {
        // The day the fixed clock shows, as dd/mm/yyyy.
        QTest::addColumn<QString>("today");
        // The records written into the year book before the showing.
        QTest::addColumn<QList<Fields>>("records");
        // Whether the showing must announce something.
        QTest::addColumn<bool>("imminent");
        QTest::addColumn<QString>("book"); // the year book written; empty: today's
        // 5 to 8 March is 3 days, inside 3 days of notice, so it is announced.
        QTest::newRow("in 3 days with 3 days of notice") << "05/03/2024" << QList<Fields>{due("08/03/2024", "3")} << true << QString();
        // The same 3 days against only 2 days of notice is outside it.
        QTest::newRow("in 3 days with 2 days of notice") << "05/03/2024" << QList<Fields>{due("08/03/2024", "2")} << false << QString();
        // An appointment on the day itself counts when the notice is 0.
        QTest::newRow("today with 0 days of notice") << "05/03/2024" << QList<Fields>{due("05/03/2024", "0")} << true << QString();
        // A past appointment is never announced, even with a year of notice.
        QTest::newRow("yesterday whatever the notice") << "05/03/2024" << QList<Fields>{due("04/03/2024", "365")} << false << QString();
        // The performed flag does not exclude a record from the reminder.
        QTest::newRow("already performed still counts")
            << "05/03/2024" << QList<Fields>{due("06/03/2024", "1", QString::fromUtf8("Sì"))} << true << QString();
        // 30 December to 2 January is 3 days, inside 5, and the record sits only in the 2025 book.
        QTest::newRow("30 Dec: 2 Jan of next year, in notice, from next year's book")
            << "30/12/2024" << QList<Fields>{due("02/01/2025", "5")} << true << "2025";
        // On 1 January the 2025 book is today's book, one day before the appointment.
        QTest::newRow("2 Jan: announced from the new year's book")
            << "01/01/2025" << QList<Fields>{due("02/01/2025", "5")} << true << "2025";
        // An impossible date (31/02), a non-numeric notice and an empty record must not stop the
        // reading. 7 March, 2 days away with 2 days of notice, is still announced.
        QTest::newRow("damaged records before the imminent one are skipped")
            << "05/03/2024"
            << QList<Fields>{due("31/02/2024", "3"), due("06/03/2024", "x"), due("", ""), due("07/03/2024", "2")}
            << true << QString();
        // The damaged records are the only ones, so nothing is announced and no message appears.
        QTest::newRow("only damaged records") << "05/03/2024"
                                              << QList<Fields>{due("31/02/2024", "3"), due("06/03/2024", "")} << false << QString();
        // 20 March is exactly 15 days from 5 March with 15 days of notice, so the edge counts. The
        // other two records are past or far off.
        QTest::newRow("one among many") << "05/03/2024"
                                        << QList<Fields>{due("01/01/2024", "3"), due("20/03/2024", "15"),
                                                         due("30/12/2024", "3")}
                                        << true << QString();
    }
    void reminder()
    {
        QFETCH(QString, today);
        QFETCH(QList<Fields>, records);
        QFETCH(bool, imminent);
        QFETCH(QString, book);
        Book b;
        // The fake clock is set to 08:00 on the row's day before the window shows.
        b.env.clock->current = QDateTime(QDate::fromString(today, "dd/MM/yyyy"), QTime(8, 0));
        // An empty book column means today's year, taken as the last four characters of the
        // dd/mm/yyyy text.
        b.writeBook(records, book.isEmpty() ? today.right(4) : book);
        writeSound(b);
        // The window's first showing comes from the design state.
        QVERIFY(b.w.imgAssenti->isVisibleTo(&b.w));
        // OK starts enabled, so a disabled OK after the showing comes from the reminder itself.
        QVERIFY(b.w.btnOK->isEnabled());
        // Showing is what runs the reminder.
        b.w.show();
        // Exactly one of the two pictures is visible. OK and a single play follow the imminent
        // case.
        QCOMPARE(b.w.imgPresenti->isVisible(), imminent);
        QCOMPARE(b.w.imgAssenti->isVisible(), !imminent);
        QCOMPARE(b.w.btnOK->isEnabled(), imminent);
        QCOMPARE(b.env.sound->plays, imminent ? 1 : 0);
        // The sound loaded is the very file writeSound wrote, and it is loaded only when something
        // is announced.
        if (imminent)
            QCOMPARE(b.env.sound->loads, QStringList{b.env.file("Avviso.mp3")});
        // No row, not even one with damaged records, may raise a message box.
        QVERIFY(b.env.messages->shown.isEmpty());
    }

    // At the year's end the reminder also reads next year's book, when there is one, and
    // OK lists what it announced: today's book first, then next year's, each in time
    // order, with the running number of reading order. Next year's book is never
    // created by the reading; today's is, as always.
    void yearEnd_data()
    {
        // Records for today's book, written only when thisExists is true.
        QTest::addColumn<QList<Fields>>("thisYear");  // 2026.sca
        // Records for next year's book, written only when nextExists is true.
        QTest::addColumn<QList<Fields>>("nextYear");  // 2027.sca
        QTest::addColumn<bool>("nextExists");
        QTest::addColumn<bool>("thisExists");
        // Each expected grid row as "number date time", in the list's order.
        QTest::addColumn<QStringList>("listed");      // "N. date time" in the list's order
        const QList<Fields> none;
        // The clock reads 30/12/2026. 4 January is 5 days away, inside 7 days of notice. 5
        // December is past. The single announced record is number 1.
        QTest::newRow("4 Jan with 7 days of notice, begun on 28 Dec")
            << QList<Fields>{at("05/12/2026 09:00", "3")} << QList<Fields>{at("04/01/2027 09:00", "7")} << true << true
            << QStringList{"1 04/01/2027 09:00"};
        // 31/12 (1 day, notice 1) and 30/12 (today, notice 0) are in notice, and 29/12 is past.
        // Next year's 02/01, 01/01 and 04/01 are in notice, and 12/01 (13 days, notice 7) is not.
        // Only announced records are numbered, in reading order: 31/12=1, 30/12=2, 02/01=3,
        // 01/01=4, 04/01=5. The list then sorts by time inside each book.
        QTest::newRow("both books, this year's first, each in time order")
            << QList<Fields>{at("31/12/2026 10:00", "1"), at("30/12/2026 16:00", "0"), at("29/12/2026 09:00", "9")}
            << QList<Fields>{at("02/01/2027 09:00", "5"), at("12/01/2027 09:00", "7"), at("01/01/2027 18:30", "3"),
                             at("04/01/2027 08:00", "7")}
            << true << true
            << QStringList{"2 30/12/2026 16:00", "1 31/12/2026 10:00", "4 01/01/2027 18:30", "3 02/01/2027 09:00",
                           "5 04/01/2027 08:00"};
        // 10 January is 11 days from 30 December, beyond 7 days of notice, so nothing is listed.
        QTest::newRow("next year's notice not yet begun")
            << none << QList<Fields>{at("10/01/2027 09:00", "7")} << true << true << QStringList();
        QTest::newRow("next year's book missing stays missing")
            << QList<Fields>{at("05/12/2026 09:00", "3")} << none << false << true << QStringList();
        // Both books exist but are empty, so nothing is in notice.
        QTest::newRow("next year's book empty") << none << none << true << true << QStringList();
        // 3 January is 4 days away with 4 days of notice. Today's 2026 book was never written, yet
        // it must exist after the showing.
        QTest::newRow("only next year's book: today's is created empty")
            << none << QList<Fields>{at("03/01/2027 11:15", "4")} << true << false
            << QStringList{"1 03/01/2027 11:15"};
    }
    void yearEnd()
    {
        QFETCH(QList<Fields>, thisYear);
        QFETCH(QList<Fields>, nextYear);
        QFETCH(bool, nextExists);
        QFETCH(bool, thisExists);
        QFETCH(QStringList, listed);
        Book b;
        // Every row of this test runs on 30 December 2026.
        b.env.clock->current = QDateTime(QDate(2026, 12, 30), QTime(8, 0));
        if (thisExists)
            b.writeBook(thisYear, "2026");
        if (nextExists)
            b.writeBook(nextYear, "2027");
        writeSound(b);
        b.w.show();
        // The expected list is empty exactly when nothing is in notice.
        const bool imminent = !listed.isEmpty();
        QCOMPARE(b.w.imgPresenti->isVisible(), imminent);
        QCOMPARE(b.w.imgAssenti->isVisible(), !imminent);
        QCOMPARE(b.w.btnOK->isEnabled(), imminent);
        QCOMPARE(b.env.sound->plays, imminent ? 1 : 0);
        // Today's book exists after any showing, created when absent.
        QVERIFY(QFile::exists(b.book("2026")));
        QCOMPARE(QFile::exists(b.book("2027")), nextExists);

        QStringList rows;
        int designRows = -1;
        // The handler stands in for running the list dialog. It reads the grid and returns 0 as
        // the dialog's result.
        b.env.dialogs->handler = [&](QDialog* d) {
            // Any other dialog opening here would be an error, and Q_ASSERT stops a debug build on
            // it.
            auto* g = qobject_cast<TfrmExpImminenti*>(d);
            Q_ASSERT(g);
            // Rows with an empty first cell are design rows left blank. Only filled rows are
            // collected, joining the number, date and time columns.
            for (int r = 0; r < g->grid()->rowCount(); ++r)
                if (!g->grid()->text(r, 0).isEmpty())
                    rows << g->grid()->text(r, 0) + " " + g->grid()->text(r, 1) + " " + g->grid()->text(r, 2);
            // The grid's total row count, blank design rows included.
            designRows = g->grid()->rowCount();
            return 0;
        };
        b.w.btnOKClick();
        QCOMPARE(rows, listed);
        // With no record in either book the grid keeps its ten design rows and fills none.
        if (thisYear.isEmpty() && nextYear.isEmpty())
            QCOMPARE(designRows, 10); // no record in either book: the empty design rows
        // Pressing OK does not create next year's book either.
        QCOMPARE(QFile::exists(b.book("2027")), nextExists);
        QVERIFY(b.env.messages->shown.isEmpty());
    }

    // Next year's book is read on any day. Something under its name that is no regular
    // file (a pipe would hold the opening window waiting for its other end) is a book
    // that cannot be read: the window opens, today's appointments in notice are still
    // announced, a reminder with nothing to announce ends silently as on any failure,
    // and the thing stays as it was.
    void nextYearsBookNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("imminent"); // today's book holds an appointment in notice
        // Six rows in all: each of the three kinds with and without an appointment in notice.
        for (const char* kind : {"pipe", "device", "folder"})
            for (const bool imminent : {true, false})
                QTest::addRow("%s, %s", kind, imminent ? "today's in notice" : "nothing in notice")
                    << QString::fromLatin1(kind) << imminent;
    }
    void nextYearsBookNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, imminent);
        Book b;
        // On 15 June, 17 June is 2 days away and inside 3 days of notice. 20 June is 5 days away
        // and outside it.
        b.env.clock->current = QDateTime(QDate(2026, 6, 15), QTime(8, 0));
        b.writeBook({at(imminent ? "17/06/2026 09:00" : "20/06/2026 09:00", "3")}, "2026");
        // The path where next year's book would be read.
        const QString next = b.book("2027");
        // mkfifo makes a named pipe under the book's name and returns 0 on success.
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(next).constData(), 0666), 0);
        else if (kind == "device")
            QVERIFY(QFile::link("/dev/null", next));
        else
            QVERIFY(QDir().mkdir(next));
        writeSound(b);
        b.w.show();
        // The window becomes visible, so the showing did not block on the pipe.
        QVERIFY(b.w.isVisible());
        QCOMPARE(b.w.imgPresenti->isVisible(), imminent);
        QCOMPARE(b.w.imgAssenti->isVisible(), !imminent);
        QVERIFY(b.w.btnOK->isEnabled()); // in notice, or the design state a failure leaves
        QCOMPARE(b.env.sound->plays, imminent ? 1 : 0);
        QVERIFY(b.env.messages->shown.isEmpty());
        // The thing under the book's name is unchanged: a link is still a link, a folder still a
        // folder, and none became a regular file.
        const QFileInfo after(next);
        QCOMPARE(after.isSymLink(), kind == "device");
        QCOMPARE(after.isDir(), kind == "folder");
        // QFileInfo follows the link, so /dev/null reports no regular file.
        QCOMPARE(after.isFile(), false);
    }

    // Every showing starts on the start panel with today's year and runs the reminder
    // on today's book, whatever year was opened; closing resets the panels and stops the sound.
    void everyShowing()
    {
        Book b;
        writeSound(b);
        // The clock's day is 05/03/2024, so 6 March with 1 day of notice is announced and the
        // sound plays once.
        b.writeBook({due("06/03/2024", "1")});
        b.w.show();
        QCOMPARE(b.env.sound->plays, 1);
        // Opening the 2023 book moves the window to the card panel.
        b.open("2023");
        // A year typed into the start panel that the next showing must replace.
        b.w.txtAnno->setText("1999");
        b.w.close();
        // Closing stops the playing sound exactly once.
        QCOMPARE(b.env.sound->stops, 1);
        QVERIFY(!b.w.isVisible());
        QCOMPARE(b.w.windowTitle(), QString(" Varnelo - Gestione appuntamenti"));
        // Closing does not reset the year label of the opened book.
        QCOMPARE(b.w.lblAnno->text(), QString("2023")); // the open year stays

        // 10 March is 5 days away with 1 day of notice, so this showing announces nothing.
        b.writeBook({due("10/03/2024", "1")});
        b.w.show();
        // The next showing is back on the start panel, and the typed 1999 gave way to today's
        // year.
        QVERIFY(b.w.panAvvio->isVisible());
        QVERIFY(!b.w.panContainer->isVisible());
        QCOMPARE(b.w.txtAnno->text(), QString("2024"));
        QVERIFY(b.w.imgAssenti->isVisible());
        QVERIFY(!b.w.btnOK->isEnabled());
        // The play count is still 1: a showing with nothing in notice plays no sound.
        QCOMPARE(b.env.sound->plays, 1);

        // A book that cannot be read leaves the previous showing's state, silently.
        b.w.close();
        // Today's book is replaced by a folder of the same name, so it cannot be read.
        QVERIFY(QFile::remove(b.book()));
        QVERIFY(QDir(b.env.folder->path()).mkdir("2024.sca"));
        // The 2023 book holds a record that would be in notice, but the reminder reads only
        // today's book, so this record must not show.
        b.writeBook({due("06/03/2024", "1")}, "2023");
        b.w.show();
        // The state from the showing before, with nothing in notice, is what remains.
        QVERIFY(b.w.imgAssenti->isVisible());
        QVERIFY(!b.w.btnOK->isEnabled());
        QVERIFY(b.env.messages->shown.isEmpty());
    }

    void missingBookIsCreatedEmpty()
    {
        Book b;
        b.w.show();
        // The absent book is created with zero bytes.
        QVERIFY(QFile::exists(b.book()));
        QCOMPARE(QFileInfo(b.book()).size(), 0);
        QVERIFY(b.w.imgAssenti->isVisible());
        QVERIFY(!b.w.btnOK->isEnabled());
        // With nothing in notice no sound is loaded at all.
        QCOMPARE(b.env.sound->loads, QStringList());
    }

    // Without a loadable sound the picture and OK appear, silently.
    void missingSound()
    {
        Book b;
        // An appointment today with 0 days of notice is in notice, but writeSound is not called,
        // so there is no Avviso.mp3.
        b.writeBook({due("05/03/2024", "0")});
        b.w.show();
        QVERIFY(b.w.imgPresenti->isVisible());
        QVERIFY(b.w.btnOK->isEnabled());
        // The load is tried once and fails, so there is no play.
        QCOMPARE(b.env.sound->loads.size(), 1);
        QCOMPARE(b.env.sound->plays, 0);
        b.w.close();
        QCOMPARE(b.env.sound->stops, 0); // nothing loaded, nothing to stop
        QVERIFY(b.env.messages->shown.isEmpty());
    }

    void mailReminder_data()
    {
        // Each pair names a card control and the text put into it.
        QTest::addColumn<Fields>("card"); // control -> text
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("when"); // the body between its fixed texts
        // The address is trimmed before use. The body reads day, month, year, "alle ore" and
        // hh:mm.
        QTest::newRow("plain") << Fields{{"txtVeicolo", " rossi@studio.it "}, {"txtGiorno", "15"},
                                         {"txtMese", "Marzo"}, {"txtOreApp", "09"}, {"txtMinutiApp", "30"}}
                               << "rossi@studio.it" << "15 Marzo 2024 alle ore 09:30";
        // An empty day leaves a leading space, and hour and minutes never set give 00:00.
        QTest::newRow("no day") << Fields{{"txtVeicolo", "a@b.it"}, {"txtGiorno", ""}, {"txtMese", "Marzo"}}
                                << "a@b.it" << " Marzo 2024 alle ore 00:00";
        // Characters with meaning in a URL, in both the address and the month, must come back
        // unchanged after decoding.
        QTest::newRow("& ? # in the values") << Fields{{"txtVeicolo", "a&b?subject=x#y@c.it"}, {"txtGiorno", "01"},
                                                       {"txtMese", "M&body=#?"}}
                                             << "a&b?subject=x#y@c.it" << "01 M&body=#? 2024 alle ore 00:00";
    }
    void mailReminder()
    {
        QFETCH(Fields, card);
        QFETCH(QString, address);
        QFETCH(QString, when);
        Book b;
        // The card panel must be open before its fields can be filled.
        b.open();
        // A patient name is required, so every row sets one.
        b.set("txtConducente", "Rossi Mario");
        for (const auto& [control, value] : card)
            b.set(control, value);
        // The mail button builds the mailto URL and hands it to the shell.
        b.w.cmdEmailClick();
        QVERIFY(b.env.messages->shown.isEmpty());
        // Exactly one URL is opened per click.
        QCOMPARE(b.env.shell->opened.size(), 1);
        const QUrl url = b.env.shell->opened.first();
        QCOMPARE(url.scheme(), QString("mailto"));
        // The address appears percent-encoded, with only '@' left as is, and is followed directly
        // by "?subject=". A '?' or '&' in the address therefore cannot start the query early.
        QVERIFY(url.toEncoded().startsWith("mailto:" + QUrl::toPercentEncoding(address, "@") + "?subject="));
        const MailParts m = decode(url);
        QCOMPARE(m.address, address);
        QCOMPARE(m.subject, QString("Promemoria appuntamento studio dentistico"));
        QCOMPARE(m.body, kCorpoInizio + when + kCorpoFine);
    }

    void mailReminderNeedsAddressAndPatient()
    {
        Book b;
        // The window must be active for the focus checks to mean anything.
        QVERIFY(b.showActive());
        b.open();
        // An address of spaces only counts as missing.
        b.set("txtVeicolo", "  ");
        b.set("txtConducente", "Rossi");
        b.w.cmdEmailClick();
        QCOMPARE(b.env.messages->texts(),
                 QStringList{QString::fromUtf8("Attenzione: per inviare il messaggio di promemoria dell'appuntamento al "
                                               "Paziente è necessario indicare l'indirizzo di posta elettronica.")});
        // The refusal is a warning-kind message.
        QCOMPARE(b.env.messages->shown.first().kind, MsgKind::Warning);
        // Focus moves to the field that is missing.
        QCOMPARE(b.w.focusWidget(), b.w.txtVeicolo);
        // Recorded messages are cleared so the second check sees only its own message.
        b.env.messages->clear();
        b.set("txtVeicolo", "a@b.it");
        // Now the address is present and the patient name is missing.
        b.set("txtConducente", "");
        b.w.cmdEmailClick();
        QCOMPARE(b.env.messages->texts(),
                 QStringList{QString::fromUtf8("Attenzione: per inviare il messaggio di promemoria dell'appuntamento è "
                                               "necessario indicare il nome del Paziente.")});
        QCOMPARE(b.w.focusWidget(), b.w.txtConducente);
        // Neither refusal opened a URL.
        QVERIFY(b.env.shell->opened.isEmpty());
    }

    // The printout of the card on screen, saved or not: 24 pairs and the footer.
    void printout()
    {
        Book b;
        // The clock carries seconds, so the footer time reads 14:07:09.
        b.env.clock->current = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        b.open();
        // The fixture's valid card supplies the date, hour, notice, patient, service and dentist
        // seen in the expected pairs.
        b.fillValid();
        // The spaces around the tax code are gone in the printout.
        b.set("txtCodFisc", " RSSMRA80A01H501U ");
        b.set("txtVeicolo", "r@x.it");
        b.set("txtTarga", "Bonifico");
        b.set("txtCosto", "80,00");
        // The note's leading spaces are gone in the printout.
        b.set("txtNote", "  Portare lastre");
        // Ticking the box prints "Sì" for the appointment to confirm.
        b.w.chkDaConfermare->setChecked(true);
        b.w.cmdStampaClick();
        // One prepared report is handed to the printer per print.
        QCOMPARE(b.env.printer->asked.size(), 1);
        const report::PreparedReport& r = b.env.printer->asked.first();
        QCOMPARE(r.pages.size(), 1);
        const report::PreparedPage& page = r.pages.first();
        QVERIFY(page.size.width() < page.size.height()); // portrait
        QCOMPARE(page.find("txtTitolo")->text, QString("SCHEDA APPUNTAMENTO"));
        // Twenty labelled pairs follow the card's field order, then four pairs of single spaces
        // fill the remaining slots.
        const QList<QPair<QString, QString>> pairs = {
            {"Data appuntamento:", "15 Marzo 2024"}, {"Ora appuntamento:", "09:30"},
            {"Giorni preavviso:", "3"}, {"Cognome e nome Paziente:", "Rossi Mario"},
            {"Codice fiscale:", "RSSMRA80A01H501U"}, {"Recapito preferenziale:", ""}, {"E-mail:", "r@x.it"},
            {"Tel. casa:", ""}, {"Tel. ufficio:", ""}, {"Tel. cellulare:", ""}, {"Fax:", ""},
            {QString::fromUtf8("Modalità di pagamento:"), "Bonifico"}, {"Tipologia prestazione:", "Igiene"},
            {"Dettagli intervento:", ""}, {"Prodotti utilizzati:", ""}, {"Importo totale:", "80,00"},
            {"Dentista esecutore:", "Dr. Bianchi"}, {"Note:", "Portare lastre"},
            {"Appuntamento da confermare:", QString::fromUtf8("Sì")}, {"Prestazione effettuata:", "No"},
            {" ", " "}, {" ", " "}, {" ", " "}, {" ", " "}};
        for (int k = 1; k <= 24; ++k) {
            // Controls are named with two-digit numbers, so 7 becomes "07", giving titCampo07 and
            // txtCampo07.
            const QString n = QString::number(k).rightJustified(2, '0');
            QCOMPARE(page.find("titCampo" + n)->text, pairs[k - 1].first);
            QCOMPARE(page.find("txtCampo" + n)->text, pairs[k - 1].second);
        }
        // The footer takes the clock's date and time.
        QCOMPARE(page.find("txtCalce")->text, QString("Stampa eseguita in data 05/03/2024 alle ore 14:07:09"));
        // A cancelled print dialog: nothing follows.
        b.env.printer->defaultAnswer = false;
        b.w.cmdStampaClick();
        QVERIFY(b.env.messages->shown.isEmpty());
        // The book stays empty: neither print wrote a record.
        QCOMPARE(b.bookBytes().size(), 0); // a printout stores nothing
    }

    // Enter walks the twenty fields with their frames, and comes back to the day.
    void enterChain()
    {
        Book b;
        // The window must be active so key clicks reach the focused field.
        QVERIFY(b.showActive());
        b.open();
        // The ordered list of fields that Return walks through.
        const QList<QWidget*>& chain = b.w.enterChain();
        QCOMPARE(chain.size(), 20);
        QCOMPARE(chain.first(), b.w.txtGiorno);
        QCOMPARE(chain.last(), b.w.txtNote);
        // Opening the card puts focus on the first field of the chain.
        QCOMPARE(b.w.focusWidget(), b.w.txtGiorno);
        for (int i = 0; i < chain.size(); ++i) {
            // Each field's frame is named "eff" plus the field's name minus its three-letter
            // prefix: txtGiorno gives effGiorno.
            QWidget* frame = b.control("eff" + chain[i]->objectName().mid(3));
            // A field's frame is visible while that field holds focus.
            QVERIFY2(frame->isVisible(), qPrintable(chain[i]->objectName()));
            QTest::keyClick(b.w.focusWidget(), Qt::Key_Return);
            // Return moves focus to the next field. The modulo takes the last field, txtNote, back
            // to txtGiorno.
            QCOMPARE(b.w.focusWidget(), chain[(i + 1) % chain.size()]);
            // The frame hides once focus has left its field.
            QVERIFY(!frame->isVisible() || chain.size() == 1);
        }
        QVERIFY(b.env.messages->shown.isEmpty());
    }

    // The list boxes take no typing; a pick stays, a text that is not an item goes.
    void listBoxes()
    {
        Book b;
        QVERIFY(b.showActive());
        b.open();
        // Typing a digit into the day box leaves it empty.
        QTest::keyClicks(b.w.txtGiorno, "5");
        QCOMPARE(b.text("txtGiorno"), QString());
        // A pick from the list is kept.
        b.pick(b.w.txtGiorno, "05");
        // Return keeps the pick and moves on to the month.
        QTest::keyClick(b.w.txtGiorno, Qt::Key_Return);
        QCOMPARE(b.w.focusWidget(), b.w.txtMese);
        QCOMPARE(b.text("txtGiorno"), QString("05"));
        QTest::keyClicks(b.w.txtMese, "mar");
        QCOMPARE(b.text("txtMese"), QString());
        b.set("txtMese", "marzo"); // as a loaded record shows it
        // Leaving the box with Tab clears a text that is not an item.
        QTest::keyClick(b.w.txtMese, Qt::Key_Tab);
        QCOMPARE(b.text("txtMese"), QString());
        // "9" is not an item's text (the hours read like "07"), so losing focus clears it.
        b.set("txtOreApp", "9");
        b.w.txtOreApp->setFocus();
        b.w.txtMinutiApp->setFocus();
        QCOMPARE(b.text("txtOreApp"), QString());
        b.set("txtOreApp", "07"); // an item's text, even not picked, stays
        b.w.txtOreApp->setFocus();
        b.w.txtMinutiApp->setFocus();
        QCOMPARE(b.text("txtOreApp"), QString("07"));
        // One item per day, 31 in all.
        QCOMPARE(b.w.txtGiorno->count(), 31);
        QCOMPARE(b.w.txtMese->itemText(0), QString("Gennaio"));
        // The minutes run 00 to 59, so index 59 reads "59".
        QCOMPARE(b.w.txtMinutiApp->itemText(59), QString("59"));
    }

    void amountExitRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        // A single decimal is padded to two.
        QTest::newRow("12,5") << "12,5" << "12,50";
        // More than four decimals are rounded to four: 1,23456 becomes 1,2346.
        QTest::newRow("1,23456") << "1,23456" << "1,2346";
        // A lone comma reads as zero.
        QTest::newRow("lone comma") << "," << "0,00";
        QTest::newRow("empty") << "" << "0,00";
        QTest::newRow("whole") << "80" << "80,00";
        // Two commas are no number, so the field falls back to 0,00.
        QTest::newRow("two commas") << "1,2,3" << "0,00";
        // A fifth decimal of 5 rounds up: 0,00005 becomes 0,0001.
        QTest::newRow("half up") << "0,00005" << "0,0001";
        // A leading comma reads as a zero whole part.
        QTest::newRow("leading comma") << ",5" << "0,50";
    }
    void amountExitRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        Book b;
        QVERIFY(b.showActive());
        b.open();
        b.w.txtCosto->setFocus();
        // The field is emptied so only the typed text is in it.
        b.w.txtCosto->clear();
        QTest::keyClicks(b.w.txtCosto, typed);
        // While the field holds focus, the text stays exactly as typed. The rule applies only on
        // leaving.
        QCOMPARE(b.w.txtCosto->text(), typed);
        QTest::keyClick(b.w.txtCosto, Qt::Key_Return); // leaves for the next field
        // The field after the amount in the Enter chain is txtContatto.
        QCOMPARE(b.w.focusWidget(), b.w.txtContatto);
        QCOMPARE(b.w.txtCosto->text(), left);
    }

    void keyFilters()
    {
        Book b;
        QVERIFY(b.showActive());
        b.open();
        b.w.txtCosto->setFocus();
        b.w.txtCosto->clear();
        // Only digits and a comma get through: letters, the dot and the minus sign are dropped,
        // leaving "123,45".
        QTest::keyClicks(b.w.txtCosto, "1a2.3,-4e5");
        QCOMPARE(b.w.txtCosto->text(), QString("123,45"));
        // The notice days: digits only, no exit rule.
        b.w.txtAvviso->setFocus();
        // The notice field drops the comma as well, so "1x0,5" leaves "105".
        QTest::keyClicks(b.w.txtAvviso, "1x0,5");
        QCOMPARE(b.w.txtAvviso->text(), QString("105"));
        QTest::keyClick(b.w.txtAvviso, Qt::Key_Backspace);
        QTest::keyClick(b.w.txtAvviso, Qt::Key_Backspace);
        QTest::keyClick(b.w.txtAvviso, Qt::Key_Backspace);
        // With the field emptied, Return leaves it empty rather than putting in a zero.
        QTest::keyClick(b.w.txtAvviso, Qt::Key_Return);
        QCOMPARE(b.w.txtAvviso->text(), QString());
        // The tax code in capitals and trimmed after every key; the e-mail trimmed.
        b.w.txtCodFisc->setFocus();
        // Spaces are removed and letters raised after each key, so " rssmra " ends as "RSSMRA".
        QTest::keyClicks(b.w.txtCodFisc, " rssmra ");
        QCOMPARE(b.w.txtCodFisc->text(), QString("RSSMRA"));
        b.w.txtVeicolo->setFocus();
        // The e-mail field drops spaces while typing.
        QTest::keyClicks(b.w.txtVeicolo, " a@b.it ");
        QCOMPARE(b.w.txtVeicolo->text(), QString("a@b.it"));
        // A text set from code with spaces is trimmed when focus leaves the field.
        b.set("txtVeicolo", "  x@y.it ");
        b.w.txtNote->setFocus();
        QCOMPARE(b.w.txtVeicolo->text(), QString("x@y.it"));
        // Maximum lengths are the field widths.
        QCOMPARE(b.w.txtTarga->maxLength(), 120);
        QCOMPARE(b.w.txtCosto->maxLength(), 15);
        QCOMPARE(b.w.txtAvviso->maxLength(), 3);
        QCOMPARE(b.w.txtAnno->maxLength(), 4);
    }

    void hints()
    {
        Book b;
        QVERIFY(b.showActive());
        b.open();
        // The hint shown when the card opens.
        QCOMPARE(b.w.panInfo->text(), QString("Pronto per archiviare una nuova scheda..."));
        // The hint each control shows while the mouse is over it.
        const QList<QPair<QString, QString>> rows = {
            {"cmdSalva", "Salva la scheda corrente in archivio."},
            {"cmdImporta", "Importa i dati dall'archivio Pazienti."},
            {"cmdDaEffettuare", "Visualizza il riepilogo delle prestazioni da effettuare, sia scadute che non."},
            {"cmdEmail", "Invia al Paziente una e-mail di promemoria appuntamento."},
            {"chkEffettuata", "Spunta questa casella per annotare che la prestazione è stata effettuata."},
        };
        for (const auto& [control, hint] : rows) {
            // The Enter event is sent directly, so no real mouse is needed.
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(b.control(control), &enter);
            QCOMPARE(b.w.panInfo->text(), hint);
            // A move over lblPosizione must clear the hint left by the previous control.
            QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(b.control("lblPosizione"), &move);
            QCOMPARE(b.w.panInfo->text(), QString());
        }
    }

    void help()
    {
        Book b;
        b.w.show();
        QString title, text;
        // The handler records the help window's title and text instead of running it.
        b.env.dialogs->handler = [&](QDialog* d) {
            auto* g = qobject_cast<TfrmGuida*>(d);
            title = g->lblTitolo->text();
            text = g->txtGuida->toPlainText();
            return 0;
        };
        // The help picture on the start panel opens the help.
        b.w.imgGuida->clicked();
        QCOMPARE(b.env.dialogs->ran, QStringList{"frmGuida"});
        QCOMPARE(title, QString("Applicazione Gestione Appuntamenti."));
        // The help text is built from these ten paragraphs.
        const QStringList paragraphs = TfrmScadenzario::helpParagraphs();
        QCOMPARE(paragraphs.size(), 10);
        // The expected opening words of each paragraph, in order.
        const char* const starts[] = {
            "L'applicazione Gestione Appuntamenti consente", "Una volta entrati nella schermata",
            "Se si ha la necessità di inserire in archivio", "I dati anagrafici del Paziente",
            "Per ogni scadenza o appuntamento è possibile stabilire", "La casella Appuntamento da confermare",
            "E' buona norma aggiornare lo scadenzario", "E' possibile salvare un numero illimitato di scadenze",
            "Nello scadenzario è disponibile una funzione di ricerca avanzata",
            "Il pulsante Esporta archivio consente di esportare"};
        for (int i = 0; i < 10; ++i)
            QVERIFY2(paragraphs[i].startsWith(QString::fromUtf8(starts[i])), starts[i]);
        // The window shows the paragraphs separated by blank lines.
        QCOMPARE(text, paragraphs.join("\n\n"));
        b.open();
        // The card panel's own help button opens the same help a second time.
        qobject_cast<PictureButton*>(b.control("cmdGuida"))->clicked();
        QCOMPARE(b.env.dialogs->ran.size(), 2);
    }

    // The help tells what the windows do: the status lists by patient, the time order
    // only for the grids, the preferred contact in the list to confirm, no date range
    // in the search.
    void helpSaysWhatTheWindowsDo()
    {
        const QStringList p = TfrmScadenzario::helpParagraphs();
        QCOMPARE(p.size(), 10);
        // All paragraphs joined, so a phrase anywhere in the help can be searched for.
        const QString all = p.join(' ');
        // Phrases that must appear nowhere in the help.
        for (const char* claim : {"intervallo di date", "numero di telefono", "Gli elenchi mostrano"})
            QVERIFY2(!all.contains(QString::fromUtf8(claim)), claim);
        // The sixth paragraph speaks of the preferred contact.
        QVERIFY(p[5].contains("recapito preferenziale"));
        // The eighth paragraph states which lists are in time order.
        QVERIFY(p[7].contains("imminenti, del giorno e del mese sono in ordine cronologico"));
        QVERIFY(p[7].contains("Da confermare, Da effettuare ed Effettuate"));
        // The same paragraph states that the status lists are in alphabetical order of patient
        // name.
        QVERIFY(p[7].contains("ordine alfabetico per nome del Paziente"));
        // The ninth paragraph carries a date example with 03 between slashes.
        QVERIFY(p[8].contains("/03/"));
    }

    void taxCodeButton_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("passed");
        // A code of digits only, once trimmed, opens the VAT number window with the trimmed value.
        QTest::newRow("digits") << " 01234567890 " << "frmPartitaIva" << "01234567890";
        // A code with letters opens the tax code window with the code unchanged.
        QTest::newRow("letters") << "RSSMRA80A01H501U" << "frmCodFisc" << "RSSMRA80A01H501U";
        // An empty code also goes to the tax code window, which receives an empty value.
        QTest::newRow("empty") << "" << "frmCodFisc" << "";
    }
    void taxCodeButton()
    {
        QFETCH(QString, code);
        QFETCH(QString, window);
        QFETCH(QString, passed);
        Book b;
        b.open();
        b.set("txtCodFisc", code);
        QString got;
        // Whichever check window opens, the handler reads the value passed into its field.
        b.env.dialogs->handler = [&](QDialog* d) {
            if (auto* p = qobject_cast<TfrmPartitaIva*>(d))
                got = p->txtPartitaIva->text();
            if (auto* c = qobject_cast<TfrmCodFisc*>(d))
                got = c->txtCodFisc->text();
            return 0;
        };
        b.w.btnCodFiscClick();
        // Exactly one window ran, and it is the expected one.
        QCOMPARE(b.env.dialogs->ran, QStringList{window});
        QCOMPARE(got, passed);
    }

    // The patient picker opened by Importa dati writes the patient block of this window.
    void importFromPatients()
    {
        Book b;
        // The window is registered under this name so the picker's write-back can find it. cleanup
        // removes it again.
        forms::add("frmScadenzario", &b.w);
        b.open();
        QString tag;
        b.env.dialogs->handler = [&](QDialog* d) {
            // The picker's lblMemory label records who asked for it.
            tag = d->findChild<QLabel*>("lblMemory")->text();
            return 0;
        };
        b.w.cmdImportaClick();
        QCOMPARE(b.env.dialogs->ran, QStringList{"frmTrovaPazienti"});
        QCOMPARE(tag, QString("scadenzario"));

        // A patient record built on the patients' layout, as the picker would send it.
        Record p(patients::schedaLayout());
        p.set("Cognome", "Rossi");
        p.set("Nome", "Mario");
        p.set("Email", "r@x.it");
        p.set("Pagamento", "Bonifico");
        p.set("TelCel", "333");
        // The write-back addressed with the "scadenzario" tag is what fills this window's patient
        // fields.
        TfrmTrovaPazienti::writeBack(p.bytes(), 1, "scadenzario");
        // The surname and name are joined with one space.
        QCOMPARE(b.text("txtConducente"), QString("Rossi Mario"));
        // The patient's e-mail goes to txtVeicolo, the payment to txtTarga and the mobile phone to
        // txtColore.
        QCOMPARE(b.text("txtVeicolo"), QString("r@x.it"));
        QCOMPARE(b.text("txtTarga"), QString("Bonifico"));
        QCOMPARE(b.text("txtColore"), QString("333"));
        // The card's position text stays empty after the import.
        QCOMPARE(b.posizione(), QString());
    }

    void startPanel()
    {
        // A bare environment instead of a Book, so the clock is set before the window is built.
        testing::TestEnv env;
        env.clock->current = QDateTime(QDate(2025, 6, 17), QTime(9, 0));
        // The window lives in a struct declared after env. It is therefore built after the clock
        // is set and destroyed before the environment.
        struct {
            TfrmScadenzario w; // created on that day: the calendar shows it
        } c;
        // The calendar shows the day the window was created.
        QCOMPARE(c.w.calAppuntamenti->selectedDate(), QDate(2025, 6, 17));
        // All checks before show() use isVisibleTo and read the design state.
        QCOMPARE(c.w.findChild<QLabel*>("lblFile")->isVisibleTo(&c.w), false);
        QCOMPARE(c.w.btnOK->text(), QString("OK"));
        QCOMPARE(c.w.btnApri->text(), QString("Apri"));
        QCOMPARE(c.w.lblAnno->text(), QString("ANNO"));
        QVERIFY(!c.w.panContainer->isVisibleTo(&c.w));
        QVERIFY(c.w.imgAssenti->isVisibleTo(&c.w));
        QVERIFY(!c.w.imgPresenti->isVisibleTo(&c.w));
        QVERIFY(!c.w.lblData->isVisibleTo(&c.w));
        // The calendar is not reset by a showing.
        c.w.calAppuntamenti->setSelectedDate(QDate(2025, 8, 1));
        c.w.show();
        QCOMPARE(c.w.calAppuntamenti->selectedDate(), QDate(2025, 8, 1));
    }

    // The calendar's header shows each month's name whole, and nothing else inside the
    // month button: no drop-down arrow over its last letters.
    void monthNamesShowWhole()
    {
        Book b;
        // A fixed window size, so the header layout is the same for every month.
        b.w.resize(1016, 713);
        b.w.show();
        // Qt's calendar names its month button qt_calendar_monthbutton.
        auto* button = b.w.calAppuntamenti->findChild<QToolButton*>("qt_calendar_monthbutton");
        QVERIFY(button);
        QStringList names;
        for (int month = 1; month <= 12; ++month) {
            // Selecting a day in each month changes the name on the button.
            b.w.calAppuntamenti->setSelectedDate(QDate(2024, month, 5));
            QCoreApplication::processEvents(); // the header's layout follows the name
            const QString name = button->text();
            names << name;
            // The columns the button inks, against its bare edge.
            const QImage img = button->grab().toImage();
            int first = img.width(), last = -1;
            for (int x = 0; x < img.width(); ++x)
                for (int y = 0; y < img.height(); ++y)
                    if (img.pixel(x, y) != img.pixel(0, y)) {
                        first = qMin(first, x);
                        last = qMax(last, x);
                    }
            // The width the name needs in the button's font.
            const int text = button->fontMetrics().boundingRect(name).width();
            const QString at = QStringLiteral("%1: ink %2..%3, text %4, button %5")
                                   .arg(name).arg(first).arg(last).arg(text).arg(button->width());
            // Ink touching the first or last column would mean the name is cut off.
            QVERIFY2(first >= 1 && last <= img.width() - 2, qPrintable(at)); // not cut at an edge
            // The ink may be at most 2 pixels wider than the name, so an arrow drawn beside it
            // fails. With a 60-pixel name, 58 to 62 columns pass.
            QVERIFY2(last - first + 1 <= text + 2, qPrintable(at));           // the name and only the name
            QVERIFY2(last - first + 1 >= text - 2, qPrintable(at));           // the whole name
        }
        // The month names as the calendar shows them, in lower-case Italian.
        QCOMPARE(names, (QStringList{"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto",
                                     "settembre", "ottobre", "novembre", "dicembre"}));
    }

    // Each panel shows its own lines and no other: the start panel's lines are exactly
    // these, and the card has no instruction banner or line about the Enter key.
    void instructionLines()
    {
        Book b;
        b.w.resize(1016, 713);
        b.w.show();
        // Collects the visible, non-empty label texts under a panel. They are sorted so the order
        // of the children does not matter.
        auto lines = [&b](const QWidget* panel) {
            QStringList texts;
            for (const QLabel* l : panel->findChildren<QLabel*>())
                if (l->isVisibleTo(&b.w) && !l->text().isEmpty())
                    texts << l->text();
            texts.sort();
            return texts;
        };
        // The start panel holds exactly these four lines.
        QCOMPARE(lines(b.w.panAvvio),
                 (QStringList{"Accedi all'archivio annuale per inserire o modificare le scadenze.",
                              "Indicare l'anno solare e premere Apri.",
                              "Premere OK per ottenere l'elenco delle scadenze.", "Visualizza le scadenze imminenti."}));
        // The card panel is opened so its labels are visible.
        b.open();
        for (const QString& text : lines(b.w.panContainer))
            QVERIFY2(!text.contains("Invio"), qPrintable(text));
        // No widget named icoIstruzioni exists at all.
        QVERIFY(!b.w.findChild<QWidget*>("icoIstruzioni"));
    }

    // The hidden window holds no drawn picture, no calendar arrow and no printout
    // template; a look at the window draws what it shows, and only that.
    void picturesWaitForShowing()
    {
        Book b;
        b.w.resize(1016, 713);
        // Names every label that holds a pixmap.
        auto pictured = [&b] {
            QStringList names;
            for (const QLabel* l : b.w.findChildren<QLabel*>())
                if (!l->pixmap().isNull())
                    names << l->objectName();
            return names;
        };
        // Qt names the calendar's arrows qt_calendar_prevmonth and qt_calendar_nextmonth.
        QToolButton* arrows[] = {b.w.calAppuntamenti->findChild<QToolButton*>("qt_calendar_prevmonth"),
                                 b.w.calAppuntamenti->findChild<QToolButton*>("qt_calendar_nextmonth")};
        // Before any drawing, no label holds a pixmap and neither arrow has an icon.
        QCOMPARE(pictured(), QStringList());
        for (QToolButton* a : arrows)
            QVERIFY(a && a->icon().isNull());
        // The printout template holds no objects yet.
        QVERIFY(b.w.repScheda.objects.isEmpty());

        (void)b.w.grab();
        const QStringList shown = pictured();
        // The pictures visible on the start panel.
        for (const char* name : {"icoTitolo", "imgAssenti", "btnGiorno", "btnMese", "imgIstruzioni", "imgGuida",
                                 "imgEsci"})
            QVERIFY2(shown.contains(name), name);
        // The other banner and the card panel are hidden: their pictures still wait.
        QVERIFY(b.w.imgPresenti->pixmap().isNull());
        QVERIFY(!shown.contains("cmdNuovo"));
        for (QToolButton* a : arrows)
            QVERIFY(!a->icon().isNull());
        // The left arrow is the style's standard left arrow, compared at 16 pixels.
        QCOMPARE(arrows[0]->icon().pixmap(16).toImage(),
                 b.w.style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(16).toImage());

        // Opening the card draws the card panel's pictures.
        b.open();
        QVERIFY(!b.w.findChild<QLabel*>("cmdNuovo")->pixmap().isNull());
        QVERIFY(!b.w.findChild<QLabel*>("icoScheda")->pixmap().isNull());
    }

    // Pictures of the window for a look, on request (VARNELO_GRAB_DIR=folder).
    void grabs()
    {
        const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
        // Without the variable the test is skipped, so a normal run writes no files.
        if (dir.isEmpty())
            QSKIP("set VARNELO_GRAB_DIR to a folder to write the window's pictures");
        // One run with nothing in notice and one with an appointment in notice.
        for (bool imminent : {false, true}) {
            Book b;
            // 6 March with 3 days of notice is in notice on the clock's day.
            if (imminent)
                b.writeBook({due("06/03/2024", "3")});
            b.w.resize(1016, 713);
            b.w.show();
            QVERIFY(b.w.grab().save(dir + (imminent ? "/scadenzario-avvio-presenti.png" : "/scadenzario-avvio.png")));
            // The imminent run stops after the picture of the start panel.
            if (imminent)
                continue;
            // December has one of the longest month names of the calendar's header.
            b.w.calAppuntamenti->setSelectedDate(QDate(2024, 12, 5));
            // The calendar lays its header out again before being grabbed.
            QCoreApplication::processEvents(); // the header's new layout
            QVERIFY(b.w.calAppuntamenti->grab().save(dir + "/scadenzario-calendario-dicembre.png"));
            b.open();
            // A filled card with tax code and e-mail for the picture of the card.
            b.fillValid();
            b.set("txtCodFisc", "RSSMRA80A01H501U");
            b.set("txtVeicolo", "rossi@studio.it");
            // Focus on the patient field so its frame shows in the picture.
            b.w.txtConducente->setFocus();
            QVERIFY(b.w.grab().save(dir + "/scadenzario-scheda.png"));
        }
    }
};

QTEST_MAIN(TestAppointmentWindow)
#include "tst_appointmentWindow.moc"
