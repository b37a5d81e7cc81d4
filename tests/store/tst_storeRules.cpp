// The number rules of the store card, on texts: exit rules of the boxes, gross and
// net price, value of the stock and the stock dialog's total.
#include "store/storeRules.h"

#include <QtTest>

using namespace varnelo::store;

// Only plain functions on texts are called here, with no window, so the test runs without a GUI.
class TestStoreRules : public QObject {
    Q_OBJECT
private slots:
    void exitRules_data()
    {
        QTest::addColumn<bool>("amount");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("whole: empty") << false << "" << "0";
        QTest::newRow("whole: blanks") << false << "   " << "0";
        // Whole quantities round half up: 2,5 gives 3, and -2,5 gives -2. Texts that are not
        // numbers (a lone comma, two commas, a thousands point) become 0, and leading zeros are
        // dropped.
        QTest::newRow("whole: leading zeros") << false << "007" << "7";
        QTest::newRow("whole: half rounds up") << false << "2,5" << "3";
        QTest::newRow("whole: 12,5") << false << "12,5" << "13";
        QTest::newRow("whole: negative half rounds up") << false << "-2,5" << "-2";
        QTest::newRow("whole: lone comma") << false << "," << "0";
        QTest::newRow("whole: two commas") << false << "1,2,3" << "0";
        QTest::newRow("whole: thousands point") << false << "1.000" << "0";
        // Amounts keep at least two and at most four decimals. 1,23456 becomes 1,2346, and 1,00005
        // becomes 1,0001 because the fifth decimal is 5. Invalid texts become "0,00".
        QTest::newRow("amount: one decimal") << true << "12,5" << "12,50";
        QTest::newRow("amount: four decimals kept") << true << "1,23456" << "1,2346";
        QTest::newRow("amount: fifth decimal 5 raises") << true << "1,00005" << "1,0001";
        QTest::newRow("amount: whole") << true << "5" << "5,00";
        QTest::newRow("amount: leading comma") << true << ",5" << "0,50";
        QTest::newRow("amount: lone comma") << true << "," << "0,00";
        QTest::newRow("amount: two commas") << true << "1,2,3" << "0,00";
        QTest::newRow("amount: empty") << true << "" << "0,00";
        QTest::newRow("amount: letters") << true << "abc" << "0,00";
    }
    void exitRules()
    {
        QFETCH(bool, amount);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        // The amount flag picks the rule: amounts with decimals, or whole quantities.
        QCOMPARE(amount ? NormalizzaImportoCampo(typed) : NormalizzaQuantita(typed), left);
    }

