// The printed invoice and quote: the page filled from the document window as it
// stands, printed, previewed or written as PDF by the window's commands; the
// logo or its built-in stand-in; the PDF read back by outside tools.
#include "../support/doubles.h"
#include "../support/tools.h"
#include "documents/frmFatture.h"
#include "documents/frmPreventivi.h"
#include "documents/outputs/documentOutputs.h"
#include "documents/outputs/documentReport.h"
#include "patients/patientRecord.h"
#include "platform/registry.h"
#include "platform/report/pdf.h"
#include "platform/report/printing.h"
#include "platform/report/render.h"
#include "platform/report/textlayout.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace varnelo;
using namespace varnelo::documents;
using namespace varnelo::report;

// Registers the document kind with Qt's meta-type system, which `QTest::addColumn<TTipoDocumento>`
// and `QFETCH` need before it can be used as a data column.
Q_DECLARE_METATYPE(varnelo::documents::TTipoDocumento)

namespace {

using Command = void (TfrmDocumento::*)();

// Converts UTF-8 literals, so that accented letters and "€" in the inputs and expectations become
// the same characters the windows hold.
QString u(const char* s) { return QString::fromUtf8(s); }
// Zero-pads a row number to two digits to build control names: 7 gives "07" and so "txtImporto07",
// while 30 stays "30".
QString two(int k) { return QString::number(k).rightJustified(2, QLatin1Char('0')); }

// Both document windows on a temporary program folder, registered under their
// names as at start-up: the outputs find their window by name.
struct Docs {
    // Declared before the two windows, so it is constructed first and destroyed last: the windows
    // exist only while the environment does.
    testing::TestEnv env;
    TfrmFatture fatture;
    TfrmPreventivi preventivi;
    // Both lists grow by one entry for each dialog the handler sees, so comparing them with
    // one-element lists also proves that exactly one dialog ran.
    QStringList dialogTexts; // the command button of each dialog run
    QList<bool> stillOpen;   // whether each dialog was still open after its command

    // Registration happens after all members are built, so each registered address points at a
    // fully constructed window.
    Docs()
    {
        forms::add("frmFatture", &fatture);
        forms::add("frmPreventivi", &preventivi);
    }
    // The destructor body runs before the members are destroyed, so the registry drops both
    // addresses while the windows still exist, and the next test's `Docs` starts with an empty
    // registry.
    ~Docs() { forms::clear(); }

    // Any kind other than `tdFattura` selects the quote window.
    TfrmDocumento& of(TTipoDocumento t)
    {
        return t == tdFattura ? static_cast<TfrmDocumento&>(fatture) : static_cast<TfrmDocumento&>(preventivi);
    }
    // Finds the control by object name anywhere under the window; a misspelt name aborts the whole
    // run instead of silently setting nothing.
    void set(TTipoDocumento t, const QString& name, const QString& value)
    {
        QWidget* c = of(t).findChild<QWidget*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        patients::setControlText(c, value);
    }

