// The dental-state and therapy printouts: opened from the card, filled from its
// controls as they stand, with the practice logo, printed or previewed.
#include "cardFixture.h"

#include "patients/printouts/frmAnteprimaDentale.h"
#include "patients/printouts/frmStampaDentale.h"
#include "patients/printouts/frmStampaTerapia.h"
#include "patients/printouts/printoutReports.h"
#include "platform/registry.h"
#include "platform/report/render.h"
#include "shell/settings/logo.h"

#include <QPainter>

using namespace varnelo;
using namespace varnelo::patients;
using namespace varnelo::report;
using varnelo::testing::Card;

namespace {

using Handler = void (TfrmPazienti::*)();

const QString kFooter = QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 10:30:00");

// Left-pads with zeros to two digits, so 5 gives "05" and 17 gives "17", which matches control
// names such as txtDente05; numbers of three digits pass through unchanged.
QString two(int k) { return QString::number(k).rightJustified(2, QLatin1Char('0')); }

// A card registered as the one patient window, whose printout windows press their
// command button (or Annulla) as soon as they are shown.
struct PrintingCard : Card {
    // Each printout window the handler sees appends one caption, so a test can tell which window
    // ran and how many times it ran.
    QStringList shownButtons; // the command button's caption of each window run
    // Holds the window's logo() as it stands once the window is shown and before any button is
    // pressed.
    QList<QImage> logos;      // the logo each window loaded on showing
    // When true, the handler presses Annulla instead of the command button, so the run should
    // reach neither the printer nor the preview.
    bool cancel = false;

    // Registers the card's window for the life of this object and replaces the dialog runner. Each
    // dialog is handled at once inside the call that opens it, and its result is the handler's 0.
    PrintingCard()
    {
        // Registers the card's window under the name "frmPazienti"; the destructor clears the
        // registry again.
        forms::add("frmPazienti", &w);
        // Runs in place of the modal loop. By the time the clicked command on the card returns,
        // the window has already pressed its own button.
        env.dialogs->handler = [this](QDialog* d) {
            auto* win = qobject_cast<PrintoutWindow*>(d);
            // Dialogs that are not printout windows get result 0 and are not touched.
            if (!win)
                return 0;
            // Records the caption before the click, which is the text a user would see on the
            // button.
            shownButtons << win->findChild<QPushButton*>(QStringLiteral("btnStampa"))->text();
            // Records the logo here, after the window has shown and before the command uses it, so
            // logo() can check the loaded picture apart from the placed one.
            logos << win->logo();
            if (cancel)
                win->btnAnnullaClick();
            else
                win->btnStampaClick();
            // The handler's result stands as the dialog's result; it does not signal whether the
            // print was done or cancelled.
            return 0;
        };
    }
    // Clears the registry so the entry for this card's window does not outlive the window.
    ~PrintingCard() { forms::clear(); }

    // Sets a control with blanks around the value: the printouts trim.
    void type(const QString& name, const QString& value) { set(name, QStringLiteral("  ") + value + QStringLiteral(" \t")); }

