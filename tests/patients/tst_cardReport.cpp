// The card printout: the sheet filled from the card's controls, printed and previewed,
// and its PDF form.
#include "cardFixture.h"
#include "../support/tools.h"

#include "platform/cp1252.h"
#include "platform/report/pdf.h"
#include "platform/report/render.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace varnelo;
using namespace varnelo::report;
using varnelo::testing::Card;
using varnelo::testing::run;
using varnelo::testing::Tool;

namespace {

// Label, then the value as the sheet must show it for the card filled by fillAll().
struct Row {
    const char* label;
    const char* value;
};
// Rows are numbered from 1 on the sheet, so row k is checked against kFilled[k - 1] through the
// memos titCampoNN and txtCampoNN. Some values join two controls: row 3 is txtCodFisc plus "  -
// Sesso: " plus txtSesso, and rows 5 and 9 join a comune and its province. That is why the 27
// entries of kControls become 24 rows.
const Row kFilled[24] = {
    {"Cognome Paziente:", "D'Àngelo"},
    {"Nome Paziente:", "Niccolò"},
    {"Codice fiscale:", "DNGNCL80A01H501X  -  Sesso: M"},
    {"Data di nascita:", "01/01/1980"},
    {"Comune di nascita:", "Roma  -  Prov. RM"},
    {"Partita IVA:", "01234567890"},
    {"Via e numero civico:", "Via dei Fori Imperiali, 1"},
    {"CAP:", "00186"},
    {"Comune di residenza:", "Forlì  -  Prov. FC"},
    {"Tel. casa:", "06 1234567"},
    {"Tel. ufficio:", "06 7654321"},
    {"Tel. cellulare:", "333 1234567"},
    {"Fax:", "06 1111111"},
    {"Recapito preferenziale:", "Cellulare"},
    {"E-mail:", "nicco@example.it"},
    {"Giorni e orari preferiti:", "Lunedì mattina"},
    {"Tessera sanitaria n.", "80380000001234567890"},
    {"Modalità di pagamento:", "Acconto 50 € – saldo a fine cura"},
    {"Note:", "Paziente ansioso (preferisce \"anestesia\")"},
    {"Professione:", "Insegnante"},
    {"IBAN:", "IT60X0542811101000000123456"},
    {"Intestatario C/C:", "Niccolò D'Àngelo"},
    {"Medico:", "Dott. Bianchi"},
    {"Raccomandazioni mediche:", "Allergia alla penicillina"},
};

// The controls of kFilled, each typed with blanks around it: the sheet trims them.
const QList<QPair<const char*, const char*>> kControls = {
    {"txtCognome", "D'Àngelo"}, {"txtNome", "Niccolò"}, {"txtCodFisc", "DNGNCL80A01H501X"}, {"txtSesso", "M"},
    {"txtDataNasc", "01/01/1980"}, {"txtComuneNasc", "Roma"}, {"txtProvNasc", "RM"}, {"txtIva", "01234567890"},
    {"txtIndirizzo", "Via dei Fori Imperiali, 1"}, {"txtCap", "00186"}, {"txtComuneRes", "Forlì"},
    {"txtProvRes", "FC"}, {"txtTelCasa", "06 1234567"}, {"txtTelUff", "06 7654321"}, {"txtTelCel", "333 1234567"},
    {"txtFax", "06 1111111"}, {"txtRecapito", "Cellulare"}, {"txtEmail", "nicco@example.it"},
    {"txtOrari", "Lunedì mattina"}, {"txtTessera", "80380000001234567890"},
    {"txtPagamento", "Acconto 50 € – saldo a fine cura"}, {"txtNote", "Paziente ansioso (preferisce \"anestesia\")"},
    {"txtProfessione", "Insegnante"}, {"txtIban", "IT60X0542811101000000123456"},
    {"txtIntestatario", "Niccolò D'Àngelo"}, {"txtMedico", "Dott. Bianchi"},
    {"txtRaccomandazioni", "Allergia alla penicillina"},
};

// The footer stamps the fixture clock's time to the second. eachRunWritesEveryTextAnew moves that
// clock 61 s, from 10:30:00 to 10:31:01.
const QString kFooter = QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 10:30:00");

// Pads to two digits, so 7 gives "07" and 24 gives "24", which matches the memo names titCampo07
// and txtCampo24.
QString two(int k) { return QString::number(k).rightJustified(2, QLatin1Char('0')); }

// Every value gets two leading blanks and a trailing " \t", so the exact comparisons against
// kFilled prove the sheet trims both ends.
void fillAll(Card& c)
{
    for (const auto& [name, value] : kControls)
        c.set(QString::fromLatin1(name), QStringLiteral("  ") + QString::fromUtf8(value) + QStringLiteral(" \t"));
    // Sections the sheet leaves out.
    c.set(QStringLiteral("txtPeso"), QStringLiteral("72"));
    // Neither control feeds the sheet. If either leaked onto the page, the count of 50 texts
    // checked in checkSheet would fail.
    c.set(QStringLiteral("txtDente08"), QStringLiteral("Carie"));
}

// qFatal aborts the whole test run rather than failing one case, and the caller never receives a
// reference to a page that does not exist.
const PreparedPage& onlyPage(const PreparedReport& r)
{
    if (r.pages.size() != 1)
        qFatal("the sheet has %d pages", int(r.pages.size()));
    return r.pages.first();
}

// A missing memo yields a readable "<missing name>" string, so a QCOMPARE reports which memo is
// absent instead of dereferencing null.
QString textOf(const PreparedPage& page, const QString& name)
{
    const Placed* p = page.find(name);
    return p ? p->text : QStringLiteral("<missing %1>").arg(name);
}

// Where the sheet's memos stand on the paper, in millimetres from its corner.
QRectF labelBox(int k) { return QRectF(13, 34 + (k - 1) * 10, 52, 6); }
// Rows stand 10 mm apart from y = 34, so row 24 lies at 264–270 mm, above the lower separator at
// 275. Labels span x 13–65 and values span x 70–198, whose right edge matches the title's 33 +
// 165.
QRectF valueBox(int k) { return QRectF(70, 34 + (k - 1) * 10, 128, 6); }

// Checks the 50 texts against the expected values and every memo at its place.
void checkSheet(const PreparedPage& page, const QStringList& values, const QString& footer)
{
    // 210 × 297 mm is portrait A4.
    QCOMPARE(page.size, QSizeF(210, 297));
    // 50 texts are the title, 24 labels, 24 values and the footer. A text that should not be on
    // the sheet changes this count.
    QCOMPARE(page.texts().size(), 50);
    QCOMPARE(textOf(page, QStringLiteral("txtTitolo")), QStringLiteral("SCHEDA ANAGRAFICA PAZIENTE"));
    QCOMPARE(page.find(QStringLiteral("txtTitolo"))->rect, QRectF(33, 13, 165, 9));
    for (int k = 1; k <= 24; ++k) {
        const Placed* label = page.find(QStringLiteral("titCampo") + two(k));
        const Placed* value = page.find(QStringLiteral("txtCampo") + two(k));
        QVERIFY(label && value);
        QCOMPARE(label->text, QString::fromUtf8(kFilled[k - 1].label));
        QCOMPARE(value->text, values.at(k - 1));
        QCOMPARE(label->rect, labelBox(k));
        QCOMPARE(value->rect, valueBox(k));
        // An empty value may have no laid-out line at all, hence "at most one" rather than exactly
        // one.
        QVERIFY(value->textLines.size() <= 1);
    }
    QCOMPARE(textOf(page, QStringLiteral("txtCalce")), footer);
    QCOMPARE(page.find(QStringLiteral("txtCalce"))->rect, QRectF(13, 279, 185, 6));
    QCOMPARE(page.find(QStringLiteral("imgLogo"))->rect, QRectF(13, 13, 17, 13));
    // The separators are lines, given as a rectangle from two points with zero height.
    QCOMPARE(page.find(QStringLiteral("linSepara01"))->rect, QRectF(QPointF(33, 26), QPointF(198, 26)));
    QCOMPARE(page.find(QStringLiteral("linSepara02"))->rect, QRectF(QPointF(13, 275), QPointF(198, 275)));
}

// Decodes the expected values from UTF-8 in kFilled order, so entry k - 1 belongs to row k.
QStringList filledValues()
{
    QStringList out;
    for (const Row& r : kFilled)
        out << QString::fromUtf8(r.value);
    return out;
}

// True when some pixel of the area (millimetres) is darker than near-white.
bool inked(const QImage& img, const QRectF& mm, qreal dpi)
{
    // Pixels per millimetre. At 200 dpi this is about 7.87, so a 6 mm strip is about 47 pixels
    // wide.
    const qreal px = dpi / 25.4;
    // toAlignedRect rounds outward to whole pixels, and the intersection clips to the image. An
    // area wholly off the image leaves an empty rectangle, the loops do not run and the result is
    // false.
    const QRect r = QRectF(mm.topLeft() * px, mm.bottomRight() * px).toAlignedRect() & img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 200)
                return true;
    return false;
}

} // namespace