    // Runs a command of the window; its dialog presses its command button `presses`
    // times (or "Annulla" when `presses` is 0).
    void run(TTipoDocumento t, Command command, int presses = 1)
    {
        // Replaces any earlier handler before the command runs, so each run sees its own press
        // count. With 0 it clicks "btnAnnulla" once, because of `qMax`. With 2 it clicks the
        // command button until the dialog hides or two clicks are done. For example, answers
        // {false, true} keep the dialog open after the first click and close it after the second.
        env.dialogs->handler = [this, presses](QDialog* d) {
            auto* b = d->findChild<QPushButton*>(QString::fromLatin1(presses ? "btnStampa" : "btnAnnulla"));
            dialogTexts << b->text();
            for (int i = 0; i < qMax(presses, 1) && d->isVisible(); ++i)
                b->click();
            // Recorded after the clicks, so it shows whether the command's last outcome kept the
            // dialog open.
            stillOpen << d->isVisible();
            return 0;
        };
        (of(t).*command)();
    }
    // Requires exactly one print job holding exactly one page, and aborts otherwise. The returned
    // reference points into the environment's printer record, so it stays valid only while this
    // `Docs` lives.
    const PreparedPage& printed()
    {
        if (env.printer->asked.size() != 1 || env.printer->asked.first().pages.size() != 1)
            qFatal("not one printed page");
        return env.printer->asked.first().pages.first();
    }
};

// Shared data function: every test that uses it runs once for the invoice and once for the quote.
void both()
{
    QTest::addColumn<TTipoDocumento>("tipo");
    QTest::newRow("invoice") << tdFattura;
    QTest::newRow("quote") << tdPreventivo;
}

// The example document: values typed with blanks around them, the issuer without
// VAT number and tax code, no payment terms, line 01 empty, line 02 and line 30 filled.
void fillExample(Docs& d, TTipoDocumento t)
{
    // Both windows must carry every one of these names, since `set` aborts on a missing one.
    // Blanks around some values check that the page trims only at the ends: the double blank
    // inside "Via Roma,  10" is expected to survive.
    const QList<std::pair<const char*, const char*>> values = {
        {"txtNumFatt", " 12/2023 "},
        {"txtData", "15/03/2023"},
        {"txtDitta", "  Studio Dentistico Sorriso  "},
        {"txtViaDitta", "Via Roma,  10"},
        {"txtCapDitta", "47121"},
        {"txtCittaDitta", "Forlì"},
        {"txtProvDitta", "FC"},
        {"txtIvaDitta", ""},
        {"txtCodFiscDitta", ""},
        {"txtLibero01", "Tel. 0543 123456"},
        {"txtLibero02", ""},
        {"txtCliente", "D'Àngelo [Niccolò]"},
        {"txtViaCliente", "Corso Città, 3"},
        {"txtCapCliente", "00100"},
        {"txtCittaCliente", "Roma"},
        {"txtProvCliente", "RM"},
        {"txtIvaCliente", "01234567890"},
        {"txtCodFiscCliente", ""},
        {"txtRiferimenti", "Cura canalare"},
        {"txtPagamento", "   "},
        {"txtBanca", "Banca Popolare"},
        {"txtIban", "IT60X0542811101000000123456"},
        {"txtNote", "Acconto 50 € versato"},
        {"txtQuant02", "2"},
        {"txtCodice02", "ART-7"},
        {"txtDesc02", "Otturazione in composito"},
        {"txtPrezzo02", "80,00"},
        {"txtPercSconto02", "10"},
        {"txtImporto02", "144,00"},
        {"txtDesc30", "Solo descrizione"},
        {"txtPercIva", "22"},
        {"txtTotImponibile", "144,00"},
        {"txtTotImposta", "31,68"},
        {"txtTotIva", "175,68"},
        {"txtTotEsente", ""},
        {"txtTotFattura", "175,68"},
        {"memVeicolo", ""},
        {"memMarca", "10%"},
        {"memColore", "1.200,00 €"},
        {"memImmatricolazione", "3 rate"},
        {"memAlimentazione", " In regola "},
        {"memTarga", ""},
    };
    // Every amount is emptied first, so rows other than 02 print an empty amount, as the
    // expectation for `txtImporto01` requires.
    for (int k = 1; k <= 30; ++k) // as a new document shows them
        d.set(t, "txtImporto" + two(k), QString());
    for (const auto& [name, value] : values)
        d.set(t, QString::fromLatin1(name), u(value));
    // Marks row 02 exempt; the printed row is still expected to show its code, price, discount and
    // amount like any other row.
    d.of(t).findChild<QCheckBox*>(QStringLiteral("chkEs02"))->setChecked(true); // exempt prints like any line
}

// A document with all thirty lines and every box filled to its length.
void fillFull(Docs& d, TTipoDocumento t)
{
    // Starts from the example, so header, customer and totals keep their example values, and then
    // overwrites every row. For example, row 1 gets quantity 2 (1 % 9 + 1) and row 30 gets code
    // "COD-1110" (30 × 37), price "330,50" and amount "690,00". `pdfReadBack` later looks for
    // "COD-1110" in the extracted text.
    fillExample(d, t);
    for (int k = 1; k <= 30; ++k) {
        d.set(t, "txtQuant" + two(k), QString::number(k % 9 + 1));
        d.set(t, "txtCodice" + two(k), QStringLiteral("COD-%1").arg(k * 37));
        d.set(t, "txtDesc" + two(k), u("Prestazione n. %1 – ablazione tartaro e lucidatura").arg(k));
        d.set(t, "txtPrezzo" + two(k), QStringLiteral("%1,50").arg(k * 11));
        d.set(t, "txtPercSconto" + two(k), QStringLiteral("5"));
        d.set(t, "txtImporto" + two(k), QStringLiteral("%1,00").arg(k * 23));
    }
}

// A missing object yields a marker naming it, so a `QCOMPARE` failure shows which object was
// absent instead of dereferencing null.
QString textOf(const PreparedPage& page, const QString& name)
{
    const Placed* p = page.find(name);
    return p ? p->text : QStringLiteral("<missing %1>").arg(name);
}

// Returns an empty array when the path cannot be opened, for example when it is a folder, so a
// following `startsWith("%PDF-")` check fails.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Converts both images to one format before comparing, so a picture decoded from BMP and the
// built-in picture are compared on their pixels regardless of how each is stored.
bool sameImage(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Looks the program up on the executable search path; an empty result means it is not installed.
bool haveTool(const char* name) { return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty(); }

// For a look by eye when VARNELO_GRAB_DIR is set.
QString grabDir() { return qEnvironmentVariable("VARNELO_GRAB_DIR"); }

} // namespace

// Each private slot is a test that QTest runs in declaration order. A slot ending in `_data`
// supplies the rows for the slot of the same name, which reads them with `QFETCH` or `QTEST`.
class TestDocumentOutputs : public QObject {
    Q_OBJECT
private slots:
    // The page of the example document, through the print command: every text as the
    // window shows it (trimmed), the prefixes over empty values, the configuration's texts.
    void printedPage_data() { both(); }
    // Every row builds a fresh `Docs`, so no registry entry, dialog record or printer record
    // carries over between rows.
    void printedPage()
    {
        QFETCH(TTipoDocumento, tipo);
        const bool fattura = tipo == tdFattura;
        Docs d;
        fillExample(d, tipo);
        d.run(tipo, &TfrmDocumento::cmdStampaClick);
        // `ran` lists the object names of the dialogs shown, so this shows that the print command
        // opens the print dialog matching the kind.
        QCOMPARE(d.env.dialogs->ran, QStringList{fattura ? "frmStampaFat" : "frmStampaPrev"});
        QCOMPARE(d.dialogTexts, QStringList{"Stampa"});
        QCOMPARE(d.stillOpen, QList<bool>{false});
        QVERIFY(d.env.messages->shown.isEmpty());
        // The job is named after the report, and the same name reaches a real `QPrinter` below as
        // its document name.
        QCOMPARE(d.env.printer->asked.first().name, fattura ? u("Fattura Proforma") : u("Preventivo"));
        // Applies the recorded job to a real printer object, as it would reach the system print
        // dialog, to check the name and the portrait orientation it carries.
        QPrinter printer; // the job as the print dialog gets it
        setUpPrinter(printer, d.env.printer->asked.first());
        QCOMPARE(printer.docName(), fattura ? u("Fattura Proforma") : u("Preventivo"));
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
        const PreparedPage& page = d.printed();
        // A4 in millimetres, the unit the geometry test uses for every rectangle.
        QCOMPARE(page.size, QSizeF(210, 297));
        // Prefixes print even over empty values. The issuer with no VAT number and no tax code
        // gives "P.IVA:   C.F. ", and payment terms of three blanks trim to nothing, leaving
        // "Pagamento: ". The memo controls appear on the page under the names shown here, each
        // with its own label.
        const QList<std::pair<const char*, const char*>> expected = {
            {"txtNumFatt", fattura ? "Fattura Proforma n. 12/2023" : "Preventivo n. 12/2023"},
            {"txtData", "Data emissione:  15/03/2023"},
            {"txtDitta", "Studio Dentistico Sorriso"},
            {"txtViaDitta", "Via Roma,  10"},
            {"txtCittaDitta", "47121 Forlì FC"},
            {"txtIvaDitta", "P.IVA:   C.F. "},
            {"txtLibero01", "Tel. 0543 123456"},
            {"txtLibero02", ""},
            {"titSpettabile", "Spettabile"},
            {"txtCliente", "D'Àngelo [Niccolò]"},
            {"txtViaCliente", "Corso Città, 3"},
            {"txtCittaCliente", "00100 Roma RM"},
            {"txtIvaCliente", "P.IVA: 01234567890"},
            {"txtCodFiscCliente", ""},
            {"titRiferimenti", "Riferimenti:"},
            {"txtRiferimenti", "Cura canalare"},
            {"txtPagamento", "Pagamento: "},
            {"txtBanca", "Banca d'appoggio: Banca Popolare"},
            {"txtIban", "IBAN: IT60X0542811101000000123456"},
            {"txtNote", "Note: Acconto 50 € versato"},
            {"titQuant", "Quant."},
            {"titImporto", "Imp. tot."},
            {"txtQuant01", ""},
            {"txtDesc01", ""},
            {"txtImporto01", ""},
            {"txtQuant02", "2"},
            {"txtCodice02", "ART-7"},
            {"txtDesc02", "Otturazione in composito"},
            {"txtPrezzo02", "80,00"},
            {"txtPercSconto02", "10"},
            {"txtImporto02", "144,00"},
            {"txtQuant30", ""},
            {"txtDesc30", "Solo descrizione"},
            {"txtPrezzo30", ""},
            {"txtTotImponibile", "144,00"},
            {"txtPercIva", "22"},
            {"txtTotImposta", "31,68"},
            {"txtTotIva", "175,68"},
            {"txtTotEsente", ""},
            {"txtTotFattura", "175,68"},
            {"titTotImponibile", "TOT. IMPONIBILE"},
            {"titTotIva", "TOT. IVA INCLUSA"},
            {"titTotFattura", fattura ? "TOT. DOCUMENTO" : "TOT. PREVENTIVO"},
            {"txtVeicolo", "Esenzioni:  "},
            {"txtMarca", "Sconti applicati:  10%"},
            {"txtColore", "Totale terapia:  1.200,00 €"},
            {"txtImmatricolazione", "Rateazione:  3 rate"},
            {"txtAlimentazione", "Stato pagamenti:  In regola"},
            {"txtTarga", "Interessi di mora:  "},
            {"titPrivacy", "I dati personali del Cliente saranno trattati ai sensi della normativa vigente sulla "
                           "privacy esclusivamente per l'erogazione del servizio e non saranno forniti a terzi."},
            {"titConai", fattura ? "La presente fattura proforma non ha valore fiscale. La fattura fiscale sarà "
                                   "emessa contestualmente al pagamento dei corrispettivi."
                                 : "Il presente preventivo non ha valore fiscale. La fattura fiscale sarà emessa "
                                   "contestualmente al pagamento dei corrispettivi."},
        };
        // Every expected object must exist; a missing one shows up through `textOf`'s marker text,
        // naming the object.
        for (const auto& [name, text] : expected)
            QCOMPARE(textOf(page, QString::fromLatin1(name)), u(text));
        // Only the invoice prints the customer's codes bold; the names stay bold in both.
        QCOMPARE(page.find("txtIvaCliente")->font.bold, fattura);
        QCOMPARE(page.find("txtCodFiscCliente")->font.bold, fattura);
        QVERIFY(page.find("txtCliente")->font.bold);
        // The window was only read.
        QCOMPARE(patients::controlText(d.of(tipo).findChild<QWidget*>("txtNumFatt")), u(" 12/2023 "));
        // Only writes a picture for inspection; the test result never depends on it.
        if (!grabDir().isEmpty())
            renderImage(page, 120).save(QDir(grabDir()).filePath(fattura ? "fattura.png" : "preventivo.png"));
    }

