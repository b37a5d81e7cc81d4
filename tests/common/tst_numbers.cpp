#include "common/numbers.h"

#include <QLocale>
#include <QtTest>

#include <clocale>
#include <cstdlib>
#include <random>
#include <string>

using namespace varnelo;

// Extended-precision values travel through the test tables in this wrapper, so
// expectations are compared bit for bit, never fuzzily.
struct Ld {
    long double v = 0;
};
Q_DECLARE_METATYPE(Ld)

namespace {
QString show(long double v)
{
    return QString::asprintf("%.21Lg", v);
}
} // namespace

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void substrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("empty") << "" << 2 << "" << "";
        QTest::newRow("count 0") << "abc" << 0 << "" << "";
        QTest::newRow("inside") << "12,345" << 2 << "12" << "45";
        QTest::newRow("one char, count 2") << "5" << 2 << "5" << "5";
        QTest::newRow("count past the end") << "abc" << 10 << "abc" << "abc";
        QTest::newRow("negative count") << "abc" << -1 << "" << "";
    }
    void substrings()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QCOMPARE(num::Sinistra(text, count), left);
        QCOMPARE(num::Destra(text, count), right);
    }

    void arrotonda_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        // Doubles just below the half round down: the product is formed in extended precision.
        QTest::newRow("2.675, 2") << 2.675 << 2 << 2.67;
        QTest::newRow("1.005, 2") << 1.005 << 2 << 1.0;
        QTest::newRow("exact half up") << 0.125 << 2 << 0.13;
        QTest::newRow("negative half goes up") << -0.125 << 2 << -0.12;
        QTest::newRow("-1.006, 2") << -1.006 << 2 << -1.01;
        QTest::newRow("-2.4, 0") << -2.4 << 0 << -2.0;
        QTest::newRow("-2.5, 0") << -2.5 << 0 << -2.0;
        QTest::newRow("-2.6, 0") << -2.6 << 0 << -3.0;
        QTest::newRow("-5, 4 unchanged") << -5.0 << 4 << -5.0;
        QTest::newRow("few decimals unchanged") << 12.3456 << 4 << 12.3456;
        QTest::newRow("0.1 + 0.2, 4") << (0.1 + 0.2) << 4 << 0.3;
        QTest::newRow("negative count is 0") << 7.5 << -3 << 8.0;
        QTest::newRow("line amount") << 3.0 * 19.99 << 4 << 59.97;
    }
    void arrotonda()
    {
        QFETCH(double, x);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        const double got = num::Arrotonda(x, decimals);
        QVERIFY2(got == expected, qPrintable(QString::asprintf("got %.17g, expected %.17g", got, expected)));
    }

    void toText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("5") << 5.0 << "5";
        QTest::newRow("5.5") << 5.5 << "5,5";
        QTest::newRow("0.05") << 0.05 << "0,05";
        QTest::newRow("0.0001 last fixed") << 0.0001 << "0,0001";
        QTest::newRow("0.00005 exponent") << 0.00005 << "5E-5";
        QTest::newRow("-0.5") << -0.5 << "-0,5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("0.1 + 0.2") << (0.1 + 0.2) << "0,3";
        QTest::newRow("2/3") << (2.0 / 3.0) << "0,666666666666667";
        QTest::newRow("padding zeros") << 1200.0 << "1200";
        QTest::newRow("fifteen nines") << 999999999999999.0 << "999999999999999";
        QTest::newRow("1e15 - 0.5 rounds up") << 999999999999999.5 << "1E15";
        QTest::newRow("1e15") << 1e15 << "1E15";
        QTest::newRow("16 digits") << 1234567890123456.0 << "1,23456789012346E15";
        QTest::newRow("large negative") << -2.5e20 << "-2,5E20";
        QTest::newRow("small negative") << -1.5e-7 << "-1,5E-7";
        QTest::newRow("no thousands separator") << 1234567.25 << "1234567,25";
    }
    void toText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(num::toText(value), text);
    }

    void toTextExtended()
    {
        // 16th digit 6 of an 18-digit extended value rounds the 15-digit prefix up.
        QCOMPARE(num::toText(2.0L / 3.0L), QString("0,666666666666667"));
        // 16th digit 4: the prefix stands, even though the 17th and 18th are 9.
        QCOMPARE(num::toText(1.00000000000000499L), QString("1"));
        // Rounded to 18 digits first (...500), then to 15: the prefix goes up.
        QCOMPARE(num::toText(1.0000000000000049996L), QString("1,00000000000001"));
    }

    void ignoresQtLocale()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = num::toText(1234567.5);
        const auto value = num::toNumber("1234567,5");
        QLocale::setDefault(before);
        QCOMPARE(text, QString("1234567,5"));
        QVERIFY(value && *value == 1234567.5L);
    }

    void toNumberAccepts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Ld>("value");
        QTest::newRow("comma alone") << "," << Ld{0};
        QTest::newRow("trailing comma") << "5," << Ld{5};
        QTest::newRow("leading comma") << ",5" << Ld{0.5L};
        QTest::newRow("blanks around") << "  12,5  " << Ld{12.5L};
        QTest::newRow("minus") << "-3,25" << Ld{-3.25L};
        QTest::newRow("plus") << "+2" << Ld{2};
        QTest::newRow("four decimals") << "12,3456" << Ld{12.3456L};
        QTest::newRow("nineteen digits") << "1234567890123456789" << Ld{1234567890123456789.0L};
        QTest::newRow("exponent") << "1,5E15" << Ld{1.5e15L};
        QTest::newRow("lower-case negative exponent") << "25e-3" << Ld{0.025L};
        QTest::newRow("E without digits") << "2E" << Ld{2};
        QTest::newRow("E with a sign only") << "2E+" << Ld{2};
        QTest::newRow("exponent form of the writer") << "5E-5" << Ld{5e-5L};
        QTest::newRow("beyond double, within extended") << "1E500" << Ld{1e500L};
    }
    void toNumberAccepts()
    {
        QFETCH(QString, text);
        QFETCH(Ld, value);
        const auto got = num::toNumber(text);
        QVERIFY2(got.has_value(), qPrintable(text));
        QVERIFY2(*got == value.v, qPrintable(show(*got) + " != " + show(value.v)));
    }

    // Short decimal texts take a quicker way than the C library's conversion: both
    // must give the same extended value, bit for bit, across digit counts and scales.
    void toNumberMatchesLibraryConversion()
    {
        std::setlocale(LC_NUMERIC, "C"); // the reference conversion reads a point
        std::mt19937_64 rng(20240305);
        for (int i = 0; i < 200000; ++i) {
            const int intDigits = int(rng() % 12);
            const int fracDigits = int(rng() % 12);
            std::string whole, frac;
            for (int k = 0; k < intDigits; ++k)
                whole += char('0' + rng() % 10);
            for (int k = 0; k < fracDigits; ++k)
                frac += char('0' + rng() % 10);
            if (whole.empty() && frac.empty())
                whole = "0";
            const int exp = int(rng() % 40) - 20;
            const bool withExp = rng() % 4 == 0;
            QString text = QString::fromStdString(whole);
            if (!frac.empty())
                text += QLatin1Char(',') + QString::fromStdString(frac);
            std::string c = (whole.empty() ? "0" : whole) + (frac.empty() ? "" : "." + frac);
            if (withExp) {
                text += QStringLiteral("E%1").arg(exp);
                c += "e" + std::to_string(exp);
            }
            const std::optional<long double> v = num::toNumber(text);
            QVERIFY2(v.has_value(), qPrintable(text));
            const long double expected = std::strtold(c.c_str(), nullptr);
            QVERIFY2(*v == expected, qPrintable(text));
        }
    }

    void toNumberFails_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("point") << "1.5";
        QTest::newRow("thousands separator") << "1.234,5";
        QTest::newRow("second comma") << "1,2,3";
        QTest::newRow("lone minus") << "-";
        QTest::newRow("lone plus") << "+";
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        QTest::newRow("leading tab") << "\t5";
        QTest::newRow("trailing tab") << "5\t";
        QTest::newRow("inner space") << "5 5";
        QTest::newRow("two signs") << "--5";
        QTest::newRow("E without mantissa") << "E5";
        QTest::newRow("letters") << "abc";
        QTest::newRow("comma after the exponent") << "1E15,00";
        QTest::newRow("exponent digit left over at 500") << "1E5000";
        QTest::newRow("overflows extended") << QString("1") + QString(4500, u'0') + "E500";
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("\xD9\xA3");
    }
    void toNumberFails()
    {
        QFETCH(QString, text);
        const auto got = num::toNumber(text);
        QVERIFY2(!got.has_value(), qPrintable(show(got.value_or(0))));
    }

    void normalizza_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty") << "" << "0,00";
        QTest::newRow("5") << "5" << "5,00";
        QTest::newRow("5,") << "5," << "5,00";
        QTest::newRow(",5") << ",5" << "0,50";
        QTest::newRow(",") << "," << "0,00";
        QTest::newRow("5,5") << "5,5" << "5,50";
        QTest::newRow("5,55") << "5,55" << "5,55";
        QTest::newRow("5,555") << "5,555" << "5,555";
        QTest::newRow("12,3456") << "12,3456" << "12,3456";
        QTest::newRow("0") << "0" << "0,00";
        QTest::newRow("-3") << "-3" << "-3,00";
        QTest::newRow("-0,5") << "-0,5" << "-0,50";
        QTest::newRow("1E15") << "1E15" << "1E15,00";
        QTest::newRow("1,5E15") << "1,5E15" << "1,5E15";
    }
    void normalizza()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QCOMPARE(num::NormalizzaImporto(before), after);
    }

    void writtenAmountsReadBack()
    {
        // A whole amount of 10^15 normalised no longer reads as a number; 1.5 * 10^15 does.
        QVERIFY(!num::toNumber(num::NormalizzaImporto(num::toText(1e15))));
        const auto v = num::toNumber(num::NormalizzaImporto(num::toText(1.5e15)));
        QVERIFY(v && *v == 1.5e15L);
        QCOMPARE(num::NormalizzaImporto(num::toText(num::Arrotonda(-5, 4))), QString("-5,00"));
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