class TestCardReport : public QObject {
    Q_OBJECT
private slots:
    // The print command sends exactly one report to the printer and opens no preview.
    void printsTheCardAsOnScreen()
    {
        Card c;
        c.w.NuovoPaziente();
        fillAll(c);
        c.click(&TfrmPazienti::cmdStampaClick);
        QCOMPARE(c.env.printer->asked.size(), 1);
        QVERIFY(c.env.preview->shown.isEmpty());
        const PreparedReport& r = c.env.printer->asked.first();
        QCOMPARE(r.name, QStringLiteral("Scheda informativa"));
        checkSheet(onlyPage(r), filledValues(), kFooter);
    }

    // QStringList values(24) holds 24 empty strings. Only rows 3, 5 and 9 keep their fixed joining
    // text when the card is blank.
    void emptyCardKeepsTheSeparators()
    {
        Card c;
        c.w.NuovoPaziente();
        c.click(&TfrmPazienti::cmdAnteprimaClick);
        QCOMPARE(c.env.preview->shown.size(), 1);
        QVERIFY(c.env.printer->asked.isEmpty());
        QStringList values(24);
        values[2] = QStringLiteral("  -  Sesso: ");
        values[4] = values[8] = QStringLiteral("  -  Prov. ");
        checkSheet(onlyPage(c.env.preview->shown.first()), values, kFooter);
    }

