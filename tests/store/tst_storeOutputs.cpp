// What the store writes and prints: "Magazzino.xls" byte for byte from its grid,
// the item sheet's page model, "Articolo.pdf" and their messages.
#include "storeFixture.h"
#include "../support/tools.h"

#include "common/excelExport.h"
#include "common/searchWindow.h"
#include "platform/report/render.h"
#include "store/frmExpMagazzino.h"
#include "store/itemSheet.h"

#include <QDir>
#include <QRegularExpression>
#include <QTableView>

using namespace varnelo;
using namespace varnelo::report;
using testing::StoreCard;

namespace {

// A file that cannot be opened, such as a folder or a missing name, reads as an empty array.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixed HTML prologue that the expected export must start with, compared byte for byte; cells
// of class "s" are formatted as text.
QByteArray head()
{
    return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\"><head>"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
           "<style>td.s{mso-number-format:\"\\@\";}</style><!--[if gte mso 9]><xml><x:ExcelWorkbook>"
           "<x:ExcelWorksheets><x:ExcelWorksheet><x:Name>Magazzino Autoricambi</x:Name><x:WorksheetOptions>"
           "<x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
           "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
           "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
           "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->"
           "</head><body><table x:str>";
}

// The 23 titles of the file, Windows-1252, with their widths.
QByteArray headerRow()
{
    // 23 titles, one per data column. "Modalit\xe0" is a single byte escape because the file is
    // Windows-1252, not UTF-8.
    const QList<QPair<QByteArray, int>> titles = {
        {"Codice articolo", 250}, {"Tipologia", 250}, {"Marca", 250}, {"Modello", 250}, {"Descrizione", 400},
        {"Accessori", 400}, {"Fornitore", 250}, {"Recapito preferenziale", 250}, {"Data acquisto", 200},
        {"Estremi documento acquisto", 350}, {"Modalit\xe0 ordine merce", 350}, {"Giacenza", 200},
        {"Costo", 200}, {"Valore", 200}, {"Prezzo senza IVA", 200}, {"Perc. IVA", 150}, {"Prezzo con IVA", 200},
        {"Collocazione in magazzino", 350}, {"Altezza", 200}, {"Larghezza", 200}, {"Lunghezza", 200},
        {"Scadenza", 200}, {"Note", 400}};
    QByteArray r = "<tr>";
    for (const auto& t : titles)
        r += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(t.second) + ">"
            + t.first + "</td>";
    return r + "</tr>";
}

// Every data cell is left-aligned text; cell contents are inserted as given, so callers pass text
// that is already escaped.
QByteArray row(const QList<QByteArray>& cells)
{
    QByteArray r = "<tr>";
    for (const QByteArray& c : cells)
        r += "<td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: left;\">" + c + "</td>";
    return r + "</tr>";
}

const QByteArray kTail = "</table></body></html>";

// Every field of a card, each with its own text; the minimum, attachments and folder too.
Record fullCard(const QString& codice)
{
    // Each field gets the first six letters of its name, "-" and the code, so each cell shows its
    // field and card. The overrides check that the minimum ("SEGRETO") is left out, that " 00184 "
    // is trimmed and that & < > are escaped.
    Record r(store::schedaLayout());
    const QStringList names = store::schedaLayout().fieldNames();
    for (const QString& n : names)
        r.set(n, n.left(6) + "-" + codice);
    r.set("PercIva", "22");
    r.set("Sottoscorta", "SEGRETO");
    r.set("Recapiti", " 00184 ");
    r.set("Note", "Rossi & <Figli> =1+1");
    return r;
}

void writeCards(const QString& path, const QList<Record>& cards)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const Record& r : cards)
        f.write(r.bytes());
}

// The file cells of fullCard(codice), in file order.
QList<QByteArray> fullCells(const QByteArray& codice)
{
    // The cells in headerRow order, 23 in all. "00184" is the trimmed Recapiti, "22" is PercIva,
    // and both price columns expect "Prezzo-". No minimum, attachment or folder cell appears.
    QList<QByteArray> c;
    for (const char* f : {"Codice", "Tipolo", "Marca", "Modell", "Descri", "Access", "Fornit"})
        c << QByteArray(f) + "-" + codice;
    c << "00184";
    for (const char* f : {"Data", "Docume", "Ordine", "Giacen", "Costo", "Valore", "Prezzo"})
        c << QByteArray(f) + "-" + codice;
    c << "22";
    for (const char* f : {"Prezzo", "Colloc", "Altezz", "Larghe", "Lunghe", "Scaden"})
        c << QByteArray(f) + "-" + codice;
    // Escaped as HTML entities; "=1+1" stays as text.
    c << "Rossi &amp; &lt;Figli&gt; =1+1";
    return c;
}

