/*
 * Tests the two Excel exports, byte for byte. TfrmExpPazienti fills a grid from the Pazienti.pro
 * archive, and its cmdEsportaClick writes Pazienti.xls as a single HTML table. TfrmExpPrestazioni
 * writes Prestazioni.xls from the treatment fields of a TfrmPazienti card. head, headerRow and row
 * rebuild the exact bytes each export must produce. Every test runs inside a TestEnv: its fake
 * messages answer the confirmation questions in order and record what was shown, and its fake
 * shell records which files were opened. cleanup empties the forms registry after each test.
 */
#include "../support/doubles.h"
#include "common/archiveGrid.h"
#include "common/excelExport.h"
#include "common/searchWindow.h"
#include "patients/frmPazienti.h"
#include "patients/patientRecord.h"
#include "patients/search/frmExpPazienti.h"
#include "patients/search/frmExpPrestazioni.h"
#include "platform/registry.h"
#include "searchFixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace varnelo;

namespace {

// Returns an empty array when the file cannot be opened, so the comparison fails instead of the
// test crashing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// This is the preamble every export must begin with. Only the worksheet name inside x:Name
// changes, and the declared charset means the cell bytes are Windows-1252.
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

// Bold, left-aligned titles, each followed by the width given with it.
QByteArray headerRow(const QList<QPair<QByteArray, int>>& titles)
{
    QByteArray r = "<tr>";
    for (const auto& t : titles)
        r += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(t.second) + ">"
            + t.first + "</td>";
    return r + "</tr>";
}

// One data row; a cell starting with '>' is right-aligned.
QByteArray row(const QList<QByteArray>& cells)
{
    // For example, ">80,00" yields a right-aligned cell holding "80,00". Every data cell has class
    // "s", which the style maps to Excel's text format, so values such as "00184" or "=1+1" stay
    // text.
    QByteArray r = "<tr>";
    for (const QByteArray& c : cells) {
        const bool right = c.startsWith('>');
        r += QByteArray("<td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: ") + (right ? "right" : "left") + ";\">"
            + (right ? c.mid(1) : c) + "</td>";
    }
    return r + "</tr>";
}

// 25 exported columns. The grid has 26, because its column 0 holds the row number, which is not
// exported, so grid column n becomes file cell n - 1.
const QList<QPair<QByteArray, int>> kPatientTitles = {
    {"Cognome Paziente", 250}, {"Nome Paziente", 250}, {"Codice fiscale", 250},
    {"Sesso", 120}, {"Data di nascita", 200}, {"Comune di nascita", 250},
    {"Partita IVA", 250}, {"Via e numero civico", 300}, {"CAP", 120},
    {"Comune di residenza", 250}, {"Tel. casa", 250}, {"Tel. ufficio", 250},
    {"Tel. cellulare", 250}, {"Fax", 250}, {"Recapito preferenziale", 250},
    {"E-mail", 250}, {"Giorni e orari preferiti", 300}, {"Tessera sanitaria n.", 250},
    {"Modalit\xe0 di pagamento", 250}, {"Note", 300}, {"Protesi", 300},
    {"Handicap psicomotori", 300}, {"Malattie infettive", 300}, {"Allergie accertate", 300},
    {"Raccomandazioni mediche", 300}};

QList<QByteArray> emptyCells(int n) { return QList<QByteArray>(n); }

// Keeps a produced file for tools/check-exports.sh when VARNELO_SAMPLE_DIR is set.
void keepSample(const QString& path)
{
    const QString dir = qEnvironmentVariable("VARNELO_SAMPLE_DIR");
    if (dir.isEmpty())
        return;
    const QString target = dir + QLatin1Char('/') + QFileInfo(path).fileName();
    // QFile::copy does not overwrite an existing file, so any earlier sample is removed first.
    QFile::remove(target);
    QFile::copy(path, target);
}

void grab(QWidget& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestExports : public QObject {
    Q_OBJECT
private slots:
    // A card registered with forms::add must not outlive its test.
    void cleanup() { forms::clear(); }

    // With no archive the grid still shows 10 blank rows. Each of them is exported as 25 empty
    // cells.
    void emptyArchiveExportsTenEmptyRows()
    {
        testing::TestEnv env;
        TfrmExpPazienti w;
        w.show();
        QCOMPARE(w.windowTitle(), QString(" Esporta archivio Pazienti in Microsoft Excel"));
        QCOMPARE(w.size(), QSize(862, 560));
        QCOMPARE(w.grid()->rowCount(), 10);
        QCOMPARE(w.grid()->columnCount(), 26);
        // The answers are yes to exporting and no to opening the written file.
        env.messages->answers = {true, false};
        w.cmdEsportaClick();
        QByteArray expected = head("Riepilogo Pazienti") + headerRow(kPatientTitles);
        for (int i = 0; i < 10; ++i)
            expected += row(emptyCells(25));
        expected += "</table></body></html>";
        QCOMPARE(readAll(env.file("Pazienti.xls")), expected);
        QCOMPARE(env.messages->texts(), (QStringList{kExcelFirstQuestion, kExcelSecondQuestion}));
        QVERIFY(w.isVisible());
    }

    void cardsInGridAndFile()
    {
        testing::TestEnv env;
        QList<QByteArray> cards;
        cards << testing::cardBytes({{"Cognome", "Rossi & <Figli>"}, {"Nome", "Mario"}, {"ProvNasc", "NA"},
                                     {"ComuneRes", "Roma"}, {"ProvRes", "RM"}, {"Cap", "00184"},
                                     {"Raccomandazioni", "riposo"}, {"Iban", "IT00"}});
        cards << testing::cardBytes({});
        cards << testing::cardBytes({{"Cognome", "Verdi"}, {"ComuneNasc", "Bari"}, {"Note", "=1+1"}});
        QVERIFY(testing::writeCards(env.file("Pazienti.pro"), cards));
        const QByteArray archiveBefore = readAll(env.file("Pazienti.pro"));
        TfrmExpPazienti w;
        w.show();
        StringGridModel* g = w.grid();
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->text(0, 0), QString("1"));
        QCOMPARE(g->text(2, 0), QString("3"));
        // The grid joins comune and province with one space and does not trim, so a lone province
        // gives " NA" and an empty card gives " ". The export trims these, as the expected cells
        // below show.
        QCOMPARE(g->text(0, 6), QString(" NA"));
        QCOMPARE(g->text(1, 6), QString(" "));
        QCOMPARE(g->text(2, 6), QString("Bari "));
        // An editable column takes typing; a read-only one does not.
        QVERIFY(g->setData(g->index(1, 20), "scritta in griglia", Qt::EditRole));
        QVERIFY(!(g->flags(g->index(1, 1)) & Qt::ItemIsEditable));
        QVERIFY(g->flags(g->index(1, 20)) & Qt::ItemIsEditable);

        env.messages->answers = {true, true};
        w.cmdEsportaClick();
        QList<QByteArray> first = emptyCells(25);
        // The ampersand and the angle brackets are escaped as HTML entities in the file.
        first[0] = "Rossi &amp; &lt;Figli&gt;";
        first[1] = "Mario";
        first[5] = "NA";
        first[8] = "00184";
        first[9] = "Roma RM";
        // The IBAN is not among the exported titles, so it does not appear in the file.
        first[24] = "riposo";
        QList<QByteArray> second = emptyCells(25);
        second[19] = "scritta in griglia";
        QList<QByteArray> third = emptyCells(25);
        third[0] = "Verdi";
        third[5] = "Bari";
        // A value that looks like a formula is exported verbatim, as a text cell.
        third[19] = "=1+1";
        const QByteArray expected = head("Riepilogo Pazienti") + headerRow(kPatientTitles) + row(first) + row(second)
            + row(third) + "</table></body></html>";
        QCOMPARE(readAll(env.file("Pazienti.xls")), expected);
        QVERIFY(!expected.contains('\n') && !expected.contains('\r'));
        keepSample(env.file("Pazienti.xls"));
        grab(w, "frmExpPazienti");
        // Yes to both questions opens the written file exactly once through the shell.
        QCOMPARE(env.shell->opened.size(), 1);
        QCOMPARE(env.shell->opened.first().toLocalFile(), env.file("Pazienti.xls"));
        QVERIFY(w.isVisible());
        // Exporting never rewrites the archive.
        QCOMPARE(readAll(env.file("Pazienti.pro")), archiveBefore);
    }

    // An archive that is there but cannot be opened is neither recreated nor reported while
    // the grid fills; the export then writes nothing and says why, after its first question.
    void archiveThatCannotBeOpened_data()
    {
        QTest::addColumn<bool>("exportIt");
        QTest::newRow("yes to the first question") << true;
        QTest::newRow("no to the first question") << false;
    }
    void archiveThatCannotBeOpened()
    {
        QFETCH(bool, exportIt);
        testing::TestEnv env;
        // A directory with the archive's name exists but cannot be read as the archive.
        QVERIFY(QDir(env.folder->path()).mkdir("Pazienti.pro"));
        // A stale earlier export, which must come through the failed export unchanged.
        const QByteArray earlier = head("Riepilogo Pazienti") + "<tr><td>Rossi</td></tr>\xe0</table></body></html>";
        QFile old(env.file("Pazienti.xls"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(earlier) == earlier.size());
        old.close();
        TfrmExpPazienti w;
        w.show();
        // The grid falls back to the same 10 blank rows as a missing archive.
        QCOMPARE(w.grid()->rowCount(), 10);
        QCOMPARE(w.grid()->text(0, 0), QString());
        QVERIFY(QFileInfo(env.file("Pazienti.pro")).isDir());
        QVERIFY(env.messages->shown.isEmpty());

        env.messages->answers = {exportIt, exportIt};
        // Calling TEsportaExcel directly and then the command, each with the same answers, so
        // every expected message appears twice.
        QCOMPARE(TEsportaExcel(TfrmExpPazienti::exportDescription(), *w.grid(), &w),
                 exportIt ? ExcelOutcome::SourceFailed : ExcelOutcome::Declined);
        w.cmdEsportaClick(); // the command itself, answered the same way
        QStringList expected{kExcelFirstQuestion};
        if (exportIt)
            expected << kArchiveAccessError;
        QCOMPARE(env.messages->texts(), expected + expected);
        if (exportIt) {
            QCOMPARE(env.messages->shown[1].type, testing::FakeMessages::Type::Notice);
            QCOMPARE(env.messages->shown[1].kind, MsgKind::Warning);
        }
        QCOMPARE(readAll(env.file("Pazienti.xls")), earlier);
        // Only files are listed, so the directory named Pazienti.pro does not appear. No other
        // file was created.
        QCOMPARE(QDir(env.folder->path()).entryList(QDir::Files), QStringList{"Pazienti.xls"});
        QVERIFY(env.shell->opened.isEmpty());
        QVERIFY(w.isVisible());
    }

    // A read that fails in the middle of the archive (the file shrinks under the fill):
    // the grid keeps what was read, silently, and the export writes nothing until a
    // later fill reads the archive whole.
    void archiveThatFailsWhileRead()
    {
        testing::TestEnv env;
        QList<QByteArray> cards;
        for (const char* surname : {"Rossi", "Verdi", "Bianchi"})
            cards << testing::cardBytes({{"Cognome", surname}});
        QVERIFY(testing::writeCards(env.file("Pazienti.pro"), cards));
        QFile old(env.file("Pazienti.xls"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier") == 7);
        old.close();
        TfrmExpPazienti w;
        w.show();
        QVERIFY(!w.grid()->sourceFailed());

        bool cut = false;
        // The callback runs once per record read. On the first call it truncates the archive to
        // one record, so the reads that follow fail.
        const bool filled = fillGridFromArchive(
            *w.grid(), env.file("Pazienti.pro"), patients::kRecordSize, -1, [&](const char* record) {
                if (!cut) // the archive loses its last two cards after the first has been read
                    cut = QFile::resize(env.file("Pazienti.pro"), patients::kRecordSize);
                return TfrmExpPazienti::rowOf(record);
            });
        QVERIFY(cut);
        QVERIFY(!filled);
        QVERIFY(w.grid()->sourceFailed());
        // The grid keeps three rows, but only the first holds data.
        QCOMPARE(w.grid()->rowCount(), 3);
        QCOMPARE(w.grid()->text(0, 0), QString("1"));
        QCOMPARE(w.grid()->text(0, 1), QString("Rossi"));
        QCOMPARE(w.grid()->text(1, 1), QString());
        QCOMPARE(w.grid()->text(2, 0), QString());
        QVERIFY(env.messages->shown.isEmpty());

        // After the read failure only the first question is asked, and then the access error
        // replaces any writing.
        env.messages->answers = {true};
        w.cmdEsportaClick();
        QCOMPARE(env.messages->texts(), (QStringList{kExcelFirstQuestion, kArchiveAccessError}));
        QCOMPARE(readAll(env.file("Pazienti.xls")), QByteArray("earlier"));

        // Shown again over the archive as it now is, the grid exports normally.
        w.hide();
        w.show();
        QVERIFY(!w.grid()->sourceFailed());
        QCOMPARE(w.grid()->rowCount(), 1);
        // Clears the recorded messages so the next check sees only this export's questions.
        env.messages->clear();
        env.messages->answers = {true, false};
        w.cmdEsportaClick();
        QCOMPARE(env.messages->texts(), (QStringList{kExcelFirstQuestion, kExcelSecondQuestion}));
        QVERIFY(readAll(env.file("Pazienti.xls")).contains("style=\"text-align: left;\">Rossi</td>"));
    }

    void fileThatCannotBeWritten()
    {
        testing::TestEnv env;
        // A directory in the file's place makes the write fail after the first question, so the
        // second question is never asked.
        QVERIFY(QDir(env.folder->path()).mkdir("Pazienti.xls"));
        TfrmExpPazienti w;
        w.show();
        env.messages->answers = {true};
        w.cmdEsportaClick();
        QCOMPARE(env.messages->texts(), (QStringList{kExcelFirstQuestion, kExcelWriteError}));
        QVERIFY(w.isVisible());
    }

    void help()
    {
        testing::TestEnv env;
        TfrmExpPazienti w;
        QString title;
        // The handler reads the help title and returns 0 in place of running the dialog.
        env.dialogs->handler = [&title](QDialog* d) {
            title = d->findChild<QLabel*>("lblTitolo")->text();
            return 0;
        };
        w.cmdGuidaClick();
        QCOMPARE(env.dialogs->ran, QStringList{"frmGuida"});
        QCOMPARE(title, QString("Esportazione archivio Pazienti in Microsoft Excel."));
    }

    void treatmentsOfTheCardOnScreen()
    {
        testing::TestEnv env;
        TfrmPazienti card;
        forms::add("frmPazienti", &card);
        card.NuovoPaziente();
        auto set = [&card](const char* name, const QString& v) {
            card.findChild<QLineEdit*>(name)->setText(v);
        };
        set("txtDataPrest01", "05/03/2024");
        set("txtOraPrest01", "10:30");
        set("txtTipoPrest01", "Otturazione <dente 36> & lucidatura");
        set("txtImpPrest01", "  80,00 ");
        set("txtTipoPrest96", "Controllo");
        TfrmExpPrestazioni w(&card);
        w.show();
        QCOMPARE(w.windowTitle(), QString(" Esporta e stampa dati in Microsoft Excel"));
        QCOMPARE(w.size(), QSize(377, 292));
        grab(w, "frmExpPrestazioni");
        env.messages->answers = {true, true};
        w.btnStampaClick();

        QByteArray expected = head("Riepilogo Prestazioni")
            + headerRow({{"Data", 150}, {"Ora", 150}, {"Tipologia prestazione e dente interessato", 500},
                         {"Importo", 200}});
        // Empty rows export whatever txtImpPrest02 holds after NuovoPaziente, right-aligned, so
        // the expectation follows the card's default rather than a fixed string.
        const QByteArray amount = ">" + card.findChild<QLineEdit*>("txtImpPrest02")->text().toLatin1();
        expected += row({"05/03/2024", "10:30", "Otturazione &lt;dente 36&gt; &amp; lucidatura", ">80,00"});
        // Rows 2 to 95 carry only the default amount, and with rows 1 and 96 the table has 96
        // rows.
        for (int k = 2; k <= 95; ++k)
            expected += row({"", "", "", amount});
        expected += row({"", "", "Controllo", amount});
        expected += "</table></body></html>";
        QCOMPARE(readAll(env.file("Prestazioni.xls")), expected);
        keepSample(env.file("Prestazioni.xls"));
        QCOMPARE(env.messages->texts().first(),
                 QString::fromUtf8("Questa operazione esporterà in un foglio di Excel l'elenco delle prestazioni "
                                   "eseguite a favore del Paziente.\r\n\r\nSi conferma l'esportazione dei dati?"));
        QCOMPARE(env.shell->opened.size(), 1);
        // Unlike the patients export, this window closes after a complete export.
        QVERIFY(!w.isVisible());
    }

    void treatmentsDeclinedOrFailed_data()
    {
        QTest::addColumn<bool>("folderInTheWay");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("messages");
        // The last column counts the messages each case must show.
        QTest::newRow("no to the first question") << false << QList<bool>{false} << 1;
        QTest::newRow("file cannot be written") << true << QList<bool>{true} << 2;
        QTest::newRow("no to opening") << false << QList<bool>{true, false} << 2;
    }
    void treatmentsDeclinedOrFailed()
    {
        QFETCH(bool, folderInTheWay);
        QFETCH(QList<bool>, answers);
        QFETCH(int, messages);
        testing::TestEnv env;
        if (folderInTheWay)
            QVERIFY(QDir(env.folder->path()).mkdir("Prestazioni.xls"));
        TfrmExpPrestazioni w;
        w.show();
        env.messages->answers = answers;
        w.btnStampaClick();
        QCOMPARE(env.messages->shown.size(), messages);
        if (folderInTheWay)
            QCOMPARE(env.messages->last(), kExcelWriteError);
        // The file exists only when both questions were answered. When the folder is in the way
        // the path is a directory, so isFile is false.
        QCOMPARE(QFileInfo(env.file("Prestazioni.xls")).isFile(), answers.size() == 2);
        QVERIFY(env.shell->opened.isEmpty());
        // The window stays open in every declined or failed case.
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(TestExports)
#include "tst_exports.moc"
