// "Prescrizioni.lst" and its two dialogs: reading rules, the whole-or-nothing
// write, adding and removing entries, two workstations saving the list, and the
// picker writing only its line. Started with "--other-workstation", this program is
// the list window of a second workstation on the same program folder.
#include "prescriptionFixture.h"
#include "../support/tools.h"

#include "common/resultList.h"
#include "platform/registry.h"
#include "prescriptions/prescriptionList.h"

#include <QProcess>
#include <QPushButton>

using namespace varnelo;
using namespace varnelo::prescriptions;
using varnelo::testing::Presc;

namespace {
// Reads a whole file, or returns an empty array when it cannot be opened, so a missing file
// compares as empty; addAndSave therefore checks existence separately.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Replaces a file's content with the given bytes; on a failed open, QVERIFY returns from this void
// helper and marks the calling test failed.
void writeBytes(const QString& path, const QByteArray& b)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}
// The text the list window is expected to show as a plain message when saving the list fails.
const QString kMsgScrittura = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il documento non sia già aperto.");
} // namespace

// Besides its slots, the class relies on the custom main below, which can also turn this
// executable into a second workstation.
class TestPrescriptionList : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test: empties the forms registry that pickers write into and resets the
    // picker's kept find state, so no test sees another test's window or search key.
    void cleanup()
    {
        forms::clear();
        TfrmImportaPresc::trova().reset();
    }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("CR LF, last ended") << QByteArray("Tac\r\nRx\r\n") << QStringList{"Tac", "Rx"};
        QTest::newRow("LF only, last unended") << QByteArray("Tac\nRx") << QStringList{"Tac", "Rx"};
        // CR, LF and CR LF each end one line: a ends at CR, b at CR LF, and the following LF ends
        // an empty line before c.
        QTest::newRow("lone CR and mixed") << QByteArray("a\rb\r\n\nc") << QStringList{"a", "b", "", "c"};
        // Blanks and tabs are trimmed from each entry, and a line of blanks stays as an empty
        // entry.
        QTest::newRow("blank line kept, trimmed") << QByteArray("  Tac \r\n   \r\n\tRx\r\n")
                                                  << QStringList{"Tac", "", "Rx"};
        // With no byte-order mark the bytes are read as Windows-1252, where 0xE0 is à and 0x80 is
        // the euro sign.
        QTest::newRow("Windows-1252") << QByteArray("Citt\xE0 \x80\r\n") << QStringList{QString("Città €")};
        QTest::newRow("UTF-8 with BOM, LF") << QByteArray("\xEF\xBB\xBF" "Citt\xC3\xA0\nRx\n")
                                            << QStringList{QString("Città"), "Rx"};
        // The length is passed because the bytes hold NULs, which would end a literal read as a C
        // string.
        QTest::newRow("UTF-16 LE with BOM") << QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0", 10) << QStringList{"a", "b"};
        // After the two-byte mark, seven bytes remain: three full units and a lone trailing byte,
        // which is dropped.
        QTest::newRow("UTF-16 BE with BOM, odd last byte")
            << QByteArray("\xFE\xFF\x01\x41\0\n\0b\0", 9) << QStringList{QString("\u0141"), "b"};
        // Reading stops at the first NUL even though entries follow it.
        QTest::newRow("NUL ends the text") << QByteArray("Tac\r\nRx\0Eco\r\nRm\r\n", 18) << QStringList{"Tac", "Rx"};
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        QCOMPARE(entriesOf(bytes), entries);
    }

    // A first entry whose Windows-1252 bytes are a byte-order mark still reads back as
    // written; any other list keeps the plain form.
    void markLikeFirstEntry_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("utf8");
        // The Windows-1252 bytes of these characters form a byte-order mark, so a plain write
        // would read back as UTF-8 or UTF-16.
        QTest::newRow("UTF-8 mark") << QStringList{QString::fromUtf8("\u00EF\u00BB\u00BFTac"), "Rx"} << true;
        QTest::newRow("UTF-16 LE mark") << QStringList{QString::fromUtf8("\u00FF\u00FE")} << true;
        QTest::newRow("UTF-16 BE mark, euro") << QStringList{QString::fromUtf8("\u00FE\u00FF \u20AC\u0100")} << true;
        QTest::newRow("mark not first") << QStringList{"Tac", QString::fromUtf8("\u00EF\u00BB\u00BF")} << false;
    }
    void markLikeFirstEntry()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, utf8);
        QStringList expected = entries;
        // U+0100 has no Windows-1252 byte and is written as '?', even in the UTF-8 form, so the
        // expected entries carry '?'.
        expected.replaceInStrings(QString(QChar(0x100)), QStringLiteral("?"));
        const QString text = expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        const QByteArray bytes = bytesOf(entries);
        // A list that opens with a mark-like entry is written as UTF-8 after a real mark; any
        // other list uses single bytes; either way each entry, the last included, ends with CR LF.
        QCOMPARE(bytes, utf8 ? "\xEF\xBB\xBF" + text.toUtf8() : text.toLatin1());
        QCOMPARE(entriesOf(bytes), expected);
    }

    // One window's additions and removals made to the list as another workstation left
    // it: what the other added or removed stays so, and equal entries keep their places.
    void changesOverAnotherSave_data()
    {
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("current"); // the file at the save
        // Indexes, into the loaded list, of the entries this window removed.
        QTest::addColumn<QList<qsizetype>>("removed");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("saved");
        const QStringList abc{"A", "B", "C"};
        QTest::newRow("nobody else") << abc << abc << QList<qsizetype>{1} << QStringList{"D"}
                                     << QStringList{"A", "C", "D"};
        // The other's E stays and this window's D follows it; A, removed here, goes.
        QTest::newRow("the other added") << abc << QStringList{"A", "B", "C", "E"} << QList<qsizetype>{0}
                                         << QStringList{"D"} << QStringList{"B", "C", "E", "D"};
        // The other already removed B; this window's removal of C leaves only A.
        QTest::newRow("the other removed") << abc << QStringList{"A", "C"} << QList<qsizetype>{2} << QStringList{}
                                           << QStringList{"A"};
        QTest::newRow("both removed the same") << abc << QStringList{"A", "C"} << QList<qsizetype>{1}
                                               << QStringList{"D"} << QStringList{"A", "C", "D"};
        // Removing an entry the other already removed does no harm, and both equal additions are
        // kept.
        QTest::newRow("the other emptied the file") << abc << QStringList{} << QList<qsizetype>{0}
                                                    << QStringList{"D", "D"} << QStringList{"D", "D"};
        // Current X, T keeps the T that followed X, which is loaded's third entry, so removing
        // index 2 removes it and leaves only X.
        QTest::newRow("equal entries: the other's first one went")
            << QStringList{"T", "X", "T"} << QStringList{"X", "T"} << QList<qsizetype>{2} << QStringList{}
            << QStringList{"X"};
        // Here all three loaded entries are still in place, so index 2 is the T after X and the
        // first T stays.
        QTest::newRow("equal entries: this window's second one goes")
            << QStringList{"T", "X", "T"} << QStringList{"T", "X", "T", "Y"} << QList<qsizetype>{2}
            << QStringList{} << QStringList{"T", "X", "Y"};
        // Nothing was loaded, so the other's E is kept and D is added after it.
        QTest::newRow("file missing at the opening") << QStringList{} << QStringList{"E"} << QList<qsizetype>{}
                                                     << QStringList{"D"} << QStringList{"E", "D"};
    }
    void changesOverAnotherSave()
    {
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, current);
        QFETCH(QList<qsizetype>, removed);
        QFETCH(QStringList, added);
        QFETCH(QStringList, saved);
        QCOMPARE(withChanges(current, loaded, {removed, added}), saved);
    }

    // Two workstations: while this list window is open another one adds an entry and
    // removes one, and saves. Closing this window keeps both its changes and theirs.
    void twoWorkstations()
    {
        testing::TestEnv env;
        const QString path = env.file("Prescrizioni.lst");
        writeBytes(path, "Ortopantomografia\r\nTeleradiografia\r\nEcografia\r\n");
        TfrmListaPresc w;
        w.show();
        // In the list window this button adds the typed text as a new entry.
        w.txtTrova->setText("Tac arcata superiore");
        w.btnTrova->click();
        w.lstRecords->selectRow(1);
        w.btnElimina->click(); // Teleradiografia

        // The second workstation is this same executable, started with the flag that main checks
        // and run on the same folder.
        QProcess other;
        // Forwarded channels send the child's output into this test's output.
        other.setProcessChannelMode(QProcess::ForwardedChannels);
        other.start(QCoreApplication::applicationFilePath(),
                    {"--other-workstation", env.folder->path(), "Risonanza magnetica", "Ecografia"});
        // Waits up to 60 seconds, so a hung child fails the test instead of blocking it.
        QVERIFY(other.waitForFinished(60000));
        QCOMPARE(other.exitStatus(), QProcess::NormalExit);
        QCOMPARE(other.exitCode(), 0);
        // The other's save has Risonanza magnetica added and Ecografia removed; Teleradiografia is
        // still there because this window has not saved yet.
        QCOMPARE(fileBytes(path), QByteArray("Ortopantomografia\r\nTeleradiografia\r\nRisonanza magnetica\r\n"));

        // Closing saves this window's changes over the other's list: Teleradiografia goes and Tac
        // arcata superiore is added at the end.
        w.btnChiudi->click();
        QVERIFY(!w.isVisible());
        // Saving over another workstation's list shows no message.
        QVERIFY(env.messages->shown.isEmpty());
        QCOMPARE(fileBytes(path), QByteArray("Ortopantomografia\r\nRisonanza magnetica\r\nTac arcata superiore\r\n"));
    }

    // Entries added with blanks, twice, with a character of Windows-1252: exactly
    // these bytes; an empty list gives 0 bytes; the dialog reopens with the entries.
    void addAndSave()
    {
        testing::TestEnv env;
        const QString path = env.file("Prescrizioni.lst");
        {
            TfrmListaPresc w;
            w.show();
            QCOMPARE(w.entries(), QStringList());
            // The blanks are trimmed, the repeated entry is kept twice and à is written as 0xE0.
            for (const QString& e : {QString(" Ortopantomografia "), QString("Teleradiografia"),
                                     QString("Teleradiografia"), QString("Citt\u00E0")}) {
                w.txtTrova->setText(e);
                w.btnTrova->click();
            }
            // Each addition empties the field for the next one.
            QCOMPARE(w.txtTrova->text(), QString());
            // An entry of blanks only is refused with a warning instead of being added.
            w.txtTrova->setText("   ");
            w.btnTrova->click();
            QCOMPARE(env.messages->texts(),
                     QStringList{"Attenzione: non è stata indicata alcuna voce da aggiungere all'elenco."});
            w.btnChiudi->click();
            QVERIFY(!w.isVisible());
        }
        QCOMPARE(fileBytes(path),
                 QByteArray("Ortopantomografia\r\nTeleradiografia\r\nTeleradiografia\r\nCitt\xE0\r\n"));
        {
            TfrmListaPresc w;
            w.show();
            QCOMPARE(w.entries(),
                     (QStringList{"Ortopantomografia", "Teleradiografia", "Teleradiografia", QString("Citt\u00E0")}));
            // The focus check applies only when the window is active; otherwise both sides are the
            // same widget.
            QCOMPARE(QApplication::focusWidget(), w.isActiveWindow() ? w.txtTrova : QApplication::focusWidget());
            env.messages->clear();
            // Removing with no row selected warns once and removes nothing.
            w.btnElimina->click(); // nothing selected
            QCOMPARE(env.messages->shown.size(), 1);
            QCOMPARE(env.messages->shown.first().kind, MsgKind::Warning);
            // Removing row 0 four times takes every entry away.
            for (int i = 0; i < 4; ++i) {
                w.lstRecords->selectRow(0);
                w.btnElimina->click();
            }
            QCOMPARE(w.entries(), QStringList());
            w.btnChiudi->click();
        }
        QVERIFY(QFile::exists(path));
        // An emptied list still writes the file, with zero bytes.
        QCOMPARE(fileBytes(path).size(), 0);
    }

    // A UTF-8 file with LF line ends is written back in Windows-1252 with CR LF;
    // closing without saving leaves the file byte for byte.
    void rewriteAndDiscard()
    {
        testing::TestEnv env;
        const QString path = env.file("Prescrizioni.lst");
        // A UTF-8 mark, à in two bytes, a line of blanks, and LF line ends.
        const QByteArray utf8("\xEF\xBB\xBF" "Citt\xC3\xA0\n  \nRx\n");
        writeBytes(path, utf8);
        {
            TfrmListaPresc w;
            w.show();
            w.txtTrova->setText("Eco");
            w.btnTrova->click();
            // Cancel discards the added Eco and writes nothing, so the file keeps its UTF-8 bytes.
            w.btnAnnulla->click();
            QVERIFY(!w.isVisible());
        }
        QCOMPARE(fileBytes(path), utf8);
        TfrmListaPresc w;
        w.show();
        // Closing without any change still rewrites the file in Windows-1252 with CR LF, keeping
        // the blank line as an empty one.
        w.btnChiudi->click();
        QCOMPARE(fileBytes(path), QByteArray("Citt\xE0\r\n\r\nRx\r\n"));
    }

    // A write that fails: the message, the window open with its list, the old file.
    void failedWrite()
    {
        testing::TestEnv env;
        const QString path = env.file("Prescrizioni.lst");
        writeBytes(path, "Tac\r\n");
        TfrmListaPresc w;
        w.show();
        // A 200-character entry makes the list 207 bytes, beyond the 50-byte limit set below.
        w.txtTrova->setText(QString(200, u'x'));
        w.btnTrova->click();
        {
            testing::FileSizeLimit limit(50);
            // The limit holds only within this block, for the save done on close.
            w.btnChiudi->click();
        }
        QCOMPARE(env.messages->texts(), QStringList{kMsgScrittura});
        QCOMPARE(env.messages->shown.first().type, testing::FakeMessages::Type::Plain);
        QVERIFY(w.isVisible());
        QCOMPARE(w.entries().size(), 2);
        QCOMPARE(fileBytes(path), QByteArray("Tac\r\n"));
        // The folder holds no file besides the list, so the failed save left nothing beside it.
        QCOMPARE(QDir(env.folder->path()).entryList(QDir::Files), QStringList{"Prescrizioni.lst"});
    }

    // Each button of the window opens the picker with its line's tag; the picker
    // writes only that line's prescription, whole and trimmed.
    void pickerTags_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("line 1") << 1;
        QTest::newRow("line 7") << 7;
        QTest::newRow("line 10") << 10;
    }
    void pickerTags()
    {
        QFETCH(int, line);
        Presc p;
        // The picker finds the prescription window by this registered name.
        forms::add("frmPrescrizioni", &p.w);
        const QString longEntry = QString(260, u'L');
        // The second entry has blanks around 260 characters; the picker must write it trimmed and
        // whole.
        writeBytes(p.env.file("Prescrizioni.lst"), "Tac\r\n  " + longEntry.toLatin1() + " \r\n");
        // Every line's quantity, prescription and note get markers, so the checks can show that
        // only the chosen line's prescription changed.
        for (int k = 1; k <= 10; ++k) {
            p.set(QString("txtQuant%1").arg(k, 2, 10, QChar('0')), "q");
            p.set(QString("txtPresc%1").arg(k, 2, 10, QChar('0')), "p");
            p.set(QString("txtNote%1").arg(k, 2, 10, QChar('0')), "n");
        }
        QString tag;
        // Stands in for the modal picker: records its tag, selects the second entry and
        // double-clicks it as a user would.
        p.env.dialogs->handler = [&](QDialog* d) {
            auto* picker = qobject_cast<TfrmImportaPresc*>(d);
            tag = picker->lblMemory->text();
            picker->lstRecords->selectRow(1);
            picker->lstRecordsDblClick();
            return 0;
        };
        p.w.impPrescClick(line);
        QCOMPARE(tag, QString("presc_%1").arg(line, 2, 10, QChar('0')));
        for (int k = 1; k <= 10; ++k) {
            const QString n = QString("%1").arg(k, 2, 10, QChar('0'));
            QCOMPARE(p.text("txtPresc" + n), k == line ? longEntry : QString("p"));
            QCOMPARE(p.text("txtQuant" + n), QString("q"));
            QCOMPARE(p.text("txtNote" + n), QString("n"));
        }
    }

    void pickerOtherTags_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("written");
        // Blanks around the tag are accepted, while a capital, a number past 10 or a single digit
        // are not; double-clicking with nothing selected writes nothing.
        QTest::newRow("blanks around") << " presc_03 " << true << true;
        QTest::newRow("capital") << "Presc_03" << true << false;
        QTest::newRow("eleven") << "presc_11" << true << false;
        QTest::newRow("one digit") << "presc_3" << true << false;
        QTest::newRow("nothing selected") << "presc_03" << false << false;
    }
    void pickerOtherTags()
    {
        QFETCH(QString, tag);
        QFETCH(bool, selected);
        QFETCH(bool, written);
        Presc p;
        forms::add("frmPrescrizioni", &p.w);
        writeBytes(p.env.file("Prescrizioni.lst"), "Tac\r\n");
        p.set("txtPresc03", "p");
        TfrmImportaPresc picker;
        picker.lblMemory->setText(tag);
        picker.show();
        if (selected)
            picker.lstRecords->selectRow(0);
        picker.lstRecordsDblClick();
        // The picker closes whether or not it wrote.
        QVERIFY(!picker.isVisible());
        QCOMPARE(p.text("txtPresc03"), written ? QString("Tac") : QString("p"));
    }

    // Find: an empty list says so; the key is kept from one picker to the next.
    void pickerFind()
    {
        testing::TestEnv env;
        {
            TfrmImportaPresc picker;
            picker.show();
            picker.txtTrova->setText("tac");
            picker.btnTrova->click();
            QCOMPARE(env.messages->texts(), QStringList{"Ricerca non applicabile: la lista non contiene nessuna voce."});
        }
        writeBytes(env.file("Prescrizioni.lst"), "Tac arcata\r\nRx\r\nTAC cranio\r\n");
        {
            TfrmImportaPresc picker;
            picker.show();
            picker.txtTrova->setText("tac");
            picker.btnTrova->click(); // a new key: the first entry is tested first
            QCOMPARE(picker.lstRecords->selectedRow(), 0);
        }
        {
            TfrmImportaPresc picker;
            picker.show();
            picker.txtTrova->setText("tac");
            picker.btnTrova->click(); // the key of the last picker: goes on past the first
            // Matching ignores case: TAC cranio at row 2 is the next match after the first entry.
            QCOMPARE(picker.lstRecords->selectedRow(), 2);
        }
        TfrmImportaPresc picker;
        picker.show();
        // A different key starts again from the first entry, so rx is found at row 1.
        picker.txtTrova->setText("rx");
        picker.btnTrova->click();
        QCOMPARE(picker.lstRecords->selectedRow(), 1);
    }

    void grab()
    {
        // Screenshots are taken only when this variable names an output folder.
        const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
        if (out.isEmpty())
            QSKIP("set VARNELO_GRAB_DIR to grab the windows");
        testing::TestEnv env;
        writeBytes(env.file("Prescrizioni.lst"), "Ortopantomografia delle arcate mascellari\r\nTeleradiografia latero-laterale del cranio\r\n");
        TfrmListaPresc w;
        w.show();
        QVERIFY(w.grab().save(out + "/frmListaPresc.png"));
        TfrmImportaPresc picker;
        picker.show();
        QVERIFY(picker.grab().save(out + "/frmImportaPresc.png"));
    }
};

