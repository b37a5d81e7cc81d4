// The "Calcola" computation: line amounts, defaults written into empty boxes, the
// five totals rounded each on its own, and the single failure guard; the save's
// refusal of totals that failed or do not fit the record.
#include "documents/totals.h"

#include <QtTest>

using namespace varnelo;
using namespace varnelo::documents;

namespace {

struct Line {
    QString quant, prezzo, sconto, importo;
    bool esente = false;
};

InputCalcolo input(std::initializer_list<Line> lines, const QString& percIva = QString())
{
    InputCalcolo in;
    int i = 0;
    for (const Line& l : lines)
        in.righe[size_t(i++)] = {l.quant, l.prezzo, l.sconto, l.importo, l.esente};
    in.percIva = percIva;
    return in;
}

QStringList totals(const Calcolo& c)
{
    return {c.totImponibile, c.totImposta, c.totIva, c.totEsente, c.totFattura};
}

const QStringList kZero{"0,00", "0,00", "0,00", "0,00", "0,00"};

} // namespace

Q_DECLARE_METATYPE(InputCalcolo)

class TestTotals : public QObject {
    Q_OBJECT
private slots:
    void lineAmount_data()
    {
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("prezzo");
        QTest::addColumn<QString>("sconto");
        QTest::addColumn<QString>("quantAfter");
        QTest::addColumn<QString>("prezzoAfter");
        QTest::addColumn<QString>("importo");
        QTest::newRow("2 x 10,5 less 10%") << "2" << "10,5" << "10" << "2" << "10,5" << "18,90";
        QTest::newRow("four decimals kept") << "3" << "0,1111" << "" << "3" << "0,1111" << "0,3333";
        QTest::newRow("discount 100") << "1" << "100" << "100" << "1" << "100" << "0,00";
        QTest::newRow("discount above 100") << "1" << "100" << "150" << "1" << "100" << "-50,00";
        QTest::newRow("no price: 0,00 written") << "2" << "" << "" << "2" << "0,00" << "0,00";
        QTest::newRow("no quantity: 1 written") << "" << "5" << "" << "1" << "5" << "5,00";
        // 0,33335 as a double lies just below the half: rounded in extended precision it goes down.
        QTest::newRow("half below in binary") << "1" << "0,33335" << "" << "1" << "0,33335" << "0,3333";
        QTest::newRow("tiny amount rounds up") << "1" << "0,00005" << "" << "1" << "0,00005" << "0,0001";
        QTest::newRow("blanks around, boxes kept") << " 2 " << " 10 " << " " << " 2 " << " 10 " << "20,00";
        QTest::newRow("trailing comma") << "2," << ",5" << "" << "2," << ",5" << "1,00";
        QTest::newRow("1,5E15 stays in exponent form") << "300000" << "5000000000" << "" << "300000"
                                                       << "5000000000" << "1,5E15";
    }
    void lineAmount()
    {
        QFETCH(QString, quant);
        QFETCH(QString, prezzo);
        QFETCH(QString, sconto);
        QFETCH(QString, quantAfter);
        QFETCH(QString, prezzoAfter);
        QFETCH(QString, importo);
        const Calcolo c = calcolaTotali(input({{quant, prezzo, sconto, "stale"}}, "0"));
        QVERIFY(c.riuscito());
        QCOMPARE(c.righe[0].quant, quantAfter);
        QCOMPARE(c.righe[0].prezzo, prezzoAfter);
        QCOMPARE(c.righe[0].sconto, sconto);
        QCOMPARE(c.righe[0].importo, importo);
    }

    // Each total is rounded from its own unrounded sum, so the shown figures need not add up.
    void documentTotals_data()
    {
        QTest::addColumn<InputCalcolo>("in");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("100 at 22%") << input({{"1", "100"}}, "22")
                                    << QStringList{"100,00", "22,00", "122,00", "0,00", "122,00"};
        QTest::newRow("1,004 twice, second exempt")
            << input({{"1", "1,004"}, {"1", "1,004", "", "", true}}, "0")
            << QStringList{"1,00", "0,00", "1,00", "1,00", "2,01"};
        QTest::newRow("0,335 + 0,67") << input({{"1", "0,335"}, {"1", "0,67"}}, "0")
                                      << QStringList{"1,00", "0,00", "1,01", "0,00", "1,01"};
        QTest::newRow("nothing filled") << input({}) << kZero;
        QTest::newRow("rate with decimals") << input({{"3", "33,33"}}, "10,5")
                                            << QStringList{"99,99", "10,50", "110,49", "0,00", "110,49"};
        QTest::newRow("all exempt") << input({{"2", "7,5", "", "", true}, {"1", "0,5", "", "", true}}, "22")
                                    << QStringList{"0,00", "0,00", "0,00", "15,50", "15,50"};
    }
    void documentTotals()
    {
        QFETCH(InputCalcolo, in);
        QFETCH(QStringList, expected);
        const Calcolo c = calcolaTotali(in);
        QVERIFY(c.riuscito());
        QCOMPARE(totals(c), expected);
        QVERIFY(!salvataggioRifiutato(c));
    }

