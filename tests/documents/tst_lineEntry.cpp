// Entry rules of the number boxes: the key rule, what a key empties, where Enter
// leads, and what leaving a quantity, discount, rate or price box makes of its text.
#include "documents/lineEntry.h"

#include <QtTest>

using namespace varnelo;
using namespace varnelo::documents;

// Registers Tasto with Qt's meta-type system so it can be a data column and be read back by QFETCH
// in keyRule.
Q_DECLARE_METATYPE(Tasto)

class TestLineEntry : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a key code with the text that key types, and the two can differ: Ctrl+C
    // arrives as key C with control character 0x03, while Delete and the arrows arrive with empty
    // text. Only the two Enter keys give Avanti. Backspace, Delete, Left, Right, digits and the
    // comma give Passa. Every other row, including the point, the minus sign and a superscript
    // digit, gives Scarta.
    void keyRule_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Tasto>("tasto");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << Tasto::Avanti;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << Tasto::Avanti;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << Tasto::Passa;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << "" << Tasto::Passa;
        QTest::newRow("Left") << int(Qt::Key_Left) << "" << Tasto::Passa;
        QTest::newRow("Right") << int(Qt::Key_Right) << "" << Tasto::Passa;
        QTest::newRow("digit") << int(Qt::Key_7) << "7" << Tasto::Passa;
        QTest::newRow("comma") << int(Qt::Key_Comma) << "," << Tasto::Passa;
        QTest::newRow("point") << int(Qt::Key_Period) << "." << Tasto::Scarta;
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << Tasto::Scarta;
        QTest::newRow("blank") << int(Qt::Key_Space) << " " << Tasto::Scarta;
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << Tasto::Scarta;
        QTest::newRow("Home") << int(Qt::Key_Home) << "" << Tasto::Scarta;
        QTest::newRow("Up") << int(Qt::Key_Up) << "" << Tasto::Scarta;
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << "\x03" << Tasto::Scarta;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << "\x16" << Tasto::Scarta;
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << "" << Tasto::Scarta;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << "" << Tasto::Scarta;
        // A character that is a digit outside ASCII is still discarded, so of the digits only the
        // ten plain ones pass.
        QTest::newRow("superscript two") << int(Qt::Key_twosuperior) << QString::fromUtf8("²") << Tasto::Scarta;
    }
    void keyRule()
    {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(Tasto, tasto);
        // FiltraTastoNumerico judges key and text together, so the same text can be judged
        // differently when it comes with another key.
        QCOMPARE(FiltraTastoNumerico(key, typed), tasto);
    }

    // Row suffixes run from 01 to 30. A quantity, price or discount box of row 07 empties
    // txtImporto07 first and then the five totals in that order. The VAT rate and the row
    // checkboxes empty only the totals.
    void emptiedAndNext()
    {
        const QStringList totals{"txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente", "txtTotFattura"};
        QCOMPARE(etichetteSvuotate("txtQuant07"), QStringList{"txtImporto07"} + totals);
        QCOMPARE(etichetteSvuotate("txtPrezzo30"), QStringList{"txtImporto30"} + totals);
        QCOMPARE(etichetteSvuotate("txtPercSconto01"), QStringList{"txtImporto01"} + totals);
        QCOMPARE(etichetteSvuotate("txtPercIva"), totals);
        QCOMPARE(etichetteSvuotate("chkEs01"), totals);
        QCOMPARE(etichetteSvuotate("chkEs30"), totals);
        // Row 31 is outside the range, so its names empty nothing, like names of kinds that have
        // no rule.
        QVERIFY(etichetteSvuotate("chkEs31").isEmpty());
        QVERIFY(etichetteSvuotate("chkSaldata").isEmpty());
        QVERIFY(etichetteSvuotate("txtCodice01").isEmpty());
        QVERIFY(etichetteSvuotate("txtQuant31").isEmpty());
        // Enter leads from a quantity to the same row's code, from a price to its discount, and
        // from the discount to its checkbox. From the rate it leads to the notes, and from any
        // other name to an empty string.
        QCOMPARE(prossimoControllo("txtQuant07"), QString("txtCodice07"));
        QCOMPARE(prossimoControllo("txtPrezzo05"), QString("txtPercSconto05"));
        QCOMPARE(prossimoControllo("txtPercSconto07"), QString("chkEs07"));
        QCOMPARE(prossimoControllo("txtPercIva"), QString("txtNote"));
        QVERIFY(prossimoControllo("txtDesc05").isEmpty());
    }

    // Valid input is rounded to four decimals, and then trailing zeros and a trailing comma are
    // dropped. A missing whole part becomes 0. Text that is not a comma-decimal number becomes
    // empty, while blanks alone come back unchanged.
    void leaveNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks stay") << "  " << "  ";
        QTest::newRow("7") << "7" << "7";
        QTest::newRow("leading zeros") << "007" << "7";
        QTest::newRow("trailing zero") << "2,50" << "2,5";
        QTest::newRow("whole") << "2,00" << "2";
        QTest::newRow("trailing comma") << "2," << "2";
        QTest::newRow("leading comma") << ",5" << "0,5";
        QTest::newRow("lone comma") << "," << "0";
        QTest::newRow("four decimals") << "1,2345" << "1,2345";
        // ,99999 rounds up at the fourth decimal to 1,0000, and dropping the zeros and the comma
        // leaves 1.
        QTest::newRow(",99999 rounds to 1") << ",99999" << "1";
        QTest::newRow("rounded to four") << "1,23456" << "1,2346";
        // 0,00004 rounds down to 0,0000, which is written as a plain 0.
        QTest::newRow("below the fourth decimal") << "0,00004" << "0";
        QTest::newRow("two commas") << "1,2,3" << "";
        QTest::newRow("point") << "22.5" << "";
        QTest::newRow("blanks around") << " 7 " << "7";
    }
    void leaveNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        QCOMPARE(NormalizzaNumero(text), after);
    }

    // A price keeps at least two decimals and at most four. Unlike a quantity, blanks become empty
    // and unreadable text becomes 0,00 rather than empty.
    void leavePrice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "   " << "";
        QTest::newRow("12") << "12" << "12,00";
        QTest::newRow("12,5") << "12,5" << "12,50";
        QTest::newRow("three decimals") << "0,125" << "0,125";
        QTest::newRow("rounded to four") << "1,23456" << "1,2346";
        QTest::newRow("leading zeros") << "007" << "7,00";
        QTest::newRow("trailing comma") << "2," << "2,00";
        QTest::newRow("leading comma") << ",5" << "0,50";
        QTest::newRow("lone comma") << "," << "0,00";
        QTest::newRow("below the fourth decimal") << "0,00004" << "0,00";
        // Ten digits plus ",00" make thirteen characters; the whole part is kept in full.
        QTest::newRow("ten digits grow to 13") << "1234567890" << "1234567890,00";
        QTest::newRow("two commas") << "1,2,3" << "0,00";
        QTest::newRow("point") << "1.5" << "0,00";
    }
    void leavePrice()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        QCOMPARE(NormalizzaPrezzo(text), after);
    }
};

// No window is created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestLineEntry)
#include "tst_lineEntry.moc"
