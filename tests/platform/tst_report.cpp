/*
 * Tests the report engine from model to output. The builders sheet, listReport and filledSheet
 * make Report models in millimetres, and prepare() turns each into a PreparedReport of pages. Each
 * page holds Placed objects with laid-out TextLines, and the slots check their positions against
 * hand-worked numbers. Other slots check the same prepared pages through the PDF writer, the
 * printer and preview services, the preview dialog and the raster renderer. The PDF checks run the
 * external tools qpdf, pdfinfo, pdftotext and pdftoppm through testing::run and read their exit
 * code and output. Expected positions assume 10 mm page margins unless a test sets its own, and
 * are converted with 72/25.4 points per millimetre where they meet tool output.
 */
#include "platform/cp1252.h"
#include "../support/tools.h"
#include "platform/report/pdf.h"
#include "platform/report/printing.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/textlayout.h"
#include "../support/doubles.h"

#include <QAction>
#include <QComboBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

using namespace varnelo;
using namespace varnelo::report;
using varnelo::testing::run;
using varnelo::testing::Tool;

namespace {

// Fill colours shared by the builders: orange for the sheet's title and closing boxes, teal for
// its row labels, slate for the list's title and footer.
const QColor kOrange(0xFF, 0x8C, 0x00);
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kSlate(0x70, 0x80, 0x90);

// A transparent 170 × 130 image holding two filled rectangles; its 170:130 proportion is what the
// template test checks the placed picture keeps.
QImage folderIcon()
{
    QImage img(170, 130, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setBrush(QColor(0xF0, 0xC0, 0x30));
    p.setPen(Qt::NoPen);
    p.drawRect(10, 30, 150, 90);
    p.drawRect(10, 15, 60, 20);
    return img;
}

// A one-page sheet of labelled rows, the shape of the card printout.
Report sheet()
{
    // Objects are added with add() directly, with no bands. Row k has its top at 24 + (k − 1) × 10
    // mm, so row 1 is at 24 and row 24 at 254, and each label and value is 6 mm tall. Names carry
    // two digits, titCampo01 to titCampo24 and txtCampo01 to txtCampo24, and other tests look them
    // up by those names.
    Report r;
    r.name = QStringLiteral("Scheda informativa");
    r.add(picture(QStringLiteral("imgLogo"), QRectF(3, 3, 17, 13), folderIcon()));
    Object& title = r.add(memo(QStringLiteral("txtTitolo"), QRectF(23, 3, 165, 9), QStringLiteral("Titolo Scheda"),
                               Font{QStringLiteral("Arial"), 16}));
    title.fill = kOrange;
    title.color = Qt::white;
    title.hAlign = HAlign::Center;
    title.vAlign = VAlign::Center;
    r.add(line(QStringLiteral("linSepara01"), QPointF(23, 16), QPointF(188, 16)));
    for (int k = 1; k <= 24; ++k) {
        // Pads to two digits: 1 becomes "01", while 12 stays "12".
        const QString nn = QString::number(k).rightJustified(2, QLatin1Char('0'));
        const qreal top = 24 + (k - 1) * 10;
        Object& label = r.add(memo(QStringLiteral("titCampo") + nn, QRectF(3, top, 52, 6),
                                   QStringLiteral("Campo %1").arg(k), Font{QStringLiteral("Arial"), 9}));
        label.fill = kTeal;
        label.color = Qt::white;
        label.vAlign = VAlign::Center;
        Object& value = r.add(memo(QStringLiteral("txtCampo") + nn, QRectF(60, top, 128, 6),
                                   QStringLiteral("Campo %1").arg(k), Font{QStringLiteral("Arial"), 10}));
        value.vAlign = VAlign::Center;
    }
    r.add(line(QStringLiteral("linSepara02"), QPointF(3, 265), QPointF(188, 265)));
    Object& foot = r.add(memo(QStringLiteral("txtCalce"), QRectF(3, 269, 185, 6), QStringLiteral("Termine scheda"),
                              Font{QStringLiteral("Arial"), 10}));
    foot.fill = kOrange;
    foot.color = Qt::white;
    foot.hAlign = HAlign::Center;
    foot.vAlign = VAlign::Center;
    return r;
}

// The list report: title once, a data band that takes every line, a closing footer.
Report listReport(const QStringList& lines, bool pageHeader)
{
    // The bands are a title of 8 mm, an optional page header of 6 mm, a data band with one memo,
    // and an 8 mm summary band that serves as the closing footer.
    Report r;
    r.name = QStringLiteral("Riepilogo dati");
    r.page.orientation = Orientation::Landscape;
    const qreal unit = kUnit;
    Band& title = r.addBand(BandKind::ReportTitle, QStringLiteral("ReportTitle"), 8);
    Object t = memo(QStringLiteral("txtTitolo"), QRectF(2, 1, 273, 5), QStringLiteral("Riepilogo"),
                    Font{QStringLiteral("Verdana"), 9, true});
    t.fill = kSlate;
    t.color = Qt::white;
    t.hAlign = HAlign::Center;
    title.objects << t;
    if (pageHeader) {
        Band& head = r.addBand(BandKind::PageHeader, QStringLiteral("PageHeader"), 6);
        head.objects << memo(QStringLiteral("txtIntestazione"), QRectF(3, 0, 200, 5), QStringLiteral("Nome e telefono"),
                             Font{QStringLiteral("Arial"), 8, true});
    }
    Band& data = r.addBand(BandKind::MasterData, QStringLiteral("MasterData"), 28);
    data.objects << memo(QStringLiteral("txtRiepilogo"), QRectF(3, 0, 273, 20), {},
                         Font{QStringLiteral("Courier New"), 8});
    Band& footer = r.addBand(BandKind::ReportSummary, QStringLiteral("Footer"), 8);
    Object f = memo(QStringLiteral("txtPagina"), QRectF(3, 2, 272, 5), QStringLiteral("Stampa eseguita in data [DATE]"),
                    Font{QStringLiteral("Verdana"), 8, true});
    f.fill = kSlate;
    f.color = Qt::white;
    f.hAlign = HAlign::Center;
    // Only the footer memo expands expressions, so its [DATE] is replaced when the report is
    // prepared; the title and data memos print their text as set.
    f.expressions = true;
    footer.objects << f;

    // Filled the way the list windows fill it: lines, then the heights.
    r.setText(QStringLiteral("txtTitolo"), QStringLiteral("Riepilogo Pazienti in archivio"));
    // Not null-checked: txtRiepilogo was added to the data band just above.
    Object* memoObj = r.find(QStringLiteral("txtRiepilogo"));
    memoObj->clearLines();
    for (const QString& l : lines)
        memoObj->addLine(l);
    // Each line is given 12.822 units. The band-split test's own arithmetic takes kUnit as
    // 25.4/96, about 3.39 mm a line, so 130 lines make a memo of roughly 441 mm, far more than one
    // landscape page.
    memoObj->rect.setHeight(12.822 * unit * lines.size());
    // The band is the memo plus a 10-unit gap. For an empty list the band is only that gap, which
    // is the term the empty-list case adds to the footer's top.
    r.findBand(QStringLiteral("MasterData"))->height = memoObj->rect.height() + 10 * unit;
    return r;
}

// Numbers run from 001 with three zero-padded digits, so every line's text is unique and the
// printed order can be compared with the list itself.
QStringList numberedLines(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("Riga %1 ROSSI MARIO                     Tel. 0612345678").arg(i, 3, 10, QLatin1Char('0'));
    return out;
}

// The sheet filled with the hard cases of text in a PDF.
Report filledSheet()
{
    // The four labels and values set here carry an apostrophe, double quotes, parentheses, square
    // brackets, backslashes, accented letters, the euro sign and a dash. They are the characters
    // whose Windows-1252 bytes and escaping pdfIsReadableAndValid checks.
    Report r = sheet();
    r.setText(QStringLiteral("txtTitolo"), QStringLiteral("SCHEDA ANAGRAFICA PAZIENTE"));
    const QStringList labels = {QStringLiteral("Cognome Paziente:"), QStringLiteral("Nome Paziente:"),
                                QStringLiteral("Modalità di pagamento:"), QStringLiteral("Note:")};
    const QStringList values = {QStringLiteral("D'Àngelo (detto \"Nico\")"), QStringLiteral("Niccolò"),
                                QStringLiteral("Acconto 50 € – saldo a fine cura"),
                                QStringLiteral("[Rossi] usa C:\\temp\\x; perché è così")};
    for (int i = 0; i < labels.size(); ++i) {
        const QString nn = QString::number(i + 1).rightJustified(2, QLatin1Char('0'));
        r.setText(QStringLiteral("titCampo") + nn, labels.at(i));
        r.setText(QStringLiteral("txtCampo") + nn, values.at(i));
    }
    r.setText(QStringLiteral("txtCalce"), QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 10:30:00"));
    // The other faces, frames and alignments.
    r.add(rectangle(QStringLiteral("shpGabbia"), QRectF(1, 1, 188, 275)));
    // Rows 5 to 8 get other faces, a full frame, right and centred alignment and a fill, so the
    // PDF needs more than one standard font. Helvetica-Bold, Times-BoldItalic and Courier are
    // among the base fonts the PDF test expects.
    Object* v = r.find(QStringLiteral("txtCampo05"));
    v->font = Font{QStringLiteral("Times New Roman"), 11, true, true};
    v->text = QStringLiteral("Öffentliche Straße «5» — 1½ m²");
    v = r.find(QStringLiteral("txtCampo06"));
    v->font = Font{QStringLiteral("Courier New"), 10, false, false, true};
    v->text = QStringLiteral("IT60 X054 2811 1010 0000 0123 456");
    v = r.find(QStringLiteral("txtCampo07"));
    v->frame = FrameAll;
    v->hAlign = HAlign::Right;
    v->text = QStringLiteral("1.234,50");
    v = r.find(QStringLiteral("txtCampo08"));
    v->font = Font{QStringLiteral("Verdana"), 9, true};
    v->fill = QColor(0xE6, 0xE6, 0xFA);
    v->hAlign = HAlign::Center;
    v->text = QStringLiteral("TOT. IVA INCLUSA");
    return r;
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    // Rows left untouched keep the template text "Campo k", so the page still carries 50 texts.
    void pageTemplateTextsStandWhereTheTemplateSays()
    {
        testing::TestEnv env;
        Report r = sheet();
        QVERIFY(r.setText(QStringLiteral("txtTitolo"), QStringLiteral("SCHEDA ANAGRAFICA PAZIENTE")));
        QVERIFY(r.setText(QStringLiteral("txtCampo01"), QStringLiteral("[Rossi] {x} <b>&amp; [DATE]")));
        QVERIFY(r.setText(QStringLiteral("txtCampo19"), QString(250, QLatin1Char('n'))));
        // A name that no object has makes setText return false and adds nothing.
        QVERIFY(!r.setText(QStringLiteral("txtNessuno"), QStringLiteral("x")));
        const PreparedReport p = r.prepare();
        QCOMPARE(p.name, QStringLiteral("Scheda informativa"));
        QCOMPARE(p.pages.size(), 1);
        const PreparedPage& page = p.pages.first();
        // Portrait A4 in millimetres.
        QCOMPARE(page.size, QSizeF(210, 297));

        // Positions are inside the 10 mm margins.
        const Placed* title = page.find(QStringLiteral("txtTitolo"));
        QVERIFY(title);
        // Worked example: the template position (23, 3) plus the 10 mm margins gives (33, 13); the
        // size is unchanged.
        QCOMPARE(title->rect, QRectF(33, 13, 165, 9));
        QCOMPARE(title->textLines.size(), 1);
        const TextLine& tl = title->textLines.first();
        // The line counts as centred when its midpoint, origin x plus half its width, lies within
        // 0.01 mm of the box's centre.
        QVERIFY(qAbs(tl.origin.x() + tl.width / 2 - title->rect.center().x()) < 0.01); // centred

        // Expressions are off: brackets print literally.
        QCOMPARE(page.find(QStringLiteral("txtCampo01"))->text, QStringLiteral("[Rossi] {x} <b>&amp; [DATE]"));

        // A long value stays on one line in its box; the rows below do not move.
        const Placed* note = page.find(QStringLiteral("txtCampo19"));
        QCOMPARE(note->textLines.size(), 1);
        // Without word wrap, the 250-character line runs wider than the 128 mm box instead of
        // breaking.
        QVERIFY(note->textLines.first().width > note->rect.width());
        // Row 19 is at 10 + 24 + 18 × 10 = 214 mm and x 60 + 10 = 70. Row 20 must sit at 224, just
        // as the template says, so the overflowing value pushed nothing down.
        QCOMPARE(note->rect, QRectF(70, 10 + 24 + 18 * 10, 128, 6));
        QCOMPARE(page.find(QStringLiteral("txtCampo20"))->rect.top(), 10 + 24 + 19 * 10.0);

        // The picture keeps its proportions, anchored at the box's corner.
        const Placed* logo = page.find(QStringLiteral("imgLogo"));
        // The picture's corner is the box's corner (3, 3) moved by the margins to (13, 13).
        QCOMPARE(logo->pictureRect.topLeft(), QPointF(13, 13));
        QVERIFY(qAbs(logo->pictureRect.width() / logo->pictureRect.height() - 170.0 / 130) < 1e-6);
        // Shrinking by 0.001 mm on each side keeps edges that fall exactly on the box's edges from
        // failing the check through rounding.
        QVERIFY(logo->rect.contains(logo->pictureRect.adjusted(0.001, 0.001, -0.001, -0.001)));
        // 50 = 24 labels + 24 values + title + closing box; the picture and the lines add no text.
        QCOMPARE(page.texts().size(), 50);
    }

    void orientationTurnsThePaper()
    {
        testing::TestEnv env;
        Report r = sheet();
        r.setOrientation(Orientation::Landscape);
        // Landscape swaps width and height, and switching back restores them.
        QCOMPARE(r.prepare().pages.first().size, QSizeF(297, 210));
        r.setOrientation(Orientation::Portrait);
        QCOMPARE(r.prepare().pages.first().size, QSizeF(210, 297));
    }

    void layout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("align");
        QTest::addColumn<QStringList>("lines");
        const QString sentence = QStringLiteral("Igiene orale professionale con ablazione del tartaro");
        QTest::newRow("single line is never broken") << sentence << false << int(HAlign::Left) << QStringList{sentence};
        QTest::newRow("line breaks always break")
            << QStringLiteral("uno\r\ndue\ntre") << false << int(HAlign::Left)
            << QStringList{QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre")};
        QTest::newRow("wrapping at blanks, right aligned")
            << sentence << true << int(HAlign::Right)
            << QStringList{QStringLiteral("Igiene orale"), QStringLiteral("professionale con"),
                           QStringLiteral("ablazione del"), QStringLiteral("tartaro")};
        // The 26-letter word is broken after "p": by the figures in the layout comment, "a" to "p"
        // fits in 27.5 mm of the 29, while "a" to "q" needs 29.4.
        QTest::newRow("a word wider than the box is broken")
            << QStringLiteral("abcdefghijklmnopqrstuvwxyz") << true << int(HAlign::Center)
            << QStringList{QStringLiteral("abcdefghijklmnop"), QStringLiteral("qrstuvwxyz")};
    }
    void layout()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(int, align);
        QFETCH(QStringList, lines);
        testing::TestEnv env;
        Report r;
        // 29 mm of text in Arial 10 (the widths of the standard sans font): "professionale con"
        // takes 27.6 mm, "ablazione del tartaro" 32 mm, "a" to "p" 27.5 mm and "a" to "q" 29.4 mm.
        Object& m = r.add(memo(QStringLiteral("m"), QRectF(0, 0, 30, 40), text));
        m.wordWrap = wrap;
        m.hAlign = HAlign(align);
        const PreparedReport prepared = r.prepare();
        const Placed* p = prepared.pages.first().find(QStringLiteral("m"));
        QStringList got;
        for (const TextLine& t : p->textLines)
            got << t.text;
        QCOMPARE(got, lines);
        // lineHeight of the memo's font is the baseline step; each line's origin must lie exactly
        // one step below the one before it.
        const qreal step = lineHeight(m.font);
        for (int i = 0; i < p->textLines.size(); ++i) {
            const TextLine& t = p->textLines.at(i);
            if (i > 0)
                QVERIFY(qAbs(t.origin.y() - p->textLines.at(i - 1).origin.y() - step) < 1e-9);
            // The room for wrapped text is the 30 mm box minus the kGapX padding on each side.
            if (wrap)
                QVERIFY2(t.width <= 30 - 2 * kGapX + 1e-9, qPrintable(t.text));
            // Right alignment puts the end of the text at rect.right() − kGapX; centring puts its
            // midpoint on the box's centre.
            if (m.hAlign == HAlign::Right)
                QVERIFY(qAbs(t.origin.x() + t.width - (p->rect.right() - kGapX)) < 1e-9);
            if (m.hAlign == HAlign::Center)
                QVERIFY(qAbs(t.origin.x() + t.width / 2 - p->rect.center().x()) < 1e-9);
        }
    }

    void dataBandSplitsAcrossLandscapePages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("pageHeader");
        QTest::newRow("many lines, header on every page") << 130 << true;
        QTest::newRow("many lines, title only") << 130 << false;
        QTest::newRow("lines that just fit one page") << 40 << false;
        QTest::newRow("empty list") << 0 << false;
    }
    void dataBandSplitsAcrossLandscapePages()
    {
        QFETCH(int, count);
        QFETCH(bool, pageHeader);
        testing::TestEnv env;
        const QStringList lines = numberedLines(count);
        const PreparedReport p = listReport(lines, pageHeader).prepare();
        QVERIFY(!p.pages.isEmpty());
        // The 210 mm landscape height minus two 10 mm margins leaves 190 mm. Taking off the 8 mm
        // title and, if present, the 6 mm header leaves 176 mm, which holds about 51 lines of 3.39
        // mm, so 130 lines must spill onto more pages.
        const qreal rowRoom = 190 - 8 - (pageHeader ? 6 : 0);
        if (count > rowRoom / (12.822 * 25.4 / 96))
            QVERIFY(p.pages.size() > 1);

        QStringList printed;
        for (int i = 0; i < p.pages.size(); ++i) {
            const PreparedPage& page = p.pages.at(i);
            QCOMPARE(page.size, QSizeF(297, 210));
            // The title is placed on the first page only and the summary footer on the last page
            // only.
            QCOMPARE(page.findAll(QStringLiteral("txtTitolo")).size(), i == 0 ? 1 : 0);
            QCOMPARE(page.findAll(QStringLiteral("txtPagina")).size(), i == p.pages.size() - 1 ? 1 : 0);
            const auto heads = page.findAll(QStringLiteral("txtIntestazione"));
            QCOMPARE(heads.size(), pageHeader ? 1 : 0);
            if (pageHeader) // right under the title on the first page, at the top on the others
                QCOMPARE(heads.first()->rect.top(), i == 0 ? 18.0 : 10.0);
            qreal lastBaseline = 0;
            for (const Placed& o : page.objects) {
                // 200 mm is the bottom of the printable area: 210 minus the 10 mm bottom margin.
                QVERIFY2(o.rect.bottom() <= 200 + 1e-6, qPrintable(o.name));
                for (const TextLine& t : o.textLines) {
                    QVERIFY(t.origin.y() <= 200);
                    if (o.name == QLatin1String("txtRiepilogo")) {
                        // lastBaseline restarts at zero on each page, so baselines must strictly
                        // increase within a page.
                        QVERIFY(t.origin.y() > lastBaseline); // in order, never overlapping
                        lastBaseline = t.origin.y();
                        printed << t.text;
                    }
                }
            }
        }
        // printed gathers the lines across all pages; equality rules out a line lost or repeated
        // at a break, or lines out of order.
        QCOMPARE(printed, lines); // every line exactly once, in list order

        const Placed* footer = p.pages.last().find(QStringLiteral("txtPagina"));
        QCOMPARE(footer->text, QStringLiteral("Stampa eseguita in data 05/03/2024"));
        // Worked example: 10 margin + 8 title + 10 × 25.4/96 for the empty band + 2 for the
        // object's offset in the footer gives about 22.65 mm.
        if (count == 0) { // title, an empty band and the footer
            QCOMPARE(p.pages.size(), 1);
            QCOMPARE(footer->rect.top(), 10 + 8 + 10 * 25.4 / 96 + 2);
        }
    }

    // Wherever the page break falls inside the memo, the continued band keeps the
    // room the band had below its memo, so the carried-over text stays clear of the
    // band that follows.
    void splitBandKeepsTheRoomBelowItsMemo()
    {
        testing::TestEnv env;
        const Font font{QStringLiteral("Arial"), 10};
        const qreal step = lineHeight(font);
        // The font's descent in em units, scaled to millimetres by emSize/kEm; added to the last
        // baseline it gives the lowest point the ink reaches.
        const qreal descent = emMetrics(font).descent * emSize(font) / kEm;
        const qreal below = 3;
        for (int k = 0; k < 8; ++k) {
            Report r;
            // The title grows in eighths of a line (5, 5 + step/8, and so on), so the page break
            // falls at eight different points within a line of the memo.
            r.addBand(BandKind::ReportTitle, QStringLiteral("Title"), 5 + k * step / 8);
            // The band starts at height 0 and the memo at height 0 with grow on; the band height
            // set below to 3 mm is the room left under the memo.
            Band& data = r.addBand(BandKind::MasterData, QStringLiteral("Data"), 0);
            Object m = memo(QStringLiteral("txtRighe"), QRectF(0, 0, 150, 0));
            m.font = font;
            m.grow = true;
            for (int i = 1; i <= 80; ++i)
                m.addLine(QStringLiteral("Riga %1").arg(i));
            data.objects << m;
            data.height = below;
            Band& after = r.addBand(BandKind::ReportSummary, QStringLiteral("After"), 6);
            after.objects << memo(QStringLiteral("txtDopo"), QRectF(0, 0, 150, 6), QStringLiteral("dopo"));

            const PreparedReport p = r.prepare();
            // 80 lines must fill exactly two pages, so each case has one break inside the memo.
            QCOMPARE(p.pages.size(), 2);
            const PreparedPage& last = p.pages.last();
            const Placed* rest = last.find(QStringLiteral("txtRighe"));
            const Placed* next = last.find(QStringLiteral("txtDopo"));
            QVERIFY(rest && next && !rest->textLines.isEmpty());
            // The ink of the last carried-over line must stay inside the continued memo's box.
            const qreal inkBottom = rest->textLines.last().origin.y() + descent;
            QVERIFY2(inkBottom <= rest->rect.bottom() + 1e-6, qPrintable(QString::number(k)));
            // The next band must start exactly 3 mm below the memo, the same room the band had
            // below its memo.
            QVERIFY2(qAbs(next->rect.top() - rest->rect.bottom() - below) < 1e-6,
                     qPrintable(QStringLiteral("break %1: %2 mm below the memo").arg(k).arg(
                         next->rect.top() - rest->rect.bottom())));
        }
    }

    void dataRowsRepeatTheBand()
    {
        testing::TestEnv env;
        Report r;
        r.page.margins = QMarginsF(10, 10, 10, 10);
        Band& head = r.addBand(BandKind::PageHeader, QStringLiteral("Head"), 10);
        // [PAGE] and [TOTALPAGES] are expanded at preparation, and the second needs the page count
        // of the whole report.
        head.objects << memo(QStringLiteral("txtHead"), QRectF(0, 0, 100, 8), QStringLiteral("Pagina [PAGE] di [TOTALPAGES]"));
        head.objects.last().expressions = true;
        Band& data = r.addBand(BandKind::MasterData, QStringLiteral("Data"), 7);
        // With splitting off, a row never straddles a page. Worked example: 36 rows use 252 mm of
        // the 257, and a 37th would need 259, so it goes to page 2.
        data.canSplit = false;
        data.objects << memo(QStringLiteral("txtNome"), QRectF(0, 0, 60, 6));
        // txtNome has no text of its own and takes the row's value stored under its own name,
        // while [codice] in txtDesc is filled from the row's codice key.
        data.objects << memo(QStringLiteral("txtDesc"), QRectF(60, 0, 100, 6), QStringLiteral("Codice [codice]"));
        data.objects.last().expressions = true;
        Band& foot = r.addBand(BandKind::PageFooter, QStringLiteral("Foot"), 10);
        foot.objects << memo(QStringLiteral("txtFoot"), QRectF(0, 0, 100, 8), QStringLiteral("piede"));
        for (int i = 0; i < 50; ++i)
            r.data << QHash<QString, QString>{{QStringLiteral("txtNome"), QStringLiteral("Nome %1").arg(i)},
                                              {QStringLiteral("codice"), QString::number(1000 + i)}};
        const PreparedReport p = r.prepare();
        // 297 - 20 margins - 10 header - 10 footer = 257 mm: 36 rows of 7 mm a page.
        QCOMPARE(p.pages.size(), 2);
        QCOMPARE(p.pages.at(0).findAll(QStringLiteral("txtNome")).size(), 36);
        QCOMPARE(p.pages.at(1).findAll(QStringLiteral("txtNome")).size(), 14);
        // The first row on page 2 is index 36, the 37th row.
        QCOMPARE(p.pages.at(1).find(QStringLiteral("txtNome"))->text, QStringLiteral("Nome 36"));
        QCOMPARE(p.pages.at(1).find(QStringLiteral("txtDesc"))->text, QStringLiteral("Codice 1036"));
        QCOMPARE(p.pages.at(1).find(QStringLiteral("txtHead"))->text, QStringLiteral("Pagina 2 di 2"));
        // The page footer starts at 297 − 10 margin − 10 footer height = 277 mm.
        QCOMPARE(p.pages.at(0).find(QStringLiteral("txtFoot"))->rect.top(), 277.0);
    }

    void growingMemoPushesTheNextRowDown()
    {
        testing::TestEnv env;
        Report r;
        Band& data = r.addBand(BandKind::MasterData, QStringLiteral("Data"), 8);
        // The memo sits 1 mm into an 8 mm band, 40 mm wide, wrapping and allowed to grow; the code
        // column beside it does not grow.
        Object m = memo(QStringLiteral("txtDesc"), QRectF(0, 1, 40, 6));
        m.wordWrap = true;
        m.grow = true;
        data.objects << m;
        data.objects << memo(QStringLiteral("txtCodice"), QRectF(45, 1, 20, 6));
        const QString longText = QStringLiteral("Corona in ceramica integrale su impianto con moncone personalizzato");
        r.data << QHash<QString, QString>{{QStringLiteral("txtDesc"), longText}, {QStringLiteral("txtCodice"), QStringLiteral("A1")}}
               << QHash<QString, QString>{{QStringLiteral("txtDesc"), QStringLiteral("Visita")}, {QStringLiteral("txtCodice"), QStringLiteral("B2")}};
        const PreparedReport p = r.prepare();
        const auto desc = p.pages.first().findAll(QStringLiteral("txtDesc"));
        const auto code = p.pages.first().findAll(QStringLiteral("txtCodice"));
        QCOMPARE(desc.size(), 2);
        const int n = int(desc.first()->textLines.size());
        QVERIFY(n >= 2);
        // The grown height is the number of lines times the line height, plus the kGapY padding at
        // top and bottom.
        const qreal grown = n * lineHeight(m.font) + 2 * kGapY;
        QCOMPARE(desc.first()->rect.height(), grown);
        QCOMPARE(code.first()->rect.height(), 6.0); // objects that do not grow keep their size
        QCOMPARE(desc.last()->rect.height(), 6.0);
        // The second row starts where the first, grown by the same amount, ends.
        QCOMPARE(desc.last()->rect.top(), 10 + 8 + (grown - 6) + 1);
        QCOMPARE(code.last()->rect.top(), desc.last()->rect.top());
    }

    void standardFontWidths_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QList<int>>("widths");
        // Advance widths of the standard fonts' metric files.
        QTest::newRow("Arial") << "Arial" << false << false << QByteArray("Helvetica")
                               << QStringLiteral(" aAW€à") << QList<int>{278, 556, 667, 944, 556, 556};
        QTest::newRow("Verdana bold") << "Verdana" << true << false << QByteArray("Helvetica-Bold")
                                      << QStringLiteral(" aiW") << QList<int>{278, 556, 278, 944};
        QTest::newRow("Times New Roman") << "Times New Roman" << false << false << QByteArray("Times-Roman")
                                         << QStringLiteral("aMW") << QList<int>{444, 889, 944};
        QTest::newRow("Times New Roman bold italic") << "Times New Roman" << true << true
                                                     << QByteArray("Times-BoldItalic") << QStringLiteral("am")
                                                     << QList<int>{500, 778};
        QTest::newRow("Courier New italic") << "Courier New" << false << true << QByteArray("Courier-Oblique")
                                            << QStringLiteral(" iW€") << QList<int>{600, 600, 600, 600};
    }
    void standardFontWidths()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QByteArray, base);
        QFETCH(QString, chars);
        QFETCH(QList<int>, widths);
        // The family, bold and italic are mapped to one of the standard base fonts named in the
        // data rows.
        QCOMPARE(standardFont(Font{family, 10, bold, italic}), base);
        const QList<int> table = standardWidths(base);
        // 224 widths cover the character codes 32 to 255, so a code is looked up at index code −
        // 32.
        QCOMPARE(table.size(), 224);
        for (int i = 0; i < chars.size(); ++i) {
            // Each test character encodes to one Windows-1252 byte; the unsigned cast keeps codes
            // above 127, such as the euro's, positive when used as an index.
            const int code = static_cast<unsigned char>(cp1252::encode(chars.mid(i, 1)).at(0));
            QCOMPARE(table.at(code - 32), widths.at(i));
        }
    }

    void printAndPreviewGoThroughTheSeams()
    {
        testing::TestEnv env;
        const PreparedReport p = filledSheet().prepare();
        // The printer double declines the first request and accepts the rest; the declined request
        // still counts among asked, as the total of 3 shows.
        env.printer->answers = {false};
        QVERIFY(!services::printer().print(p));
        QVERIFY(services::printer().print(p));
        services::preview().show(p);
        report::preview(listReport(numberedLines(3), false));
        QVERIFY(report::print(sheet()));
        // Three requests: the declined one, the accepted one and report::print(sheet()). Two
        // previews: services::preview().show and report::preview.
        QCOMPARE(env.printer->asked.size(), 3);
        QCOMPARE(env.preview->shown.size(), 2);
        QCOMPARE(env.preview->shown.last().name, QStringLiteral("Riepilogo dati"));
        // The last request printed the unfilled sheet, so its title is still the template's own
        // text.
        QCOMPARE(env.printer->asked.last().pages.first().find(QStringLiteral("txtTitolo"))->text,
                 QStringLiteral("Titolo Scheda"));
        QCOMPARE(env.printer->asked.first().name, QStringLiteral("Scheda informativa"));
        QCOMPARE(env.preview->shown.first().pages.first().find(QStringLiteral("txtCampo03"))->text,
                 QStringLiteral("Acconto 50 € – saldo a fine cura"));
    }

    // The production preview: modal and maximised, at actual size, no page set-up or
    // orientation switch, with full screen and close of its own.
    void previewDialog()
    {
        testing::TestEnv env;
        const PreparedReport p = filledSheet().prepare();
        bool modal = false, maximised = false, closedByItsButton = false;
        QString title, zoom;
        QStringList visible;
        int tries = 0;
        // look runs from timers while the dialog is open, records what the dialog shows and then
        // closes it. The checks after show() rely on show() returning only once the dialog has
        // closed.
        std::function<void()> look = [&] {
            auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            auto* box = d ? d->findChild<QComboBox*>() : nullptr;
            // The zoom is chosen once the dialog runs: wait for it (a while), then look and close.
            if (!box || (box->currentText() != QStringLiteral("100%") && ++tries < 200)) {
                QTimer::singleShot(10, look);
                return;
            }
            modal = d->isModal();
            maximised = d->windowState() & Qt::WindowMaximized;
            title = d->windowTitle();
            zoom = box->currentText();
            QAction* close = nullptr;
            for (QAction* a : d->findChildren<QAction*>()) {
                if (a->isVisible())
                    visible << a->text();
                if (a->text() == QStringLiteral("Chiudi"))
                    close = a;
            }
            // closedByItsButton is true only if triggering the "Chiudi" action hid the dialog.
            // reject() then ends the dialog in every case, so show() returns even when the action
            // is missing.
            if (close) {
                close->trigger();
                closedByItsButton = !d->isVisible();
            }
            d->reject();
        };
        // Queued before show(), so it fires from within the dialog's own event loop.
        QTimer::singleShot(0, look);
        DialogPreview().show(p);
        QVERIFY(modal);
        QVERIFY(maximised);
        QCOMPARE(title, QStringLiteral("Scheda informativa"));
        QCOMPARE(zoom, QStringLiteral("100%"));
        // The names are translated in the QPrintPreviewDialog context, so the check works with
        // whatever translation is installed.
        for (const char* hidden : {"Page setup", "Portrait", "Landscape"})
            QVERIFY2(!visible.contains(QCoreApplication::translate("QPrintPreviewDialog", hidden)), hidden);
        QVERIFY(visible.contains(QStringLiteral("Schermo intero")));
        QVERIFY(closedByItsButton);
    }

    void pdfIsReadableAndValid()
    {
        testing::TestEnv env;
        const PreparedReport p = filledSheet().prepare();
        const QString path = env.file(QStringLiteral("Scheda prova.pdf"));
        QVERIFY(writePdf(p, path, PdfInfo{QStringLiteral("Fattura"), QStringLiteral("Fattura")}));

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        // The file must start with the PDF 1.4 header.
        QVERIFY(raw.startsWith("%PDF-1.4"));
        // No stream filter means contents and image samples are stored raw. This lets the byte
        // searches here and in repaintedPictureIsWrittenAnew find them.
        QVERIFY(!raw.contains("/Filter"));
        QVERIFY(raw.contains("/Encoding /WinAnsiEncoding"));
        // The trailing space keeps "/Helvetica " from matching inside "/Helvetica-Bold".
        for (const char* font : {"/Helvetica ", "/Helvetica-Bold ", "/Times-BoldItalic ", "/Courier "})
            QVERIFY2(raw.contains(QByteArray("/BaseFont ") + font), font);
        QVERIFY(raw.contains("/ColorSpace /DeviceRGB /BitsPerComponent 8"));
        // Texts stand in the file as Windows-1252 bytes with \ ( ) escaped.
        QVERIFY(raw.contains(cp1252::encode(QStringLiteral("(Acconto 50 € – saldo a fine cura)"))));
        QVERIFY(raw.contains(cp1252::encode(QStringLiteral("(D'Àngelo \\(detto \"Nico\"\\))"))));
        QVERIFY(raw.contains(cp1252::encode(QStringLiteral("([Rossi] usa C:\\\\temp\\\\x; perché è così)"))));

        // qpdf --check exits with 0 only when the file's structure is sound; its output is shown
        // if the check fails.
        const Tool check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
        QVERIFY2(check.code == 0, check.out.constData());

        const Tool info = run(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.code == 0, info.out.constData());
        const QString infoText = QString::fromUtf8(info.out);
        // Title and Subject come from PdfInfo; Author and Creator are fixed by the writer.
        QVERIFY(infoText.contains(QRegularExpression(QStringLiteral("Title:\\s+Fattura\\n"))));
        QVERIFY(infoText.contains(QRegularExpression(QStringLiteral("Subject:\\s+Fattura\\n"))));
        QVERIFY(infoText.contains(QRegularExpression(QStringLiteral("Author:\\s+Varnelo\\n"))));
        QVERIFY(infoText.contains(QRegularExpression(QStringLiteral("Creator:\\s+Varnelo\\n"))));
        QVERIFY(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        // 210 mm × 72/25.4 ≈ 595.28 pt and 297 mm × 72/25.4 ≈ 841.89 pt, the A4 size in points.
        QVERIFY(infoText.contains(QRegularExpression(QStringLiteral("595.2\\d* x 841.8\\d* pts \\(A4\\)"))));

        const Tool text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QCOMPARE(text.code, 0);
        // simplified() collapses runs of white space, so the check ignores how -layout spaces the
        // words.
        const QString found = QString::fromUtf8(text.out).simplified();
        for (const QString& s : p.pages.first().texts())
            QVERIFY2(found.contains(s.simplified()), qPrintable(s));
    }

    void repaintedPictureIsWrittenAnew()
    {
        // Encoded pictures are kept between files; a repainted one must not come out stale.
        testing::TestEnv env;
        // Sixteen pixels of three bytes each: with no stream filter, the samples appear as a
        // 48-byte run of red, or later of blue.
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(QColor(255, 0, 0));
        Report r;
        r.add(picture(QStringLiteral("imgLogo"), QRectF(3, 3, 17, 13), img));
        const QByteArray red = QByteArray("\xFF\x00\x00", 3).repeated(16);
        const QByteArray blue = QByteArray("\x00\x00\xFF", 3).repeated(16);
        // Preparing twice with the same picture must give red both times, whether or not the
        // second document reuses the kept encoding.
        QVERIFY(pdfDocument(r.prepare(), {}).contains(red));
        QVERIFY(pdfDocument(r.prepare(), {}).contains(red));
        img.fill(QColor(0, 0, 255));
        // setPicture replaces the image under the same name; the kept encoding must not serve the
        // old red samples again.
        r.setPicture(QStringLiteral("imgLogo"), img);
        const QByteArray second = pdfDocument(r.prepare(), {});
        QVERIFY(second.contains(blue));
        QVERIFY(!second.contains(red));
    }

    void pdfPlacesTheLinesOfThePageModel()
    {
        // Alignment must survive the change of font: the words of a right-aligned and a
        // centred memo end where the page model says, in a face (Verdana) that the
        // standard fonts do not share.
        testing::TestEnv env;
        Report r;
        Object& a = r.add(memo(QStringLiteral("a"), QRectF(10, 10, 120, 8), QStringLiteral("Totale imponibile"),
                               Font{QStringLiteral("Verdana"), 12, true}));
        a.hAlign = HAlign::Right;
        Object& b = r.add(memo(QStringLiteral("b"), QRectF(10, 30, 120, 8), QStringLiteral("Quantità richiesta"),
                               Font{QStringLiteral("Times New Roman"), 11, false, true}));
        b.hAlign = HAlign::Center;
        const PreparedReport p = r.prepare();
        const QString path = env.file(QStringLiteral("allineamento.pdf"));
        QVERIFY(writePdf(p, path, {}));
        const Tool box = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        QCOMPARE(box.code, 0);
        const QString xml = QString::fromUtf8(box.out);
        // Points per millimetre, about 2.835.
        const qreal pt = 72 / 25.4;
        auto edges = [&](const QString& first, const QString& last) {
            // Each match captures a word's xMin, its xMax and its text. A word seen more than once
            // keeps its last position, and -1 means it was not found.
            static const QRegularExpression re(
                QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
            qreal from = -1, to = -1;
            for (auto it = re.globalMatch(xml); it.hasNext();) {
                const auto m = it.next();
                if (m.captured(3) == first)
                    from = m.captured(1).toDouble();
                if (m.captured(3) == last)
                    to = m.captured(2).toDouble();
            }
            return std::pair{from, to};
        };
        for (const Placed* o : {p.pages.first().find(QStringLiteral("a")), p.pages.first().find(QStringLiteral("b"))}) {
            const TextLine& t = o->textLines.first();
            const QStringList words = t.text.split(QLatin1Char(' '));
            const auto [from, to] = edges(words.first(), words.last());
            QVERIFY2(from >= 0 && to >= 0, qPrintable(xml));
            // The first word must start, and the last word end, within 0.6 pt (about 0.2 mm) of
            // the page model's line origin and line end.
            QVERIFY2(qAbs(from - t.origin.x() * pt) < 0.6, qPrintable(QString::number(from)));
            QVERIFY2(qAbs(to - (t.origin.x() + t.width) * pt) < 0.6, qPrintable(QString::number(to)));
        }
    }

    void multiPagePdfKeepsEveryLine()
    {
        testing::TestEnv env;
        const QStringList lines = numberedLines(130);
        const PreparedReport p = listReport(lines, true).prepare();
        const QString path = env.file(QStringLiteral("Riepilogo.pdf"));
        QVERIFY(writePdf(p, path, PdfInfo{QStringLiteral("Riepilogo"), {}}));
        QCOMPARE(run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).code, 0);
        const Tool info = run(QStringLiteral("pdfinfo"), {path});
        // The PDF must have as many pages as the prepared report.
        QVERIFY(QString::fromUtf8(info.out)
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(p.pages.size()))));
        // Landscape A4: the same sizes as portrait, with width and height swapped.
        QVERIFY(QString::fromUtf8(info.out)
                    .contains(QRegularExpression(QStringLiteral("841.8\\d* x 595.2\\d* pts \\(A4\\)"))));
        const QString text = QString::fromUtf8(
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).out);
        // Layout mode turns runs of blanks into the spacing it sees fit.
        const QString words = text.simplified();
        for (const QString& l : lines)
            QVERIFY2(words.contains(l.simplified()), qPrintable(l));
    }

    void printerPathLaysOutThePaper()
    {
        // What the production printer does after its dialog, on a printer that writes a file.
        testing::TestEnv env;
        const QStringList lines = numberedLines(130);
        const PreparedReport p = listReport(lines, false).prepare();
        const QString path = env.file(QStringLiteral("stampa.pdf"));
        // PDF output lets the external tools read back what the printer path drew.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // setUpPrinter must give the printer the report's name as its document name and the
        // report's landscape paper, as the checks below show.
        setUpPrinter(printer, p);
        QCOMPARE(printer.docName(), QStringLiteral("Riepilogo dati"));
        QVERIFY(renderReport(printer, p));
        const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}).out);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(p.pages.size()))),
                 qPrintable(info));
        // The pattern accepts 841 or 842 points of width, allowing for how the printer rounds the
        // A4 size.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("84[12][.\\d]* x 595[.\\d]* pts"))), qPrintable(info));
        // The first line stands 18 mm from the top and 13 mm from the left of the paper.
        const QString xml = QString::fromUtf8(
            run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")})
                .out);
        const QRegularExpression first(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>Riga</word>"));
        const auto m = first.match(xml);
        QVERIFY2(m.hasMatch(), qPrintable(xml.left(2000)));
        const qreal pt = 72 / 25.4;
        // Worked example: 13 = 10 margin + the memo's 3 mm x, and 18 = 10 margin + the 8 mm title
        // band, each plus the text padding. The tolerances are 1.5 pt across and 3 pt down.
        QVERIFY(qAbs(m.captured(1).toDouble() - (13 + kGapX) * pt) < 1.5);
        QVERIFY(qAbs(m.captured(2).toDouble() - (18 + kGapY) * pt) < 3);
    }

    void failedExportIsReported()
    {
        testing::TestEnv env;
        // The subfolder "manca" is never created, so writing into it cannot succeed.
        const QString path = env.file(QStringLiteral("manca/Fattura.pdf"));
        QVERIFY(!exportPdf(filledSheet().prepare(), path, {}));
        // A failed export must leave no file behind.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(env.messages->shown.size(), 1);
        QCOMPARE(env.messages->shown.first().kind, MsgKind::Error);
        // Exactly one error message is shown, and it names the path.
        QVERIFY(env.messages->last().contains(path));
    }

    void pdfLooksLikeThePrint()
    {
        // Both renderers draw the same page: at low resolution their ink must agree.
        testing::TestEnv env;
        const PreparedReport p = filledSheet().prepare();
        const QString dir = env.folder->path();
        // Both images are at 72 dpi, so the raster from the PDF must match the painted one within
        // a pixel in each direction.
        const QImage painted = renderImage(p.pages.first(), 72);
        QVERIFY(writePdf(p, dir + QStringLiteral("/look.pdf"), {}));
        const Tool t = run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                        QStringLiteral("-singlefile"), dir + QStringLiteral("/look.pdf"),
                                                        dir + QStringLiteral("/look")});
        QCOMPARE(t.code, 0);
        const QImage fromPdf(dir + QStringLiteral("/look.png"));
        QVERIFY(!fromPdf.isNull());
        QVERIFY(qAbs(fromPdf.width() - painted.width()) <= 1 && qAbs(fromPdf.height() - painted.height()) <= 1);
        // When the variable names a folder, both images and the PDF are copied there to be looked
        // at; the outcome of the test does not depend on it. Any old look.pdf is removed first
        // because QFile::copy does not overwrite.
        if (qEnvironmentVariableIsSet("VARNELO_KEEP_PAGES")) {
            painted.save(qEnvironmentVariable("VARNELO_KEEP_PAGES") + QStringLiteral("/painted.png"));
            fromPdf.save(qEnvironmentVariable("VARNELO_KEEP_PAGES") + QStringLiteral("/pdf.png"));
            QFile::remove(qEnvironmentVariable("VARNELO_KEEP_PAGES") + QStringLiteral("/look.pdf"));
            QFile::copy(dir + QStringLiteral("/look.pdf"), qEnvironmentVariable("VARNELO_KEEP_PAGES") + QStringLiteral("/look.pdf"));
        }
        // Compare 8 × 8 pixel cells: the average grey of each cell.
        const QImage a = painted.convertToFormat(QImage::Format_Grayscale8);
        const QImage b = fromPdf.convertToFormat(QImage::Format_Grayscale8);
        const int cell = 8;
        int cells = 0, differing = 0;
        // Only whole cells within the smaller of the two images are compared, so a one-pixel size
        // difference and partial edge strips are skipped.
        for (int y = 0; y + cell <= qMin(a.height(), b.height()); y += cell) {
            for (int x = 0; x + cell <= qMin(a.width(), b.width()); x += cell) {
                int sa = 0, sb = 0;
                for (int dy = 0; dy < cell; ++dy)
                    for (int dx = 0; dx < cell; ++dx) {
                        sa += a.constScanLine(y + dy)[x + dx];
                        sb += b.constScanLine(y + dy)[x + dx];
                    }
                ++cells;
                // sa and sb sum 64 grey values each; a cell counts as differing when its average
                // grey differs by more than 40 of 255.
                if (qAbs(sa - sb) / (cell * cell) > 40)
                    ++differing;
            }
        }
        // Fewer than 2% of the cells may differ. Worked example: a 595 × 842 page gives 74 × 105 =
        // 7770 cells, so at most 155 of them may differ.
        QVERIFY2(differing * 100 < cells * 2, qPrintable(QStringLiteral("%1 of %2 cells differ").arg(differing).arg(cells)));
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
