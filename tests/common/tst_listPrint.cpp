// The list printout "Riepilogo dati" as the search and list windows print it.
#include "common/listPrint.h"
#include "common/searchWindow.h"
#include "platform/report/textlayout.h"
#include "../support/doubles.h"

#include <QtTest>
#include <optional>

using namespace varnelo;
using namespace varnelo::report;

namespace {

const QString kFooter = QStringLiteral("Stampa eseguita in data 05/03/2024");

// Builds n fixed-width lines numbered from 001 (three digits, zero-padded, so i = 7 gives "007"),
// with columns padded by fixedColumn to 30, 15 and 16 characters; n = 0 gives an empty list. The
// trailing brackets and braces must reach the printout exactly as typed.
QStringList patientLines(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << fixedColumn(QStringLiteral("ROSSI MARIO %1").arg(i, 3, 10, QLatin1Char('0')), 30)
                   + QStringLiteral("  Tel. ") + fixedColumn(QStringLiteral("06 1234567"), 15) + QStringLiteral("  C.F. ")
                   + fixedColumn(QStringLiteral("RSSMRA80A01H501U"), 16) + QStringLiteral("  Note: [DATE] {x}");
    return out;
}

// A result-list window: no criteria, its lines put straight into the list.
SearchDesign listDesign(const QString& title, const std::optional<QStringList>& trailer)
{
    SearchDesign d;
    d.formName = QStringLiteral("frmElenco");
    // Points at a program file; the test fills the list directly and never reads this archive.
    d.archivePath = [] { return programFile(QStringLiteral("Elenco.pro")); };
    d.recordSize = 8;
    // Records decode to no text here, because setLines puts the lines straight into the list.
    d.line = [](const char*) { return QString(); };
    // A null title leaves printTitle unset, so the report keeps its own title, "Riepilogo", as the
    // one-line row expects.
    if (!title.isNull())
        d.printTitle = [title] { return title; };
    // The trailer is copied into the lambda, so it outlives the argument. Without one,
    // printTrailer stays unset and no separator is printed.
    if (trailer)
        d.printTrailer = [t = *trailer] { return t; };
    return d;
}

} // namespace

