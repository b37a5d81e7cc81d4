/*
 * Checks that centreSheet places a 1000×700 sheet in the middle of its parent window, never at a
 * negative offset. Also checks that hints::clearOverAll looks up each named background through the
 * given callback, in order, and makes a mouse move over it empty the hint label.
 */
#include "platform/sheet.h"

#include <QMouseEvent>
#include <QHash>
#include <QLabel>
#include <QtTest>

using namespace varnelo;

// The design sheet of a maximised window and the hints over its background.
class TestSheet : public QObject {
    Q_OBJECT
private slots:
    void centre_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("at");
        // Spare space is halved: (1280 − 1000) / 2 = 140 across and (800 − 700) / 2 = 50 down.
        QTest::newRow("larger window") << QSize(1280, 800) << QPoint(140, 50);
        // One spare pixel halves to 0 in integer division, so the sheet stays at the origin.
        QTest::newRow("odd spare pixel") << QSize(1001, 701) << QPoint(0, 0);
        QTest::newRow("same size") << QSize(1000, 700) << QPoint(0, 0);
        // A window smaller than the sheet leaves it at the origin rather than at a negative
        // position.
        QTest::newRow("smaller window") << QSize(800, 600) << QPoint(0, 0);
        QTest::newRow("wider only") << QSize(1200, 500) << QPoint(100, 0);
    }
    void centre()
    {
        QFETCH(QSize, window);
        QFETCH(QPoint, at);
        QWidget w;
        w.resize(window);
        auto* sheet = new QWidget(&w);
        centreSheet(sheet, &w, QSize(1000, 700));
        QCOMPARE(sheet->pos(), at);
    }
    // Every named background empties the hint line when the mouse moves over it.
    void clearOverAll()
    {
        QWidget w;
        QLabel info;
        QHash<QString, QWidget*> byName;
        for (const char* n : {"panA", "shpB"})
            byName.insert(QString::fromLatin1(n), new QWidget(&w));
        static const char* const names[] = {"panA", "shpB"};
        QStringList asked;
        hints::clearOverAll(
            names,
            [&](const QString& name) {
                asked << name;
                return byName.value(name);
            },
            &info);
        QCOMPARE(asked, QStringList({QStringLiteral("panA"), QStringLiteral("shpB")}));
        for (QWidget* part : byName) {
            // The label is reset before each move, so each background's clearing is seen on its
            // own.
            info.setText(QStringLiteral("hint"));
            QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(part, &move);
            QCOMPARE(info.text(), QString());
        }
    }
};

QTEST_MAIN(TestSheet)
#include "tst_sheet.moc"
