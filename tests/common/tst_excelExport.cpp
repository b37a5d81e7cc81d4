/*
 * Tests the spreadsheet export. buildExcel turns a sheet name, columns and rows into a
 * Windows-1252 HTML table whose cells are text. excelEscape writes markup characters as entities
 * and characters outside the code page as numeric references. TEsportaExcel asks a first question,
 * writes the file, asks whether to open it, and returns Declined, Written, Opened or Failed. Each
 * test's testing::TestEnv gives fake messages that answer the questions in the order of
 * env.messages->answers and a fake shell that records what was opened, so the answers must follow
 * the order in which the questions are asked.
 */
#include "platform/atomicFile.h"
#include "../support/tools.h"
#include "common/excelExport.h"
#include "platform/cp1252.h"
#include "../support/doubles.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

using namespace varnelo;
using varnelo::testing::FileSizeLimit;

namespace {

// An unreadable or missing file gives an empty array, so tests that must tell these apart also
// check the folder listing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixed start of every export for the sheet name "Foglio"; wholeFile appends the expected rows
// to it, so any change to what buildExcel writes before the table must be made here too.
const QByteArray kHead =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" "
    "content=\"text/html; charset=windows-1252\"><style>td.s{mso-number-format:\"\\@\";}</style>"
    "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet><x:Name>Foglio</x:Name>"
    "<x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow>"
    "</x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets>"
    "</x:ExcelWorkbook></xml><![endif]--></head><body><table x:str>";

// The third field of a column sets how its data cells align: in wholeFile, Importo (true) is
// right-aligned and Nome left-aligned, while both header cells stay left-aligned and bold.
ExcelExport sample()
{
    ExcelExport e;
    e.fileName = QStringLiteral("Prova.xls");
    e.sheetName = QStringLiteral("Foglio");
    e.columns = {{QStringLiteral("Nome"), 250, false}, {QStringLiteral("Importo"), 120, true}};
    return e;
}

} // namespace

class TestExcelExport : public QObject {
    Q_OBJECT
private slots:
    void wholeFile()
    {
        // Three cases in one call: values are trimmed ("  Rossi\t" gives "Rossi"), an empty row
        // still gives one empty cell per column, and a row shorter than the columns is padded with
        // empty cells; "Città" is written as the single byte 0xE0.
        const QByteArray bytes = buildExcel(QStringLiteral("Foglio"), sample().columns,
                                            {{QStringLiteral("  Rossi\t"), QStringLiteral(" 10,50 ")},
                                             {QString(), QString()},
                                             {QStringLiteral("Città")}});
        const QByteArray expected = kHead
            + "<tr><td style=\"text-align: left; font-weight: bold;\" width=250>Nome</td>"
              "<td style=\"text-align: left; font-weight: bold;\" width=120>Importo</td></tr>"
              "<tr><td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: left;\">Rossi</td>"
              "<td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: right;\">10,50</td></tr>"
              "<tr><td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: left;\"></td><td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: right;\"></td></tr>"
              "<tr><td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: left;\">Citt\xe0</td>"
              "<td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: right;\"></td></tr>"
              "</table></body></html>";
        // Compared byte for byte, so the encoding, attribute order and spacing are all held fixed.
        QCOMPARE(bytes, expected);
    }