    // The customer's code lines and town line, which depend on their values.
    void customerLines_data()
    {
        QTest::addColumn<QString>("cap");
        QTest::addColumn<QString>("citta");
        QTest::addColumn<QString>("prov");
        QTest::addColumn<QString>("cf");
        QTest::addColumn<QString>("iva");
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("cfLine");
        QTest::addColumn<QString>("ivaLine");
        // With every part empty, the town line still holds two blanks, while the empty code lines
        // lose their prefixes completely.
        QTest::newRow("all empty") << "" << "" << "" << "" << "" << "  " << "" << "";
        // The town line keeps the blanks typed around the town, but the tax code prints with its
        // prefix even though the postcode and VAT number are empty.
        QTest::newRow("town only") << "" << " Roma " << "" << "RSSMRA80A01H501U" << "" << " Roma " << "C.F. RSSMRA80A01H501U"
                                   << "";
        // Both codes are trimmed at the ends only: the blank inside "AB CD" stays.
        QTest::newRow("codes kept inside") << "00100" << "Roma" << "RM" << "  AB CD " << " 0123 "
                                           << "00100 Roma RM" << "C.F. AB CD" << "P.IVA: 0123";
    }
    // Only the invoice window is used; each row fills just the customer's town and code fields and
    // prints once.
    void customerLines()
    {
        QFETCH(QString, cap);
        QFETCH(QString, citta);
        QFETCH(QString, prov);
        QFETCH(QString, cf);
        QFETCH(QString, iva);
        Docs d;
        d.set(tdFattura, "txtCapCliente", cap);
        d.set(tdFattura, "txtCittaCliente", citta);
        d.set(tdFattura, "txtProvCliente", prov);
        d.set(tdFattura, "txtCodFiscCliente", cf);
        d.set(tdFattura, "txtIvaCliente", iva);
        d.run(tdFattura, &TfrmDocumento::cmdStampaClick);
        const PreparedPage& page = d.printed();
        QTEST(textOf(page, "txtCittaCliente"), "town");
        QTEST(textOf(page, "txtCodFiscCliente"), "cfLine");
        QTEST(textOf(page, "txtIvaCliente"), "ivaLine");
    }

