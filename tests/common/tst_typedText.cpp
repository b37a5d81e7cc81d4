/*
 * Checks two helpers for typed text: normaliseTyped trims blanks at both ends of a line edit,
 * upper-cases when asked and moves the cursor back by the blanks taken from before it, while
 * lineEditOf finds the line edit a widget types into. Each test builds its own widgets.
 */
#include "common/typedText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace varnelo;

// Tidying typed text in place: the cursor keeps its character.
class TestTypedText : public QObject {
    Q_OBJECT
private slots:
    void normalise_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("after");
        QTest::newRow("upper, cursor kept") << "abc" << 2 << true << "ABC" << 2;
        // Two leading blanks go, so cursor 3 becomes 1.
        QTest::newRow("leading blanks shift the cursor") << "  ab" << 3 << true << "AB" << 1;
        // Cursor 1 sits inside the removed blanks and lands at 0.
        QTest::newRow("cursor in the leading blanks") << "  ab" << 1 << true << "AB" << 0;
        // Cursor 3 is past the new length 2, so it lands at the end.
        QTest::newRow("trailing blank, cursor at the end") << "ab " << 3 << true << "AB" << 2;
        // With upper false only blanks go: "Mail" keeps its capital and cursor 5 moves to 4.
        QTest::newRow("case kept") << " Mail@x.it" << 5 << false << "Mail@x.it" << 4;
    }
    void normalise()
    {
        QFETCH(QString, typed);
        QFETCH(int, cursor);
        QFETCH(bool, upper);
        QFETCH(QString, text);
        QFETCH(int, after);
        QLineEdit e;
        e.setText(typed);
        e.setCursorPosition(cursor);
        normaliseTyped(&e, upper);
        QCOMPARE(e.text(), text);
        QCOMPARE(e.cursorPosition(), after);
    }
    // Text already tidy is not set again: no textChanged, cursor untouched.
    void tidyUntouched()
    {
        QLineEdit e;
        e.setText(QStringLiteral("AB"));
        e.setCursorPosition(1);
        QSignalSpy changed(&e, &QLineEdit::textChanged);
        normaliseTyped(&e, true);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(e.cursorPosition(), 1);
    }
    void lineEdit()
    {
        QLineEdit edit;
        QComboBox editable;
        editable.setEditable(true);
        QComboBox fixed;
        QLabel label;
        QCOMPARE(lineEditOf(&edit), &edit);
        QVERIFY(lineEditOf(&editable) != nullptr);
        QCOMPARE(lineEditOf(&editable), editable.lineEdit());
        // A combo that is not editable, a label and a null pointer all give null.
        QCOMPARE(lineEditOf(&fixed), nullptr);
        QCOMPARE(lineEditOf(&label), nullptr);
        QCOMPARE(lineEditOf(nullptr), nullptr);
    }
};

QTEST_MAIN(TestTypedText)
#include "tst_typedText.moc"
