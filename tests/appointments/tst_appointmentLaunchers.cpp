// The appointment window's buttons open the grids, the search and the status lists
// on its own book and calendar day, and a chosen line comes back into its card.
#include "appointments/lists/frmExpAppuntamenti.h"
#include "appointments/lists/frmTrovaScadenzario.h"
#include "appointments/lists/statusLists.h"
#include "bookFixture.h"
#include "platform/registry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QWheelEvent>

using namespace varnelo;

namespace {

// Builds one record's bytes in the appointment layout from a "dd/MM/yyyy" date and an "hh:mm"
// time. Each is split into the separate day, month, year, hour and minute fields, and the whole
// strings are kept as well. For "15/03/2024" the month field takes monthNames() at index 2. A
// month that does not convert gives an empty name, because value() returns an empty string when
// the index is out of range. Costo is always "0,00".
QByteArray appointment(const QString& date, const QString& time, const QString& patient, const QString& avviso,
                       const QString& daConfermare, const QString& effettuata)
{
    Record r(appointments::appuntamentoLayout());
    r.set("Giorno", date.left(2));
    r.set("Mese", appointments::monthNames().value(date.mid(3, 2).toInt() - 1));
    r.set("Anno", date.mid(6, 4));
    r.set("Data", date);
    r.set("OreApp", time.left(2));
    r.set("MinutiApp", time.mid(3, 2));
    r.set("Ora", time);
    r.set("Avviso", avviso);
    r.set("Paziente", patient);
    r.set("Costo", "0,00");
    r.set("DaConfermare", daConfermare);
    r.set("Effettuata", effettuata);
    return r.bytes();
}

// Built with fromUtf8 so the flag holds the accented ì as one character; in these books
// DaConfermare and Effettuata take either this text or "No".
const QString kSi = QString::fromUtf8("Sì");

// Replaces the file with the records laid end to end, with nothing between them. The nth record in
// the list becomes record n of the book, which is the number the card shows as its position.
// Returns false only when the file cannot be opened for writing.
bool writeRecords(const QString& path, const QList<QByteArray>& records)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray& r : records)
        f.write(r);
    return true;
}

} // namespace

// Drives the appointment card window of a testing::Book through its launch slots and its calendar.
// The fixture's dialog handler stands in for each modal run, so the test can inspect the dialog
// that would have opened.
class TestAppointmentLaunchers : public QObject {
    Q_OBJECT
private slots:
    // Empties the form registry after every row, so the window added under "frmScadenzario" never
    // outlives its Book.
    void cleanup() { forms::clear(); }