    // The objects where the page puts them (mm from the paper's corner: 10 mm margins),
    // the thirty rows on their grid, the fixed texts inside their boxes.
    void geometry()
    {
        // Works on the report template directly, without any window, so it checks the layout and
        // fixed texts alone.
        const Report r = documentTemplate(tdFattura);
        const PreparedReport prepared = r.prepare();
        QCOMPARE(prepared.pages.size(), 1);
        const PreparedPage& page = prepared.pages.first();
        struct Box {
            const char* name;
            QRectF rect; // inside the margins
        };
        // Rectangles are given inside the margins. Each is shifted by 10 mm on both axes before
        // comparing, so `shpGabbia` at (1, 1) must sit at (11, 11) on the paper.
        const Box boxes[] = {
            {"shpGabbia", {1, 1, 188, 275}},          {"imgLogo", {3, 3, 77, 38}},
            {"shpNumFatt", {84, 3, 103, 12}},         {"txtNumFatt", {87, 4.5, 97, 4}},
            {"txtCliente", {84, 23, 103, 5}},         {"txtCodFiscCliente", {84, 42.5, 103, 5}},
            {"shpBanca", {84, 58, 103, 17}},          {"txtIban", {86, 70, 98, 5}},
            {"txtDitta", {3, 46, 77, 5}},             {"txtLibero02", {3, 69.5, 77, 4}},
            {"linNote", {3, 75, 81, 0}},              {"txtNote", {3, 76, 184, 4}},
            {"shpArticoli", {3, 81.5, 184, 157}},     {"titImporto", {169, 82.5, 17.2, 4}},
            {"linSepara08", {168, 81.5, 0, 157}},     {"shpRiepilogo", {3, 240, 184, 9.5}},
            {"linSepara14", {155, 240, 0, 9.6}},      {"titTotFattura", {155.2, 240.1, 31.8, 4.2}},
            {"txtPercIva", {35.8, 245, 20.5, 3.8}},   {"txtTotFattura", {156, 245.4, 29.6, 3.8}},
            {"shpDatiVeicolo", {3, 251, 184, 17}},    {"linSepara15", {95, 251, 0, 17}},
            {"txtTarga", {97, 263.4, 88, 4}},         {"titConai", {3, 272.5, 191, 3.2}},
        };
        for (const Box& b : boxes) {
            const Placed* p = page.find(QString::fromLatin1(b.name));
            QVERIFY2(p, b.name);
            QVERIFY2(p->rect == b.rect.translated(10, 10), b.name);
        }
        // Column x values are inside the margins, but the row y values in the check below are
        // already paper positions.
        const struct {
            const char* family;
            qreal x, w;
            HAlign align;
        } columns[] = {{"txtQuant", 4, 13, HAlign::Center},   {"txtCodice", 19, 39, HAlign::Left},
                       {"txtDesc", 60, 75, HAlign::Left},     {"txtPrezzo", 137, 17, HAlign::Right},
                       {"txtPercSconto", 156, 11, HAlign::Center}, {"txtImporto", 169, 17.2, HAlign::Right}};
        for (const auto& c : columns)
            for (int k = 1; k <= 30; ++k) {
                const QString name = QLatin1String(c.family) + two(k);
                const Placed* p = page.find(name);
                // Row k's top is at 98 + 5·(k − 1) mm on the paper, with a height of 4.5. Row 1
                // starts at 98 and row 30 at 243, ending at 247.5, inside `shpArticoli`, which
                // spans 91.5 to 248.5 on the paper. The `txtImporto` column at x 169 lines up with
                // its title `titImporto`.
                QVERIFY2(p && p->rect == QRectF(c.x + 10, 98 + 5 * (k - 1), c.w, 4.5), qPrintable(name));
                // If the object is missing, the `QVERIFY2` above has already failed and returned,
                // so `p` is never null here.
                QVERIFY(p->hAlign == c.align);
            }
        // `QColor` values compare exactly, so the box fills must match these components.
        QCOMPARE(page.find("titTotFattura")->fill, QColor(0xFF, 0xA5, 0x00));
        QCOMPARE(page.find("titPercIva")->fill, QColor(0xE6, 0xE6, 0xFA));
        QVERIFY(page.find("txtNote")->vAlign == VAlign::Center);
        // Every object is plain one-line Arial (or a shape); the fixed texts fit whole.
        for (const Placed& p : page.objects) {
            if (p.kind != Kind::Memo)
                continue;
            QVERIFY2(!p.wordWrap && !p.expressions && p.font.family == "Arial", qPrintable(p.name));
            if (p.name.startsWith("tit"))
                QVERIFY2(textWidth(p.font, p.text) <= p.rect.width() - 2 * kGapX, qPrintable(p.name));
        }
    }

