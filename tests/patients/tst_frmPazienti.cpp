// The patient card window: save, browse, new, duplicate, showing and closing,
// sections and pages, entry rules and status hints.
#include "cardFixture.h"

#include "common/fileLock.h"
#include "common/ini.h"
#include "platform/registry.h"
#include "../support/tools.h"

#include <QClipboard>
#include <QDir>
#include <QRegularExpression>

using namespace varnelo;
using namespace varnelo::patients;
using varnelo::testing::Card;
using varnelo::testing::FakeMessages;

namespace {
// Error text expected whenever the archive cannot be opened, read or written, compared character
// for character, including its "\n\r\n\r" breaks.
const QString kAccesso = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i privilegi "
    "di scrittura nella cartella di installazione del programma.");
// Information text expected when browsing finds no records, whether the archive was empty or had
// to be created.
const QString kVuoto = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Notice expected after a save that appends a new card, which gives the card its first position.
const QString kInserita = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// Notice expected after a save that overwrites the record at the card's current position.
const QString kModificata = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// Section names in screen order: entry s-1 gives the suffix of the "tmp" and "cmd" controls of
// section s. The order must match the numbers 1 to 6 passed to MostraSezione, or sezioneCorrente
// and sections() build the wrong control names.
const char* const kSezioni[] = {"Anagrafe", "Anamnesi", "Dentale", "Prestazioni", "Terapie", "Lastre"};

// Every control name of the card but the hidden labels, with its record field.
QList<QPair<QString, QString>> entryFields()
{
    // Walks the layout's field names in record order and keeps the fields whose control name
    // starts with "txt". The six hidden labels drop out, so the 538 card controls become the 532
    // pairs that maximumLengthsFollowTheRecord expects.
    QList<QPair<QString, QString>> out;
    for (const QString& f : schedaLayout().fieldNames())
        if (controlName(f).startsWith(QLatin1String("txt")))
            out.append({controlName(f), f});
    return out;
}

void pressReturn(QWidget* w)
{
    // Used by provinceBoxes to commit text typed into an editable combo box.
    QTest::keyClick(w, Qt::Key_Return);
}

// A stand-in main menu, forgotten again whatever the test's outcome.
struct MainMenu {
    // Plain widget registered under the main menu's form name, so closing the card has a window to
    // bring back and the tests can read its visibility.
    QWidget window;
    // Registering in the constructor ties the lifetime to the test's scope, so each test that
    // needs a menu declares one MainMenu.
    MainMenu() { forms::add("frmAvvio", &window); }
    // Clearing in the destructor also runs when a failed QVERIFY or QCOMPARE returns early, so no
    // later test finds a menu left behind.
    ~MainMenu() { forms::clear(); }
};
} // namespace

// QtTest suite for the patient card window. Every test slot builds its own Card fixture, so the
// tests do not share an archive, a settings file or a message log.
class TestFrmPazienti : public QObject {
    Q_OBJECT

    // Which section is on screen, checked against all three marks of the invariant.
    static int sezioneCorrente(const Card& c)
    {
        // Returns the section on screen, 0 when none is, or -1 when the marks disagree or more
        // than one section shows. Example: with section 3 shown, tmpDentale and panSezione03 are
        // visible, cmdDentale is hidden, and the result is 3.
        int current = 0;
        for (int s = 1; s <= 6; ++s) {
            // The "tmp" mark and the panel must show together, and the section's own "cmd" picture
            // must be hidden while it is current.
            const bool tmp = !c.control(QStringLiteral("tmp") + kSezioni[s - 1])->isHidden();
            const bool cmd = !c.control(QStringLiteral("cmd") + kSezioni[s - 1])->isHidden();
            // Pads to two digits, so section 3 reads "panSezione03".
            const bool pan = !c.control(QStringLiteral("panSezione%1").arg(s, 2, 10, QLatin1Char('0')))->isHidden();
            // A visible panel with a hidden "tmp", or "tmp" and "cmd" both in the same state,
            // breaks the invariant and fails at once.
            if (tmp != pan || tmp == cmd)
                return -1;
            if (pan)
                current = current ? -1 : s;
        }
        return current;
    }
    static QStringList litFrames(const Card& c)
    {
        // Collects the names of the highlight frames that are visible at this moment; the tests
        // expect exactly one, around the field that has the focus.
        QStringList lit;
        for (QWidget* f : c.w.findChildren<QWidget*>(QRegularExpression("^eff")))
            if (!f->isHidden())
                lit << f->objectName();
        return lit;
    }
    static int paginaCorrente(const Card& c)
    {
        // Same scheme for the six treatment pages: 0 if no page panel shows, the page number if
        // one shows, -1 if two or more show.
        int current = 0;
        for (int p = 1; p <= 6; ++p)
            if (!c.control(QStringLiteral("panPrestazioni%1").arg(p, 2, 10, QLatin1Char('0')))->isHidden())
                current = current ? -1 : p;
        return current;
    }

    // An archive of cards C1..Cn written by the window itself.
    static void fill(Card& c, int n)
    {
        // Each pass starts a new card and saves it with only a surname. Saving a new card appends
        // it, so the archive ends with n records whose surnames are C1..Cn at positions 1..n.
        for (int i = 1; i <= n; ++i) {
            c.w.NuovoPaziente();
            c.set("txtCognome", QStringLiteral("C%1").arg(i));
            c.w.cmdSalvaClick();
        }
        // Drops the n insertion notices, so later checks on the message log see only what the test
        // itself causes.
        c.env.messages->clear();
    }

private slots:
    void creation()
    {
        // A freshly built window, not yet shown, must already be in its starting state: section 1,
        // treatment page 1 and the "new card" line in the status bar.
        Card c;
        QCOMPARE(c.w.objectName(), QString("frmPazienti"));
        QCOMPARE(c.w.windowTitle(), QString(" Varnelo - Archivio Pazienti"));
        QCOMPARE(c.text("panInfo"), QString("Pronto per archiviare una nuova scheda..."));
        QCOMPARE(sezioneCorrente(c), 1);
        QCOMPARE(paginaCorrente(c), 1);
        QCOMPARE(c.text("lblPagPrest"), QString("pag. 1 / 6"));
        // 538 card controls: 530 edit boxes, 2 province boxes, 6 hidden labels.
        int edits = 0, boxes = 0, labels = 0;
        // Classifies every field control by widget type. A label counts only while hidden, so a
        // visible label among the field controls would make the count of 6 fail.
        for (QWidget* w : c.w.fieldControls()) {
            edits += qobject_cast<QLineEdit*>(w) != nullptr;
            boxes += qobject_cast<QComboBox*>(w) != nullptr;
            labels += qobject_cast<QLabel*>(w) != nullptr && w->isHidden();
        }
        QCOMPARE(edits, 530);
        QCOMPARE(boxes, 2);
        QCOMPARE(labels, 6);
        // No tooth has a note yet, so all 32 tooth markers start hidden.
        for (int k = 1; k <= 32; ++k)
            QVERIFY(c.control(QStringLiteral("icoWarn%1").arg(k, 2, 10, QLatin1Char('0')))->isHidden());
    }

    void maximumLengthsFollowTheRecord()
    {
        Card c;
        c.w.show();
        // Showing the window first means the limits are checked as the user meets them, not only
        // as built.
        const auto fields = entryFields();
        // 530 edit boxes plus the 2 province boxes; the hidden labels are not entry fields.
        QCOMPARE(fields.size(), 532);
        for (const auto& [name, field] : fields) {
            // Two views of one limit must agree with the record layout: the capacity the card
            // reports for the control and the QLineEdit maxLength.
            QCOMPARE(capacityOf(c.control(name)), schedaLayout().capacity(field));
            QCOMPARE(c.edit(name)->maxLength(), schedaLayout().capacity(field));
        }
    }