    // Which computation, the six boxes before, the six boxes after, and success.
    void computations_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("before"); // prezzo, iva, lordo, costo, giacenza, valore
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("ok");
        const QStringList any{"", "", "", "1", "2", "3"};
        // Gross = net × (1 + rate/100): 10,00 × 1,22 = 12,20, and 0,99 × 1,22 = 1,2078, which
        // rounds to 1,21. A blank rate becomes "0", and the net is not rewritten.
        QTest::newRow("gross 10,00 at 22") << "Calcola" << QStringList{"10,00", "22", "", "1", "2", "3"}
                                           << QStringList{"10,00", "22", "12,20", "1", "2", "3"} << true;
        QTest::newRow("gross 0,99 at 22") << "Calcola" << QStringList{"0,99", "22", "0,00", "", "", ""}
                                          << QStringList{"0,99", "22", "1,21", "", "", ""} << true;
        QTest::newRow("gross with empty rate") << "Calcola" << QStringList{"10", " ", "", "", "", ""}
                                               << QStringList{"10", "0", "10,00", "", "", ""} << true;
        QTest::newRow("gross replaces a bad gross") << "Calcola" << QStringList{"10,00", "22", "1,2,3", "", "", ""}
                                                    << QStringList{"10,00", "22", "12,20", "", "", ""} << true;
        // On a bad input, price, rate and gross are reset to "0,00", "0" and "0,00", and the call
        // returns false. The cost, stock and value boxes are left alone.
        QTest::newRow("gross: bad price resets") << "Calcola" << QStringList{"1,2,3", "22", "5,00", "1", "", ""}
                                                 << QStringList{"0,00", "0", "0,00", "1", "", ""} << false;
        QTest::newRow("net from 12,20 at 22") << "Scorpora" << QStringList{"", "22", "12,20", "", "", ""}
                                              << QStringList{"10,00", "22", "12,20", "", "", ""} << true;
        // Net = gross ÷ (1 + rate/100): 100 ÷ 1,22 = 81,967, which rounds to 81,97. With rate
        // "07", 107 ÷ 1,07 = 100,00, and the rate box is rewritten as "7".
        QTest::newRow("net from 100 at 22") << "Scorpora" << QStringList{"5", "22", "100", "", "", ""}
                                            << QStringList{"81,97", "22", "100", "", "", ""} << true;
        QTest::newRow("net: rate 07 becomes 7") << "Scorpora" << QStringList{"", "07", "107", "", "", ""}
                                                << QStringList{"100,00", "7", "107", "", "", ""} << true;
        QTest::newRow("net: bad rate resets") << "Scorpora" << QStringList{"5", "x", "100", "", "", ""}
                                              << QStringList{"0,00", "0", "0,00", "", "", ""} << false;
        // Value = cost × stock: 1,5 × 3 = 4,50, and 1,10 × 2,5 = 2,75 with the stock left
        // unrounded. An empty stock becomes "0" and gives 0,00. A bad cost resets cost, stock and
        // value but leaves the price "7".
        QTest::newRow("value 1,5 x 3") << "Valore" << QStringList{"", "", "", "1,5", "3", ""}
                                       << QStringList{"", "", "", "1,5", "3", "4,50"} << true;
        QTest::newRow("value: empty stock") << "Valore" << QStringList{"", "", "", "2,00", "", "9"}
                                            << QStringList{"", "", "", "2,00", "0", "0,00"} << true;
        QTest::newRow("value: decimal stock") << "Valore" << QStringList{"", "", "", "1,10", "2,5", ""}
                                              << QStringList{"", "", "", "1,10", "2,5", "2,75"} << true;
        QTest::newRow("value: bad cost resets") << "Valore" << QStringList{"7", "", "", "a", "3", "9"}
                                                << QStringList{"7", "", "", "0,00", "0", "0,00"} << false;
    }
    void computations()
    {
        QFETCH(QString, which);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(bool, ok);
        // The six texts go in the same order as the columns: price, rate, gross, cost, stock,
        // value.
        Prezzi p{before[0], before[1], before[2], before[3], before[4], before[5]};
        const bool done = which == "Calcola" ? Calcola(p) : which == "Scorpora" ? Scorpora(p) : CalcolaValore(p);
        QCOMPARE(done, ok);
        QCOMPARE((QStringList{p.prezzo, p.percIva, p.prezzoConIva, p.costo, p.giacenza, p.valore}), after);
    }

    // The value computes, but its text would be stored cut to the 15 characters of its field.
    void tooLongForTheRecord()
    {
        Prezzi p{"1,00", "0", "", "9999999999,99", "123456", ""};
        QVERIFY(Calcola(p) && CalcolaValore(p));
        // 9999999999,99 × 123456 is about 1,23456 × 10^15. Its text takes exponent form, with 19
        // characters, so it would be cut to 15.
        QCOMPARE(p.valore, "1,23455999999877E15");
        QVERIFY(salvataggioRifiutato(p));
        // Trimmed, this text has 15 characters, so it fits.
        p.valore = " 999999999999,00 "; // blanks are trimmed off before the record takes the text
        QVERIFY(!salvataggioRifiutato(p));
        // The gross of 2,00 fits, but "100" has three characters and the PercIva field holds two.
        p.percIva = "100";
        QVERIFY(salvataggioRifiutato(p));
    }

    void stockTotal_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("total"); // empty: a conversion error
        // The total is stock plus or minus quantity. It is not rounded and may go negative: 5 − 8
        // = -3, and 2,5 + 1 = 3,5.
        QTest::newRow("5 less 8") << "5" << "8" << false << "-3";
        QTest::newRow("2,5 plus 1, not rounded") << "2,5" << "1" << true << "3,5";
        QTest::newRow("0 plus 12") << "0" << "12" << true << "12";
        QTest::newRow("bad stock") << "1,2,3" << "1" << true << "";
    }
    void stockTotal()
    {
        QFETCH(QString, stock);
        QFETCH(QString, quantity);
        QFETCH(bool, adding);
        QFETCH(QString, total);
        // A conversion error gives no value, which value_or turns into the empty text expected by
        // the row.
        QCOMPARE(CalcolaTotale(stock, quantity, adding).value_or(QString()), total);
    }
};

QTEST_GUILESS_MAIN(TestStoreRules)
#include "tst_storeRules.moc"