    // A long text is cut at its box; it never takes a second line.
    void longTextIsCut()
    {
        // 55 wide letters are meant to overrun the description column, which is 75 mm wide.
        Docs d;
        d.set(tdPreventivo, "txtDesc05", QString(55, QLatin1Char('W')));
        d.run(tdPreventivo, &TfrmDocumento::cmdStampaClick);
        const Placed* p = d.printed().find("txtDesc05");
        // The object keeps its whole text; the cut is only where it is drawn.
        QCOMPARE(p->text, QString(55, QLatin1Char('W')));
        QCOMPARE(p->textLines.size(), 1);
        // The height stays that of one row, so a long description never pushes the rows below it.
        QCOMPARE(p->rect.height(), 4.5);
    }

    // Print: cancelled or printed, the dialog closes; "Annulla" prints nothing.
    void printCloses_data()
    {
        // `printed` is the fake print dialog's answer, and `asked` is how many jobs reached the
        // printer.
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<int>("asked");
        QTest::newRow("printed") << 1 << true << 1;
        // A cancelled system print dialog still counts as one request, and the print dialog must
        // close anyway.
        QTest::newRow("print dialog cancelled") << 1 << false << 1;
        // Pressing "Annulla" never reaches the printer, so the printer's answer makes no
        // difference.
        QTest::newRow("Annulla") << 0 << true << 0;
    }
    void printCloses()
    {
        QFETCH(int, presses);
        QFETCH(bool, printed);
        Docs d;
        // Sets what the fake print dialog answers for every job in this run.
        d.env.printer->defaultAnswer = printed;
        d.run(tdPreventivo, &TfrmDocumento::cmdStampaClick, presses);
        QTEST(int(d.env.printer->asked.size()), "asked");
        QCOMPARE(d.stillOpen, QList<bool>{false});
        QVERIFY(d.env.messages->shown.isEmpty());
    }

    // Preview: the same page under the report's name; the dialog closes with the preview.
    void preview_data() { both(); }
    // Preview goes through its own dialog and must reach the preview record, never the printer.
    void preview()
    {
        QFETCH(TTipoDocumento, tipo);
        Docs d;
        fillExample(d, tipo);
        d.run(tipo, &TfrmDocumento::cmdAnteprimaClick);
        QCOMPARE(d.env.dialogs->ran, QStringList{tipo == tdFattura ? "frmAnteprimaFat" : "frmAnteprimaPrev"});
        QCOMPARE(d.dialogTexts, QStringList{"Mostra anteprima"});
        QCOMPARE(d.stillOpen, QList<bool>{false});
        QVERIFY(d.env.printer->asked.isEmpty());
        QCOMPARE(d.env.preview->shown.size(), 1);
        const PreparedReport& r = d.env.preview->shown.first();
        // The previewed report carries the same name that printing gives the job.
        QCOMPARE(r.name, tipo == tdFattura ? u("Fattura Proforma") : u("Preventivo"));
        QCOMPARE(r.pages.size(), 1);
        QCOMPARE(textOf(r.pages.first(), "txtDesc02"), u("Otturazione in composito"));
    }

