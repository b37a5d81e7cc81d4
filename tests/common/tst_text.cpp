/*
 * Checks the shared text and date helpers against tables of inputs: trimming, case changes, folded
 * search, the digits test, the province code list, and turning dates into day/month/year text and
 * back. Each data-driven slot pairs a _data table of named rows with a body that fetches one row
 * and compares the result of one call. Only dateText touches shared state: it swaps the
 * process-wide default locale and restores it before comparing.
 */
#include "common/dates.h"
#include "common/provinces.h"
#include "common/text.h"

#include <QLocale>
#include <QtTest>

using namespace varnelo;

class TestText : public QObject {
    Q_OBJECT
private slots:
    void trim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("empty") << "" << "";
        // Every character here has a code of 32 or less, so all of it goes and the result is
        // empty.
        QTest::newRow("only blanks and controls") << QString(" \t\r\n\x01\x1f ") << "";
        QTest::newRow("controls at both ends, inner kept")
            << QString("\x01\t Rossi  Mario\r\n") << "Rossi  Mario";
        // Only codes up to 32: a no-break space is text, not a blank.
        QTest::newRow("no-break space stays") << QString::fromUtf8("\xC2\xA0x\xC2\xA0") << QString::fromUtf8("\xC2\xA0x\xC2\xA0");
    }
    void trim()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(text::trim(text), trimmed);
    }

    void caseRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        // Digits, commas and blanks come through both changes as they are.
        QTest::newRow("ascii") << "Rossi, mario 3" << "ROSSI, MARIO 3" << "rossi, mario 3";
        // Accented letters keep their case both ways.
        QTest::newRow("accented") << QString::fromUtf8("Forlì È") << QString::fromUtf8("FORLì È")
                                  << QString::fromUtf8("forlì È");
    }
    void caseRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QCOMPARE(text::upper(text), upper);
        QCOMPARE(text::foldLower(text), lower);
    }

    void containsFolded()
    {
        // Only ASCII letters are folded: "NICOLÒ" does not hold "nicolò", since Ò keeps its
        // capital; an empty needle is found in any text.
        QVERIFY(text::containsFolded("Mario ROSSI", "rossi"));
        QVERIFY(text::containsFolded("abc", ""));
        QVERIFY(!text::containsFolded(QString::fromUtf8("NICOLÒ"), QString::fromUtf8("nicolò")));
        QVERIFY(!text::containsFolded("Rossi", "rossa"));
    }

    void isDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        // At least one digit is needed: the empty text is not digits.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("digits") << "01234567890" << true;
        QTest::newRow("blank inside") << "123 4" << false;
        QTest::newRow("sign") << "-1" << false;
        // Only the ASCII digits 0 to 9 count, not the digits of other scripts.
        QTest::newRow("arabic-indic digit") << QString::fromUtf8("12\xD9\xA3") << false;
    }
    void isDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QCOMPARE(text::isDigits(text), digits);
    }

    void provinceCodes()
    {
        const QStringList& codes = provinces::codes();
        // 112 codes; being equal to its own sorted, deduplicated copy means strictly ascending
        // with no repeats.
        QCOMPARE(codes.size(), 112);
        QStringList sorted = codes;
        sorted.sort();
        sorted.removeDuplicates();
        QCOMPARE(codes, sorted); // alphabetical, each once
        for (const QString& c : codes)
            QVERIFY2(c.size() == 2 && c.at(0).isUpper() && c.at(1).isUpper(), qPrintable(c));
        QVERIFY(codes.contains("EE"));
    }

    void dateText()
    {
        const QLocale before;
        // US English short dates put the month first, so this locale shows that toText keeps day
        // first whatever the default; the default is restored before QCOMPARE, which returns from
        // the slot on failure.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString t = dates::toText(QDate(2024, 3, 5));
        QLocale::setDefault(before);
        QCOMPARE(t, QString("05/03/2024"));
        // An invalid date gives empty text.
        QCOMPARE(dates::toText(QDate()), QString());
    }

    void dateFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("full") << "05/03/2024" << QDate(2024, 3, 5);
        // Day and month may have one digit, but the year needs four, the separator must be a
        // slash, nothing may follow, and the date must exist in the calendar.
        QTest::newRow("one-digit day and month") << "5/3/2024" << QDate(2024, 3, 5);
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("no leap day") << "29/02/2023" << QDate();
        QTest::newRow("month 13") << "01/13/2024" << QDate();
        QTest::newRow("day 0") << "00/01/2024" << QDate();
        QTest::newRow("two-digit year") << "05/03/24" << QDate();
        QTest::newRow("other separator") << "05-03-2024" << QDate();
        QTest::newRow("trailing text") << "05/03/2024x" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void dateFromText()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(dates::fromText(text), date);
    }
};

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
