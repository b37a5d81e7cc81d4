#include "platform/cp1252.h"
#include "platform/form.h"
#include "platform/services.h"

#include <QLineEdit>
#include <QtTest>

using namespace varnelo;

class TestForm : public QObject {
    Q_OBJECT
private slots:
    void enterRingFramesAndDigits()
    {
        Form form("frmProva");
        auto* a = new QLineEdit(&form);
        a->setObjectName("txtA");
        a->setGeometry(20, 20, 100, 24);
        auto* b = new QLineEdit(&form);
        b->setGeometry(20, 60, 100, 24);
        auto* c = new QLineEdit(&form);
        c->setGeometry(20, 100, 100, 24);
        QWidget* effA = field::addFocusFrame(a, "effA");
        field::enterRing({a, b, c});
        field::digitsOnly(b);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        QCOMPARE(effA->geometry(), QRect(16, 16, 108, 32));
        a->setFocus();
        QVERIFY(effA->isVisible());
        QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), b);
        QVERIFY(!effA->isVisible());

        // Only digits and the four editing keys reach a digit-only field.
        QTest::keyClicks(b, "1a 2-b3.");
        QCOMPARE(b->text(), QString("123"));
        QTest::keyClick(b, Qt::Key_Left);
        QTest::keyClick(b, Qt::Key_Backspace);
        QCOMPARE(b->text(), QString("13"));
        b->setText("AB 12"); // the program's own text is not filtered
        QCOMPARE(b->text(), QString("AB 12"));

        QTest::keyClick(b, Qt::Key_Enter, Qt::ShiftModifier); // modifiers ignored
        QCOMPARE(QApplication::focusWidget(), c);
        QTest::keyClick(c, Qt::Key_Return); // the ring leads back to the first field
        QCOMPARE(QApplication::focusWidget(), a);
        QVERIFY(effA->isVisible());
    }

    void fieldOutsideRingKeepsFocusOnEnter()
    {
        Form form("frmProva");
        auto* a = new QLineEdit(&form);
        auto* b = new QLineEdit(&form);
        b->move(0, 40);
        field::digitsOnly(a);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), a);
        QTest::keyClick(form.focusWidget(), Qt::Key_Escape); // Escape never dismisses the window
        QVERIFY(form.isVisible());
    }

    void hints()
    {
        Form form("frmProva");
        auto* pan = makeLabel("panInfo", "design text", &form);
        auto* cmd = makeButton("cmdSalva", "Salva", &form);
        hints::set(cmd, pan, "Salva la scheda corrente.");
        hints::clearOver(&form, pan);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(cmd, &enter);
        QCOMPARE(pan->text(), QString("Salva la scheda corrente."));
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &move);
        QCOMPARE(pan->text(), QString());
    }

    void pictureButtonTakesNoFocus()
    {
        Form form("frmProva");
        PictureButton pic("imgEsci", &form);
        QCOMPARE(pic.focusPolicy(), Qt::NoFocus);
        QSignalSpy clicked(&pic, &PictureButton::clicked);
        pic.resize(20, 20);
        QTest::mouseClick(&pic, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
    }

    void displayText()
    {
        QCOMPARE(varnelo::displayText("A\n\r\n\rB"), QString("A\n\nB"));
        QCOMPARE(varnelo::displayText("A\r\n\r\nB"), QString("A\n\nB"));
    }

    void cp1252RoundTrip()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QCOMPARE(cp1252::encode(cp1252::decode(all)), all);
        QCOMPARE(cp1252::encode(QString::fromUtf8("Forlì €")), QByteArray("Forl\xEC \x80"));
        QCOMPARE(cp1252::encode(QString::fromUtf8("a\xE2\x82\xBD😀b")), QByteArray("a??b"));
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