    // The dialogs as designed: captions, sizes and places of the buttons.
    void dialogs_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("annulla");
        QTest::addColumn<QRect>("stampa");
        // The print and preview dialogs share one client size and button layout; the PDF dialog is
        // taller and places its buttons lower.
        const QRect a1(18, 243, 145, 28), s1(200, 243, 145, 28), a2(18, 254, 137, 28), s2(208, 254, 137, 28);
        // Captions are compared exactly, including the leading blank.
        QTest::newRow("print invoice") << "frmStampaFat" << " Stampa fattura proforma" << "Stampa" << QSize(364, 287)
                                       << a1 << s1;
        QTest::newRow("print quote") << "frmStampaPrev" << " Stampa preventivo" << "Stampa" << QSize(364, 287) << a1
                                     << s1;
        QTest::newRow("preview") << "frmAnteprimaPrev" << " Anteprima di stampa" << "Mostra anteprima"
                                 << QSize(364, 287) << a1 << s1;
        QTest::newRow("pdf") << "frmCrea_PDF_Fat" << " Esporta in PDF" << "Crea PDF" << QSize(363, 299) << a2 << s2;
    }
    void dialogs()
    {
        QFETCH(QString, form);
        // Builds the dialog alone, with no document windows, on its own environment.
        testing::TestEnv env;
        std::unique_ptr<QDialog> w;
        // Any form name other than the first three builds the PDF dialog.
        if (form == "frmStampaFat")
            w = std::make_unique<TfrmStampaFat>();
        else if (form == "frmStampaPrev")
            w = std::make_unique<TfrmStampaPrev>();
        else if (form == "frmAnteprimaPrev")
            w = std::make_unique<TfrmAnteprimaPrev>();
        else
            w = std::make_unique<TfrmCrea_PDF_Fat>();
        QCOMPARE(w->objectName(), form);
        QTEST(w->windowTitle(), "caption");
        QTEST(w->size(), "client");
        auto* annulla = w->findChild<QPushButton*>("btnAnnulla");
        auto* stampa = w->findChild<QPushButton*>("btnStampa");
        QTEST(stampa->text(), "command");
        QTEST(annulla->geometry(), "annulla");
        QTEST(stampa->geometry(), "stampa");
        // Both logo labels must exist on every one of these dialogs.
        QVERIFY(w->findChild<QLabel*>("imgLogo02") && w->findChild<QLabel*>("imgLogo"));
        // Neither button is the default, so pressing Enter in the dialog presses neither.
        QVERIFY(!annulla->isDefault() && !stampa->isDefault());
        // Showing the dialog first makes the grab reflect its laid-out size.
        if (!grabDir().isEmpty()) {
            w->show();
            w->grab().save(QDir(grabDir()).filePath(form + ".png"));
        }
    }