void grab(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(name + ".png"));
}

// Pads to two digits, 7 to "07" and 24 to "24", for names such as "titCampo07".
QString two(int k) { return QString::number(k).rightJustified(2, QLatin1Char('0')); }

// Label and value of each of the 24 rows of the sheet of a blank new card.
const char* const kLabels[24] = {
    "Codice articolo:", "Tipologia:", "Marca:", "Modello:", "Descrizione:", "Accessori:", "Fornitore:",
    "Recapito preferenziale:", "Data acquisto:", "Documento acquisto:", "Modalità ordine merce:", "Giacenza:",
    "Costo:", "Valore (costo x giacenza):", "Preavviso sottoscorta:", "Prezzo:", "Aliquota IVA:",
    "Prezzo con IVA:", "Collocazione in magazzino:", "Altezza:", "Larghezza:", "Lunghezza:", "Scadenza:", "Note:"};

// Zero-based values of the blank sheet: stock "0"; cost, value, price and price with VAT "0,00";
// the minimum row "0 pezzi rimasti"; the VAT rate "0"; every other row empty.
QStringList blankValues()
{
    QStringList v(24);
    v[11] = "0";
    v[12] = v[13] = v[15] = v[17] = "0,00";
    v[14] = "0 pezzi rimasti";
    v[16] = "0";
    return v;
}

// The footer at the fake clock's starting time; adding 61 seconds shows as one minute and one
// second more.
const QString kFooter = QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 10:30:00");
// Message texts are compared exactly, including their different line-break sequences.
const QString kPdfQuestion =
    QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il file?");
const QString kPdfError = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il documento non sia già aperto.");

// Anything other than one page ends the whole run through qFatal.
const PreparedPage& onlyPage(const PreparedReport& r)
{
    if (r.pages.size() != 1)
        qFatal("the sheet has %d pages", int(r.pages.size()));
    return r.pages.first();
}

// The 24 rows of a prepared sheet: labels, values and places.
void checkSheet(const PreparedPage& page, const QStringList& values)
{
    // An A4 page in millimetres, with 50 texts: the title, 24 labels, 24 values and the footer.
    QCOMPARE(page.size, QSizeF(210, 297));
    QCOMPARE(page.texts().size(), 50);
    QCOMPARE(page.find("txtTitolo")->text, "SCHEDA ARTICOLO");
    for (int k = 1; k <= 24; ++k) {
        const Placed* label = page.find("titCampo" + two(k));
        const Placed* value = page.find("txtCampo" + two(k));
        QVERIFY(label && value);
        QCOMPARE(label->text, QString::fromUtf8(kLabels[k - 1]));
        QCOMPARE(value->text, values.at(k - 1));
        // Rows are 10 apart from y = 34, so row 24 sits at y = 264. Labels start at x = 13 and
        // values at x = 70, each row 6 high.
        QCOMPARE(label->rect, QRectF(13, 34 + (k - 1) * 10, 52, 6));
        QCOMPARE(value->rect, QRectF(70, 34 + (k - 1) * 10, 128, 6));
        // Each value takes at most one printed line.
        QVERIFY(value->textLines.size() <= 1);
    }
    QCOMPARE(page.find("txtCalce")->text, kFooter);
}

} // namespace