namespace {

// The list window of another workstation on the same program folder: adds one entry,
// removes another and saves. Exit code 0 once the window has saved and closed.
int otherWorkstation(const QString& folder, const QString& add, const QString& remove)
{
    // Gives the child an environment of its own, whose folder service is then pointed at the first
    // process's folder.
    testing::TestEnv env;
    services::setFolder(std::make_shared<testing::SharedFolder>(folder));
    TfrmListaPresc w;
    w.show();
    w.txtTrova->setText(add);
    w.btnTrova->click();
    // The row of the entry to remove, in the list as loaded from the shared file.
    w.lstRecords->selectRow(int(w.entries().indexOf(remove)));
    w.btnElimina->click();
    w.btnChiudi->click();
    // Exits with 1 if the window stayed open, as it does after a failed save, or if any message
    // was shown.
    return w.isVisible() || !env.messages->shown.isEmpty() ? 1 : 0;
}

} // namespace

// A main of its own instead of QTEST_MAIN, so one executable can be both the test and the second
// workstation.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true); // as QTEST_MAIN does
    // Five arguments: the program, the flag, the shared folder, the entry to add and the entry to
    // remove.
    if (argc == 5 && qstrcmp(argv[1], "--other-workstation") == 0)
        return otherWorkstation(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                QString::fromLocal8Bit(argv[4]));
    TestPrescriptionList t;
    // Records the source path as QTEST_MAIN would, before running the slots.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_prescriptionList.moc"