    // The logo: "Logo.bmp" when it loads, the built-in picture otherwise, never a message.
    void logo_data()
    {
        // An empty array means no file is written at all.
        QTest::addColumn<QByteArray>("file"); // empty: no file
        QTest::addColumn<bool>("own");
        // Builds a valid 60 × 30 BMP in memory, so the test can compare the decoded result with
        // the same bytes.
        QByteArray bmp;
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        QImage img(60, 30, QImage::Format_RGB32);
        img.fill(QColor(0xC0, 0x20, 0x20));
        img.save(&b, "BMP");
        QTest::newRow("Logo.bmp") << bmp << true;
        QTest::newRow("missing") << QByteArray() << false;
        // Data that begins like a bitmap but cannot be decoded must fall back to the built-in
        // picture, just as a missing file does.
        QTest::newRow("not a picture") << QByteArray("BM garbage") << false;
    }
    void logo()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, own);
        Docs d;
        if (!file.isEmpty()) {
            // The file is written under the environment's program folder, where the outputs look
            // for the logo.
            QFile f(d.env.file("Logo.bmp"));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
        }
        // Both printing and preview are run, so both output paths must load the logo the same way.
        d.run(tdFattura, &TfrmDocumento::cmdStampaClick);
        d.run(tdFattura, &TfrmDocumento::cmdAnteprimaClick);
        // The expected picture is decoded from the very bytes written, or is the built-in picture
        // when the file is missing or unreadable.
        const QImage expected = own ? QImage::fromData(file) : patients::toothLogo();
        QVERIFY(sameImage(d.printed().find("imgLogo")->picture, expected));
        QVERIFY(sameImage(d.env.preview->shown.first().pages.first().find("imgLogo")->picture, expected));
        // A bad or missing logo must never show a message.
        QVERIFY(d.env.messages->shown.isEmpty());
    }

    // "Crea PDF": the file written, the question; No keeps the dialog for another try,
    // Yes hands the file to the desktop and closes. The other kind's file is untouched.
    void pdfQuestion_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("open");
        for (TTipoDocumento t : {tdFattura, tdPreventivo}) {
            const char* kind = t == tdFattura ? "invoice" : "quote";
            // Yes on the first question closes the dialog.
            QTest::addRow("%s, yes", kind) << t << QList<bool>{true} << false;
            // Two presses: after No the dialog stays open, so a second press writes again and asks
            // again, and Yes then closes it.
            QTest::addRow("%s, no then yes", kind) << t << QList<bool>{false, true} << false;
            // One No leaves the dialog open, and nothing is handed to the desktop.
            QTest::addRow("%s, no", kind) << t << QList<bool>{false} << true;
        }
    }
    void pdfQuestion()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, open);
        const bool fattura = tipo == tdFattura;
        Docs d;
        fillExample(d, tipo);
        // Both kinds' files are written first with 7 bytes, so the test can tell which file the
        // export replaced.
        const QString path = d.env.file(fattura ? "Fattura.pdf" : "Preventivo.pdf");
        const QString other = d.env.file(fattura ? "Preventivo.pdf" : "Fattura.pdf");
        for (const QString& p : {path, other}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("vecchio") == 7);
        }
        // The fake message box consumes these answers in order, one per question.
        d.env.messages->answers = answers;
        // One press per answer: each press writes the PDF and asks once.
        d.run(tipo, &TfrmDocumento::cmdPDFClick, int(answers.size()));
        QCOMPARE(d.env.dialogs->ran, QStringList{fattura ? "frmCrea_PDF_Fat" : "frmCrea_PDF_Prev"});
        // Exactly one question per press, each with the same text.
        QCOMPARE(d.env.messages->texts(), QStringList(answers.size(), pdfDoneQuestion()));
        for (const auto& s : d.env.messages->shown)
            QCOMPARE(s.kind, MsgKind::Confirmation);
        QCOMPARE(d.stillOpen, QList<bool>{open});
        if (open)
            QVERIFY(d.env.shell->opened.isEmpty());
        else
            QCOMPARE(d.env.shell->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        // The old 7-byte content is gone and the file now starts with the PDF header.
        QVERIFY(readAll(path).startsWith("%PDF-"));
        QCOMPARE(readAll(other), QByteArray("vecchio"));
        QVERIFY(d.env.printer->asked.isEmpty() && d.env.preview->shown.isEmpty());
        // Exactly the two PDFs remain, so any file written on the way must have been removed or
        // renamed into place.
        QCOMPARE(QDir(d.env.folder->path()).entryList(QDir::Files).size(), 2); // no temporary left
    }

    // Another workstation writes its own PDF under the name while the question waits:
    // Yes opens this document, written again, and closes; when it cannot be, the export
    // text follows the question as an error, nothing is opened and the dialog stays.
    void yesOpensThisDocument_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<bool>("folder");
        QTest::newRow("invoice replaced by another") << tdFattura << false;
        QTest::newRow("quote replaced by another") << tdPreventivo << false;
        QTest::newRow("folder left in the invoice's place") << tdFattura << true;
    }
    void yesOpensThisDocument()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(bool, folder);
        Docs d;
        fillExample(d, tipo);
        const QString path = d.env.file(tipo == tdFattura ? "Fattura.pdf" : "Preventivo.pdf");
        // The helper arranges for another file or folder to appear at the path while the question
        // is on screen. What it hands back must be a PDF and, after a successful Yes, must match
        // the file at the path byte for byte.
        const auto ours = testing::otherWorkstationWritesWhileAsked(*d.env.messages, pdfDoneQuestion(), path, folder);
        d.env.messages->answers = {true};
        d.run(tipo, &TfrmDocumento::cmdPDFClick);
        QVERIFY(ours->startsWith("%PDF-"));
        if (folder) {
            // When a folder holds the name, Yes shows the question followed by the export error,
            // in that order.
            QCOMPARE(d.env.messages->texts(), (QStringList{pdfDoneQuestion(), exportFailureText()}));
            QCOMPARE(d.env.messages->shown.last().kind, MsgKind::Error);
            QVERIFY(d.env.shell->opened.isEmpty());
            // The folder put in the file's place must be left as it is.
            QVERIFY(QFileInfo(path).isDir());
        } else {
            QCOMPARE(d.env.messages->texts(), QStringList{pdfDoneQuestion()});
            QCOMPARE(d.env.shell->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
            QCOMPARE(readAll(path), *ours);
        }
        // The dialog stays open exactly when the folder blocked the write.
        QCOMPARE(d.stillOpen, QList<bool>{folder});
    }

    // A link under the PDF's name, left by another program or put there by another
    // workstation while the question waits: the PDF replaces the link, whatever it led to
    // stays as it was, and Yes opens this document.
    void linkAtTheNameIsReplaced_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<bool>("whileAsked");
        QTest::newRow("invoice, link there before") << tdFattura << false;
        QTest::newRow("invoice, link put there while asked") << tdFattura << true;
        QTest::newRow("quote, link there before") << tdPreventivo << false;
    }
    void linkAtTheNameIsReplaced()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(bool, whileAsked);
        Docs d;
        fillExample(d, tipo);
        const QString path = d.env.file(tipo == tdFattura ? "Fattura.pdf" : "Preventivo.pdf");
        // An empty question text puts the link in place before the command runs; otherwise it
        // appears while the question is shown.
        const auto outside = testing::linkToOutside(*d.env.messages, whileAsked ? pdfDoneQuestion() : QString(), path);
        d.env.messages->answers = {true};
        d.run(tipo, &TfrmDocumento::cmdPDFClick);
        QCOMPARE(d.env.messages->texts(), QStringList{pdfDoneQuestion()});
        // Whatever the link led to must not have been written through the link.
        QVERIFY(outside->untouchedBy(path));
        QVERIFY(readAll(path).startsWith("%PDF-"));
        // The URL handed to the desktop is the PDF's own path, not the link's target.
        QCOMPARE(d.env.shell->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(d.stillOpen, QList<bool>{false});
    }

    // A file that cannot be written: the export text as an error, no question, the
    // dialog open, the earlier file untouched and nothing half-written left behind.
    void pdfFailure_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder named Fattura.pdf") << true;
        QTest::newRow("disk full over an earlier file") << false;
    }
    void pdfFailure()
    {
        QFETCH(bool, folder);
        Docs d;
        // Every row is filled, so the export has the most to write.
        fillFull(d, tdFattura);
        const QString path = d.env.file("Fattura.pdf");
        if (folder) {
            // A folder under the PDF's name makes the write fail before any question.
            QVERIFY(QDir(d.env.folder->path()).mkdir("Fattura.pdf"));
            d.run(tdFattura, &TfrmDocumento::cmdPDFClick);
            QVERIFY(QFileInfo(path).isDir());
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("vecchio") == 7);
            // Closed before the limit is set, so the earlier file is complete on disk.
            f.close();
            // The limit object lives only until the end of this branch, so it is in force during
            // the PDF command only.
            testing::FileSizeLimit limit(4000);
            d.run(tdFattura, &TfrmDocumento::cmdPDFClick);
        }
        // Only the error is shown: a failed write never leads to the question.
        QCOMPARE(d.env.messages->texts(), QStringList{exportFailureText()});
        QCOMPARE(d.env.messages->shown.first().kind, MsgKind::Error);
        QCOMPARE(d.stillOpen, QList<bool>{true});
        QVERIFY(d.env.shell->opened.isEmpty());
        if (!folder)
            QCOMPARE(readAll(path), QByteArray("vecchio"));
        // The folder holds only "Fattura.pdf", whether folder or earlier file, so nothing
        // half-written is left beside it.
        QCOMPARE(QDir(d.env.folder->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{"Fattura.pdf"});
    }

    // The PDF of a full invoice read back by outside tools: sound, one A4 page,
    // uncompressed, its document information, the filled texts with accents and "€".
    void pdfReadBack_data() { both(); }
    void pdfReadBack()
    {
        QFETCH(TTipoDocumento, tipo);
        // Skipped rather than failed when any of the three programs is missing from the search
        // path.
        if (!haveTool("qpdf") || !haveTool("pdftotext") || !haveTool("pdfinfo"))
            QSKIP("qpdf and poppler-utils are not installed");
        const bool fattura = tipo == tdFattura;
        Docs d;
        fillFull(d, tipo);
        // Yes closes the dialog after the first write, so exactly one file is produced.
        d.env.messages->answers = {true};
        d.run(tipo, &TfrmDocumento::cmdPDFClick);
        const QString path = d.env.file(fattura ? "Fattura.pdf" : "Preventivo.pdf");
        if (!grabDir().isEmpty() && fattura)
            QFile::copy(path, QDir(grabDir()).filePath("Fattura.pdf"));
        const QByteArray raw = readAll(path);
        // No stream filters and no embedded font files, so the page's texts stay readable in the
        // raw bytes, which the last check relies on.
        QVERIFY(!raw.contains("/FlateDecode") && !raw.contains("/Filter") && !raw.contains("/FontFile"));
        // The checker's exit code must be 0; its output is shown when it is not.
        const testing::Tool check = testing::run("qpdf", {"--check", path});
        QVERIFY2(check.code == 0, check.out.constData());
        const testing::Tool info = testing::run("pdfinfo", {path});
        QVERIFY2(info.code == 0, info.out.constData());
        const QString title = fattura ? "Fattura" : "Preventivo";
        // The page size is A4 in points: 210 mm / 25.4 × 72 ≈ 595.28 and 297 mm / 25.4 × 72 ≈
        // 841.89, so the patterns allow any further decimals.
        for (const QString& line : {"Title:\\s+" + title + "\\n", "Subject:\\s+" + title + "\\n",
                                    QString("Author:\\s+Varnelo\\n"), QString("Creator:\\s+Varnelo\\n"),
                                    QString("Pages:\\s+1\\n"), QString("Page size:\\s+595.2\\d* x 841.8\\d* pts")})
            QVERIFY2(QString::fromUtf8(info.out).contains(QRegularExpression(line)), qPrintable(line));
        const testing::Tool text = testing::run("pdftotext", {"-layout", path, "-"});
        QVERIFY2(text.code == 0, text.out.constData());
        // The tool gives a run of blanks as one.
        static const QRegularExpression blanks(QStringLiteral(" +"));
        // The expectations are collapsed the same way, since some, like "Data emissione:
        // 15/03/2023", contain two blanks.
        const QString found = QString::fromUtf8(text.out).replace(blanks, QStringLiteral(" "));
        for (const char* s : {fattura ? "Fattura Proforma n. 12/2023" : "Preventivo n. 12/2023",
                              "Data emissione:  15/03/2023", "D'Àngelo [Niccolò]", "47121 Forlì FC",
                              "Note: Acconto 50 € versato", "Totale terapia:  1.200,00 €", "Corso Città, 3",
                              "COD-1110", "175,68", fattura ? "TOT. DOCUMENTO" : "TOT. PREVENTIVO", "sarà emessa"})
            QVERIFY2(found.contains(u(s).replace(blanks, QStringLiteral(" "))), s);
        // The raw string in the PDF keeps both blanks as filled, which the extracted text cannot
        // show because it collapses blank runs.
        QVERIFY(raw.contains("(Data emissione:  15/03/2023)")); // the blanks as filled
    }
};

// Creates the application object and runs every test slot. The moc include is needed because the
// `Q_OBJECT` class is declared in this source file.
QTEST_MAIN(TestDocumentOutputs)
#include "tst_documentOutputs.moc"
