// The spreadsheet exports of the open year's invoices and quotes: the grid, its
// editable columns, "Fatture.xls" and "Preventivi.xls" byte for byte, an empty
// year, and the archive or file that cannot be used.
#include "invoiceFixture.h"

#include "common/excelExport.h"
#include "common/searchWindow.h"
#include "documents/summaries/frmExpDocumenti.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

using namespace varnelo;
using namespace varnelo::documents;
using testing::Archivi;
using testing::documento;
using testing::Fields;

// Registers TTipoDocumento with the meta-type system so it can serve as a QTest data column read
// back with QFETCH.
Q_DECLARE_METATYPE(varnelo::documents::TTipoDocumento)

namespace {

// Builds the fixed opening of an expected export: the HTML prolog with the Office namespaces, the
// windows-1252 charset, the text number format for cells of class "s", and a worksheet named by
// sheet, ending just after the table opens. Only the sheet name varies, and the whole prefix must
// match the file byte for byte.
QByteArray head(const QByteArray& sheet)
{
    return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\"><head>"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
           "<style>td.s{mso-number-format:\"\\@\";}</style><!--[if gte mso 9]><xml><x:ExcelWorkbook>"
           "<x:ExcelWorksheets><x:ExcelWorksheet><x:Name>"
        + sheet
        + "</x:Name><x:WorksheetOptions>"
          "<x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
          "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
          "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
          "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->"
          "</head><body><table x:str>";
}

// The 25 file headers; the first, the 23rd and the last are the configuration's.
QByteArray headerRow(const QByteArray& num, const QByteArray& total, const QByteArray& flag)
{
    // Each pair is a header text and the width written into its cell, in file column order. The
    // two town headers line up with CittaDitta and CittaCliente in kCompleto, and the accented
    // letter is one byte, as the windows-1252 charset in head requires.
    const QList<QPair<QByteArray, int>> titles = {
        {num, 160}, {"Data emissione", 120}, {"Ditta emittente", 250}, {"Citt\xE0", 250}, {"Partita IVA", 150},
        {"Codice fiscale", 150}, {"Cognome e nome Cliente", 250}, {"Via e numero civico", 250}, {"CAP", 70},
        {"Citt\xE0", 250}, {"Prov.", 50}, {"Partita IVA Cliente", 150}, {"Codice fiscale Cliente", 150},
        {"Riferimenti", 250}, {"Pagamento", 250}, {"Banca d'appoggio", 250}, {"IBAN", 250},
        {"Totale imponibile", 150}, {"% IVA", 100}, {"Totale imposta", 150}, {"Totale IVA inclusa", 150},
        {"Totale esente", 150}, {total, 150}, {"Note", 350}, {flag, 100}};
    // Header cells are bold and left-aligned, with the width as a bare attribute value, and they
    // follow the order of titles.
    QByteArray r = "<tr>";
    for (const auto& t : titles)
        r += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(t.second) + ">" + t.first
            + "</td>";
    return r + "</tr>";
}

// Builds an expected data row: every cell carries class "s", the text format declared in head, and
// sdnum, so values such as "00184" or "=1+1" are written as text.
QByteArray row(const QList<QByteArray>& cells)
{
    QByteArray r = "<tr>";
    for (int c = 0; c < cells.size(); ++c) {
        // File cell c sits in grid column c+1 because grid column 0 holds the row number. So c =
        // 17 (Totale imponibile) up to c = 22 (the total) are right-aligned, and the notes and
        // flag after them are left-aligned.
        const bool right = c >= 17 && c <= 22; // grid columns 18 to 23
        r += QByteArray("<td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: ") + (right ? "right" : "left")
            + ";\">" + cells[c] + "</td>";
    }
    return r + "</tr>";
}

// Every field of the record filled, the exported ones with telling values.
Fields completo()
{
    // Every field starts as "x", so a field outside the export that reached a cell would show up
    // in the byte comparison.
    Fields f;
    const RecordLayout& l = documentoLayout();
    for (const QString& name : l.fieldNames())
        f << qMakePair(name, QString("x"));
    // Each value shows one conversion: the number padded with blanks comes out trimmed, "&", "<"
    // and ">" come out as entities, "=1+1" stays plain text, and accented letters become single
    // bytes.
    const Fields values = {
        {"NumFatt", " 1/2023 "},        {"Data", "10/01/2023"},           {"Ditta", "Studio Bianchi"},
        {"CittaDitta", "Forlì"},         {"IvaDitta", "01234567890"},      {"CodFiscDitta", "BNCLRA70A01H501X"},
        {"Cliente", "Rossi & <Figli>"}, {"ViaCliente", "Via Po 1"},       {"CapCliente", "00184"},
        {"CittaCliente", "Roma"},       {"ProvCliente", "RM"},            {"IvaCliente", "09876543210"},
        {"CodFiscCliente", "RSSMRA80A01H501U"}, {"Riferimenti", "=1+1"},  {"Pagamento", "Bonifico"},
        {"Banca", "Banca d'Italia"},    {"Iban", "IT60X0542811101000000123456"},
        {"TotImponibile", "1234,50"},   {"PercIva", "22"},                {"TotImposta", "271,59"},
        {"TotIva", "1506,09"},          {"TotEsente", "0,00"},            {"TotFattura", "1506,09"},
        {"Note", "Prima riga"},          {"Saldata", "Sì"}};
    // Each pair replaces the "x" of the field with the same name; a name absent from the layout
    // changes nothing.
    for (const auto& [name, value] : values)
        for (auto& p : f)
            if (p.first == name)
                p.second = value;
    return f;
}

// The 25 cells that completo() must produce, in file column order. For example, " 1/2023 " becomes
// "1/2023" and "Rossi & <Figli>" becomes "Rossi &amp; &lt;Figli&gt;".
const QList<QByteArray> kCompleto = {
    "1/2023", "10/01/2023", "Studio Bianchi", "Forl\xEC", "01234567890", "BNCLRA70A01H501X", "Rossi &amp; &lt;Figli&gt;",
    "Via Po 1", "00184", "Roma", "RM", "09876543210", "RSSMRA80A01H501U", "=1+1", "Bonifico", "Banca d'Italia",
    "IT60X0542811101000000123456", "1234,50", "22", "271,59", "1506,09", "0,00", "1506,09", "Prima riga", "S\xEC"};

// The row of the record that holds only Cliente and Saldata: all 25 cells are empty except the
// customer at index 6 and the flag at index 24.
QList<QByteArray> soloCliente()
{
    QList<QByteArray> r(25);
    r[6] = "Verdi";
    r[24] = "No";
    return r;
}

QString cell(const StringGridModel& g, int r, int c)
{
    return g.data(g.index(r, c), Qt::DisplayRole).toString();
}

// Copies an exported file into VARNELO_SAMPLE_DIR when that variable is set. The old copy is
// removed first because QFile::copy does not overwrite an existing file.
void sample(const testing::TestEnv& env, const QString& name)
{
    const QString dir = qEnvironmentVariable("VARNELO_SAMPLE_DIR");
    if (!dir.isEmpty()) {
        QFile::remove(dir + "/" + name);
        QFile::copy(env.file(name), dir + "/" + name);
    }
}

} // namespace

