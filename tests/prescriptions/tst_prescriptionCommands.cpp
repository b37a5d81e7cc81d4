// The archive commands of the prescription window: save with its checks, browse,
// new and duplicate, with their messages, the position and the file they leave.
#include "prescriptionFixture.h"
#include "../support/tools.h"

#include <QDir>
#include <QFileInfo>

#include "prescriptions/prescriptionArchive.h"

using namespace varnelo;
using namespace varnelo::prescriptions;
using varnelo::testing::Presc;

namespace {
// Turns a message constant, given as UTF-8 bytes, into a QString so it compares with the texts
// p.messages() returns.
QString msg(const char* t)
{
    return QString::fromUtf8(t);
}
using Handler = void (TfrmPrescrizioni::*)();
} // namespace

// Each slot builds its own Presc fixture and calls the window's command handlers directly, then
// checks the messages, the position label and the archive file.
class TestPrescriptionCommands : public QObject {
    Q_OBJECT
private slots:
    // A position label's record number: plain digits, ten at most, within 32 bits.
    void positionNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // empty: no record number
        // Blanks around the digits are dropped before the count, so " 12 " gives 12.
        QTest::newRow("blanks around") << " 12 " << "12";
        QTest::newRow("ten digits, leading zeros") << "0000000005" << "5";
        // The limit is on characters, not on value: eleven digits are refused even though their
        // value is 5.
        QTest::newRow("eleven digits, leading zeros") << "00000000005" << "";
        // 2147483647 is 2^31 − 1, the largest value accepted; one more, in the next row, is
        // refused.
        QTest::newRow("32-bit top") << "2147483647" << "2147483647";
        QTest::newRow("past the top") << "2147483648" << "";
        // Only plain digits count, so either sign makes the text no number.
        QTest::newRow("plus sign") << "+5" << "";
        QTest::newRow("minus sign") << "-5" << "";
        QTest::newRow("empty") << "" << "";
    }
    void positionNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        const std::optional<qint64> n = numero(text);
        // An absent result maps to the empty string, which is how the value column marks no record
        // number.
        QCOMPARE(n ? QString::number(*n) : QString(), value);
    }

    // The checks in their order: the first that fails speaks, takes the focus and
    // nothing is written.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("paziente");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("presc");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // A blank patient is reported before the empty date: the patient is checked first, and
        // only the first failing check speaks.
        QTest::newRow("patient and date empty") << " " << "" << "" << msg(messages::kMancaPaziente) << "txtPaziente";
        QTest::newRow("date blanks only") << "Rossi" << "   " << "Tac" << msg(messages::kMancaData) << "txtData";
        // 31/02/2022 has the right shape but no such day, and it gets the same message as a wrong
        // shape in the next row.
        QTest::newRow("date does not exist") << "Rossi" << "31/02/2022" << "Tac" << msg(messages::kDataNonEsiste)
                                             << "txtData";
        QTest::newRow("date not dd/mm/yyyy") << "Rossi" << "1-2-2022" << "Tac" << msg(messages::kDataNonEsiste)
                                             << "txtData";
        QTest::newRow("first prescription empty") << "Rossi" << "01/02/2022" << "  " << msg(messages::kMancaPrescrizione)
                                                  << "txtPresc01";
    }
    void saveChecks()
    {
        QFETCH(QString, paziente);
        QFETCH(QString, data);
        QFETCH(QString, presc);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Presc p;
        // The window must be active for QApplication::focusWidget to report the focus move checked
        // below.
        QVERIFY(p.showActive());
        p.set("txtPaziente", paziente);
        p.set("txtData", data);
        p.set("txtPresc01", presc);
        p.set("txtPresc02", "Teleradiografia"); // another line does not stand for the first
        // Focus is put on a field no check names, so finding it on the expected control proves the
        // failing check moved it.
        p.control("txtAsl")->setFocus();
        p.w.cmdSalvaClick();
        QCOMPARE(p.messages(), QStringList{message});
        QCOMPARE(p.env.messages->shown.first().kind, MsgKind::Warning);
        QCOMPARE(QApplication::focusWidget(), p.control(focus));
        // Neither the archive file nor a position exists afterwards: a failed check writes nothing
        // and assigns no record.
        QVERIFY(!QFile::exists(p.archive()));
        QCOMPARE(p.posizione(), QString());
    }

    // Append, overwrite in place, duplicate and append again: sizes, positions and
    // messages; the stored bytes at their offsets, trimmed and in Windows-1252.
    void saveOverwriteDuplicate()
    {
        Presc p;
        // The patient is given with blanks around it; record 1 stores it trimmed.
        p.fill("  Rossi Mario ");
        p.set("txtQuant01", "1");
        p.set("txtNote10", "urgente");
        p.w.lblFile01->setText("rx.pdf");
        p.w.lblDesc01->setText("lastra");
        p.w.cmdSalvaClick();
        QCOMPARE(p.messages(), QStringList{msg(messages::kInserita)});
        QCOMPARE(p.posizione(), QString("1"));
        // One card makes an archive of 5982 bytes, the size of a single record.
        QCOMPARE(p.archiveBytes().size(), 5982);
        const QByteArray r = p.recordBytes(1);
        // Each text field is stored as a count byte followed by its characters: 0x0A is 10, the
        // length of the date.
        QCOMPARE(r.mid(0, 11), QByteArray("\x0A" "01/02/2022"));
        // The trimmed patient is 11 characters, hence 0x0B before it.
        QCOMPARE(r.mid(354, 12), QByteArray("\x0B" "Rossi Mario"));
        QCOMPARE(r.mid(646, 2), QByteArray("\x01" "1"));
        QCOMPARE(r.mid(756, 18), QByteArray("\x11" "Ortopantomografia"));
        QCOMPARE(r.mid(4355, 8), QByteArray("\x07" "urgente"));
        QCOMPARE(r.mid(4476, 7), QByteArray("\x06" "rx.pdf"));
        QCOMPARE(r.mid(5229, 7), QByteArray("\x06" "lastra"));

        // Clearing the recorded messages lets the next comparison see only the overwrite's
        // message.
        p.env.messages->clear();
        // One character of Windows-1252 and one outside it: à is stored as the byte 0xE0, the
        // other as '?', seven characters in all, hence 0x07.
        p.set("txtPaziente", QString("Citt\u00E0 \u4E2D"));
        p.w.cmdSalvaClick();
        QCOMPARE(p.messages(), QStringList{msg(messages::kModificheSalvate)});
        // Saving with position 1 rewrites that record in place, so the archive stays one record
        // long.
        QCOMPARE(p.archiveBytes().size(), 5982);
        QCOMPARE(p.recordBytes(1).mid(354, 8), QByteArray("\x07" "Citt\xE0 ?"));

        p.env.messages->clear();
        // The duplicate drops the position and the attached file's name and description, so the
        // next save cannot overwrite the original.
        p.w.cmdDuplicaClick();
        QCOMPARE(p.messages(), QStringList{msg(messages::kDuplicata)});
        QCOMPARE(p.posizione(), QString());
        QCOMPARE(p.w.lblFile01->text(), QString());
        QCOMPARE(p.w.lblDesc01->text(), QString());
        QCOMPARE(p.text("txtPresc01"), QString("Ortopantomografia")); // the rest stays
        p.w.cmdSalvaClick();
        QCOMPARE(p.posizione(), QString("2"));
        // The copy is appended as record 2: 11964 is twice 5982.
        QCOMPARE(p.archiveBytes().size(), 11964);
        QCOMPARE(p.stored(2, "File01"), QString());
        QCOMPARE(p.stored(2, "Desc01"), QString());
        QCOMPARE(p.stored(2, "Presc01"), QString("Ortopantomografia"));
        QCOMPARE(p.stored(1, "File01"), QString("rx.pdf")); // the original is unchanged
    }

    // With no position the card has no record to copy, so duplicating it is refused with a warning
    // and leaves the card and the archive as they were.
    void duplicateNewCardIsRefused()
    {
        Presc p;
        p.fill();
        p.w.lblFile01->setText("rx.pdf");
        p.w.cmdDuplicaClick();
        QCOMPARE(p.messages(), QStringList{msg(messages::kDuplicaNuova)});
        QCOMPARE(p.env.messages->shown.first().kind, MsgKind::Warning);
        QCOMPARE(p.w.lblFile01->text(), QString("rx.pdf"));
        QVERIFY(!QFile::exists(p.archive()));
    }

    // An archive that exists but cannot be opened is never recreated: every command
    // reports it, and the file keeps its bytes.
    void unopenableArchive_data()
    {
        QTest::addColumn<Handler>("command");
        QTest::addColumn<int>("kind");
        // The save reports the access failure as a warning, while browsing and duplicate report it
        // as an error, as the kind column records.
        QTest::newRow("save") << &TfrmPrescrizioni::cmdSalvaClick << int(MsgKind::Warning);
        QTest::newRow("first") << &TfrmPrescrizioni::cmdPrimoClick << int(MsgKind::Error);
        QTest::newRow("next") << &TfrmPrescrizioni::cmdAvantiClick << int(MsgKind::Error);
        QTest::newRow("duplicate") << &TfrmPrescrizioni::cmdDuplicaClick << int(MsgKind::Error);
    }
    void unopenableArchive()
    {
        QFETCH(Handler, command);
        QFETCH(int, kind);
        Presc p;
        // A folder in the archive's place: it exists and cannot be opened as a file.
        QVERIFY(QDir().mkdir(p.archive()));
        p.fill();
        // A position and an attached file are set so the test can see which of them each command
        // leaves.
        p.w.lblPosizione->setText("1");
        p.w.lblFile01->setText("rx.pdf");
        (p.w.*command)();
        QCOMPARE(p.messages(), QStringList{msg(messages::kAccessoArchivio)});
        QCOMPARE(int(p.env.messages->shown.first().kind), kind);
        // The folder is still there: the command neither deleted nor replaced what stands at the
        // archive's path.
        QVERIFY(QFileInfo(p.archive()).isDir());
        if (command == &TfrmPrescrizioni::cmdDuplicaClick) { // the copy is already new
            QCOMPARE(p.posizione(), QString());
            QCOMPARE(p.w.lblFile01->text(), QString());
        } else {
            QCOMPARE(p.posizione(), QString("1"));
        }
    }

    // A position beyond count + 1 (the file was shortened from outside) is refused
    // with the archive message; nothing is written and the position stays.
    void saveBeyondTheEndIsRefused()
    {
        Presc p;
        // One card is already stored, so count is 1 and the end is position 2.
        p.writeArchive({"Bianchi"});
        p.fill();
        p.w.lblPosizione->setText("3");
        p.w.cmdSalvaClick();
        QCOMPARE(p.messages(), QStringList{msg(messages::kAccessoArchivio)});
        QCOMPARE(p.env.messages->shown.first().kind, MsgKind::Warning);
        QCOMPARE(p.posizione(), QString("3"));
        // The size is still one record's 5982 bytes: nothing was appended.
        QCOMPARE(p.archiveBytes().size(), 5982);
        // count + 1 is the end: accepted.
        p.env.messages->clear();
        p.w.lblPosizione->setText("2");
        p.w.cmdSalvaClick();
        // With a position given, the save reports changes saved rather than an insertion, even
        // when the position is the end.
        QCOMPARE(p.messages(), QStringList{msg(messages::kModificheSalvate)});
        QCOMPARE(p.archiveBytes().size(), 11964);
    }

    // A record that does not reach the disk whole is not a success.
    void failedWriteIsNotSaved()
    {
        Presc p;
        p.writeArchive({"Bianchi"});
        p.fill();
        {
            // The limit allows only 100 bytes beyond the existing record, far short of the 5982
            // the new one needs; leaving the block ends the limit before the checks.
            testing::FileSizeLimit limit(5982 + 100);
            p.w.cmdSalvaClick();
        }
        QCOMPARE(p.messages(), QStringList{msg(messages::kAccessoArchivio)});
        // No position is assigned, because the record did not reach the disk whole.
        QCOMPARE(p.posizione(), QString());
    }

    // The browsing commands over an archive of three cards, from a position.
    void browse_data()
    {
        QTest::addColumn<Handler>("command");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("paziente"); // empty: nothing loaded
        // Each row gives a starting position, the position expected after the command and the
        // patient it should load.
        QTest::newRow("first") << &TfrmPrescrizioni::cmdPrimoClick << "2" << "1" << "A";
        QTest::newRow("last") << &TfrmPrescrizioni::cmdUltimoClick << "" << "3" << "C";
        QTest::newRow("next") << &TfrmPrescrizioni::cmdAvantiClick << "1" << "2" << "B";
        // A new card has no position, and both next and previous then go to the first card.
        QTest::newRow("next on a new card") << &TfrmPrescrizioni::cmdAvantiClick << "" << "1" << "A";
        // At either end the command stays put without a message and loads nothing, so the screen's
        // patient remains.
        QTest::newRow("next on the last") << &TfrmPrescrizioni::cmdAvantiClick << "3" << "3" << "";
        QTest::newRow("previous") << &TfrmPrescrizioni::cmdIndietroClick << "3" << "2" << "B";
        QTest::newRow("previous on a new card") << &TfrmPrescrizioni::cmdIndietroClick << "" << "1" << "A";
        QTest::newRow("previous on the first") << &TfrmPrescrizioni::cmdIndietroClick << "1" << "1" << "";
    }
    void browse()
    {
        QFETCH(Handler, command);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, paziente);
        Presc p;
        // The checks below expect each card to hold the patient named, issuer "Studio <patient>"
        // and file "<patient>.pdf".
        p.writeArchive({"A", "B", "C"});
        p.set("txtPaziente", "on screen");
        p.w.lblPosizione->setText(from);
        (p.w.*command)();
        QCOMPARE(p.messages(), QStringList());
        QCOMPARE(p.posizione(), to);
        if (paziente.isEmpty()) {
            QCOMPARE(p.text("txtPaziente"), QString("on screen"));
        } else {
            QCOMPARE(p.text("txtPaziente"), paziente);
            QCOMPARE(p.text("txtDitta"), "Studio " + paziente); // the record's issuer replaces the screen's
            QCOMPARE(p.w.lblFile01->text(), paziente + ".pdf");
        }
    }

    // An empty archive, and one that did not exist (left behind empty).
    void browseEmpty_data()
    {
        QTest::addColumn<Handler>("command");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("to");
        // The to column is the position label after the message; in these rows only next on a
        // missing archive leaves it empty.
        QTest::newRow("first, missing") << &TfrmPrescrizioni::cmdPrimoClick << false << "7";
        QTest::newRow("last, empty") << &TfrmPrescrizioni::cmdUltimoClick << true << "7";
        QTest::newRow("previous, empty") << &TfrmPrescrizioni::cmdIndietroClick << true << "7";
        QTest::newRow("next, missing") << &TfrmPrescrizioni::cmdAvantiClick << false << "";
    }
    void browseEmpty()
    {
        QFETCH(Handler, command);
        QFETCH(bool, exists);
        QFETCH(QString, to);
        Presc p;
        // Without writeArchive the archive is missing at the start; either way the command leaves
        // an empty file behind, as checked at the end.
        if (exists)
            p.writeArchive({});
        // A position that an empty archive cannot contain.
        p.w.lblPosizione->setText("7");
        (p.w.*command)();
        QCOMPARE(p.messages(), QStringList{msg(messages::kArchivioVuoto)});
        QCOMPARE(p.env.messages->shown.first().kind, MsgKind::Information);
        QCOMPARE(p.posizione(), to);
        QVERIFY(QFile::exists(p.archive()));
        QCOMPARE(p.archiveBytes().size(), 0);
    }

    // New keeps the issuer (and its province text), empties the rest, dates today.
    void newCard()
    {
        Presc p;
        QVERIFY(p.showActive());
        // The issuer and its province are set before fill, and New must keep both.
        p.set("txtDitta", "Studio Bianchi");
        p.set("txtProvDitta", "RM");
        p.fill();
        p.set("txtProvRes", "MI");
        p.set("txtNote07", "x");
        p.w.lblDesc02->setText("y");
        p.w.lblPosizione->setText("4");
        p.w.cmdNuovoClick();
        QCOMPARE(p.text("txtDitta"), QString("Studio Bianchi"));
        QCOMPARE(p.text("txtProvDitta"), QString("RM"));
        // The province text is kept while the combo has no current item selected.
        QCOMPARE(qobject_cast<QComboBox*>(p.control("txtProvDitta"))->currentIndex(), -1);
        // New writes today's date in dd/mm/yyyy form, so this expected value is the day the test
        // run treats as today.
        QCOMPARE(p.text("txtData"), QString("05/03/2024"));
        // The patient, residence province, first prescription, a note, an attached description and
        // the position label are all emptied.
        for (const char* c : {"txtPaziente", "txtProvRes", "txtPresc01", "txtNote07", "lblDesc02", "lblPosizione"})
            QCOMPARE(p.text(c), QString());
        // Focus goes to the patient field, ready for the new card.
        QCOMPARE(QApplication::focusWidget(), p.control("txtPaziente"));
    }
};

// Generates main, which builds a QApplication and runs every private slot with its data rows.
QTEST_MAIN(TestPrescriptionCommands)
#include "tst_prescriptionCommands.moc"