class TestStoreOutputs : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function.
    void cleanup() { forms::clear(); }

    // Two cards: the grid shows them numbered, an edit in an open column goes into the
    // file and never into the archive; the file holds 23 columns, no minimum, no files.
    void exportFromTheCard()
    {
        StoreCard c;
        writeCards(c.archive(), {fullCard("1"), fullCard("2")});
        // Kept so that the end can show the export never wrote to the archive.
        const QByteArray before = c.archiveBytes();
        // Yes to both questions: export, then open the file.
        c.env.messages->answers = {true, true};
        auto inspect = [&](QDialog* d) {
            auto* w = qobject_cast<TfrmExpMagazzino*>(d);
            if (!w)
                qFatal("not the export");
            StringGridModel* g = w->grid();
            QCOMPARE(w->windowTitle(), " Esporta archivio prestazioni e prodotti in Microsoft Excel");
            QCOMPARE(w->size(), QSize(862, 560));
            QCOMPARE(g->rowCount(), 2);
            // Column 0 holds the row number ("2" on row 1), followed by the 23 data columns.
            QCOMPARE(g->columnCount(), 24);
            QCOMPARE(g->text(1, 0), "2");
            // The grid's title for column 10 differs from the file's "Estremi documento acquisto".
            QCOMPARE(g->headerData(10, Qt::Horizontal, Qt::DisplayRole).toString(), "Estremi documento di acquisto");
            QVERIFY(g->flags(g->index(0, 6)) & Qt::ItemIsEditable);
            QVERIFY(!(g->flags(g->index(0, 1)) & Qt::ItemIsEditable));
            // Grid column 6 is file cell 5 because of the number column, which is why second[5]
            // changes.
            QVERIFY(g->setData(g->index(1, 6), "scritto in griglia", Qt::EditRole));
            grab(w, "frmExpMagazzino");
            w->cmdEsportaClick();
        };
        c.env.dialogs->handler = [&](QDialog* d) {
            inspect(d);
            return 0;
        };
        c.w.cmdEsportaClick();
        // Only the export window was run.
        QCOMPARE(c.env.dialogs->ran, QStringList{"frmExpMagazzino"});
        QList<QByteArray> second = fullCells("2");
        second[5] = "scritto in griglia";
        const QByteArray xls = readAll(c.env.file("Magazzino.xls"));
        QCOMPARE(xls, head() + headerRow() + row(fullCells("1")) + row(second) + kTail);
        // No minimum, no attachment and no folder field reaches the file.
        QVERIFY(!xls.contains("SEGRETO") && !xls.contains("File01") && !xls.contains("Cartel"));
        QCOMPARE(c.env.messages->texts(), (QStringList{kExcelFirstQuestion, kExcelSecondQuestion}));
        QCOMPARE(c.env.shell->opened.size(), 1);
        QCOMPARE(c.env.shell->opened[0].toLocalFile(), c.env.file("Magazzino.xls"));
        QCOMPARE(c.archiveBytes(), before);
    }

    void emptyArchiveExportsTenEmptyRows()
    {
        StoreCard c;
        TfrmExpMagazzino w;
        w.show();
        // An empty archive gives 10 empty rows, and the archive is created as a file.
        QCOMPARE(w.grid()->rowCount(), 10);
        QVERIFY(QFileInfo(c.archive()).isFile());
        // Export, then decline to open: the file is written but nothing is opened.
        c.env.messages->answers = {true, false};
        w.cmdEsportaClick();
        QByteArray expected = head() + headerRow();
        for (int i = 0; i < 10; ++i)
            expected += row(QList<QByteArray>(23));
        QCOMPARE(readAll(c.env.file("Magazzino.xls")), expected + kTail);
        QVERIFY(c.env.shell->opened.isEmpty());
    }

    // An archive that cannot be read writes nothing and says why; a file that cannot be
    // written gives the export's error and no second question. An earlier file stays.
    void exportFailures_data()
    {
        QTest::addColumn<bool>("archiveInTheWay");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("archive cannot be read") << true << QStringList{kExcelFirstQuestion, kArchiveAccessError};
        QTest::newRow("file cannot be written") << false << QStringList{kExcelFirstQuestion, kExcelWriteError};
    }
    void exportFailures()
    {
        QFETCH(bool, archiveInTheWay);
        QFETCH(QStringList, messages);
        StoreCard c;
        QDir folder(c.env.folder->path());
        // The archive's path is a folder, so reading fails; an earlier export "prima" must
        // survive.
        if (archiveInTheWay) {
            QVERIFY(folder.mkdir("Magazzino.pro"));
            QFile old(c.env.file("Magazzino.xls"));
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("prima") == 5);
        } else {
            // A folder under the export's name makes writing fail: the export's error appears and
            // the second question is never asked.
            QVERIFY(folder.mkdir("Magazzino.xls"));
        }
        TfrmExpMagazzino w;
        w.show();
        QVERIFY(c.env.messages->shown.isEmpty());
        w.cmdEsportaClick();
        QCOMPARE(c.env.messages->texts(), messages);
        if (archiveInTheWay)
            QCOMPARE(readAll(c.env.file("Magazzino.xls")), QByteArray("prima"));
        QVERIFY(c.env.shell->opened.isEmpty());
    }

    void exportHintsAndHelp()
    {
        StoreCard c;
        TfrmExpMagazzino w;
        w.show();
        const QList<QPair<const char*, const char*>> hints = {
            {"cmdEsporta", "Esporta l'archivio in formato Microsoft Excel."},
            {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
            {"cmdEsci", "Esci da questo ambiente di lavoro."},
            {"grdRecords", ""}};
        // Each control shows its hint in panInfo on hover; the grid has none.
        for (const auto& [name, hint] : hints) {
            QWidget* target = w.findChild<QWidget*>(name);
            // A table takes mouse moves on its viewport; the other controls take an enter event.
            if (auto* view = qobject_cast<QTableView*>(target)) {
                QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), view->viewport()->mapToGlobal(QPointF(5, 5)),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(view->viewport(), &move);
            } else {
                QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)));
                QCoreApplication::sendEvent(target, &enter);
            }
            QCOMPARE(w.panInfo->text(), QString::fromUtf8(hint));
        }
        w.cmdGuidaClick();
        QCOMPARE(c.env.dialogs->ran, QStringList{"frmGuida"});
        // The help is three paragraphs separated by blank lines.
        QCOMPARE(TfrmExpMagazzino::helpText().split("\r\n\r\n").size(), 3);
        QVERIFY(TfrmExpMagazzino::helpText().startsWith("Il pulsante Esporta archivio consente"));
    }

    // A blank new card prints "0" and "0,00" where the card shows them, row 15 with its
    // " pezzi rimasti"; the values come from the boxes as they stand, trimmed.
    void itemSheetOfTheCard()
    {
        StoreCard c;
        c.w.NuovoArticolo();
        c.w.cmdStampaClick();
        QCOMPARE(c.env.printer->asked.size(), 1);
        const PreparedReport& r = c.env.printer->asked[0];
        QCOMPARE(r.name, "Scheda informativa");
        checkSheet(onlyPage(r), blankValues());
        QVERIFY(c.env.messages->shown.isEmpty());

        // Values with blanks around them print trimmed: "  A-1 " as "A-1", and " 12/2030 " as
        // "12/2030" in row 23.
        c.set("txtCodice", "  A-1 ");
        // 207 characters that still print as a single line (checked below).
        c.set("txtNote", "[Note] " + QString(200, 'W'));
        c.set("memOnde", " 12/2030 ");
        // The minimum row prints the number with " pezzi rimasti": "3 pezzi rimasti".
        c.set("txtSottoscorta", "3");
        c.env.clock->current = c.env.clock->current.addSecs(61);
        c.w.cmdStampaClick();
        const PreparedPage& page = onlyPage(c.env.printer->asked[1]);
        QStringList values = blankValues();
        values[0] = "A-1";
        values[14] = "3 pezzi rimasti";
        values[22] = "12/2030";
        values[23] = "[Note] " + QString(200, 'W');
        QCOMPARE(page.find("txtCalce")->text, "Stampa eseguita in data 05/03/2024 alle ore 10:31:01");
        c.env.clock->current = c.env.clock->current.addSecs(-61);
        QCOMPARE(page.find("txtCampo24")->textLines.size(), 1);
        for (int k = 1; k <= 24; ++k)
            QCOMPARE(page.find("txtCampo" + two(k))->text, values[k - 1]);
        // Renders the page to an image only when the grab folder is set.
        const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
        if (!dir.isEmpty())
            renderImage(page, 100).save(QDir(dir).filePath("repScheda.png"));
    }

    // "Articolo.pdf": uncompressed, Title and Subject, readable text; the question; the
    // file opened unless the answer is No; a second export replaces the first.
    void pdf_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void pdf()
    {
        QFETCH(bool, open);
        StoreCard c;
        c.w.NuovoArticolo();
        const QString path = c.env.file("Articolo.pdf");
        QFile old(path);
        // An earlier file with other contents that the export must replace.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("vecchio") == 7);
        old.close();
        // Accented letters, parentheses, a backslash and the euro sign must come back out through
        // pdftotext.
        c.set("txtDescrizione", "Perché (sì) \\ €");
        c.env.messages->answers = {open};
        c.w.cmdPDFClick();
        QCOMPARE(c.env.messages->texts(), QStringList{kPdfQuestion});
        QCOMPARE(c.env.messages->shown[0].kind, MsgKind::Confirmation);
        QCOMPARE(c.env.shell->opened.size(), open ? 1 : 0);
        if (open)
            QCOMPARE(c.env.shell->opened[0].toLocalFile(), path);
        // The PDF export asks the printer nothing.
        QVERIFY(c.env.printer->asked.isEmpty());

        const QByteArray raw = readAll(path);
        QVERIFY(raw.startsWith("%PDF-"));
        // No /Filter means uncompressed streams.
        QVERIFY(!raw.contains("/Filter"));
        const testing::Tool info = testing::run("pdfinfo", {path});
        // External tools must exit with 0; on failure their output is shown.
        QVERIFY2(info.code == 0, info.out.constData());
        const QString infoText = QString::fromUtf8(info.out);
        QVERIFY(infoText.contains(QRegularExpression("Title:\\s+Scheda informativa\\n")));
        QVERIFY(infoText.contains(QRegularExpression("Subject:\\s+Scheda informativa\\n")));
        QVERIFY(infoText.contains(QRegularExpression("Pages:\\s+1\\n")));
        const testing::Tool check = testing::run("qpdf", {"--check", path});
        QVERIFY2(check.code == 0, check.out.constData());
        const testing::Tool text = testing::run("pdftotext", {"-layout", path, "-"});
        QVERIFY2(text.code == 0, text.out.constData());
        const QString found = QString::fromUtf8(text.out);
        for (const char* s : {"SCHEDA ARTICOLO", "0 pezzi rimasti", "Preavviso sottoscorta:", "Perché (sì) \\ €",
                              "Stampa eseguita in data 05/03/2024 alle ore 10:30:00"})
            QVERIFY2(found.contains(QString::fromUtf8(s)), s);
    }

    // Another workstation writes its "Articolo.pdf" while the question waits: Yes opens this
    // card's sheet, written again; when it cannot be, the export's text follows the question
    // and nothing is opened.
    void yesOpensThisSheet_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file replaced by another sheet") << false;
        QTest::newRow("folder left in its place") << true;
    }
    void yesOpensThisSheet()
    {
        QFETCH(bool, folder);
        StoreCard c;
        c.w.NuovoArticolo();
        c.set("txtDescrizione", "Pinza di Rossi");
        const QString path = c.env.file("Articolo.pdf");
        // Writes another sheet at the path, or leaves a folder there, while the question waits.
        const auto ours = testing::otherWorkstationWritesWhileAsked(*c.env.messages, kPdfQuestion, path, folder);
        c.env.messages->answers = {true};
        c.w.cmdPDFClick();
        QVERIFY(ours->startsWith("%PDF-") && ours->contains("Pinza di Rossi"));
        if (folder) {
            // When the file cannot be rewritten, the export's error follows the question, plainly,
            // and nothing opens.
            QCOMPARE(c.env.messages->texts(), (QStringList{kPdfQuestion, kPdfError}));
            QCOMPARE(int(c.env.messages->shown.last().type), int(testing::FakeMessages::Type::Plain));
            QVERIFY(c.env.shell->opened.isEmpty());
            QVERIFY(QFileInfo(path).isDir());
        } else {
            QCOMPARE(c.env.messages->texts(), QStringList{kPdfQuestion});
            QCOMPARE(c.env.shell->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
            // The opened file is this card's sheet, not the one written meanwhile.
            QCOMPARE(readAll(path), *ours);
        }
    }

    // A link under "Articolo.pdf" to a file outside the folder, there before or put there
    // while the question waits: the sheet replaces the link, and the file it led to stays.
    void linkAtTheNameIsReplaced_data() { testing::addLinkMoments(); }
    void linkAtTheNameIsReplaced()
    {
        QFETCH(bool, whileAsked);
        StoreCard c;
        c.w.NuovoArticolo();
        c.set("txtDescrizione", "Pinza di Rossi");
        const QString path = c.env.file("Articolo.pdf");
        // An empty question makes the link before the export; kPdfQuestion makes it while the
        // question waits.
        const auto outside = testing::linkToOutside(*c.env.messages, whileAsked ? kPdfQuestion : QString(), path);
        c.env.messages->answers = {true};
        c.w.cmdPDFClick();
        QCOMPARE(c.env.messages->texts(), QStringList{kPdfQuestion});
        QVERIFY(outside->untouchedBy(path));
        QVERIFY(readAll(path).contains("Pinza di Rossi"));
        QCOMPARE(c.env.shell->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    // A file that cannot be written: the export's own text, no question, nothing opened,
    // and the file in the way untouched.
    void pdfThatCannotBeWritten()
    {
        StoreCard c;
        c.w.NuovoArticolo();
        // A folder under the PDF's name: the error comes without the question, and the folder
        // stays.
        QVERIFY(QDir(c.env.folder->path()).mkdir("Articolo.pdf"));
        c.w.cmdPDFClick();
        QCOMPARE(c.env.messages->texts(), QStringList{kPdfError});
        QCOMPARE(int(c.env.messages->shown[0].type), int(testing::FakeMessages::Type::Plain));
        QVERIFY(c.env.shell->opened.isEmpty());
        QVERIFY(QFileInfo(c.env.file("Articolo.pdf")).isDir());
    }
};

// Same runner as the lists test; the moc include serves the Q_OBJECT class declared here.
QTEST_MAIN(TestStoreOutputs)
#include "tst_storeOutputs.moc"