class TestDocumentExports : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a kind's window caption, output file, sheet name and the three headers that
    // differ between kinds. The captions start with a blank, and the title comparison keeps it.
    void exports_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QByteArrayList>("headers"); // columns 1, 23 and 25
        QTest::newRow("invoices") << tdFattura << " Esporta archivio fatture proforma in Microsoft Excel"
                                  << "Fatture.xls" << QByteArray("Riepilogo annuale fatture")
                                  << QByteArrayList{"Fattura n.", "TOTALE FATTURA", "Saldata"};
        QTest::newRow("quotes") << tdPreventivo << " Esporta archivio preventivi in Microsoft Excel"
                                << "Preventivi.xls" << QByteArray("Riepilogo annuale preventivi")
                                << QByteArrayList{"Preventivo n.", "TOTALE PREVENTIVO", "In sospeso"};
    }
    void exports()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, caption);
        QFETCH(QString, file);
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArrayList, headers);
        Archivi a;
        const QString archive = tipo == tdFattura ? a.fat() : a.pre();
        // Two records: one with every field filled and one with only the customer and the flag, so
        // the file holds one full row and one mostly empty row.
        const QList<QByteArray> records = {documento(completo()),
                                           documento({{"Cliente", "Verdi"}, {"Saldata", "No"}})};
        QVERIFY(testing::scriviArchivio(archive, records));
        // Held through the base type so both windows go through the same checks.
        std::unique_ptr<TfrmExpDocumenti> w;
        if (tipo == tdFattura)
            w = std::make_unique<TfrmExpFatture>();
        else
            w = std::make_unique<TfrmExpPreventivi>();
        w->show();
        QCOMPARE(w->windowTitle(), caption);
        const StringGridModel& g = *w->grid();
        // 26 grid columns: the 25 exported ones plus column 0, which numbers the rows "1" and "2".
        QCOMPARE(g.columnCount(), 26);
        QCOMPARE(g.rowCount(), 2);
        QCOMPARE(cell(g, 0, 0), QString("1"));
        QCOMPARE(cell(g, 1, 0), QString("2"));
        // The grid already shows the number trimmed, " 1/2023 " as "1/2023".
        QCOMPARE(cell(g, 0, 1), QString("1/2023"));
        QCOMPARE(cell(g, 0, 25), QString("Sì"));
        QCOMPARE(g.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromLatin1(headers[0]));
        // The grid header of the customer column is longer than the file's "Cognome e nome
        // Cliente", so grid and file headers are set separately.
        QCOMPARE(g.headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Cognome e nome o ragione sociale Cliente"));
        QCOMPARE(w->view()->columnWidth(9), 100);
        // Only grid columns 20 to 25 are editable. These are file columns 19 to 24: Totale
        // imposta, Totale IVA inclusa, Totale esente, the total, Note and the flag.
        for (int c = 0; c < 26; ++c)
            QCOMPARE(bool(g.flags(g.index(0, c)) & Qt::ItemIsEditable), c >= 20);

        // Yes to the first question lets the export run; No to the second leaves the file
        // unopened, so a.env.shell records nothing.
        a.env.messages->answers = {true, false};
        w->cmdEsportaClick();
        const QByteArray expected = head(sheet) + headerRow(headers[0], headers[1], headers[2]) + row(kCompleto)
            + row(soloCliente()) + "</table></body></html>";
        QCOMPARE(testing::leggiTutto(a.env.file(file)), expected);
        // The extra parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(a.env.messages->texts(), (QStringList{kExcelFirstQuestion, kExcelSecondQuestion}));
        QVERIFY(a.env.shell->opened.isEmpty());
        sample(a.env, file);
        // When VARNELO_GRAB_DIR is set, a screenshot of the window is saved under the window's
        // object name.
        const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
        if (!dir.isEmpty())
            w->grab().save(dir + "/" + w->objectName() + ".png");
    }

    // Typed cells of the editable columns reach the file; the archive keeps its values.
    void editedCells()
    {
        Archivi a;
        QVERIFY(testing::scriviArchivio(a.fat(), {documento(completo())}));
        const QByteArray before = testing::leggiTutto(a.fat());
        TfrmExpFatture w;
        w.show();
        StringGridModel& g = *w.grid();
        // Grid column 23 is file cell 22, the total, and grid column 25 is file cell 24, the flag.
        QVERIFY(g.setData(g.index(0, 23), "9,99", Qt::EditRole));
        QVERIFY(g.setData(g.index(0, 25), "No", Qt::EditRole));
        // Two Yes answers: the export runs and the file is then opened.
        a.env.messages->answers = {true, true};
        w.cmdEsportaClick();
        QList<QByteArray> cells = kCompleto;
        cells[22] = "9,99";
        cells[24] = "No";
        const QByteArray file = testing::leggiTutto(a.env.file("Fatture.xls"));
        QVERIFY(file.endsWith(row(cells) + "</table></body></html>"));
        // The edits reach only the spreadsheet; the archive bytes stay unchanged.
        QCOMPARE(testing::leggiTutto(a.fat()), before);
        QCOMPARE(a.env.shell->opened.size(), 1); // Yes opens the file
        QVERIFY(a.env.shell->opened.first().toString().contains("Fatture.xls"));
    }

    void emptyYear()
    {
        Archivi a;
        TfrmExpPreventivi w;
        w.show();
        // With no archive for the year, the grid is empty.
        QCOMPARE(w.grid()->rowCount(), 0);
        QVERIFY(QFileInfo(a.pre()).isFile()); // created empty
        a.env.messages->answers = {true, false};
        w.cmdEsportaClick();
        // An empty year still yields the prolog and the header row, with no data rows.
        QCOMPARE(testing::leggiTutto(a.env.file("Preventivi.xls")),
                 head("Riepilogo annuale preventivi") + headerRow("Preventivo n.", "TOTALE PREVENTIVO", "In sospeso")
                     + "</table></body></html>");
    }

    // An archive that cannot be read exports nothing: an earlier file stays as it was.
    void unopenableArchive()
    {
        Archivi a;
        // A directory at the archive path means the archive cannot be opened as a file.
        QVERIFY(QDir().mkdir(a.fat()));
        // A marker file stands where an earlier export would be, so the test can show that the
        // failed export leaves it alone.
        QVERIFY(testing::scriviArchivio(a.env.file("Fatture.xls"), {"earlier"}));
        TfrmExpFatture w;
        w.show();
        QCOMPARE(w.grid()->rowCount(), 0);
        QVERIFY(a.env.messages->shown.isEmpty()); // the fill itself says nothing
        w.cmdEsportaClick();
        // The first question is still asked, and then the access error is shown instead of a file
        // being written.
        QCOMPARE(a.env.messages->texts(), (QStringList{kExcelFirstQuestion, kArchiveAccessError}));
        QCOMPARE(testing::leggiTutto(a.env.file("Fatture.xls")), QByteArray("earlier"));
        // The directory is left in place, not replaced by a new empty archive.
        QVERIFY(QFileInfo(a.fat()).isDir());
    }

    void unwritableFile()
    {
        Archivi a;
        // A directory sits where the export goes, so the file cannot be written.
        QVERIFY(QDir().mkdir(a.env.file("Fatture.xls")));
        TfrmExpFatture w;
        w.show();
        w.cmdEsportaClick();
        QCOMPARE(a.env.messages->texts(), (QStringList{kExcelFirstQuestion, kExcelWriteError}));
        // The write error is shown as a plain message.
        QCOMPARE(a.env.messages->shown.last().type, testing::FakeMessages::Type::Plain);
    }

    void declined()
    {
        Archivi a;
        TfrmExpFatture w;
        w.show();
        // No to the first question, so nothing is written.
        a.env.messages->answers = {false};
        w.cmdEsportaClick();
        QVERIFY(!QFileInfo::exists(a.env.file("Fatture.xls")));
    }

    void launchers()
    {
        Archivi a;
        // The handler returns at once, so each launched window is only recorded by name and never
        // waits for a user.
        a.env.dialogs->handler = [](QDialog*) { return 0; };
        a.fatture.cmdEsportaClick();
        a.preventivi.cmdEsportaClick();
        // Each document window's export command runs the export window of its own kind, invoices
        // first.
        QCOMPARE(a.env.dialogs->ran, (QStringList{"frmExpFatture", "frmExpPreventivi"}));
    }
};

QTEST_MAIN(TestDocumentExports)
#include "tst_documentExports.moc"