class TestListPrint : public QObject {
    Q_OBJECT
private slots:
    // Two lists long enough to span several pages (one with a totals trailer), one line with no
    // title of its own, and an empty list that must still print.
    void printCommandPrintsEveryLine_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<QStringList>>("trailer");
        QTest::addColumn<QString>("printedTitle");
        const QStringList totals{QStringLiteral("VALORE TOTALE: € 1.234,50")};
        QTest::newRow("long list over landscape pages")
            << 130 << QStringLiteral("Riepilogo Pazienti in archivio") << std::optional<QStringList>()
            << QStringLiteral("Riepilogo Pazienti in archivio");
        QTest::newRow("long list with totals")
            << 170 << QStringLiteral("Inventario merce - Tipologia: Protesi") << std::optional<QStringList>(totals)
            << QStringLiteral("Inventario merce - Tipologia: Protesi");
        QTest::newRow("one line, no title of its own")
            << 1 << QString() << std::optional<QStringList>() << QStringLiteral("Riepilogo");
        QTest::newRow("empty list") << 0 << QStringLiteral("Riepilogo appuntamenti") << std::optional<QStringList>()
                                    << QStringLiteral("Riepilogo appuntamenti");
    }
    // Fills the window's list, presses its print button, and inspects the single report handed to
    // the fake printer in the test environment.
    void printCommandPrintsEveryLine()
    {
        QFETCH(int, count);
        QFETCH(QString, title);
        QFETCH(std::optional<QStringList>, trailer);
        QFETCH(QString, printedTitle);
        testing::TestEnv env;
        SearchWindow w(listDesign(title, trailer));
        const QStringList lines = patientLines(count);
        // Gives each line its own position, 1 to count, so setLines receives one position per
        // line.
        QList<qint64> positions;
        for (int i = 1; i <= count; ++i)
            positions << i;
        w.list()->setLines(lines, positions);
        w.btnStampaClick();

        // Exactly one print request and no message, even for an empty list.
        QCOMPARE(env.printer->asked.size(), 1);
        QVERIFY(env.messages->shown.isEmpty());
        const PreparedReport& p = env.printer->asked.first();
        QCOMPARE(p.name, QStringLiteral("Riepilogo dati"));
        // 190 mm of landscape page hold about 57 lines of 8 pt under the title.
        QCOMPARE(p.pages.size() > 1, count > 60);

        QStringList printed;
        qreal lastBottom = 0;
        for (int i = 0; i < p.pages.size(); ++i) {
            const PreparedPage& page = p.pages.at(i);
            // Every page is landscape, 297 by 210 mm.
            QCOMPARE(page.size, QSizeF(297, 210));
            const auto titles = page.findAll(QStringLiteral("txtTitolo"));
            // The title appears only on the first page and the footer only on the last.
            QCOMPARE(titles.size(), i == 0 ? 1 : 0);
            if (i == 0) {
                QCOMPARE(titles.first()->text, printedTitle);
                QCOMPARE(titles.first()->rect, QRectF(12, 11, 273, 5));
            }
            QCOMPARE(page.findAll(QStringLiteral("txtPagina")).size(), i == p.pages.size() - 1 ? 1 : 0);
            for (const Placed& o : page.objects) {
                // Nothing may reach past 200 on a 210-high page. The object's name goes into the
                // failure message.
                QVERIFY2(o.rect.bottom() <= 200 + 1e-6, qPrintable(o.name));
                if (o.name != QLatin1String("txtRiepilogo"))
                    continue;
                // Body text starts at 13 in a monospaced font, so the fixedColumn columns stay
                // aligned on paper.
                QCOMPARE(o.rect.left(), 13.0);
                QCOMPARE(o.font.family, QStringLiteral("Courier New"));
                // After the loop this holds the bottom of the last body object on the last page,
                // which is where the footer is measured from.
                lastBottom = o.rect.bottom();
                for (int k = 0; k < o.textLines.size(); ++k) {
                    printed << o.textLines.at(k).text; // one line each, never wrapped, brackets as typed
                    if (k > 0) // 12.822 units apart, as high as the memo makes each line
                        QVERIFY(qAbs(o.textLines.at(k).origin.y() - o.textLines.at(k - 1).origin.y()
                                     - 12.822 * kUnit) < 1e-9);
                }
            }
        }
        // A trailer is printed after a 26-dash separator line; without one, the printout is
        // exactly the lines.
        QStringList expected = lines;
        if (trailer)
            expected << QStringLiteral("--------------------------") << *trailer;
        QCOMPARE(printed, expected);

        // The closing band follows the data band's 10 units of room, on the last page.
        const Placed* footer = p.pages.last().find(QStringLiteral("txtPagina"));
        QCOMPARE(footer->text, kFooter);
        QCOMPARE(footer->rect.width(), 272.0);
        // With no body object, the footer sits at a fixed offset. Otherwise it sits 10 units plus
        // 2 below the last body bottom.
        if (count == 0)
            QCOMPARE(footer->rect.top(), 10 + 8 + 10 * kUnit + 2);
        else
            QVERIFY(qAbs(footer->rect.top() - (lastBottom + 10 * kUnit + 2)) < 1e-6);
    }

    // Worked case: 7 lines plus a 2-line trailer give 7 + 1 separator + 2 = 10 body lines. The
    // body is 10 × 12.822 units high, and the MasterData band adds 10 units of room to that.
    void heightsFollowTheLines()
    {
        Report r = riepilogoDati();
        QCOMPARE(r.find(QStringLiteral("txtTitolo"))->text, QStringLiteral("Riepilogo"));
        QCOMPARE(r.page.size(), QSizeF(297, 210));
        fillRiepilogo(r, QStringLiteral("Materiali in esaurimento"), patientLines(7),
                      QStringList{QStringLiteral("Imponibile:   € 10,00"), QStringLiteral("TOTALE:       € 12,20")});
        const Object* body = r.find(QStringLiteral("txtRiepilogo"));
        QCOMPARE(body->lines().size(), 10);
        QVERIFY(qAbs(body->rect.height() - 10 * 12.822 * kUnit) < 1e-9);
        QVERIFY(qAbs(r.findBand(QStringLiteral("MasterData"))->height - (10 * 12.822 + 10) * kUnit) < 1e-9);
        // A second fill replaces everything of the first.
        fillRiepilogo(r, QStringLiteral("Riepilogo"), {});
        QVERIFY(r.find(QStringLiteral("txtRiepilogo"))->text.isEmpty());
        QVERIFY(qAbs(r.findBand(QStringLiteral("MasterData"))->height - 10 * kUnit) < 1e-9);
    }

    void cancelledPrintPrintsNothing()
    {
        testing::TestEnv env;
        // The fake printer's dialog answers cancel, so StampaElenco returns false.
        env.printer->answers = {false};
        QVERIFY(!StampaElenco(QStringLiteral("Riepilogo"), patientLines(3)));
        QCOMPARE(env.printer->asked.size(), 1); // the dialog was offered, nothing followed
        QVERIFY(env.messages->shown.isEmpty());
    }
};

QTEST_MAIN(TestListPrint)
#include "tst_listPrint.moc"
