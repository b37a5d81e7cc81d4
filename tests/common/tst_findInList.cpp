/*
 * Tests TrovaInElenco, the "Trova" search over a ResultList: each call to next with a key selects
 * a line containing it, continuing after the current selection and wrapping to the top, while a
 * new key starts again from the first line. A-Z match without regard to case, but accented letters
 * must match exactly. reset forgets the key, and an empty list shows kEmptyListText in the style
 * that was chosen. fixedColumn and listLineLess, which lay out and order the lines, are tested
 * alongside.
 */
#include "common/findInList.h"
#include "common/resultList.h"
#include "common/searchWindow.h"
#include "../support/doubles.h"

#include <QtTest>

using namespace varnelo;

namespace {

void fill(ResultList& list, const QStringList& lines)
{
    // The second list holds one zero per line; the searches here use only the text.
    list.setLines(lines, QList<qint64>(lines.size()));
}

int selectedRow(const ResultList& list) { return list.selectedRow(); }

} // namespace

class TestFindInList : public QObject {
    Q_OBJECT
private slots:
    // Presses of "Trova" in order: each a key and the row selected afterwards.
    void presses_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("selectedBefore");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("rows");
        const QStringList lines{"Rossi Mario", "Bianchi Luca", "De Rossi Anna", "Verdi Carla"};
        // With nothing selected the first press finds row 0, the next finds "De Rossi Anna" at row
        // 2, and the third wraps back to row 0.
        QTest::newRow("same key moves on and wraps") << lines << -1 << QStringList{"ROSSI", "ROSSI", "ROSSI"}
                                                     << QList<int>{0, 2, 0};
        // A key not pressed before ignores the selected row 3 and searches from the top.
        QTest::newRow("new key starts from the top") << lines << 3 << QStringList{"rossi"} << QList<int>{0};
        QTest::newRow("new key not on the first line") << lines << 3 << QStringList{"anna"} << QList<int>{2};
        // When the selected line is the only match, a repeat press stays on it.
        QTest::newRow("only the selected line matches") << lines << -1 << QStringList{"verdi", "verdi"}
                                                        << QList<int>{3, 3};
        // An empty key selects row 0 and does not move on when pressed again.
        QTest::newRow("empty key selects the first line only") << lines << -1 << QStringList{"", ""}
                                                               << QList<int>{0, 0};
        QTest::newRow("no match keeps the selection") << lines << 1 << QStringList{"zeta"} << QList<int>{1};
        // The leading space is part of the key, so only " Rossi" inside "De Rossi Anna" matches.
        QTest::newRow("key is not trimmed") << lines << -1 << QStringList{" rossi"} << QList<int>{2};
        QTest::newRow("accented letters are not folded")
            << QStringList{"ÀLFA", "àlfa"} << -1 << QStringList{"à"} << QList<int>{1};
    }
    void presses()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, selectedBefore);
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, rows);
        testing::TestEnv env;
        ResultList list("lstRecords");
        fill(list, lines);
        if (selectedBefore >= 0)
            list.selectRow(selectedBefore);
        TrovaInElenco find;
        for (int i = 0; i < keys.size(); ++i) {
            find.next(&list, keys[i]);
            QCOMPARE(selectedRow(list), rows[i]);
        }
        // No press shows a message, not even one that finds no match.
        QVERIFY(env.messages->shown.isEmpty());
    }

    void resetForgetsTheKey()
    {
        ResultList list("lstRecords");
        fill(list, {"Rossi", "De Rossi"});
        TrovaInElenco find;
        // "ROSSI" and "rossi" count as the same key, so the second press moves on to row 1; after
        // reset the same key starts over at row 0.
        find.next(&list, "ROSSI");
        find.next(&list, "rossi");
        QCOMPARE(selectedRow(list), 1);
        find.reset();
        find.next(&list, "rossi");
        QCOMPARE(selectedRow(list), 0);
    }

    void emptyList_data()
    {
        QTest::addColumn<int>("notice");
        QTest::newRow("plain") << int(EmptyListNotice::Plain);
        QTest::newRow("information") << int(EmptyListNotice::Information);
    }
    void emptyList()
    {
        QFETCH(int, notice);
        testing::TestEnv env;
        ResultList list("lstRecords");
        // The notice style travels through the test data as an int and is cast back here.
        TrovaInElenco find{EmptyListNotice(notice)};
        find.next(&list, "x");
        QCOMPARE(env.messages->texts(), QStringList{kEmptyListText});
        QCOMPARE(env.messages->shown.first().type, notice == int(EmptyListNotice::Plain)
                                                        ? testing::FakeMessages::Type::Plain
                                                        : testing::FakeMessages::Type::Notice);
    }

    void fixedColumns_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("column");
        // The value is trimmed first, then padded on the right or cut to the width: "  ab "
        // becomes "ab", then "ab   ".
        QTest::newRow("padded") << "  ab " << 5 << "ab   ";
        QTest::newRow("cut") << "abcdefgh" << 5 << "abcde";
        QTest::newRow("empty") << "" << 3 << "   ";
    }
    void fixedColumns()
    {
        QFETCH(QString, value);
        QFETCH(int, width);
        QFETCH(QString, column);
        QCOMPARE(fixedColumn(value, width), column);
    }

    void sortedLineOrder()
    {
        QStringList lines{"rossi", "Zeta", "ROSS", "Élite", "_x", "bianchi"};
        std::stable_sort(lines.begin(), lines.end(), listLineLess);
        // Letters are compared without regard to case ("ROSS" comes before "rossi"), '_' sorts
        // after the letters, and "Élite" is not folded to E, so it sorts last.
        QCOMPARE(lines, (QStringList{"bianchi", "ROSS", "rossi", "Zeta", "_x", "Élite"}));
    }
};

QTEST_MAIN(TestFindInList)
#include "tst_findInList.moc"