    // Every printout tested here must be a single page. Any other count stops the whole run with
    // qFatal, because a reference can only be returned when a page exists.
    const PreparedPage& page(const PreparedReport& r)
    {
        // A report with no pages also lands here, so first() is never called on an empty list.
        if (r.pages.size() != 1)
            qFatal("the printout has %d pages", int(r.pages.size()));
        return r.pages.first();
    }
};

// One expected object on the page: its report name, its box in millimetres and its text as UTF-8,
// so accented letters and the euro sign can be written as plain literals.
struct Expected {
    const char* name;
    QRectF rect; // mm from the paper's corner
    const char* text;
};

// Finds each object by name and compares its box, text and font. It also requires that the text is
// not an expression and spans at most one line, that is, the value was placed literally and not
// wrapped.
void checkPlaced(const PreparedPage& page, const QList<Expected>& expected)
{
    for (const Expected& e : expected) {
        const QString name = QString::fromLatin1(e.name);
        // The first missing name makes QVERIFY2 return from this helper, naming the object, before
        // the pointer is used.
        const Placed* p = page.find(name);
        QVERIFY2(p, qPrintable(name));
        QVERIFY2(p->rect == e.rect, qPrintable(name));
        QCOMPARE(p->text, QString::fromUtf8(e.text));
        // No expressions and at most one text line means the value was placed literally and not
        // wrapped.
        QVERIFY2(!p->expressions && p->textLines.size() <= 1, qPrintable(name));
        QCOMPARE(p->font.family, QStringLiteral("Arial"));
    }
}

// The header and closing lines both printouts share, for the card of fillHeader().
const QList<Expected> kHeader = {
    {"txtPaziente", QRectF(96, 13.5, 101, 4), "Paziente:  D'Àngelo Niccolò"},
    {"txtCodFisc", QRectF(96, 19, 101, 4), "Codice fiscale:  DNGNCL80A01H501X"},
    {"titIndirizzo", QRectF(96, 30.5, 101, 3.5), "Indirizzo di residenza:"},
    {"txtIndirizzo", QRectF(101, 35, 96, 4), "Via dei Fori Imperiali, 1 - Forlì FC"},
    {"titRecapito", QRectF(96, 40, 101, 3.5), "Recapito telefonico preferenziale:"},
    {"txtRecapito", QRectF(101, 44.5, 96, 4), "Cellulare"},
    {"lblPrivacy", QRectF(11, 274, 193, 3.5),
     "I dati personali del Paziente saranno trattati ai sensi della normativa vigente sulla privacy esclusivamente "
     "per l'erogazione del servizio e non saranno forniti a terzi."},
    {"txtCalce", QRectF(11, 280, 188, 5.8), "Stampa eseguita in data 05/03/2024 alle ore 10:30:00"},
};

// Fills every card field that the shared header and the two bodies read. Each goes through type(),
// so the expected texts can only match if the printouts trim. Address, town and province come out
// joined as "address - town province" in txtIndirizzo.
void fillHeader(PrintingCard& c)
{
    c.type("txtCognome", "D'Àngelo");
    c.type("txtNome", "Niccolò");
    c.type("txtCodFisc", "DNGNCL80A01H501X");
    c.type("txtIndirizzo", "Via dei Fori Imperiali, 1");
    c.type("txtComuneRes", "Forlì");
    c.type("txtProvRes", "FC");
    c.type("txtRecapito", "Cellulare");
    c.type("txtTelCasa", "06 1234567");
    c.type("txtTelUff", "06 7654321");
    c.type("txtTelCel", "333 1234567");
    c.type("txtFax", "06 1111111");
    c.type("txtEmail", "nicco@example.it");
    c.type("txtIva", "01234567890");
    c.type("txtTessera", "80380000001234567890");
    // Holds the euro sign and an en dash, so the text must survive beyond Latin-1.
    c.type("txtPagamento", "Acconto 50 € – saldo a fine cura");
    c.type("txtOrari", "Lunedì mattina");
}

// A 60 by 30 picture that is not of one colour and has a 2:1 shape. This lets sameImage tell it
// from the built-in logos, and gives the proportion check in logo() a shape that is not square.
QImage checkerLogo()
{
    // A fixed RGB32 format, so the later compare after a round trip through BMP depends only on
    // pixels.
    QImage img(60, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(0, 0, 30, 15, QColor(0xC0, 0x20, 0x20));
    p.fillRect(30, 15, 30, 15, QColor(0x20, 0x20, 0xC0));
    return img;
}

// The logo window's euro picture as that window writes it.
QByteArray euroBmp()
{
    // The bytes the logo window would save for its default picture. A Logo.bmp holding exactly
    // these bytes must load as defaultLogo() and must not fall back to toothLogo().
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    defaultLogo().save(&b, "BMP");
    return bytes;
}

// The printed page, for a look by eye when VARNELO_GRAB_DIR is set.
void grabPage(const PreparedPage& page, const QString& name)
{
    // Does nothing unless the variable names a folder. When it does, it writes the page rendered
    // at 120 as a PNG named after the printout.
    const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
    if (!out.isEmpty())
        renderImage(page, 120).save(out + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Converts both pictures to RGB32 before comparing, since QImage equality also depends on the
// format and a picture read back from BMP may not keep the one it was drawn in.
bool sameImage(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPrintouts : public QObject {
    Q_OBJECT
private slots:
    // Fills the header, three teeth, the notes and one therapy, then prints the dental state.
    void dentalStateHoldsTheCard()
    {
        PrintingCard c;
        fillHeader(c);
        c.type("txtDente01", "Carie distale");
        c.type("txtDente17", "Estratto [2019]");
        c.type("txtDente25", "Corona in ceramica");
        c.type("txtNote", "Paziente ansioso");
        c.type("txtTerapia01", "not printed here");
        c.click(&TfrmPazienti::btnStampaDentaleClick);
        // Exactly one dialog ran, and it was the dental print window.
        QCOMPARE(c.env.dialogs->ran, QStringList{"frmStampaDentale"});
        QCOMPARE(c.shownButtons, QStringList{"Stampa"});
        // The print command went to the printer double only; the preview double received nothing.
        QCOMPARE(c.env.printer->asked.size(), 1);
        QVERIFY(c.env.preview->shown.isEmpty());
        const PreparedReport& r = c.env.printer->asked.first();
        QCOMPARE(r.name, QStringLiteral("Stato Dentale"));
        const PreparedPage& page = c.page(r);
        grabPage(page, QStringLiteral("Stato Dentale"));
        // The page size is A4 in millimetres.
        QCOMPARE(page.size, QSizeF(210, 297));
        checkPlaced(page, kHeader);
        checkPlaced(page, {
            {"titArcataSuperiore", QRectF(11, 53, 188, 5.8), "ARCATA SUPERIORE"},
            {"txtDente01", QRectF(12, 59.5, 186, 3.5), "TERZO MOLARE DX:  Carie distale"},
            {"txtDente08", QRectF(12, 94.5, 186, 3.5), "INCISIVO CENTRALE DX:  "},
            {"txtDente16", QRectF(12, 134.5, 186, 3.5), "TERZO MOLARE SX:  "},
            {"titArcataInferiore", QRectF(11, 144, 188, 5.8), "ARCATA INFERIORE"},
            {"txtDente17", QRectF(12, 150.5, 186, 3.5), "TERZO MOLARE SX:  Estratto [2019]"},
            {"txtDente25", QRectF(12, 190.5, 186, 3.5), "INCISIVO CENTRALE DX:  Corona in ceramica"},
            {"txtDente32", QRectF(12, 225.5, 186, 3.5), "TERZO MOLARE DX:  "},
            {"txtTelCasa", QRectF(12, 233.5, 91, 3.5), "Tel. casa:  06 1234567"},
            {"txtTelUff", QRectF(107, 233.5, 91, 3.5), "Tel. ufficio:  06 7654321"},
            {"txtTelCel", QRectF(12, 238.5, 91, 3.5), "Tel. cellulare:  333 1234567"},
            {"txtFax", QRectF(107, 238.5, 91, 3.5), "Fax:  06 1111111"},
            {"txtEmail", QRectF(12, 243.5, 91, 3.5), "E-mail:  nicco@example.it"},
            {"txtIva", QRectF(107, 243.5, 91, 3.5), "Partita IVA:  01234567890"},
            {"txtTessera", QRectF(12, 248.5, 91, 3.5), "Tessera sanitaria n.  80380000001234567890"},
            {"txtPagamento", QRectF(107, 248.5, 91, 3.5), "Modalità di pagamento:  Acconto 50 € – saldo a fine cura"},
            {"txtGiorni", QRectF(12, 253.5, 186, 3.5), "Giorni e orari preferiti:  Lunedì mattina"},
            {"titAnnotazioni", QRectF(11, 260, 188, 5.8), "ANNOTAZIONI"},
            {"txtNote", QRectF(12, 267, 186, 4), "Paziente ansioso"},
        });
        // Every tooth row in its frame, in the order of the card's fields.
        for (int n = 1; n <= kTeeth; ++n) {
            // Both the row and its frame are found by name for each tooth, numbered from 1 to
            // kTeeth.
            const Placed* row = page.find(QStringLiteral("txtDente") + two(n));
            const Placed* frame = page.find(QStringLiteral("shpDente") + two(n));
            QVERIFY(row && frame);
            QVERIFY(row->text.startsWith(toothLabel(n)));
            // Teeth 1 to 16 make the upper arch and the rest the lower one, each 5 mm apart. For
            // example, n = 1 gives 10 + 49.5 = 59.5, n = 17 gives 150.5 and n = 32 gives 10 +
            // 140.5 + 75 = 225.5, which match the boxes listed above.
            const qreal top = 10 + (n <= 16 ? 49.5 + 5 * (n - 1) : 140.5 + 5 * (n - 17));
            QCOMPARE(row->rect.top(), top);
            // Each frame starts 0.5 mm above its row and is 4.6 mm tall, so the 5 mm pitch leaves
            // a 0.4 mm gap between frames.
            QCOMPARE(frame->rect, QRectF(11, top - 0.5, 188, 4.6));
        }
        // Tooth 8 is the right central incisor and 9 the left one: the labels change side at the
        // midline of each arch.
        QCOMPARE(toothLabel(9), QStringLiteral("INCISIVO CENTRALE SX:  "));
        QCOMPARE(toothLabel(24), QStringLiteral("INCISIVO CENTRALE SX:  "));
        // The card's control keeps its blanks, so the trimming is applied to a copy taken for the
        // printout.
        QCOMPARE(c.text("txtDente01"), QStringLiteral("  Carie distale \t")); // the card is untouched
    }

    // Fills therapy rows 3 and 7 and the other-information fields, then prints the therapies. The
    // notes field is typed to show that it does not appear here.
    void therapiesHoldTheCard()
    {
        PrintingCard c;
        fillHeader(c);
        c.type("txtInizioTerap03", "01/02/2024");
        c.type("txtFineTerap03", "15/02/2024");
        c.type("txtTerapia03", "Devitalizzazione 36");
        c.type("txtCosto03", "1.234,50");
        // A start date that is no date is printed as typed, so the value is not parsed.
        c.type("txtInizioTerap07", "garbage date");
        c.type("txtTerapia07", "Igiene");
        c.type("txtCosto07", "80");
        c.type("txtMedico", "Dott. Bianchi");
        c.type("txtAltezza", "172");
        c.type("txtAllergie", "Penicillina");
        c.type("txtRaccomandazioni", "Profilassi antibiotica");
        c.type("txtNote", "not printed here");
        c.click(&TfrmPazienti::btnStampaTerapieClick);
        QCOMPARE(c.env.dialogs->ran, QStringList{"frmStampaTerapia"});
        QCOMPARE(c.env.printer->asked.size(), 1);
        const PreparedReport& r = c.env.printer->asked.first();
        QCOMPARE(r.name, QStringLiteral("Terapie Dentali"));
        const PreparedPage& page = c.page(r);
        grabPage(page, QStringLiteral("Terapie Dentali"));
        checkPlaced(page, kHeader);
        checkPlaced(page, {
            {"titTerapieDentali", QRectF(11, 53, 188, 5.8), "TERAPIE DENTALI"},
            {"titInizioTerap", QRectF(12, 60, 21, 3.5), "Data inizio:"},
            {"titFineTerap", QRectF(35.5, 60, 21, 3.5), "Data fine:"},
            {"titTerapia", QRectF(59, 60, 21, 3.5), "Terapia:"},
            {"titCosto", QRectF(176.5, 60, 21, 3.5), "Costo:"},
            {"txtInizioTerap03", QRectF(12, 74.5, 21, 3.5), "01/02/2024"},
            {"txtFineTerap03", QRectF(35.5, 74.5, 21, 3.5), "15/02/2024"},
            {"txtTerapia03", QRectF(59, 74.5, 115, 3.5), "Devitalizzazione 36"},
            {"txtCosto03", QRectF(176.5, 74.5, 21, 3.5), "1.234,50"},
            {"txtInizioTerap07", QRectF(12, 94.5, 21, 3.5), "garbage date"},
            {"txtCosto07", QRectF(176.5, 94.5, 21, 3.5), "80"},
            {"txtTerapia18", QRectF(59, 149.5, 115, 3.5), ""},
            {"titAltreInformazioni", QRectF(11, 157, 188, 5.8), "ALTRE INFORMAZIONI"},
            {"txtTelCasa", QRectF(12, 163.5, 91, 3.5), "Tel. casa:  06 1234567"},
            {"txtFax", QRectF(107, 168.5, 91, 3.5), "Fax:  06 1111111"},
            {"txtTessera", QRectF(12, 178.5, 91, 3.5), "Tessera sanitaria n.  80380000001234567890"},
            {"txtMedico", QRectF(107, 178.5, 91, 3.5), "Medico:  Dott. Bianchi"},
            {"txtGiorni", QRectF(12, 183.5, 186, 3.5), "Giorni e orari preferiti:  Lunedì mattina"},
            {"txtPagamento", QRectF(12, 188.5, 186, 3.5), "Modalità di pagamento:  Acconto 50 € – saldo a fine cura"},
            {"txtPeso", QRectF(12, 193.5, 91, 3.5), "Peso:  "},
            {"txtAltezza", QRectF(107, 193.5, 91, 3.5), "Altezza:  172"},
            {"txtGruppo", QRectF(12, 198.5, 91, 3.5), "Gruppo sanguigno:  "},
            {"txtAsl", QRectF(107, 198.5, 91, 3.5), "ASL:  "},
            {"txtDisfunzioni", QRectF(12, 203.5, 186, 3.5), "Disfunzioni articolari:  "},
            {"txtMalattie", QRectF(12, 228.5, 186, 3.5), "Malattie infettive:  "},
            {"txtAllergie", QRectF(12, 248.5, 186, 3.5), "Allergie accertate:  Penicillina"},
            {"titRaccomandazioni", QRectF(11, 260, 188, 5.8), "RACCOMANDAZIONI MEDICHE"},
            {"txtRaccomandazioni", QRectF(12, 267, 186, 4), "Profilassi antibiotica"},
        });
        // Rows without a therapy stay empty, in place; costs stand against the right edge.
        for (int n = 1; n <= kTherapies; ++n) {
            // Rows 3 and 7 hold values, so they are skipped; every other row must still exist with
            // four empty columns.
            if (n == 3 || n == 7)
                continue;
            for (const char* col : {"txtInizioTerap", "txtFineTerap", "txtTerapia", "txtCosto"})
                QCOMPARE(page.find(QString::fromLatin1(col) + two(n))->text, QString());
            // The frame top is 64 + 5(n − 1): row 1 at 64 and row 18 at 149. The row text sits 0.5
            // mm lower, as txtTerapia18 at 149.5 shows.
            QCOMPARE(page.find(QStringLiteral("shpTerapia") + two(n))->rect, QRectF(11, 10 + 54 + 5 * (n - 1), 188, 4.6));
        }
        const Placed* cost = page.find(QStringLiteral("txtCosto03"));
        const TextLine& t = cost->textLines.first();
        // The cost is right-aligned, so its single line ends kGapX short of the box's right edge,
        // within 1e-9 mm.
        QVERIFY(qAbs(t.origin.x() + t.width - (cost->rect.right() - kGapX)) < 1e-9);
        // A vertical line at x = 58 runs from the top of the first row frame 89.8 mm down.
        QCOMPARE(page.find(QStringLiteral("linColonna2"))->rect, QRectF(QPointF(58, 64), QPointF(58, 64 + 89.8)));
        // Neither the notes nor the teeth belong to the therapy printout.
        QVERIFY(!page.find(QStringLiteral("txtNote")));
        QVERIFY(!page.find(QStringLiteral("txtDente01")));
    }

    // The edge of an empty card and of values no memo can hold.
    void valuesPrintLiterally()
    {
        // Apart from one tooth, the card is empty. That tooth's value looks like report field tags
        // and is far too long for its box.
        PrintingCard c;
        c.type("txtDente05", QStringLiteral("[DATE] [txtNome] ") + QString(300, QLatin1Char('W')));
        c.click(&TfrmPazienti::btnAnteprimaDentaleClick);
        const PreparedPage& page = c.page(c.env.preview->shown.first());
        // The label, two blanks, the surname, one blank and the name: with both empty this leaves
        // three blanks after the colon.
        QCOMPARE(page.find(QStringLiteral("txtPaziente"))->text, QStringLiteral("Paziente:   "));
        // The address, " - ", the town, a blank and the province, all empty, leave only the
        // separators.
        QCOMPARE(page.find(QStringLiteral("txtIndirizzo"))->text, QStringLiteral(" -  "));
        QCOMPARE(page.find(QStringLiteral("txtCodFisc"))->text, QStringLiteral("Codice fiscale:  "));
        QCOMPARE(page.find(QStringLiteral("txtNote"))->text, QString());
        const Placed* tooth = page.find(QStringLiteral("txtDente05"));
        // The bracketed words are printed as they stand, with nothing substituted for them.
        QCOMPARE(tooth->text, QStringLiteral("PRIMO PREMOLARE DX:  [DATE] [txtNome] ") + QString(300, QLatin1Char('W')));
        QCOMPARE(tooth->textLines.size(), 1); // cut at the right edge, never wrapped
        // The single line is wider than its box, so the text is cut at the edge rather than
        // wrapped.
        QVERIFY(tooth->textLines.first().width > tooth->rect.width());
    }

    // Logo.bmp of the program folder, or the built-in picture when it cannot be read.
    void logo_data()
    {
        QTest::addColumn<Handler>("command");
        // An empty array means no Logo.bmp is written at all, so a zero-byte file is not one of
        // these cases.
        QTest::addColumn<QByteArray>("file"); // "" = no file
        QTest::addColumn<bool>("builtIn");
        QByteArray bmp;
        {
            QBuffer b(&bmp);
            b.open(QIODevice::WriteOnly);
            checkerLogo().save(&b, "BMP");
        }
        // The bytes begin like a bitmap header but cannot be decoded, so the built-in picture must
        // be used.
        const QByteArray notAPicture("BM this is not a bitmap at all");
        const QByteArray euro = euroBmp();
        // The three commands, crossed with the four kinds of file below, give twelve rows.
        const std::pair<const char*, Handler> commands[3] = {{"dental print", &TfrmPazienti::btnStampaDentaleClick},
                                                             {"dental preview", &TfrmPazienti::btnAnteprimaDentaleClick},
                                                             {"therapy print", &TfrmPazienti::btnStampaTerapieClick}};
        for (const auto& [name, command] : commands) {
            QTest::addRow("%s, Logo.bmp", name) << command << bmp << false;
            QTest::addRow("%s, no Logo.bmp", name) << command << QByteArray() << true;
            QTest::addRow("%s, unreadable Logo.bmp", name) << command << notAPicture << true;
            // The logo window's own default picture saved as Logo.bmp counts as a real file, so
            // builtIn is false.
            QTest::addRow("%s, euro picture saved as Logo.bmp", name) << command << euro << false;
        }
    }
    void logo()
    {
        QFETCH(Handler, command);
        QFETCH(QByteArray, file);
        QFETCH(bool, builtIn);
        PrintingCard c;
        // The file is written before the click, so the printout window finds it when it loads its
        // logo on showing.
        if (!file.isEmpty()) {
            QFile f(c.env.file("Logo.bmp"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        c.click(command);
        // What the written file decodes to; it is used only when the built-in picture is not
        // expected.
        const QImage written = file == euroBmp() ? defaultLogo() : checkerLogo();
        const QImage expected = builtIn ? toothLogo() : written;
        QCOMPARE(c.logos.size(), 1);
        QVERIFY(sameImage(c.logos.first(), expected));
        // The report went to the printer for the two print commands and to the preview for the
        // preview command.
        const QList<PreparedReport>& out = c.env.printer->asked.isEmpty() ? c.env.preview->shown : c.env.printer->asked;
        QCOMPARE(out.size(), 1);
        const Placed* logo = c.page(out.first()).find(QStringLiteral("imgLogo"));
        QVERIFY(logo);
        // The logo box is 79 by 39 mm at the paper's top-left margin. For the 2:1 checker, 79/39
        // is more than 2, so the height limits the picture to 78 by 39 mm.
        QCOMPARE(logo->rect, QRectF(11, 11, 79, 39));
        QVERIFY(sameImage(logo->picture, expected));
        // Proportions kept, inside its box.
        QVERIFY(logo->rect.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(logo->pictureRect));
        QVERIFY(qAbs(logo->pictureRect.width() / logo->pictureRect.height()
                     - qreal(expected.width()) / expected.height()) < 1e-6);
        // Neither an unreadable file nor a missing one brings up a message.
        QVERIFY(c.env.messages->shown.isEmpty());
    }

    // Print, preview, cancel of the print dialog, Annulla: each window closes, and only
    // the command button prints or previews.
    void commandsReachThePrinterOrThePreview_data()
    {
        QTest::addColumn<Handler>("command");
        QTest::addColumn<bool>("annulla");
        QTest::addColumn<bool>("dialogCancelled");
        QTest::addColumn<int>("printed");
        QTest::addColumn<int>("previewed");
        QTest::addColumn<QString>("button");
        // The columns are: the command, Annulla instead of the command, a cancelled print dialog,
        // the expected counts of printed and previewed reports, and the command button's caption.
        QTest::newRow("dental print") << &TfrmPazienti::btnStampaDentaleClick << false << false << 1 << 0 << "Stampa";
        // A cancelled print dialog still leaves one report in asked: the report reaches the
        // printer double, whose false answer stands for the cancel.
        QTest::newRow("dental print, dialog cancelled")
            << &TfrmPazienti::btnStampaDentaleClick << false << true << 1 << 0 << "Stampa";
        QTest::newRow("dental preview")
            << &TfrmPazienti::btnAnteprimaDentaleClick << false << false << 0 << 1 << "Mostra anteprima";
        QTest::newRow("therapy print") << &TfrmPazienti::btnStampaTerapieClick << false << false << 1 << 0 << "Stampa";
        QTest::newRow("therapy print, dialog cancelled")
            << &TfrmPazienti::btnStampaTerapieClick << false << true << 1 << 0 << "Stampa";
        // With Annulla pressed, no report reaches either double, whatever the command.
        QTest::newRow("dental print, Annulla") << &TfrmPazienti::btnStampaDentaleClick << true << false << 0 << 0 << "Stampa";
        QTest::newRow("dental preview, Annulla")
            << &TfrmPazienti::btnAnteprimaDentaleClick << true << false << 0 << 0 << "Mostra anteprima";
        QTest::newRow("therapy print, Annulla") << &TfrmPazienti::btnStampaTerapieClick << true << false << 0 << 0 << "Stampa";
    }
    void commandsReachThePrinterOrThePreview()
    {
        QFETCH(Handler, command);
        QFETCH(bool, annulla);
        QFETCH(bool, dialogCancelled);
        QFETCH(int, printed);
        QFETCH(int, previewed);
        QFETCH(QString, button);
        PrintingCard c;
        c.cancel = annulla;
        // The printer double answers every print dialog with this value.
        c.env.printer->defaultAnswer = !dialogCancelled;
        QPointer<QDialog> window;
        bool closed = false;
        bool openAfter = true;
        // The handler installed by PrintingCard is copied before it is wrapped, so the wrapper
        // still presses the button and records the caption.
        const auto handler = c.env.dialogs->handler;
        // Keeps a guarded pointer to the window, notes when it emits closed, and reads its
        // visibility only after the inner handler has pressed a button.
        c.env.dialogs->handler = [&](QDialog* d) {
            window = d;
            QObject::connect(qobject_cast<Form*>(d), &Form::closed, [&closed] { closed = true; });
            const int r = handler(d);
            openAfter = d->isVisible();
            return r;
        };
        c.click(command);
        QCOMPARE(c.shownButtons, QStringList{button});
        QVERIFY(closed && !openAfter); // the window closes itself, printed or not
        // The QPointer becomes null once the window is deleted, which shows the command deletes
        // its window before returning.
        QVERIFY(window.isNull()); // destroyed once the command returns
        QCOMPARE(c.env.printer->asked.size(), printed);
        QCOMPARE(c.env.preview->shown.size(), previewed);
        QVERIFY(c.env.messages->shown.isEmpty());
    }

    // What a user sees of the windows.
    void windows_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("button");
        // Each window caption begins with a blank.
        QTest::newRow("dental print") << "frmStampaDentale" << " Stampa stato dentale" << "Stampa";
        QTest::newRow("dental preview") << "frmAnteprimaDentale" << " Anteprima di stampa" << "Mostra anteprima";
        QTest::newRow("therapy print") << "frmStampaTerapia" << " Stampa terapie dentali" << "Stampa";
    }
    void windows()
    {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QString, button);
        testing::TestEnv env;
        // The window is built directly by its type, without the card, to check what it looks like
        // on its own.
        std::unique_ptr<PrintoutWindow> w;
        if (form == QLatin1String("frmStampaDentale"))
            w = std::make_unique<TfrmStampaDentale>();
        else if (form == QLatin1String("frmAnteprimaDentale"))
            w = std::make_unique<TfrmAnteprimaDentale>();
        else
            w = std::make_unique<TfrmStampaTerapia>();
        QCOMPARE(w->objectName(), form);
        QCOMPARE(w->windowTitle(), caption);
        // The windows have a fixed size in pixels.
        QCOMPARE(w->size(), QSize(364, 287));
        auto* annulla = w->findChild<QPushButton*>(QStringLiteral("btnAnnulla"));
        auto* stampa = w->findChild<QPushButton*>(QStringLiteral("btnStampa"));
        QVERIFY(annulla && stampa);
        QCOMPARE(annulla->text(), QStringLiteral("Annulla"));
        QCOMPARE(stampa->text(), button);
        // Annulla lies wholly to the left of the command button.
        QVERIFY(annulla->geometry().right() < stampa->geometry().left());
        for (const char* hidden : {"imgLogo", "imgTemp"}) {
            auto* l = w->findChild<QLabel*>(QString::fromLatin1(hidden));
            // The logo labels exist but stay hidden; the logo used by the printout is kept by the
            // window.
            QVERIFY(l && l->isHidden());
        }
        // The built-in logo of every printout window is the tooth picture.
        QVERIFY(sameImage(w->builtInLogo(), toothLogo()));
        // An optional screenshot of the shown window, written only when a grab folder is named.
        const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
        if (!out.isEmpty()) {
            w->show();
            w->grab().save(out + QLatin1Char('/') + form + QStringLiteral(".png"));
        }
    }
};

QTEST_MAIN(TestPrintouts)
#include "tst_printouts.moc"