    void typingStopsAtTheCapacity_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Rows type more than a field holds and expect only what fits: one character for sex, two
        // for a province (upper-cased as well), 50 of 51 for the surname, five for a time.
        QTest::newRow("sex") << "txtSesso" << "MF" << "M";
        QTest::newRow("province") << "txtProvNasc" << "rmx" << "RM";
        QTest::newRow("surname") << "txtCognome" << QString(51, 'a') << QString(50, 'a');
        QTest::newRow("time") << "txtOraPrest01" << "10:300" << "10:30";
    }
    void typingStopsAtTheCapacity()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Card c;
        // The card is shown and active so that the focus set next takes effect before the key
        // clicks arrive.
        QVERIFY(c.showActive());
        QWidget* w = c.control(name);
        w->setFocus();
        QTest::keyClicks(w, typed);
        QCOMPARE(c.text(name), kept);
    }

    // Program text longer than the field is shown whole; typing cannot make it longer.
    void programTextIsShownWhole()
    {
        // txtDente08 holds at most 250 characters when typed into, yet 300 characters set by the
        // program must appear unchanged.
        Card c;
        QVERIFY(c.showActive());
        const QString note(300, 'n');
        c.set("txtDente08", note);
        QCOMPARE(c.text("txtDente08"), note);
        c.control("txtDente08")->setFocus();
        // A typed key on a field already over its limit must not add a character; the length stays
        // at 300.
        QTest::keyClick(c.control("txtDente08"), Qt::Key_X);
        QCOMPARE(c.text("txtDente08").size(), 300);
        c.set("txtDente08", "breve");
        // Once the program sets a short text, the limit reads the field's capacity of 250 again.
        QCOMPARE(c.edit("txtDente08")->maxLength(), 250);
    }

    // ----- save

    void saveWithoutSurname()
    {
        // Page 3 of the treatments and then the teeth section are put on screen first, so the
        // checks prove that the warning path goes back to section 1, page 1 and the surname field.
        Card c;
        QVERIFY(c.showActive());
        c.w.MostraSezione(TfrmPazienti::Prestazioni);
        c.w.btnAvantiPrestClick();
        c.w.btnAvantiPrestClick();
        c.w.MostraSezione(TfrmPazienti::Dentale);
        // Blanks and a tab count as no surname, so only a surname with a non-blank character
        // allows a save.
        c.set("txtCognome", " \t ");
        c.set("txtNome", "Mario");
        c.w.cmdSalvaClick();
        // Exactly one message, a warning, is expected: no access error and no insertion notice
        // follow it.
        QCOMPARE(c.env.messages->shown.size(), 1);
        QCOMPARE(c.env.messages->shown[0].kind, MsgKind::Warning);
        QCOMPARE(c.env.messages->last(),
                 QString("Attenzione: per salvare la scheda è necessario indicare il cognome del Paziente."));
        QCOMPARE(sezioneCorrente(c), 1);
        QCOMPARE(paginaCorrente(c), 1);
        QCOMPARE(c.text("lblPagPrest"), QString("pag. 1 / 6"));
        QCOMPARE(c.w.focusWidget(), c.control("txtCognome"));
        // The refused save creates no archive file at all, and the card keeps its empty position.
        QVERIFY(!QFile::exists(c.archive()));
        QCOMPARE(c.posizione(), QString());
    }

    void saveAppendsThenOverwrites()
    {
        // Tracks the position label across appends and overwrites; every record takes 46020 bytes
        // in the archive.
        Card c;
        c.w.show();
        c.set("txtCognome", "Rossi");
        c.w.cmdSalvaClick();
        // First save of a new card: appended as record 1, announced with an information box.
        QCOMPARE(c.posizione(), QString("1"));
        QCOMPARE(c.env.messages->shown.last().kind, MsgKind::Information);
        QCOMPARE(c.env.messages->last(), kInserita);
        c.w.cmdSalvaClick(); // the same card again: one record, not two
        // Saving again overwrites position 1, so the file still holds one record of 46020 bytes
        // and the notice changes to the modified text.
        QCOMPARE(c.archiveBytes().size(), 46020);
        QCOMPARE(c.posizione(), QString("1"));
        QCOMPARE(c.env.messages->last(), kModificata);
        fill(c, 6);
        // Card 1 plus six appended by fill puts the last saved card at position 7.
        QCOMPARE(c.posizione(), QString("7"));
        c.w.NuovoPaziente();
        c.set("txtCognome", "Ottavo");
        c.w.cmdSalvaClick();
        QCOMPARE(c.posizione(), QString("8"));
        // A new card after seven records is appended as the eighth: 8 × 46020 bytes.
        QCOMPARE(c.archiveBytes().size(), 8 * 46020);
    }

    // Positions that no longer fit the archive, and archives that cannot be reached:
    // the access message, nothing written, the position kept.
    void saveFailures_data()
    {
        // Rows with an archive of three records: "5" is past count + 1 = 4, "0" is below the first
        // record, and "3a" is not a number. Blocked rows turn the archive path into a folder.
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("blocked"); // Pazienti.pro is a folder: it can be neither opened nor created
        QTest::newRow("beyond count + 1") << "5" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("not a number") << "3a" << false;
        QTest::newRow("blocked, new card") << "" << true;
        QTest::newRow("blocked, stored card") << "2" << true;
    }
    void saveFailures()
    {
        QFETCH(QString, position);
        QFETCH(bool, blocked);
        // In the blocked rows the folder takes the archive's name, so every open fails; otherwise
        // three records A, B, C are written.
        Card c;
        c.w.show();
        if (blocked)
            QVERIFY(QDir().mkdir(c.archive()));
        else
            c.writeArchive({"A", "B", "C"});
        // Snapshot of the archive, so the test can prove that a failed save leaves every byte as
        // it was.
        const QByteArray before = c.archiveBytes();
        c.set("txtCognome", "Rossi");
        c.set("lblPosizione", position);
        c.w.cmdSalvaClick();
        // One message only, the access error, in every row; no insertion or modification notice.
        QCOMPARE(c.env.messages->texts(), QStringList{kAccesso});
        QCOMPARE(c.env.messages->shown[0].kind, MsgKind::Error);
        // The position label is left exactly as set, including the invalid "3a" and the empty text
        // of a new card.
        QCOMPARE(c.posizione(), position);
        QCOMPARE(c.archiveBytes(), before);
    }

    // Another workstation holds the archive longer than a save waits: the access
    // message, nothing written; once it is done, the same save goes through.
    void saveWhileAnotherWorkstationWrites()
    {
        // One record "A" exists before the window shows, so a successful save of the new card
        // later lands at position 2.
        Card c;
        c.writeArchive({"A"});
        c.w.show();
        const QByteArray before = c.archiveBytes();
        c.set("txtCognome", "Rossi");
        // A save now waits only 30 ms for the lock, so the test does not stall on the 5000 ms it
        // sets back afterwards.
        WriteLock::setWaitMs(30);
        {
            // A second handle on the archive plays the other workstation; the lock and the file
            // are released when this block ends.
            QFile other(c.archive());
            QVERIFY(other.open(QIODevice::ReadWrite));
            WriteLock held(other.handle());
            // The lock must really be held, or the save below would succeed and prove nothing.
            QVERIFY(held.held());
            c.w.cmdSalvaClick();
        }
        // Restored before any QCOMPARE: a failing comparison returns from the test, and the wait
        // is set on the class, not on this card.
        WriteLock::setWaitMs(5000);
        QCOMPARE(c.env.messages->texts(), QStringList{kAccesso});
        QCOMPARE(c.posizione(), QString());
        QCOMPARE(c.archiveBytes(), before);
        // The same card, saved again after the other handle is gone, goes through and is appended
        // after "A".
        c.w.cmdSalvaClick();
        QCOMPARE(c.posizione(), QString("2"));
        QCOMPARE(c.env.messages->last(), kInserita);
    }

    // An archive that opens but takes no byte (a full disk): no notice of success,
    // and a new card stays new so that the next save appends it.
    void saveThatDoesNotReachTheDisk_data()
    {
        // One row for a card never saved and one for a card stored at position 1.
        QTest::addColumn<QString>("position");
        QTest::newRow("new card") << "";
        QTest::newRow("stored card") << "1";
    }
    void saveThatDoesNotReachTheDisk()
    {
        QFETCH(QString, position);
        Card c;
        c.w.show();
        c.set("txtCognome", "Rossi");
        c.set("lblPosizione", position);
        {
            // The limit is far below one 46020-byte record, so the write cannot complete; it is
            // lifted again when the block ends.
            testing::FileSizeLimit full(1000);
            c.w.cmdSalvaClick();
        }
        QCOMPARE(c.env.messages->texts(), QStringList{kAccesso});
        // The position is unchanged: a new card keeps its empty position so the next save appends
        // it rather than overwriting a record that never reached the disk.
        QCOMPARE(c.posizione(), position);
    }

    void overwriteAtCountPlusOne()
    {
        // The archive lost its last record from outside: the card is stored back in its place.
        Card c;
        // Two records, while the card claims position 3, which is count + 1.
        c.writeArchive({"A", "B"});
        c.w.show();
        c.set("txtCognome", "C");
        c.set("lblPosizione", "3");
        c.w.cmdSalvaClick();
        // Unlike the "beyond count + 1" row of saveFailures, count + 1 is accepted: the card is
        // written as record 3 and the file grows to 3 × 46020 bytes.
        QCOMPARE(c.archiveBytes().size(), 3 * 46020);
        QCOMPARE(c.posizione(), QString("3"));
    }

    // ----- browsing

    void browseEmptyOrMissingArchive_data()
    {
        // Each browse command runs against a missing archive and against an empty one, with the
        // position the card shows beforehand and the one expected after.
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("box");
        for (bool missing : {true, false}) {
            const char* tag = missing ? "missing" : "empty";
            // With no records, first, previous and last keep position 3, while next from 3 clears
            // it; all four show the empty-archive box.
            QTest::addRow("%s: first", tag) << missing << "first" << "3" << "3" << true;
            QTest::addRow("%s: previous", tag) << missing << "previous" << "3" << "3" << true;
            QTest::addRow("%s: next", tag) << missing << "next" << "3" << "" << true;
            QTest::addRow("%s: last", tag) << missing << "last" << "3" << "3" << true;
            // Previous from position 1 does nothing and shows no box.
            QTest::addRow("%s: previous at 1", tag) << missing << "previous" << "1" << "1" << false;
            QTest::addRow("%s: next on a new card", tag) << missing << "next" << "" << "" << true;
        }
    }
    void browseEmptyOrMissingArchive()
    {
        QFETCH(bool, missing);
        QFETCH(QString, command);
        QFETCH(QString, position);
        QFETCH(QString, after);
        QFETCH(bool, box);
        Card c;
        c.w.show();
        // Only the "empty" rows write an archive with no records; the "missing" rows leave the
        // path absent.
        if (!missing)
            c.writeArchive({});
        c.set("txtCognome", "Sullo schermo");
        c.set("lblPosizione", position);
        // Maps each command name to the window's click handler, so one data table drives all four
        // buttons through c.click.
        const QMap<QString, void (TfrmPazienti::*)()> commands = {
            {"first", &TfrmPazienti::cmdPrimoClick}, {"previous", &TfrmPazienti::cmdIndietroClick},
            {"next", &TfrmPazienti::cmdAvantiClick}, {"last", &TfrmPazienti::cmdUltimoClick}};
        c.click(commands[command]);
        // Browsing a missing archive creates it as an empty file, and the empty archive stays
        // empty.
        QVERIFY(QFile::exists(c.archive()));
        QCOMPARE(QFileInfo(c.archive()).size(), 0);
        QCOMPARE(c.posizione(), after);
        // The text on screen is never replaced when there is nothing to load.
        QCOMPARE(c.text("txtCognome"), QString("Sullo schermo"));
        QCOMPARE(c.env.messages->texts(), box ? QStringList{kVuoto} : QStringList{});
        if (box)
            QCOMPARE(c.env.messages->shown[0].kind, MsgKind::Information);
    }

    void browse_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("position");
        // Example: "previous of 4" expects position 3 and surname C3.
        QTest::addColumn<QString>("after"); // position afterwards; the surname is "C" + it
        QTest::newRow("first") << "first" << "3" << "1";
        QTest::newRow("first reloads card 1") << "first" << "1" << "1";
        // Last from a new card goes to record 5 of five.
        QTest::newRow("last") << "last" << "" << "5";
        QTest::newRow("last reloads card 5") << "last" << "5" << "5";
        QTest::newRow("previous of 4") << "previous" << "4" << "3";
        QTest::newRow("next of 4") << "next" << "4" << "5";
        // Both directions from a new card load record 1.
        QTest::newRow("previous of a new card") << "previous" << "" << "1";
        QTest::newRow("next of a new card") << "next" << "" << "1";
        // Moving past either end, or next from 9 in a five-record archive, is silent: no message
        // and no change.
        QTest::newRow("previous at 1: nothing") << "previous" << "1" << "";
        QTest::newRow("next at 5: nothing") << "next" << "5" << "";
        QTest::newRow("next beyond the end: nothing") << "next" << "9" << "";
    }
    void browse()
    {
        QFETCH(QString, command);
        QFETCH(QString, position);
        QFETCH(QString, after);
        Card c;
        // Five records C1..C5, written before the window shows.
        c.writeArchive({"C1", "C2", "C3", "C4", "C5"});
        c.w.show();
        // Section 5 is put on screen first, so the check after the load shows that loading does
        // not move the section.
        c.w.MostraSezione(TfrmPazienti::Terapie);
        c.set("txtCognome", "typed");
        c.set("lblPosizione", position);
        const QMap<QString, void (TfrmPazienti::*)()> commands = {
            {"first", &TfrmPazienti::cmdPrimoClick}, {"previous", &TfrmPazienti::cmdIndietroClick},
            {"next", &TfrmPazienti::cmdAvantiClick}, {"last", &TfrmPazienti::cmdUltimoClick}};
        c.click(commands[command]);
        // No row shows a message, including the silent ends.
        QCOMPARE(c.env.messages->shown.size(), 0);
        if (after.isEmpty()) { // silent end: nothing changes
            QCOMPARE(c.posizione(), position);
            QCOMPARE(c.text("txtCognome"), QString("typed"));
        } else {
            QCOMPARE(c.posizione(), after);
            QCOMPARE(c.text("txtCognome"), "C" + after);
            // A treatment field is expected to read "Visita " plus the surname, so the whole
            // record was loaded, not only the surname.
            QCOMPARE(c.text("txtTipoPrest01"), "Visita C" + after);
        }
        QCOMPARE(sezioneCorrente(c), 5); // loading keeps the section on screen
        // Browsing only reads: the archive keeps its five records.
        QCOMPARE(QFileInfo(c.archive()).size(), 5 * 46020);
    }

    void browseFailuresKeepTheCard_data()
    {
        // All rows use previous. An unreachable archive, a position that is not a number, and a
        // position whose previous record does not exist all give the access error.
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("archive unreachable") << "2" << true;
        QTest::newRow("position not a number") << "x2" << false;
        // Unlike "next beyond the end" in browse, which is silent, previous from 9 asks for a
        // record that is not there and reports the error.
        QTest::newRow("position beyond the archive") << "9" << false; // previous of 9 reads 8
    }
    void browseFailuresKeepTheCard()
    {
        QFETCH(QString, position);
        QFETCH(bool, blocked);
        Card c;
        if (blocked)
            QVERIFY(QDir().mkdir(c.archive()));
        else
            c.writeArchive({"C1", "C2", "C3"});
        c.w.show();
        c.set("txtCognome", "typed");
        c.set("lblPosizione", position);
        // Every row goes through cmdIndietroClick.
        c.w.cmdIndietroClick();
        QCOMPARE(c.env.messages->texts(), QStringList{kAccesso});
        QCOMPARE(c.env.messages->shown[0].kind, MsgKind::Error);
        // On failure the typed surname and the invalid position both stay as they were.
        QCOMPARE(c.text("txtCognome"), QString("typed"));
        QCOMPARE(c.posizione(), position);
    }

    void loadingSetsMarkersAndPrivacy()
    {
        Card c;
        {
            // Builds the archive by hand from the record layout: record 1 has two tooth notes and
            // a data controller, record 2 has only blanks in one tooth note.
            QFile f(c.archive());
            QVERIFY(f.open(QIODevice::WriteOnly));
            Record r(schedaLayout());
            r.set("Cognome", "Denti");
            r.set("Dente08", "carie");   // tooth 11
            r.set("Dente19", "   corona  "); // tooth 36
            r.set("Privacy", "Dott. Verdi");
            // The block closes the file before the window opens the archive.
            f.write(r.bytes());
            Record blank(schedaLayout());
            blank.set("Dente32", "   ");
            f.write(blank.bytes());
        }
        c.w.show();
        // A note typed before loading must not keep its marker once the loaded record replaces it.
        c.set("txtDente01", "earlier note");
        c.w.cmdPrimoClick();
        QStringList shown;
        for (int k = 1; k <= 32; ++k)
            if (!c.control(QStringLiteral("icoWarn%1").arg(k, 2, 10, QLatin1Char('0')))->isHidden())
                shown << QString::number(k);
        // Only the two teeth with notes in record 1 light a marker; the earlier note in tooth 01
        // was replaced and lights nothing.
        QCOMPARE(shown, (QStringList{"8", "19"}));
        // Blanks around a loaded note are trimmed: "   corona  " shows as "corona".
        QCOMPARE(c.text("txtDente19"), QString("corona"));
        QCOMPARE(c.text("txtPrivacy"), QString("Dott. Verdi"));
        // Record 2's note holds only blanks, so no marker lights, and its empty controller
        // replaces the one shown before.
        c.w.cmdUltimoClick();
        for (int k = 1; k <= 32; ++k)
            QVERIFY(c.control(QStringLiteral("icoWarn%1").arg(k, 2, 10, QLatin1Char('0')))->isHidden());
        QCOMPARE(c.text("txtPrivacy"), QString());
    }

    // ----- new card and duplicate

    void newCard()
    {
        Card c;
        // The archive is written after the window shows and then loaded, so the card has a
        // position before it is cleared.
        QVERIFY(c.showActive());
        c.writeArchive({"Rossi"});
        c.w.cmdPrimoClick();
        // Every field control is filled with "x", so each cleared field is visible in the check.
        for (QWidget* w : c.w.fieldControls())
            setControlText(w, "x");
        c.box("txtProvRes")->setCurrentIndex(3);
        c.w.MostraSezione(TfrmPazienti::Prestazioni);
        // Treatment page 2 is on screen before the reset, so the check shows that a new card
        // returns to page 1.
        c.w.btnAvantiPrestClick();
        c.w.cmdNuovoClick();
        const QStringList& names = schedaLayout().fieldNames();
        // The i-th field control is paired with the i-th layout name, so the two lists must keep
        // the same order.
        for (int i = 0; i < names.size(); ++i) {
            // A new card empties every field, amount fields show "0,00", and the data controller
            // keeps what it held.
            const QString expected = names[i] == "Privacy" ? "x" : isAmountField(names[i]) ? "0,00" : "";
            QCOMPARE(controlText(c.w.fieldControls()[i]), expected);
        }
        // Province boxes lose their selection as well as their text.
        QCOMPARE(c.box("txtProvRes")->currentIndex(), -1);
        QCOMPARE(c.box("txtProvNasc")->currentIndex(), -1);
        QCOMPARE(c.posizione(), QString());
        for (int k = 1; k <= 32; ++k)
            QVERIFY(c.control(QStringLiteral("icoWarn%1").arg(k, 2, 10, QLatin1Char('0')))->isHidden());
        QCOMPARE(sezioneCorrente(c), 1);
        QCOMPARE(paginaCorrente(c), 1);
        QCOMPARE(c.w.focusWidget(), c.control("txtCognome"));
        QCOMPARE(c.env.messages->shown.size(), 0);
        // Starting a new card writes nothing: the one stored record is still the whole file.
        QCOMPARE(c.archiveBytes().size(), 46020);
    }

    void duplicateOfANewCardOnlyWarns()
    {
        // A card that was never saved has no position to duplicate from.
        Card c;
        c.w.show();
        c.set("txtTipoPrest01", "Visita");
        c.set("lblFile01", "a.pdf");
        c.w.cmdDuplicaClick();
        QCOMPARE(c.env.messages->texts(),
                 QStringList{"Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è "
                             "stata inserita in archivio."});
        // The warning is the only effect: the treatment and the attachment stay, and no archive is
        // created.
        QCOMPARE(c.env.messages->shown[0].kind, MsgKind::Warning);
        QCOMPARE(c.text("txtTipoPrest01"), QString("Visita"));
        QCOMPARE(c.text("lblFile01"), QString("a.pdf"));
        QVERIFY(!QFile::exists(c.archive()));
    }

    void duplicate()
    {
        Card c;
        QVERIFY(c.showActive());
        // Nine saved cards; first and four nexts reach position 5.
        fill(c, 9);
        c.w.cmdPrimoClick();
        for (int i = 0; i < 4; ++i)
            c.w.cmdAvantiClick();
        QCOMPARE(c.posizione(), QString("5"));
        // Every field of the card holds a text of its own.
        const QStringList& names = schedaLayout().fieldNames();
        // Each field gets its own name cut to its capacity, so every value differs and a field of
        // capacity 1 holds only the first letter of its name.
        for (const QString& f : names)
            c.set(controlName(f), f.left(schedaLayout().capacity(f)));
        // Saving stores the filled card over record 5; its bytes are kept to prove the duplicate
        // never touches it.
        c.w.cmdSalvaClick();
        const QByteArray record5 = c.recordBytes(5);
        c.env.messages->clear();
        // Treatment page 3 and the teeth section are put on screen before duplicating.
        c.w.MostraSezione(TfrmPazienti::Prestazioni);
        c.w.btnAvantiPrestClick();
        c.w.btnAvantiPrestClick();
        c.w.MostraSezione(TfrmPazienti::Dentale);

        c.w.cmdDuplicaClick();
        QCOMPARE(c.env.messages->texts(),
                 QStringList{"E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl "
                             "termine premere Salva per inserire la scheda in archivio."});
        QCOMPARE(c.env.messages->shown[0].kind, MsgKind::Information);
        // The copy is a new card: no position, so the next save appends it.
        QCOMPARE(c.posizione(), QString());
        // Treatments and attachments go; everything else stays, the data controller included.
        for (int i = 0; i < names.size(); ++i) {
            const QString& f = names[i];
            const bool treatment = f.startsWith("DataPrest") || f.startsWith("OraPrest") || f.startsWith("TipoPrest");
            const bool attachment = f.startsWith("File") || f.startsWith("Desc");
            // Amounts return to "0,00", treatment dates, times and types and attachment names and
            // descriptions are emptied, and every other field keeps its text.
            const QString expected = f.startsWith("ImpPrest") ? "0,00"
                : (treatment || attachment)                   ? ""
                                                              : f.left(schedaLayout().capacity(f));
            QCOMPARE(controlText(c.w.fieldControls()[i]), expected);
        }
        // Dente08 still holds text, so its marker stays lit on the copy.
        QVERIFY(!c.control("icoWarn08")->isHidden());
        QCOMPARE(sezioneCorrente(c), 1);
        QCOMPARE(c.w.focusWidget(), c.control("txtCognome"));
        // The duplicate shows section 1 and focuses the surname but leaves the treatment pager on
        // page 3.
        QCOMPARE(c.text("lblPagPrest"), QString("pag. 3 / 6")); // the treatment page is not reset here
        QCOMPARE(paginaCorrente(c), 3);

        // Without a position the copy cannot be duplicated again; the same warning as for a new
        // card appears.
        c.w.cmdDuplicaClick(); // a copy cannot be copied again before it is saved
        QVERIFY(c.env.messages->last().startsWith("Attenzione: la duplicazione"));
        c.w.cmdSalvaClick();
        // The saved copy is appended after the nine records, as card 10.
        QCOMPARE(c.posizione(), QString("10"));
        // The original record 5 is byte for byte what was saved before the duplicate.
        QCOMPARE(c.recordBytes(5), record5);
    }

    void duplicateWhenTheArchiveIsUnreachableKeepsTheCard()
    {
        Card c;
        QVERIFY(c.showActive());
        fill(c, 2);
        c.w.cmdUltimoClick();
        c.set("txtTipoPrest01", "Visita");
        c.set("lblFile01", "a.pdf");
        // The archive is swapped for a folder of the same name after card 2 is loaded, so the
        // duplicate's read fails.
        QVERIFY(QFile::remove(c.archive()));
        QVERIFY(QDir().mkdir(c.archive()));
        c.w.MostraSezione(TfrmPazienti::Anamnesi);
        c.w.cmdDuplicaClick();
        QCOMPARE(c.env.messages->texts(), QStringList{kAccesso});
        // On the access error nothing changes: position 2, the treatment, the attachment and
        // section 2 all stay.
        QCOMPARE(c.posizione(), QString("2"));
        QCOMPARE(c.text("txtTipoPrest01"), QString("Visita"));
        QCOMPARE(c.text("lblFile01"), QString("a.pdf"));
        QCOMPARE(sezioneCorrente(c), 2);
    }

    void duplicateRecreatesAMissingArchive()
    {
        Card c;
        c.w.show();
        fill(c, 1);
        c.w.cmdPrimoClick();
        // The archive file is removed while card 1 is on screen.
        QVERIFY(QFile::remove(c.archive()));
        c.w.cmdDuplicaClick();
        // Duplicating still succeeds: the copy has no position and an empty archive file is
        // recreated.
        QCOMPARE(c.posizione(), QString());
        QVERIFY(QFile::exists(c.archive()));
        QCOMPARE(QFileInfo(c.archive()).size(), 0);
    }

    // ----- showing and closing

    void titolareIsReadOnShowAndWrittenOnClose()
    {
        Card c;
        MainMenu menu;
        QWidget& avvio = menu.window;
        // The settings file lives in the fixture's folder and does not exist yet.
        const QString ini = c.env.file("Varnelo.ini");

        c.w.show(); // no settings file yet
        QCOMPARE(c.text("txtPrivacy"), QString());
        // Exit hides the card and brings back the main menu registered by MainMenu.
        c.w.cmdEsciClick();
        QVERIFY(c.w.isHidden());
        QVERIFY(avvio.isVisible());
        // With the controller left untouched, closing writes no settings file.
        QVERIFY(!QFile::exists(ini)); // nothing changed, nothing written

        avvio.hide();
        c.w.show();
        c.set("txtCognome", "Rossi");
        // Blanks and a tab around the typed controller are trimmed before it is written under
        // "Modulo Privacy" / "Titolare".
        c.set("txtPrivacy", "  Dott. Bianchi \t");
        c.w.MostraSezione(TfrmPazienti::Lastre);
        c.w.close();
        QCOMPARE(ini::read(ini, "Modulo Privacy", "Titolare"), QString("Dott. Bianchi"));

        // Showing again starts a new card: the stored controller is read, the surname is empty and
        // section 1 is on screen.
        c.w.show(); // a new card with the stored data controller
        QCOMPARE(c.text("txtPrivacy"), QString("Dott. Bianchi"));
        QCOMPARE(c.text("txtCognome"), QString());
        QCOMPARE(sezioneCorrente(c), 1);

        // Another workstation changes it while this card is open: closed untouched,
        // the card puts nothing back; a controller this user typed is written.
        QVERIFY(ini::write(ini, "Modulo Privacy", "Titolare", "Dott. Verdi"));
        c.w.close();
        QCOMPARE(ini::read(ini, "Modulo Privacy", "Titolare"), QString("Dott. Verdi"));
        c.w.show();
        QVERIFY(ini::write(ini, "Modulo Privacy", "Titolare", "Dott. Neri"));
        // Here the user types a different controller, so closing writes it over the value another
        // workstation stored meanwhile.
        c.set("txtPrivacy", "Dott. Gialli");
        c.w.close();
        QCOMPARE(ini::read(ini, "Modulo Privacy", "Titolare"), QString("Dott. Gialli"));
        // Typed again as it stood, it is no change: the other's stays. Typed otherwise
        // but for the case, it is this user's word.
        c.w.show();
        QVERIFY(ini::write(ini, "Modulo Privacy", "Titolare", "Dott. Rosa"));
        auto* privacy = qobject_cast<QLineEdit*>(c.control("txtPrivacy"));
        privacy->selectAll();
        // Typed over with exactly the text read when the card was shown, which counts as no
        // change, so the outside value survives.
        QTest::keyClicks(privacy, "Dott. Gialli");
        c.w.close();
        QCOMPARE(ini::read(ini, "Modulo Privacy", "Titolare"), QString("Dott. Rosa"));
        c.w.show();
        QVERIFY(ini::write(ini, "Modulo Privacy", "Titolare", "Dott. Viola"));
        privacy->selectAll();
        // Differs from the text read on show only in letter case, which still counts as a change,
        // so it is written.
        QTest::keyClicks(privacy, "dott. rosa");
        c.w.close();
        QCOMPARE(ini::read(ini, "Modulo Privacy", "Titolare"), QString("dott. rosa"));
        // None of these closes shows a message.
        QVERIFY(c.env.messages->shown.isEmpty());
    }

    void closingWhenTheSettingsCannotBeWritten()
    {
        Card c;
        MainMenu menu;
        QWidget& avvio = menu.window;
        // A folder with the settings file's name makes every write of the settings fail.
        QVERIFY(QDir().mkdir(c.env.file("Varnelo.ini")));
        c.w.show();
        c.set("txtPrivacy", "Dott. Neri");
        // The error is shown over the card, before it hides and the main menu returns.
        bool cardVisible = false;
        bool menuVisible = true;
        // Runs when the message appears and records what is visible at that moment, so the test
        // can check the order of the error and the hiding.
        c.env.messages->onShow = [&](const testing::FakeMessages::Shown&) {
            cardVisible = c.w.isVisible();
            menuVisible = avvio.isVisible();
        };
        c.w.cmdEsciClick();
        QCOMPARE(c.env.messages->shown.size(), 1);
        // A notice of kind Error carrying the settings library's own write-failure text for this
        // path.
        QCOMPARE(c.env.messages->shown[0].type, testing::FakeMessages::Type::Notice);
        QCOMPARE(c.env.messages->shown[0].kind, MsgKind::Error);
        QCOMPARE(c.env.messages->last(), ini::writeFailedMessage(c.env.file("Varnelo.ini")));
        // When the error appeared, the card was still up and the main menu not yet back;
        // afterwards the menu shows and the card is hidden.
        QVERIFY(cardVisible);
        QVERIFY(!menuVisible);
        QVERIFY(avvio.isVisible());
        QVERIFY(c.w.isHidden());
        // The failed write leaves the blocking folder as it was.
        QVERIFY(QFileInfo(c.env.file("Varnelo.ini")).isDir());

        // The close box takes the same way.
        avvio.hide();
        c.env.messages->clear();
        c.w.show();
        c.set("txtPrivacy", "Dott. Neri");
        // Reset so the check below proves that the callback ran again for the close box.
        cardVisible = false;
        c.w.close();
        QCOMPARE(c.env.messages->texts(), QStringList{ini::writeFailedMessage(c.env.file("Varnelo.ini"))});
        QVERIFY(cardVisible);
        QVERIFY(avvio.isVisible());
        QVERIFY(c.w.isHidden());
    }

    // ----- sections and pages

    void sections_data()
    {
        // Each section with the control expected to take the focus when the section is entered.
        QTest::addColumn<int>("sezione");
        QTest::addColumn<QString>("focus");
        QTest::newRow("1") << 1 << "txtCognome";
        QTest::newRow("2") << 2 << "txtPeso";
        QTest::newRow("3") << 3 << "txtDente08";
        QTest::newRow("4") << 4 << "txtDataPrest01";
        QTest::newRow("5") << 5 << "txtInizioTerap01";
        QTest::newRow("6") << 6 << "btnCartella";
    }
    void sections()
    {
        QFETCH(int, sezione);
        QFETCH(QString, focus);
        Card c;
        QVERIFY(c.showActive());
        // Page 4 of the treatments is reached and a section other than the target is shown, so the
        // click really changes section.
        c.w.MostraSezione(sezione == 6 ? 1 : 6);
        c.w.MostraSezione(4);
        c.w.btnAvantiPrestClick();
        c.w.btnAvantiPrestClick();
        c.w.btnAvantiPrestClick();
        // Section 2, or section 1 when the target is 2, ensures the target picture is not already
        // the current section.
        c.w.MostraSezione(sezione == 2 ? 1 : 2);
        // Through the section's own picture, as the user does.
        auto* cmd = qobject_cast<PictureButton*>(c.control(QStringLiteral("cmd") + kSezioni[sezione - 1]));
        // A real mouse click on the section's picture, not a direct MostraSezione call.
        QTest::mouseClick(cmd, Qt::LeftButton);
        QCOMPARE(sezioneCorrente(c), sezione);
        QCOMPARE(c.w.focusWidget(), c.control(focus));
        if (sezione == 4) // entering the treatments always shows page 1
            QCOMPARE(c.text("lblPagPrest"), QString("pag. 1 / 6"));
        // Entering the treatments resets the pager to page 1; entering any other section keeps
        // page 4.
        QCOMPARE(paginaCorrente(c), sezione == 4 ? 1 : 4);
    }

    void pager()
    {
        Card c;
        c.w.show();
        c.w.MostraSezione(TfrmPazienti::Prestazioni);
        // A field on page 3 holds text that must survive paging back and forth.
        c.set("txtTipoPrest40", "on page 3");
        auto* avanti = qobject_cast<QPushButton*>(c.control("btnAvantiPrest"));
        auto* indietro = qobject_cast<QPushButton*>(c.control("btnIndietroPrest"));
        QCOMPARE(avanti->text(), QString("Avanti  >>"));
        QCOMPARE(indietro->text(), QString("<<  Indietro"));
        // Back from page 1 stays on page 1.
        indietro->click(); // no wrap from page 1
        QCOMPARE(paginaCorrente(c), 1);
        for (int p = 2; p <= 6; ++p) {
            // Each forward step shows the next page and updates the "pag. p / 6" label.
            avanti->click();
            QCOMPARE(paginaCorrente(c), p);
            QCOMPARE(c.text("lblPagPrest"), QString("pag. %1 / 6").arg(p));
        }
        avanti->click(); // no wrap from page 6
        QCOMPARE(paginaCorrente(c), 6);
        for (int p = 5; p >= 1; --p) {
            indietro->click();
            QCOMPARE(paginaCorrente(c), p);
        }
        QCOMPARE(c.text("txtTipoPrest40"), QString("on page 3"));
        // The buttons read the current page from the label: with an unknown label neither moves,
        // and the label keeps its text.
        c.set("lblPagPrest", "pagina 2"); // an unknown label moves nowhere
        avanti->click();
        indietro->click();
        QCOMPARE(paginaCorrente(c), 1);
        QCOMPARE(c.text("lblPagPrest"), QString("pagina 2"));
    }

    // ----- entry rules

    void enterRings_data()
    {
        // Each row says where Return moves the focus from a field of a section.
        QTest::addColumn<int>("sezione");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("modifiers"); // held with Return, never read
        QTest::newRow("surname") << 1 << "txtCognome" << "txtNome" << 0;
        QTest::newRow("to province") << 1 << "txtComuneNasc" << "txtProvNasc" << 0;
        QTest::newRow("province of birth") << 1 << "txtProvNasc" << "txtIva" << 0;
        QTest::newRow("province of residence") << 1 << "txtProvRes" << "txtTelCasa" << 0;
        QTest::newRow("VAT number") << 1 << "txtIva" << "txtIndirizzo" << 0;
        QTest::newRow("card number") << 1 << "txtCarta" << "txtScadeCarta" << 0;
        // The last field of section 1 rings back to the surname.
        QTest::newRow("data controller wraps") << 1 << "txtPrivacy" << "txtCognome" << 0;
        QTest::newRow("name, shift held") << 1 << "txtNome" << "txtCodFisc" << int(Qt::ShiftModifier);
        QTest::newRow("fax, control held") << 1 << "txtFax" << "txtRecapito" << int(Qt::ControlModifier);
        QTest::newRow("weight") << 2 << "txtPeso" << "txtAltezza" << 0;
        QTest::newRow("recommendations wrap") << 2 << "txtRaccomandazioni" << "txtPeso" << 0;
        // The teeth follow their own ring, not the numbering of the controls.
        QTest::newRow("tooth 18 to 21") << 3 << "txtDente01" << "txtDente09" << 0;
        QTest::newRow("tooth 28 to 48") << 3 << "txtDente16" << "txtDente32" << 0;
        QTest::newRow("tooth 41 to 38") << 3 << "txtDente25" << "txtDente17" << 0;
        QTest::newRow("tooth 31 to 11") << 3 << "txtDente24" << "txtDente08" << 0;
        // In the treatment and therapy rows Return leaves the focus where it is.
        QTest::newRow("treatment row stays") << 4 << "txtDataPrest01" << "txtDataPrest01" << 0;
        QTest::newRow("therapy row stays") << 5 << "txtCosto18" << "txtCosto18" << 0;
    }
    void enterRings()
    {
        QFETCH(int, sezione);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, modifiers);
        Card c;
        QVERIFY(c.showActive());
        // The section is shown first so that `from` is visible and can take the focus.
        c.w.MostraSezione(sezione);
        c.control(from)->setFocus();
        // The modifiers are held with Return and must not change where the focus goes.
        QTest::keyClick(c.control(from), Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(c.w.focusWidget(), c.control(to));
    }

    void highlightFrames()
    {
        Card c;
        QVERIFY(c.showActive());
        // 44 frames named "eff" plus a field suffix, each paired with the field "txt" plus the
        // same suffix.
        const auto frames = c.w.findChildren<QWidget*>(QRegularExpression("^eff"));
        QCOMPARE(frames.size(), 44);
        for (QWidget* f : frames) {
            QWidget* field = c.control("txt" + f->objectName().mid(3));
            // Each frame is its field's rectangle grown by 4 px on every side: a field at (10,10)
            // sized 100×20 has its frame at (6,6) sized 108×28.
            QCOMPARE(f->geometry(), field->geometry().adjusted(-4, -4, 4, 4));
        }
        // Only the focused field's frame is lit: the surname's at start, then the province's.
        QVERIFY(!c.control("effCognome")->isHidden());
        c.control("txtProvNasc")->setFocus();
        QVERIFY(c.control("effCognome")->isHidden());
        QVERIFY(!c.control("effProvNasc")->isHidden());
        // Changing section moves the focus and the lit frame to the new section's first field.
        c.w.MostraSezione(TfrmPazienti::Anamnesi);
        QVERIFY(c.control("effProvNasc")->isHidden());
        QVERIFY(!c.control("effPeso")->isHidden());
    }

    // The warning of a save without a surname takes the focus to its box and back: the
    // field the user was in keeps its frame while the box is up and puts it out once the
    // surname has the focus.
    void onlyTheSurnameLitAfterTheSaveWarning()
    {
        Card c;
        QVERIFY(c.showActive());
        // A real click in the notes field lights only its frame.
        QTest::mouseClick(c.control("txtNote"), Qt::LeftButton);
        QCOMPARE(litFrames(c), QStringList{"effNote"});

        // The box takes the focus away from the card while the warning is up, as a real message
        // box does.
        QWidget box; // the message box, as a window that takes the focus from the card
        QStringList litMeanwhile;
        c.env.messages->onShow = [&](const FakeMessages::Shown&) {
            // Parented to the box, so it is deleted with it; it gives the box a widget that can
            // take the focus.
            new QLineEdit(&box);
            box.show();
            box.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&box));
            // Records which frames are lit while the box window is active.
            litMeanwhile = litFrames(c);
            box.hide(); // OK: the card is not active again before it moves its focus
        };
        // Saving with no surname raises the warning.
        QTest::mouseClick(c.control("cmdSalva"), Qt::LeftButton);
        QCOMPARE(c.env.messages->shown.size(), 1);
        QCOMPARE(litMeanwhile, QStringList{"effNote"});
        // Right after the warning only the surname's frame is lit, even though the card window is
        // not active again yet.
        QCOMPARE(litFrames(c), QStringList{"effCognome"}); // at once, before the card is active again

        c.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&c.w));
        // Once the card is active again, the surname has the real application focus and its frame
        // stays the only lit one.
        QCOMPARE(QApplication::focusWidget(), c.control("txtCognome"));
        QCOMPARE(litFrames(c), QStringList{"effCognome"});
    }

    // What the left column says about Enter holds in the section on show.
    void leftColumnTellsWhatEnterDoes_data()
    {
        QTest::addColumn<int>("sezione");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("words");
        // The words column is the accessible name the left-column picture must carry for that
        // section.
        QTest::addColumn<QString>("enter"); // what Return in `from` does: "next", "stays", or "" (no fields)
        const QString ring = QStringLiteral("Il tasto Invio porta al campo successivo della sezione.");
        const QString still = QStringLiteral(
            "In questa sezione il tasto Invio non cambia campo: fare clic sul campo da compilare.");
        QTest::newRow("1, personal data") << 1 << "txtNote" << ring << "next";
        QTest::newRow("2, medical history") << 2 << "txtPeso" << ring << "next";
        QTest::newRow("3, teeth") << 3 << "txtDente08" << ring << "next";
        QTest::newRow("4, treatments") << 4 << "txtImpPrest16" << still << "stays";
        QTest::newRow("5, therapies") << 5 << "txtInizioTerap01" << still << "stays";
        // The section of x-rays and pictures has no entry field, so its row leaves `enter` empty
        // and names the button that gets the focus.
        QTest::newRow("6, x-rays and pictures")
            << 6 << "btnCartella"
            << "Questa sezione non ha campi da compilare: il pulsante Apri cartella apre la cartella abbinata al "
               "Paziente."
            << "";
    }
    void leftColumnTellsWhatEnterDoes()
    {
        QFETCH(int, sezione);
        QFETCH(QString, from);
        QFETCH(QString, words);
        QFETCH(QString, enter);
        Card c;
        QVERIFY(c.showActive());
        // Starts from another section, so showing the target is a real change.
        c.w.MostraSezione(sezione == 1 ? 6 : 1);
        auto* picture = qobject_cast<QLabel*>(c.control("icoIntervento"));
        const qint64 before = picture->pixmap().cacheKey();
        const QString wordsBefore = picture->accessibleName();
        c.w.MostraSezione(sezione);
        QCOMPARE(picture->accessibleName(), words);
        QVERIFY(!picture->pixmap().isNull());
        // The picture is redrawn exactly when its words change: going from section 1 to 2 keeps
        // the same words, so the cache key must stay the same.
        QCOMPARE(picture->pixmap().cacheKey() != before, words != wordsBefore); // drawn anew for new words

        QWidget* panel = c.control(QStringLiteral("panSezione%1").arg(sezione, 2, 10, QLatin1Char('0')));
        // A field counts when it is visible, inside the section's panel, and an edit box or a
        // combo box.
        auto fieldOnShow = [&](QWidget* w) {
            return w && w->isVisible() && panel->isAncestorOf(w)
                && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w));
        };
        QList<QWidget*> fields;
        for (QWidget* w : panel->findChildren<QWidget*>())
            if (fieldOnShow(w))
                fields << w;
        // A section without fields must not talk about the Enter key.
        if (enter.isEmpty()) {
            QVERIFY(fields.isEmpty());
            QVERIFY(!words.contains("Invio"));
            return;
        }
        QWidget* start = c.control(from);
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Return);
        QWidget* now = c.w.focusWidget();
        // Where the words promise the next field, Return must move the focus to another visible
        // field of the same panel.
        if (enter == "next") {
            QVERIFY(now != start);
            QVERIFY(fieldOnShow(now));
        } else {
            // Where the words say Enter stays, the focus stays, and the panel has at least one
            // other field to click.
            QCOMPARE(now, start);
            QVERIFY(fields.size() > 1); // there is another field to click
        }
    }

    void digitsOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("next"); // in tab order
        QTest::newRow("VAT number") << "txtIva" << "txtIndirizzo";
        QTest::newRow("card number") << "txtCarta" << "txtScadeCarta";
    }
    void digitsOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, next);
        Card c;
        QVERIFY(c.showActive());
        QWidget* w = c.control(name);
        w->setFocus();
        // Letters, blank and signs are dropped as typed; only the digits 1, 2, 3 remain.
        QTest::keyClicks(w, "12a -+3");
        QCOMPARE(c.text(name), QString("123"));
        QTest::keyClick(w, Qt::Key_Home); // discarded: the cursor stays at the end
        // Trace: Home is discarded, so 4 lands at the end ("1234"); Left moves before 4, Backspace
        // removes 3 and Delete removes 4, leaving "12".
        QTest::keyClick(w, Qt::Key_4);
        QTest::keyClick(w, Qt::Key_Left);
        QTest::keyClick(w, Qt::Key_Backspace);
        QTest::keyClick(w, Qt::Key_Delete);
        QCOMPARE(c.text(name), QString("12"));
        // Text set by the program passes the digit filter untouched.
        c.set(name, "AB 12"); // program text is not filtered
        QCOMPARE(c.text(name), QString("AB 12"));
        // Tab is not filtered and moves the focus to the next field in tab order.
        QTest::keyClick(w, Qt::Key_Tab); // the filter lets Tab through
        QCOMPARE(c.w.focusWidget(), c.control(next));
    }

    void typingNormalisation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Upper-casing and blank removal happen as each key arrives: the inner blank and the final
        // blank both disappear.
        QTest::newRow("fiscal code: upper, a blank at the end vanishes at once") << "txtCodFisc" << "rss mra " << "RSSMRA";
        QTest::newRow("IBAN upper") << "txtIban" << " it60x" << "IT60X";
        // The e-mail field keeps its case and loses only the final blank.
        QTest::newRow("e-mail keeps case") << "txtEmail" << "Mario.Rossi@Posta.it " << "Mario.Rossi@Posta.it";
        QTest::newRow("province") << "txtProvNasc" << "na" << "NA";
        // A province missing from the list is still accepted and upper-cased.
        QTest::newRow("province not in the list") << "txtProvRes" << "zz" << "ZZ";
        QTest::newRow("province blank") << "txtProvRes" << "r " << "R";
    }
    void typingNormalisation()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Card c;
        QVERIFY(c.showActive());
        QWidget* w = c.control(name);
        w->setFocus();
        QTest::keyClicks(w, typed);
        QCOMPARE(c.text(name), shown);
    }

    void accentedLettersStayAsTyped()
    {
        Card c;
        QVERIFY(c.showActive());
        QWidget* w = c.control("txtCodFisc");
        w->setFocus();
        QTest::keyClicks(w, "ab");
        // A key event that carries only text, as an input method sends it, delivers the accented
        // letter.
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(QChar(0xE8)), Qt::NoModifier);
        // Upper-casing the other letters leaves the accented letter exactly as typed.
        QCOMPARE(c.text("txtCodFisc"), QString::fromUtf8("ABè"));
    }

    // The card takes no character its archive cannot hold, with no code of its own:
    // what the window shows is what the archive stores.
    void charactersTheArchiveCannotHold()
    {
        Card c;
        QVERIFY(c.showActive());
        QWidget* cognome = c.control("txtCognome");
        cognome->setFocus();
        QTest::keyClicks(cognome, "Ros");
        // A character the archive cannot hold, typed alone, is dropped.
        QTest::sendKeyEvent(QTest::Click, cognome, Qt::Key_unknown, QString::fromUtf8("č"), Qt::NoModifier);
        QTest::keyClicks(cognome, "si");
        QGuiApplication::clipboard()->setText(QString::fromUtf8(" Dvořák"));
        // Pasting drops the characters the archive cannot hold, and keeps the leading blank and
        // the characters it can hold.
        QTest::keyClick(cognome, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(c.text("txtCognome"), QString::fromUtf8("Rossi Dvoák"));
        QWidget* codFisc = c.control("txtCodFisc");
        codFisc->setFocus();
        QGuiApplication::clipboard()->setText(QString::fromUtf8("rsřmra"));
        QTest::keyClick(codFisc, Qt::Key_V, Qt::ControlModifier);
        // The fiscal code also drops such a pasted character and upper-cases the rest.
        QCOMPARE(c.text("txtCodFisc"), QString("RSMRA"));
        c.w.cmdSalvaClick();
        // The kept á is stored in the saved record as a single byte, so what the window shows
        // matches the stored text.
        QVERIFY(c.recordBytes(1).contains("Rossi Dvo\xE1k"));
    }

    void leavingNormalises()
    {
        Card c;
        QVERIFY(c.showActive());
        // Values set by the program with blanks around them and in lower case, to see what losing
        // the focus does.
        c.set("txtEmail", "  info@studio.it\t");
        c.set("txtProvNasc", " fc ");
        c.set("txtCodFisc", " abc "); // normalised only while typing
        // The focus passes through the e-mail and province fields and ends on the surname, so each
        // of them loses it once.
        c.control("txtEmail")->setFocus();
        c.control("txtProvNasc")->setFocus();
        c.control("txtCognome")->setFocus();
        QCOMPARE(c.text("txtEmail"), QString("info@studio.it"));
        QCOMPARE(c.text("txtProvNasc"), QString("FC"));
        // The fiscal code is normalised only while typing; losing the focus leaves its program
        // text as set.
        QCOMPARE(c.text("txtCodFisc"), QString(" abc "));
    }

    void provinceBoxes()
    {
        Card c;
        QVERIFY(c.showActive());
        for (const char* name : {"txtProvNasc", "txtProvRes"}) {
            QComboBox* b = c.box(name);
            // Both province boxes carry the same 112 entries from AG to VV, with EE at index 31.
            QCOMPARE(b->count(), 112);
            QCOMPARE(b->itemText(0), QString("AG"));
            QCOMPARE(b->itemText(31), QString("EE"));
            QCOMPARE(b->itemText(111), QString("VV"));
            // No typed entry is added to the list and no completer interferes with typing.
            QCOMPARE(b->insertPolicy(), QComboBox::NoInsert);
            QVERIFY(!b->lineEdit()->completer());
        }
        QComboBox* b = c.box("txtProvNasc");
        b->setCurrentIndex(b->findText("RM"));
        QCOMPARE(c.text("txtProvNasc"), QString("RM"));
        // When the box takes the focus its selection is dropped while the displayed text stays.
        b->setFocus(); // about to take the focus: the selection goes, the text stays
        QCOMPARE(b->currentIndex(), -1);
        QCOMPARE(c.text("txtProvNasc"), QString("RM"));
        // A text outside the list is kept and saved.
        c.set("txtProvNasc", "");
        // A text outside the list, confirmed with Return, stays in the box without adding an item.
        QTest::keyClicks(b, "zz");
        pressReturn(b);
        QCOMPARE(b->count(), 112);
        c.set("txtCognome", "Rossi");
        c.w.cmdSalvaClick();
        // The saved record carries ZZ in its raw bytes, so text outside the list reaches the
        // archive.
        QCOMPARE(c.recordBytes(1).mid(183, 3), QByteArray("\x02ZZ"));
    }

    void statusHints()
    {
        Card c;
        c.w.show();
        QLabel* info = qobject_cast<QLabel*>(c.control("panInfo"));
        // Control names with the exact hint each must write to the status line when the pointer
        // enters it.
        const QList<QPair<QString, QString>> hints = {
            {"cmdNuovo", "Predisponi la schermata per l'inserimento di una nuova scheda."},
            {"cmdDuplica", "Predisponi la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
            {"cmdSalva", "Salva la scheda corrente in archivio."},
            {"cmdTrova", "Trova una scheda in archivio."},
            {"cmdFile", "Allega file alla scheda corrente."},
            {"cmdAnteprima", "Visualizza l'anteprima di stampa della scheda corrente."},
            {"cmdStampa", "Stampa la scheda corrente."},
            {"cmdPrimo", "Visualizza la prima scheda in archivio."},
            {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
            {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
            {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
            {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
            {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
            {"cmdEsci", "Esci da questa schermata di lavoro."},
            {"btnCodFisc", "Controlla il codice fiscale."},
            {"btnIva", "Controlla il numero di partita IVA."},
            {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
            {"btnIvaMan", "Controlla l'IBAN."},
            {"btnCarta", "Controlla il numero di carta di credito."},
            {"btnPrivacy",
             "Compila e stampa il modulo per il consenso al trattamento dei dati personali e sensibili."},
            {"btnAnteprimaDentale",
             "Visualizza l'anteprima di stampa dello stato dentale del Paziente corrente."},
            {"btnStampaDentale", "Stampa lo stato dentale del Paziente corrente."},
            {"btnZoom", "Ingrandisci i campi di testo per facilitare la lettura o scrittura dei dati."},
            {"btnEsportaPrest",
             "Esporta in un foglio di Excel l'elenco delle prestazioni eseguite a favore del Paziente."},
            {"btnStampaTerapie", "Stampa l'elenco delle terapie dentali del Paziente corrente."},
            {"btnCartella", "Apri la cartella abbinata al Paziente per aggiungere o rimuovere documenti."},
            {"icoCartella", "Apri cartella abbinata al Paziente."},
            {"icoIstruzioni01", "Apri cartella abbinata al Paziente."},
            {"icoIstruzioni02", "Apri cartella abbinata al Paziente."},
            {"icoIstruzioni03", "Apri cartella abbinata al Paziente."},
            {"icoWarn17", "Fare clic per visualizzare la descrizione dello stato attuale di questo dente."},
        };
        for (const auto& [name, hint] : hints) {
            // The line is emptied before each control, so the text must come from that control's
            // own hint.
            info->clear();
            QEvent enter(QEvent::Enter);
            // A synthetic Enter event stands in for the pointer entering the control.
            QCoreApplication::sendEvent(c.control(name), &enter);
            QCOMPARE(info->text(), hint);
        }
        // Controls without a hint leave the line as it is; the background empties it.
        for (const char* name : {"txtCognome", "cmdAnamnesi", "btnAvantiPrest", "lblPosizione"}) {
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(c.control(name), &enter);
            QCOMPARE(info->text(), hints.last().second);
        }
        for (const char* name : {"shpInfo", "panContainer", "tmpAnagrafe", "imgSchemaDentale", "panPrestazioni06"}) {
            info->setText("x");
            // A mouse move over any of these background widgets empties the line.
            QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(c.control(name), &move);
            QCOMPARE(info->text(), QString());
        }
    }

    // Real pointer moves: commands set their hint, fields and section pictures leave
    // it, the blue bar under the status text empties it.
    void pointerMoves()
    {
        Card c;
        QVERIFY(c.showActive());
        QLabel* info = qobject_cast<QLabel*>(c.control("panInfo"));
        // Moves twice, one pixel apart, inside the control, so a real move event lands on it;
        // returns the status line afterwards.
        auto moveOver = [&](const char* name) {
            QWidget* w = c.control(name);
            QTest::mouseMove(w, w->rect().center());
            QTest::mouseMove(w, w->rect().center() + QPoint(1, 0));
            return info->text();
        };
        const QString salva = QStringLiteral("Salva la scheda corrente in archivio.");
        QCOMPARE(moveOver("cmdSalva"), salva);
        // A field, a section picture and the position label leave the save hint in place.
        QCOMPARE(moveOver("txtCognome"), salva);
        QCOMPARE(moveOver("cmdAnamnesi"), salva);
        QCOMPARE(moveOver("lblPosizione"), salva);
        // The blue bar under the status text empties the line.
        QCOMPARE(moveOver("shpInfo"), QString());
        QCOMPARE(moveOver("btnPrivacy"),
                 QString("Compila e stampa il modulo per il consenso al trattamento dei dati personali e sensibili."));
        // The section's own panel picture empties the line as well.
        QCOMPARE(moveOver("sezAnagrafe"), QString());
        // A province box and a pager button have no hint; a bare spot of a section panel empties the line.
        moveOver("cmdSalva");
        // A province box keeps the hint shown before it.
        QCOMPARE(moveOver("txtProvNasc"), salva);
        c.w.MostraSezione(TfrmPazienti::Prestazioni);
        QCOMPARE(moveOver("btnAvantiPrest"), salva);
        QWidget* pan = c.control("panSezione04");
        // A spot of the treatments panel outside any field or button is expected to empty the
        // line.
        QTest::mouseMove(pan, QPoint(300, 540));
        QTest::mouseMove(pan, QPoint(301, 540));
        QCOMPARE(info->text(), QString());
    }

    // What a user sees: each section of a filled card (grabbed when VARNELO_GRAB_DIR is set).
    void grabSections()
    {
        const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
        // The images are written only on request; without the variable the test is skipped.
        if (out.isEmpty())
            QSKIP("VARNELO_GRAB_DIR not set");
        Card c;
        QVERIFY(c.showActive());
        // A fixed window size makes the images comparable from run to run.
        c.w.resize(1016, 713);
        // A few fields in every section are filled, so no grabbed section is blank.
        c.set("txtCognome", "Rossi");
        c.set("txtNome", "Mario");
        c.set("txtComuneNasc", QString::fromUtf8("Forlì"));
        c.set("txtProvNasc", "FC");
        c.set("txtPeso", "72 kg");
        c.set("txtDente08", "carie");
        c.set("txtDente19", "corona");
        c.set("txtDataPrest01", "05/03/2024");
        c.set("txtOraPrest01", "10:30");
        c.set("txtTipoPrest01", "Visita di controllo");
        c.set("txtTerapia01", "Igiene");
        for (int s = 1; s <= 6; ++s) {
            c.w.MostraSezione(s);
            // One PNG per section, named frmPazienti-1.png to frmPazienti-6.png, in the chosen
            // folder.
            QVERIFY(c.w.grab().save(QStringLiteral("%1/frmPazienti-%2.png").arg(out).arg(s)));
        }
    }

    void toothMarkersFollowTheNotes()
    {
        Card c;
        QVERIFY(c.showActive());
        c.w.MostraSezione(TfrmPazienti::Dentale);
        QWidget* w = c.control("txtDente08");
        // A note made only of a blank lights no marker.
        QTest::keyClick(w, Qt::Key_Space);
        QVERIFY(c.control("icoWarn08")->isHidden());
        // The first non-blank character lights the tooth's marker as it is typed.
        QTest::keyClick(w, Qt::Key_A);
        QVERIFY(!c.control("icoWarn08")->isHidden());
        // Deleting it leaves only the blank again, and the marker goes out.
        QTest::keyClick(w, Qt::Key_Backspace);
        QVERIFY(c.control("icoWarn08")->isHidden());
    }
};

// Creates the application object and runs every private slot in order, each "_data" slot feeding
// rows to the test of the same name.
QTEST_MAIN(TestFrmPazienti)
#include "tst_frmPazienti.moc"