    void escaping_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        // Quotes and a leading '=' pass unchanged, so a value that looks like a formula is still
        // written as text.
        QTest::newRow("markup") << "<b>A&B</b>" << "&lt;b&gt;A&amp;B&lt;/b&gt;";
        QTest::newRow("quote and formula stay") << "=\"1\"" << "=\"1\"";
        // The euro sign exists in Windows-1252 and is kept as a character; Ω does not, and is
        // written as a reference to its code point.
        QTest::newRow("outside the code page") << QString::fromUtf8("Ω €") << QString::fromUtf8("&#937; €");
        // A character beyond the basic plane is written as one reference to its whole code point,
        // not one for each UTF-16 half.
        QTest::newRow("beyond the basic plane") << QString::fromUtf8("a😀") << "a&#128512;";
    }
    void escaping()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        QCOMPARE(excelEscape(value), written);
    }

    void declinedLeavesTheFileAlone()
    {
        testing::TestEnv env;
        QFile old(env.file("Prova.xls"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // A No to the first question ends the export before any write; only that one question is
        // shown.
        env.messages->answers = {false};
        QCOMPARE(TEsportaExcel(sample(), {{"a", "b"}}, nullptr), ExcelOutcome::Declined);
        QCOMPARE(readAll(env.file("Prova.xls")), QByteArray("old"));
        QCOMPARE(env.messages->texts(), QStringList{kExcelFirstQuestion});
    }

    // A link under the export's name to a file outside the folder, there before or put
    // there while the second question waits: the export replaces the link, and the file
    // it led to stays as it was. A file replaced keeps its permissions.
    void linkAtTheNameIsReplaced_data() { testing::addLinkMoments(); }
    // whileAsked chooses whether the link is put in place before the export starts or while the
    // second question is open.
    void linkAtTheNameIsReplaced()
    {
        QFETCH(bool, whileAsked);
        testing::TestEnv env;
        const QString path = env.file("Prova.xls");
        const auto outside =
            testing::linkToOutside(*env.messages, whileAsked ? kExcelSecondQuestion : QString(), path);
        env.messages->answers = {true, true};
        QCOMPARE(TEsportaExcel(sample(), {{"Rossi", "10,00"}}, nullptr), ExcelOutcome::Opened);
        QVERIFY(outside->untouchedBy(path));
        QVERIFY(readAll(path).contains("Rossi"));
        QCOMPARE(env.shell->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    }
    // The earlier file is readable only by its owner; the new export must not widen that to group
    // or others.
    void privateExportStaysPrivate()
    {
        testing::TestEnv env;
        const QString path = env.file("Prova.xls");
        QVERIFY(writeFileAtomically(path, "old"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // Yes to writing and No to opening gives Written, not Opened.
        env.messages->answers = {true, false};
        QCOMPARE(TEsportaExcel(sample(), {{"Rossi", "10,00"}}, nullptr), ExcelOutcome::Written);
        QVERIFY(readAll(path).contains("Rossi"));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther;
        QVERIFY(!(QFile::permissions(path) & others));
        QVERIFY(QFile::permissions(path) & QFileDevice::WriteOwner);
    }

    void writtenThenOpened_data()
    {
        QTest::addColumn<bool>("closeAfterOpen");
        QTest::addColumn<bool>("open");
        QTest::newRow("stays open after opening") << false << true;
        QTest::newRow("closes after opening") << true << true;
        QTest::newRow("not opened") << true << false;
    }
    // The window closes only when the file is opened and closeAfterOpen is set; a custom
    // firstQuestion replaces kExcelFirstQuestion in the messages shown.
    void writtenThenOpened()
    {
        QFETCH(bool, closeAfterOpen);
        QFETCH(bool, open);
        testing::TestEnv env;
        ExcelExport e = sample();
        e.closeAfterOpen = closeAfterOpen;
        e.firstQuestion = QStringLiteral("Domanda?");
        // A shown dialog, whose visibility afterwards tells whether the export closed it.
        QDialog window;
        window.show();
        env.messages->answers = {true, open};
        const ExcelOutcome r = TEsportaExcel(e, {{"a", "b"}}, &window);
        QCOMPARE(r, open ? ExcelOutcome::Opened : ExcelOutcome::Written);
        QCOMPARE(env.messages->texts(), (QStringList{"Domanda?", kExcelSecondQuestion}));
        QVERIFY(readAll(env.file("Prova.xls")).startsWith("<html"));
        QCOMPARE(env.shell->opened.size(), open ? 1 : 0);
        if (open)
            QCOMPARE(env.shell->opened.first().toLocalFile(), env.file("Prova.xls"));
        QCOMPARE(window.isVisible(), !(open && closeAfterOpen));
    }

    // Another workstation exports under the same name while the second question waits:
    // Yes opens this export, written again; when it cannot be, the write error follows the
    // question, nothing is opened and the window stays.
    void yesOpensThisExport_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file replaced by another export") << false;
        QTest::newRow("folder left in its place") << true;
    }
    void yesOpensThisExport()
    {
        QFETCH(bool, folder);
        testing::TestEnv env;
        ExcelExport e = sample();
        e.closeAfterOpen = true;
        QDialog window;
        window.show();
        const QString path = env.file("Prova.xls");
        // ours holds the bytes this export produced; in the file case the file must match them at
        // the end, which means the export wrote again over the other workstation's file.
        const auto ours = testing::otherWorkstationWritesWhileAsked(*env.messages, kExcelSecondQuestion, path, folder);
        env.messages->answers = {true, true};
        const ExcelOutcome r = TEsportaExcel(e, {{"Rossi", "10,00"}, {"Bianchi", "5,00"}}, &window);
        QVERIFY(ours->contains("Rossi"));
        // A folder cannot be replaced, so the write fails after the second question: the error
        // comes third, as a plain message, nothing is opened and the window stays.
        if (folder) {
            QCOMPARE(r, ExcelOutcome::Failed);
            QCOMPARE(env.messages->texts(), (QStringList{kExcelFirstQuestion, kExcelSecondQuestion, kExcelWriteError}));
            QCOMPARE(env.messages->shown.last().type, testing::FakeMessages::Type::Plain);
            QVERIFY(env.shell->opened.isEmpty());
            QVERIFY(QFileInfo(path).isDir());
        } else {
            QCOMPARE(r, ExcelOutcome::Opened);
            QCOMPARE(env.messages->texts(), (QStringList{kExcelFirstQuestion, kExcelSecondQuestion}));
            QCOMPARE(env.shell->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
            QCOMPARE(readAll(path), *ours);
        }
        QCOMPARE(window.isVisible(), folder);
    }

    void unwritableFileShowsTheError()
    {
        testing::TestEnv env;
        // A folder in the file's place cannot be replaced, like a file held open elsewhere.
        QVERIFY(QDir(env.folder->path()).mkdir("Prova.xls"));
        // One answer is enough: the write fails before the second question, so exactly two
        // messages appear, the question and the error.
        env.messages->answers = {true};
        QCOMPARE(TEsportaExcel(sample(), {{"a", "b"}}, nullptr), ExcelOutcome::Failed);
        QCOMPARE(env.messages->shown.size(), 2);
        QCOMPARE(env.messages->shown.last().type, testing::FakeMessages::Type::Plain);
        QCOMPARE(env.messages->last(), kExcelWriteError);
        QVERIFY(env.shell->opened.isEmpty());
    }

    // A write that fails half-way leaves the earlier file whole and no stray file behind.
    void failedWriteLeavesTheEarlierFile()
    {
        testing::TestEnv env;
        QFile old(env.file("Prova.xls"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QList<QStringList> rows;
        // 2000 rows, each with well over a hundred bytes of markup, make a file far beyond the 16
        // KiB limit set below, so the write must fail partway through.
        for (int i = 0; i < 2000; ++i)
            rows << QStringList{QStringLiteral("Paziente %1").arg(i), QStringLiteral("10,00")};
        env.messages->answers = {true};
        {
            // The limit applies only inside this block, so the reads that follow are not affected
            // by it.
            FileSizeLimit limit(16 * 1024);
            QCOMPARE(TEsportaExcel(sample(), rows, nullptr), ExcelOutcome::Failed);
        }
        QCOMPARE(env.messages->texts(), (QStringList{kExcelFirstQuestion, kExcelWriteError}));
        QCOMPARE(readAll(env.file("Prova.xls")), QByteArray("old"));
        // Only the earlier file is left: the partial write leaves no temporary file behind.
        QCOMPARE(QDir(env.folder->path()).entryList(QDir::Files), QStringList{"Prova.xls"});
        QVERIFY(env.shell->opened.isEmpty());
    }

    void atomicWriteKeepsTheOldFileOnFailure()
    {
        testing::TestEnv env;
        const QString path = env.file("doc.rtf");
        QVERIFY(writeFileAtomically(path, "first"));
        QVERIFY(writeFileAtomically(path, "second"));
        QCOMPARE(readAll(path), QByteArray("second"));
        // A path into a missing folder fails and creates nothing there.
        QVERIFY(!writeFileAtomically(env.file("missing/doc.rtf"), "x"));
        QCOMPARE(QDir(env.folder->path()).entryList(QDir::Files), QStringList{"doc.rtf"});
    }
};

QTEST_MAIN(TestExcelExport)
#include "tst_excelExport.moc"