    // One case holds brackets, HTML tags, an entity and a percent sign, which must print
    // unchanged. The other holds 250 characters, far wider than the 128 mm memo.
    void valuesPrintLiterallyOnOneLine_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        QTest::newRow("brackets") << "txtCognome" << 1 << "[Cognome] [DATE] <b>{x}</b> &amp; 100%";
        QTest::newRow("long note") << "txtNote" << 19
                                   << (QStringLiteral("Controllo ") + QString(240, QLatin1Char('W')));
    }
    void valuesPrintLiterallyOnOneLine()
    {
        QFETCH(QString, control);
        QFETCH(int, row);
        QFETCH(QString, value);
        Card c;
        c.w.NuovoPaziente();
        c.set(control, value);
        c.click(&TfrmPazienti::cmdAnteprimaClick);
        const PreparedPage& page = onlyPage(c.env.preview->shown.first());
        const Placed* memo = page.find(QStringLiteral("txtCampo") + two(row));
        QCOMPARE(memo->text, value);
        // A single laid-out line even for the long note means the memo never wraps.
        QCOMPARE(memo->textLines.size(), 1);
        QCOMPARE(memo->textLines.first().text, value);
        QCOMPARE(memo->rect, valueBox(row));
        // The rows below stay where they were.
        QCOMPARE(page.find(QStringLiteral("txtCampo") + two(row + 1))->rect, valueBox(row + 1));

        // Drawn, the text reaches the memo's right edge and stops there.
        const qreal dpi = 200;
        const QImage img = renderImage(page, dpi);
        const QRectF box = valueBox(row);
        // Whether the laid-out line is wider than the memo decides which outcome the ink test
        // below expects.
        const bool wide = memo->textLines.first().width > box.width();
        // The strip from 192 to 197.5 mm, just inside the memo's right edge, must be inked only
        // when the text is wider than the memo.
        QCOMPARE(inked(img, QRectF(box.right() - 6, box.top(), 5.5, box.height()), dpi), wide);
        // From 198.3 to 209.5 mm, still on the 210 mm page, nothing may be drawn. This proves that
        // wide text is clipped at the memo's edge.
        QVERIFY(!inked(img, QRectF(box.right() + 0.3, box.top(), 11.5 - 0.3, box.height()), dpi));
    }

    // The previewed sheet, the printed sheet and the blank-card preview each come from their own
    // run. Comparing them shows that no text keeps a value from an earlier run.
    void eachRunWritesEveryTextAnew()
    {
        // Preview, then edit without saving and print a minute later, then clear the card.
        Card c;
        c.w.NuovoPaziente();
        fillAll(c);
        c.click(&TfrmPazienti::cmdAnteprimaClick);
        c.set(QStringLiteral("txtCognome"), QStringLiteral("Rossi"));
        // Moving the clock 61 s changes both the minute and the seconds of the footer.
        c.env.clock->current = c.env.clock->current.addSecs(61);
        c.click(&TfrmPazienti::cmdStampaClick);
        c.w.NuovoPaziente();
        c.click(&TfrmPazienti::cmdAnteprimaClick);

        QCOMPARE(c.env.preview->shown.size(), 2);
        QCOMPARE(c.env.printer->asked.size(), 1);
        const QStringList first = onlyPage(c.env.preview->shown.first()).texts();
        const QStringList printed = onlyPage(c.env.printer->asked.first()).texts();
        QCOMPARE(printed.size(), first.size());
        QStringList changed;
        // The texts are compared position by position, so only texts that really changed are
        // collected here.
        for (int i = 0; i < first.size(); ++i)
            if (printed.at(i) != first.at(i))
                changed << printed.at(i);
        // Only the edited surname and the new footer time may differ. This shows that the edit
        // reached the print without a save.
        QCOMPARE(changed, QStringList({QStringLiteral("Rossi"),
                                       QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 10:31:01")}));

        QStringList empty(24);
        empty[2] = QStringLiteral("  -  Sesso: ");
        empty[4] = empty[8] = QStringLiteral("  -  Prov. ");
        // The blank preview carries the later time, because the clock was not moved again after
        // the print.
        checkSheet(onlyPage(c.env.preview->shown.last()), empty,
                   QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 10:31:01"));
    }

    // What a user sees: the sheet of a filled card as printed (saved when VARNELO_GRAB_DIR is set).
    void grab()
    {
        Card c;
        c.w.NuovoPaziente();
        fillAll(c);
        c.click(&TfrmPazienti::cmdAnteprimaClick);
        // At 100 dpi, A4 gives 210 / 25.4 × 100 ≈ 826.8 and 297 / 25.4 × 100 ≈ 1169.3 pixels,
        // which round to 827 × 1169.
        const QImage img = renderImage(onlyPage(c.env.preview->shown.first()), 100);
        QCOMPARE(img.size(), QSize(827, 1169));
        const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
        if (!out.isEmpty())
            QVERIFY(img.save(out + "/repScheda.png"));
    }

    void sheetAsPdfIsReadableAndValid()
    {
        Card c;
        c.w.NuovoPaziente();
        fillAll(c);
        // The note mixes a backslash, a semicolon, parentheses and accented letters to exercise
        // escaping in PDF strings.
        c.set(QStringLiteral("txtNote"), QStringLiteral("[Rossi] usa C:\\temp; perché è così (sì)"));
        c.click(&TfrmPazienti::cmdAnteprimaClick);
        const PreparedReport& r = c.env.preview->shown.first();
        const QString path = c.env.file(QStringLiteral("Scheda paziente.pdf"));
        QVERIFY(writePdf(r, path, PdfInfo{QStringLiteral("Scheda informativa"), QStringLiteral("Scheda paziente")}));

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        QVERIFY(raw.startsWith("%PDF-"));
        // Without a /Filter the content streams are uncompressed, so the raw byte searches below
        // can find the texts.
        QVERIFY(!raw.contains("/Filter"));
        // Helvetica is one of the standard PDF base fonts, so no font needs embedding.
        QVERIFY(raw.contains("/BaseFont /Helvetica "));
        // Texts stand in the file as Windows-1252 bytes, with \ ( ) escaped.
        for (const QString& s : {QStringLiteral("(Acconto 50 € – saldo a fine cura)"), QStringLiteral("(D'Àngelo)"),
                                 QStringLiteral("([Rossi] usa C:\\\\temp; perché è così \\(sì\\))"),
                                 QStringLiteral("(Modalità di pagamento:)")})
            QVERIFY2(raw.contains(cp1252::encode(s)), qPrintable(s));

        // qpdf, pdfinfo and pdftotext must be installed. run returns each tool's exit code and
        // output, and the output is shown when a check fails.
        const Tool check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
        QVERIFY2(check.code == 0, check.out.constData());
        const Tool info = run(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.code == 0, info.out.constData());
        // pdfinfo must report exactly one page.
        QVERIFY(QString::fromUtf8(info.out).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));

        const Tool text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY2(text.code == 0, text.out.constData());
        // simplified() collapses the column spacing that -layout produces, so only the words and
        // their order matter.
        const QString found = QString::fromUtf8(text.out).simplified();
        for (const QString& s : onlyPage(r).texts())
            QVERIFY2(found.contains(s.simplified()), qPrintable(s));
        // The euro sign must come back out of the PDF as the euro sign, which checks the font's
        // encoding end to end.
        QVERIFY(found.contains(QStringLiteral("€")));
        QVERIFY(found.contains(QStringLiteral("Niccolò D'Àngelo")));
    }
};

QTEST_MAIN(TestCardReport)
#include "tst_cardReport.moc"