    // Lines with neither quantity nor price are skipped: nothing of them is written,
    // and an amount they still show counts by their exempt box.
    void skippedLines()
    {
        InputCalcolo in = input({{"", "", "", "12,50"}, {"", "", "", "2,00", true}, {"", "", "", ""}});
        const Calcolo c = calcolaTotali(in);
        QVERIFY(c.riuscito());
        QCOMPARE(c.righe[0].importo, QString("12,50"));
        QCOMPARE(c.righe[0].quant, QString());
        QCOMPARE(c.righe[2].importo, QString());
        QCOMPARE(c.percIva, QString("0"));
        QCOMPARE(totals(c), (QStringList{"12,50", "0,00", "12,50", "2,00", "14,50"}));
        // Only the VAT rate and the totals were written.
        QStringList written;
        for (const auto& w : c.scritture)
            written << w.first;
        QCOMPARE(written, (QStringList{"txtTotImponibile", "txtPercIva", "txtTotImposta", "txtTotIva",
                                       "txtTotEsente", "txtTotFattura"}));
    }

    // A text that is not a number stops the run where it stands: earlier writes stay,
    // later lines keep their texts, the five totals show "0,00".
    void failureMidRun()
    {
        InputCalcolo in = input({{"2", "10"}, {"", "3"}, {"1,2,3", "", "", "9,99"}, {"1", "5", "", "7,77"}}, "22");
        const Calcolo c = calcolaTotali(in);
        QVERIFY(!c.riuscito());
        QCOMPARE(c.fase, Calcolo::Riga);
        QCOMPARE(c.riga, 3);
        QCOMPARE(c.righe[0].importo, QString("20,00"));
        QCOMPARE(c.righe[1].quant, QString("1"));
        QCOMPARE(c.righe[1].importo, QString("3,00"));
        QCOMPARE(c.righe[2].prezzo, QString("0,00")); // written before its quantity failed
        QCOMPARE(c.righe[2].importo, QString("9,99"));
        QCOMPARE(c.righe[3].importo, QString("7,77"));
        QCOMPARE(c.percIva, QString("22"));
        QCOMPARE(totals(c), kZero);
        QVERIFY(salvataggioRifiutato(c));
        QStringList written;
        for (const auto& w : c.scritture)
            written << w.first;
        QCOMPARE(written, (QStringList{"txtImporto01", "txtQuant02", "txtImporto02", "txtPrezzo03",
                                       "txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente",
                                       "txtTotFattura"}));
    }

    void failurePoints_data()
    {
        QTest::addColumn<InputCalcolo>("in");
        QTest::addColumn<int>("fase");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("percIva");
        // 2 x 10^5 times 5 x 10^9 is 10^15: "1E15,00", which the summing step cannot read.
        QTest::newRow("amount of 10^15") << input({{"200000", "5000000000"}}, "22") << int(Calcolo::Somma) << 0 << "22";
        QTest::newRow("stale label not a number") << input({{"", "", "", "abc"}}) << int(Calcolo::Somma) << 0 << "";
        QTest::newRow("VAT rate not a number") << input({{"1", "5"}}, "abc") << int(Calcolo::Totali) << 0 << "abc";
        QTest::newRow("VAT rate with a point") << input({{"1", "5"}}, "22.5") << int(Calcolo::Totali) << 0 << "22.5";
        QTest::newRow("discount not a number") << input({{"1", "5", "10%"}}) << int(Calcolo::Riga) << 1 << "";
        QTest::newRow("price with a point") << input({{"1", "1.5"}}) << int(Calcolo::Riga) << 1 << "";
        QTest::newRow("tab is no blank to the number rule") << input({{"1", "5"}}, "\t22")
                                                            << int(Calcolo::Totali) << 0 << "\t22";
        QTest::newRow("overflow of a double") << input({{"9E300", "9E300"}}) << int(Calcolo::Riga) << 1 << "";
        // Each exempt amount is a double, their sum is not: it fails after the rate's "0".
        QTest::newRow("overflow of the exempt sum")
            << input({{"", "", "", "1E308", true}, {"", "", "", "1E308", true}}) << int(Calcolo::Totali) << 0 << "0";
    }
    void failurePoints()
    {
        QFETCH(InputCalcolo, in);
        QFETCH(int, fase);
        QFETCH(int, riga);
        QFETCH(QString, percIva);
        const Calcolo c = calcolaTotali(in);
        QCOMPARE(int(c.fase), fase);
        QCOMPARE(c.riga, riga);
        QCOMPARE(c.percIva, percIva);
        QCOMPARE(totals(c), kZero);
        QVERIFY(salvataggioRifiutato(c));
    }