    // Each row names a slot of the card, the object name of the dialog it must run, and the rows
    // or lines that dialog shows for the four-record book below. Today is 14/03/2024 and
    // 15/03/2024 is selected, so only Rossi (notice 2, the next day) is imminent. Two appointments
    // fall on the selected day and three in March. All four are exported and searched, and one is
    // to confirm. Three have Effettuata "No" and one has "Sì".
    void buttonsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("rows"); // grid rows or list lines
        QTest::newRow("OK") << "btnOKClick" << "frmExpImminenti" << 1;
        QTest::newRow("day") << "btnGiornoClick" << "frmExpGiornaliere" << 2;
        QTest::newRow("month") << "btnMeseClick" << "frmExpMensili" << 3;
        QTest::newRow("export") << "cmdEsportaClick" << "frmExpScadenzario" << 4;
        QTest::newRow("search") << "cmdTrovaClick" << "frmTrovaScadenzario" << 4;
        QTest::newRow("to confirm") << "cmdDaConfermareClick" << "frmDaConfermare" << 1;
        QTest::newRow("to perform") << "cmdDaEffettuareClick" << "frmConfermati" << 3;
        QTest::newRow("performed") << "cmdEffettuateClick" << "frmNonConfermati" << 1;
    }
    // Fires one slot and checks, through the dialog handler, which window ran, that the card is
    // its parent, and how many lines it filled.
    void buttonsOpenTheirWindows()
    {
        QFETCH(QString, button);
        QFETCH(QString, form);
        QFETCH(int, rows);
        testing::Book b;
        // A fixed clock makes the imminent grid depend only on 14/03/2024, not on the day the test
        // runs.
        b.env.clock->current = QDateTime(QDate(2024, 3, 14), QTime(9, 0));
        // Registers the card by its form name for this test; cleanup removes it again.
        forms::add("frmScadenzario", &b.w);
        QVERIFY(writeRecords(b.book("2024"),
                                      {appointment("15/03/2024", "10:00", "Rossi Mario", "2", kSi, "No"),
                                       appointment("15/03/2024", "08:30", "Bianchi Luca", "0", "No", "No"),
                                       appointment("02/03/2024", "09:00", "Verdi Anna", "0", "No", kSi),
                                       appointment("20/04/2024", "09:00", "Neri Ugo", "0", "No", "No")}));
        // The book is written before it is opened, so the card and every window launched from it
        // read these four records.
        b.open("2024");
        // The selected day is one after today, so a day or month grid that used the clock instead
        // of the calendar would give other counts.
        b.w.calAppuntamenti->setSelectedDate(QDate(2024, 3, 15));
        QString ran;
        int count = -1;
        QWidget* owner = nullptr;
        // Runs in place of each modal dialog and returns 0 as its result. Grid windows are counted
        // by their model rows. Among search windows, only one with criteria must be searched
        // before its list holds lines; the status lists are counted as shown.
        b.env.dialogs->handler = [&](QDialog* d) {
            ran = d->objectName();
            owner = d->parentWidget();
            if (auto* g = qobject_cast<AppointmentGridWindow*>(d)) {
                count = g->grid()->rowCount();
            } else if (auto* s = qobject_cast<SearchWindow*>(d)) {
                if (s->criterion(0))
                    s->btnCercaClick();
                count = s->list()->count();
                // The search launched by the card must carry the tag that lets a chosen line load
                // back into it; Q_ASSERT checks this only in debug builds.
                if (s->criterion(0))
                    Q_ASSERT(s->tag() == QLatin1String("Scadenzario"));
            }
            return 0;
        };
        using Handler = void (TfrmScadenzario::*)();
        // Maps the data column's text to a member-function pointer, so one test body covers all
        // eight slots; being static, the table is built once for every row.
        static const QHash<QString, Handler> handlers{
            {"btnOKClick", &TfrmScadenzario::btnOKClick},
            {"btnGiornoClick", &TfrmScadenzario::btnGiornoClick},
            {"btnMeseClick", &TfrmScadenzario::btnMeseClick},
            {"cmdEsportaClick", &TfrmScadenzario::cmdEsportaClick},
            {"cmdTrovaClick", &TfrmScadenzario::cmdTrovaClick},
            {"cmdDaConfermareClick", &TfrmScadenzario::cmdDaConfermareClick},
            {"cmdDaEffettuareClick", &TfrmScadenzario::cmdDaEffettuareClick},
            {"cmdEffettuateClick", &TfrmScadenzario::cmdEffettuateClick}};
        (b.w.*handlers.value(button))();
        QCOMPARE(ran, form);
        // Each launched window must be parented to the card itself, not merely exist.
        QCOMPARE(owner, static_cast<QWidget*>(&b.w));
        QCOMPARE(count, rows);
    }

    // Whichever way the calendar's page turns, the selected date goes with it: the same
    // day number, or the month's last day when the month is shorter. The lists of the
    // day and of the month then read that date and its year's book.
    void calendarPageMovesTheSelection_data()
    {
        // Rows cover the arrows across a year end, the month-end clamp into 28- and 29-day
        // Februaries, the month menu, the year field, the mouse wheel and Page Down. For example,
        // 31/01/2027 moved one month on becomes 28/02/2027, and 29/02/2028 moved to 2027 becomes
        // 28/02/2027.
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("steps"); // arrow presses, wheel notches, month or year chosen
        QTest::addColumn<QDate>("selected");
        QTest::newRow("next arrow across the year") << QDate(2026, 12, 13) << "next" << 3 << QDate(2027, 3, 13);
        QTest::newRow("previous arrow across the year") << QDate(2027, 1, 13) << "previous" << 1 << QDate(2026, 12, 13);
        QTest::newRow("31 January into February") << QDate(2027, 1, 31) << "next" << 1 << QDate(2027, 2, 28);
        QTest::newRow("31 January into a leap February") << QDate(2028, 1, 31) << "next" << 1 << QDate(2028, 2, 29);
        QTest::newRow("31 March back into a leap February")
            << QDate(2024, 3, 31) << "previous" << 1 << QDate(2024, 2, 29);
        // The sixth menu entry lands on June here, so 31 May becomes 30 June.
        QTest::newRow("month list") << QDate(2026, 5, 31) << "month" << 6 << QDate(2026, 6, 30);
        QTest::newRow("year field") << QDate(2026, 12, 13) << "year" << 2027 << QDate(2027, 12, 13);
        QTest::newRow("year field out of a leap day") << QDate(2028, 2, 29) << "year" << 2027 << QDate(2027, 2, 28);
        // A negative wheel delta turns the page forward: -1 notch moves 13/12/2026 to 13/01/2027,
        // while +2 notches move 31/12/2026 back to 31/10/2026.
        QTest::newRow("wheel, one notch towards the user") << QDate(2026, 12, 13) << "wheel" << -1 << QDate(2027, 1, 13);
        QTest::newRow("wheel, two notches away") << QDate(2026, 12, 31) << "wheel" << 2 << QDate(2026, 10, 31);
        QTest::newRow("keyboard, page down") << QDate(2027, 1, 31) << "pagedown" << 1 << QDate(2027, 2, 28);
    }
    // Turns the calendar page one way, then checks the selection and the shown page. It also
    // checks that the day and month grids read the new date and only its records.
    void calendarPageMovesTheSelection()
    {
        QFETCH(QDate, start);
        QFETCH(QString, how);
        QFETCH(int, steps);
        QFETCH(QDate, selected);
        testing::Book b;
        // Today stays at 13/12/2026 in every row, so the grids' date can only come from the
        // calendar.
        b.env.clock->current = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
        forms::add("frmScadenzario", &b.w);
        const QString year = QString::number(selected.year());
        const QString day = selected.toString("dd/MM/yyyy");
        // A second day of the same month: the 1st, or the 2nd when the selected day is the 1st.
        // For 30/06/2026 it is 01/06/2026.
        const QString other = QDate(selected.year(), selected.month(), selected.day() == 1 ? 2 : 1)
                                  .toString("dd/MM/yyyy");
        // The day and another of its month in its year's book; the day the page left
        // in its own year's book: neither list may show it.
        QList<QByteArray> records{appointment(day, "10:00", "Rossi Mario", "0", "No", "No"),
                                  appointment(other, "09:00", "Verdi Anna", "0", "No", "No")};
        const QByteArray left = appointment(start.toString("dd/MM/yyyy"), "08:00", "Bianchi Luca", "0", "No", "No");
        // From 13/12/2026 to 13/03/2027 the left record goes to 2026's book. From 31/05/2026 to
        // 30/06/2026 it joins the 2026 records written below.
        if (start.year() == selected.year())
            records << left;
        else
            QVERIFY(writeRecords(b.book(QString::number(start.year())), {left}));
        QVERIFY(writeRecords(b.book(year), records));
        // The calendar's navigation buttons and year field take mouse and key input only once the
        // window is shown and exposed, hence the resize, show and wait before any step.
        b.w.resize(1016, 713);
        b.w.show();
        QCalendarWidget* cal = b.w.calAppuntamenti;
        cal->setSelectedDate(start);
        QVERIFY(QTest::qWaitForWindowExposed(&b.w));

        // Finds QCalendarWidget's own navigation buttons by their internal object names.
        auto tool = [cal](const char* name) { return cal->findChild<QToolButton*>(name); };
        if (how == "next" || how == "previous") {
            for (int i = 0; i < steps; ++i)
                QTest::mouseClick(tool(how == "next" ? "qt_calendar_nextmonth" : "qt_calendar_prevmonth"),
                                  Qt::LeftButton);
        } else if (how == "month") {
            // Triggers the month action directly; the index is steps - 1 because the menu's first
            // action is January.
            tool("qt_calendar_monthbutton")->menu()->actions().at(steps - 1)->trigger();
        } else if (how == "year") {
            // Clicking the year button shows the year spin box, and Return commits the value set
            // in it.
            QTest::mouseClick(tool("qt_calendar_yearbutton"), Qt::LeftButton);
            auto* edit = cal->findChild<QSpinBox*>("qt_calendar_yearedit");
            QVERIFY(edit && edit->isVisible());
            edit->setValue(steps);
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (how == "wheel") {
            QWidget* view = cal->findChild<QTableView*>("qt_calendar_calendarview")->viewport();
            const QPoint at = view->rect().center();
            // 120 units of angle delta make one notch; the sign of steps sets the direction.
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        } else {
            QTest::keyClick(cal->findChild<QTableView*>("qt_calendar_calendarview"), Qt::Key_PageDown);
        }
        // Both the selection and the displayed month must follow, so a page that moved without the
        // date, or a date that moved without the page, fails here.
        QCOMPARE(cal->selectedDate(), selected);
        QCOMPARE(cal->yearShown(), selected.year());
        QCOMPARE(cal->monthShown(), selected.month());

        QDate dayRead, monthRead;
        QStringList dayRows, monthRows;
        // Both launched grids must be calendar grids. Each records the day it read and the dates
        // in column 1 of its rows, sorted into the day or the month results by object name.
        b.env.dialogs->handler = [&](QDialog* d) {
            auto* g = qobject_cast<CalendarGridWindow*>(d);
            Q_ASSERT(g);
            QStringList& rows = d->objectName() == "frmExpGiornaliere" ? dayRows : monthRows;
            (d->objectName() == "frmExpGiornaliere" ? dayRead : monthRead) = g->day();
            for (int r = 0; r < g->grid()->rowCount(); ++r)
                rows << g->grid()->text(r, 1);
            return 0;
        };
        // Day, then month; each call passes its dialog to the handler above.
        b.w.btnGiornoClick();
        b.w.btnMeseClick();
        QCOMPARE(dayRead, selected);
        QCOMPARE(monthRead, selected);
        QCOMPARE(dayRows, QStringList{day});
        QStringList month{day, other};
        month.sort(); // "dd/..": in time order within the month
        // The record on the day the page left never appears, even when it shares the year's book.
        QCOMPARE(monthRows, month);
    }

    // The calendar pages only through the years 1000 to 9999, whatever the year field
    // is given or however far the page is turned, so the lists of the day and of the
    // month only ever open a book whose year a year box names: none other appears.
    void calendarKeepsToFourDigitYears_data()
    {
        // Year-field rows type raw text into the spin box; arrow and Page Down rows press three
        // times from a date near either end of the range. Entries below 1000 leave 13/12/2026
        // selected, 1000 and 9999 are taken, and 10000 is expected to end on 1000. A date in year
        // 999 set from code comes back as 01/01/1000.
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("entry"); // typed into the year field
        QTest::addColumn<QDate>("selected");
        const QDate start(2026, 12, 13);
        QTest::newRow("year field, -50") << start << "year" << "-50" << start;
        QTest::newRow("year field, 1") << start << "year" << "1" << start;
        QTest::newRow("year field, 0001") << start << "year" << "0001" << start;
        QTest::newRow("year field, 999") << start << "year" << "999" << start;
        QTest::newRow("year field, 10000") << start << "year" << "10000" << QDate(1000, 12, 13);
        QTest::newRow("year field, 1000") << start << "year" << "1000" << QDate(1000, 12, 13);
        QTest::newRow("year field, 9999") << start << "year" << "9999" << QDate(9999, 12, 13);
        QTest::newRow("next arrow past December 9999") << QDate(9999, 12, 31) << "next" << "" << QDate(9999, 12, 31);
        QTest::newRow("page down past December 9999") << QDate(9999, 12, 5) << "pagedown" << "" << QDate(9999, 12, 31);
        QTest::newRow("previous arrow before January 1000")
            << QDate(1000, 1, 20) << "previous" << "" << QDate(1000, 1, 20);
        QTest::newRow("a date before 1000 set by the program")
            << QDate(999, 12, 31) << "" << "" << QDate(1000, 1, 1);
    }
    // Checks that the calendar stays within four-digit years. It also checks that the day and
    // month grids then leave behind no book but today's and the shown year's.
    void calendarKeepsToFourDigitYears()
    {
        QFETCH(QDate, start);
        QFETCH(QString, how);
        QFETCH(QString, entry);
        QFETCH(QDate, selected);
        testing::Book b;
        b.env.clock->current = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
        forms::add("frmScadenzario", &b.w);
        b.w.resize(1016, 713);
        b.w.show();
        QCalendarWidget* cal = b.w.calAppuntamenti;
        // For the last row this call is the only step, so that row tests the calendar's clamp of a
        // date set by code.
        cal->setSelectedDate(start);
        QVERIFY(QTest::qWaitForWindowExposed(&b.w));

        auto tool = [cal](const char* name) { return cal->findChild<QToolButton*>(name); };
        QWidget* view = cal->findChild<QTableView*>("qt_calendar_calendarview");
        if (how == "year") {
            QTest::mouseClick(tool("qt_calendar_yearbutton"), Qt::LeftButton);
            auto* edit = cal->findChild<QSpinBox*>("qt_calendar_yearedit");
            QVERIFY(edit && edit->isVisible());
            // Selecting everything first makes the typed entry replace the current year instead of
            // adding to it.
            edit->selectAll();
            QTest::keyClicks(edit, entry);
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (how == "next" || how == "previous") {
            // Three presses go more than one month past the edge, so the calendar must hold at the
            // limit on every press.
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(tool(how == "next" ? "qt_calendar_nextmonth" : "qt_calendar_prevmonth"),
                                  Qt::LeftButton);
        } else if (how == "pagedown") {
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(view, Qt::Key_PageDown);
        }
        QCOMPARE(cal->selectedDate(), selected);
        QCOMPARE(cal->yearShown(), selected.year());
        QCOMPARE(cal->monthShown(), selected.month());

        // Accepts every dialog without looking at it; only the files the grids leave behind are
        // checked.
        b.env.dialogs->handler = [](QDialog*) { return 0; };
        b.w.btnGiornoClick();
        b.w.btnMeseClick();
        // Today's book of the window's reminder, and the page's.
        QStringList books{"2026.sca", QString::number(selected.year()) + ".sca"};
        books.removeDuplicates();
        books.sort();
        // A grid opened on a missing book creates it, so the folder's .sca files list every year
        // any window read. removeDuplicates keeps a single entry when the shown year is 2026.
        QCOMPARE(QDir(b.env.folder->path()).entryList({"*.sca"}, QDir::AllEntries | QDir::System), books);
    }

    // A line chosen in the search lands on the real card with its number; a later save
    // overwrites that record.
    void searchLoadsIntoTheCard()
    {
        testing::Book b;
        forms::add("frmScadenzario", &b.w);
        QVERIFY(writeRecords(b.book("2024"),
                                      {appointment("15/03/2024", "10:00", "Rossi Mario", "2", kSi, "No"),
                                       appointment("02/03/2024", "09:00", "Verdi Anna", "7", "No", kSi)}));
        b.open("2024");
        // The only dialog this test opens is the search, so the cast is direct. With no criteria
        // filled, the search lists both records sorted by name, so row 1 is the second record of
        // the book.
        b.env.dialogs->handler = [](QDialog* d) {
            auto* s = static_cast<SearchWindow*>(d);
            s->btnCercaClick();
            s->list()->selectRow(1); // Verdi Anna
            // Calling the double-click slot loads the selected row into the card.
            s->lstRecordsDblClick();
            return 0;
        };
        b.w.cmdTrovaClick();
        // The card gets the record's number in the book, the month as its name, the notice, and
        // the Effettuata flag as a checked box.
        QCOMPARE(b.posizione(), QString("2"));
        QCOMPARE(b.text("txtConducente"), QString("Verdi Anna"));
        QCOMPARE(b.w.txtMese->currentText(), QString("Marzo"));
        QCOMPARE(b.text("txtAvviso"), QString("7"));
        QVERIFY(b.w.findChild<QCheckBox*>("chkEffettuata")->isChecked());
    }
};

// Creates the application and runs every private slot, each _data slot feeding its rows to the
// test of the same name.
QTEST_MAIN(TestAppointmentLaunchers)
#include "tst_appointmentLaunchers.moc"