    // An amount next to the largest double has a 15-digit text beyond it: the text is
    // shown in the label, and reading it back stops the run on that line.
    void amountTextBeyondADouble()
    {
        const Calcolo c = calcolaTotali(input({{"1", "1,7976931348623157E308"}, {"1", "5"}}));
        QCOMPARE(int(c.fase), int(Calcolo::Riga));
        QCOMPARE(c.riga, 1);
        QCOMPARE(c.righe[0].importo, QStringLiteral("1,79769313486232E308"));
        QCOMPARE(c.righe[1].importo, QString());
        QCOMPARE(totals(c), kZero);
    }

    // The line of 10^15 keeps its computed amount; the failure is only in the sum.
    void exponentAmountKeptOnItsLine()
    {
        const Calcolo c = calcolaTotali(input({{"200000", "5000000000"}}, "22"));
        QCOMPARE(c.righe[0].importo, QString("1E15,00"));
        QCOMPARE(totals(c), kZero);
    }

    // A computed text longer than its field of the record is refused rather than cut;
    // one that fits is stored as computed, exponent form included.
    void refusalOfLongTexts_data()
    {
        QTest::addColumn<InputCalcolo>("in");
        QTest::addColumn<bool>("refused");
        QTest::newRow("amount of 12 characters") << input({{"1000", "123456,78"}}) << true;
        QTest::newRow("amount of 10 characters") << input({{"10", "123456,789"}}) << false;
        QTest::newRow("exponent form too long") << input({{"999999", "9999999999"}}) << true;
        QTest::newRow("1,5E15 fits") << input({{"300000", "5000000000"}}, "0") << false;
        QTest::newRow("only the total too long")
            << input({{"1", "9999999,99"}, {"1", "9999999,99"}}, "0") << true;
    }
    void refusalOfLongTexts()
    {
        QFETCH(InputCalcolo, in);
        QFETCH(bool, refused);
        const Calcolo c = calcolaTotali(in);
        QVERIFY(c.riuscito());
        QCOMPARE(salvataggioRifiutato(c), refused);
    }

    // The view adapters carry the window's names: what the run writes lands on them.
    void overTheView()
    {
        DocumentView v;
        v.texts.insert("txtPrezzo07", "4");
        v.texts.insert("txtQuant08", "2");
        v.texts.insert("txtPrezzo08", "1,25");
        v.texts.insert("txtImporto09", "1,00");
        v.texts.insert("txtCodice10", "ART");
        v.ticks.insert("chkEs08", true);
        const Calcolo c = calcolaTotali(inputDaVista(v));
        applicaCalcolo(c, v);
        QCOMPARE(v.texts.value("txtQuant07"), QString("1"));
        QCOMPARE(v.texts.value("txtImporto07"), QString("4,00"));
        QCOMPARE(v.texts.value("txtImporto08"), QString("2,50"));
        QCOMPARE(v.texts.value("txtImporto10"), QString());
        QCOMPARE(v.texts.value("txtPercIva"), QString("0"));
        QCOMPARE(v.texts.value("txtTotImponibile"), QString("5,00"));
        QCOMPARE(v.texts.value("txtTotEsente"), QString("2,50"));
        QCOMPARE(v.texts.value("txtTotFattura"), QString("7,50"));
        QVERIFY(!v.texts.contains("txtImporto10"));
    }
};

QTEST_GUILESS_MAIN(TestTotals)
#include "tst_totals.moc"
