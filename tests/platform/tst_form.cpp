#include "platform/cp1252.h"
#include "platform/form.h"
#include "platform/services.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtTest>

#include <functional>

using namespace varnelo;

namespace {

const QString kLong = QStringLiteral("Impianto endosseo in titanio con vite di copertura");

// A window with two narrow boxes, a province-like combo box and a picture command that
// takes no focus, shown and active with the focus in the first box.
struct Boxes {
    Form form{QStringLiteral("frmProva")};
    QLineEdit* a = new QLineEdit(&form);
    QLineEdit* b = new QLineEdit(&form);
    QComboBox* combo = new QComboBox(&form);
    PictureButton* cmd = new PictureButton(QStringLiteral("cmdAvanti"), &form);

    Boxes()
    {
        a->setGeometry(10, 10, 120, 24);
        b->setGeometry(10, 40, 120, 24);
        combo->setGeometry(10, 70, 120, 24);
        combo->setEditable(true);
        combo->addItems({QStringLiteral("AG"), kLong});
        combo->setCurrentIndex(-1);
        cmd->setGeometry(140, 10, 24, 24);
        form.setClientSize(200, 110);
    }
    bool showActive()
    {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            return false;
        a->setFocus();
        return true;
    }
};

// Where the cursor stands in the painted box.
QRect cursorRect(QLineEdit* e)
{
    e->grab();
    return e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

// The box shows its text from the first character: the cursor is home, at the box's left edge.
bool fromStart(QLineEdit* e)
{
    return e->cursorPosition() == 0 && cursorRect(e).left() <= e->contentsRect().left() + 4;
}

// The box shows the end of its text, with the cursor after the last character.
bool atEnd(QLineEdit* e)
{
    const QRect r = cursorRect(e);
    return e->cursorPosition() == e->text().size() && r.left() < e->contentsRect().right()
        && r.left() > e->contentsRect().left() + 4;
}

} // namespace

using Write = std::function<QLineEdit*(Boxes&)>;
Q_DECLARE_METATYPE(Write)
// What happens to a box before the user types into it; the box typed into.
using Before = std::function<QWidget*(Boxes&)>;
Q_DECLARE_METATYPE(Before)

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

    void framesAndGradient()
    {
        Form dialog("frmProva");
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        Form sizeable("frmProva", nullptr, Form::Frame::Sizeable);
        QVERIFY(sizeable.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY((sizeable.windowFlags() & Qt::WindowMinMaxButtonsHint) == Qt::WindowMinMaxButtonsHint);

        // Vertical: the first colour along the top edge, the second along the bottom.
        dialog.setClientSize(200, 100);
        dialog.setGradient(QColor(70, 130, 180), Qt::white);
        const QImage img = dialog.grab().toImage();
        auto near = [](const QColor& a, const QColor& b) {
            return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
        };
        for (int x : {0, 199}) {
            QVERIFY(near(img.pixelColor(x, 0), QColor(70, 130, 180)));
            QVERIFY(near(img.pixelColor(x, 99), Qt::white));
            QVERIFY(img.pixelColor(x, 50).lightness() > img.pixelColor(x, 10).lightness());
        }
    }

    // The production message service: a real QMessageBox of the right kind.
    // Pictures of hidden windows are drawn only when they are first needed, and never
    // over what the program has put on the label meanwhile.
    void picturesDrawnWhenNeeded()
    {
        int drawn = 0;
        auto red = [&drawn] {
            ++drawn;
            QPixmap pm(8, 8);
            pm.fill(Qt::red);
            return pm;
        };
        Form form("frmProva");
        form.resize(100, 60);
        QLabel* shown = makePicture("imgShown", &form, QRect(0, 0, 8, 8), red);
        QLabel* grabbed = makePicture("imgGrabbed", &form, QRect(10, 0, 8, 8), red);
        QLabel* replaced = makePicture("imgReplaced", &form, QRect(20, 0, 8, 8), red);
        QLabel* overruled = makePicture("imgOverruled", &form, QRect(30, 0, 8, 8), red);
        setPicture(replaced, [] {
            QPixmap pm(4, 4);
            pm.fill(Qt::blue);
            return pm;
        });
        overruled->setText("testo");
        QCOMPARE(drawn, 0);
        QVERIFY(shown->pixmap().isNull());

        // A grab of the hidden window paints every label.
        const QImage image = form.grab().toImage();
        QCOMPARE(drawn, 2);
        QCOMPARE(image.pixelColor(12, 2), QColor(Qt::red));
        QCOMPARE(replaced->pixmap().size(), QSize(4, 4));
        QCOMPARE(overruled->text(), QString("testo"));
        QVERIFY(overruled->pixmap().isNull());

        // A label shown later draws on its showing; a visible one at once.
        QLabel* later = makePicture("imgLater", &form, QRect(40, 0, 8, 8), red);
        later->hide();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(drawn, 2);
        later->show();
        QCOMPARE(drawn, 3);
        QVERIFY(!later->pixmap().isNull());
        setPicture(later, red);
        QCOMPARE(drawn, 4);

        // drawPictures draws what is still waiting, other first-sight work included, once.
        QLabel* hidden = makePicture("imgHidden", &form, QRect(50, 0, 8, 8), red);
        hidden->hide();
        int seen = 0;
        whenFirstSeen(hidden, [&seen] { ++seen; });
        drawPictures(&form);
        QCOMPARE(drawn, 5);
        QCOMPARE(seen, 1);
        QVERIFY(!hidden->pixmap().isNull());
        hidden->show();
        QCOMPARE(seen, 1);
    }

    void messageBoxes_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
        const int yesNo = QMessageBox::Yes | QMessageBox::No;
        QTest::newRow("warning") << "notice" << int(MsgKind::Warning) << "Warning" << int(QMessageBox::Warning)
                                 << okCancel << int(QMessageBox::Cancel);
        QTest::newRow("error") << "notice" << int(MsgKind::Error) << "Error" << int(QMessageBox::Critical)
                               << okCancel << int(QMessageBox::Ok);
        QTest::newRow("information") << "notice" << int(MsgKind::Information) << "Information"
                                     << int(QMessageBox::Information) << okCancel << int(QMessageBox::Ok);
        QTest::newRow("confirmation") << "notice" << int(MsgKind::Confirmation) << "Confirm"
                                      << int(QMessageBox::Question) << okCancel << int(QMessageBox::Ok);
        QTest::newRow("question, yes") << "question" << int(MsgKind::Confirmation) << "Confirm"
                                       << int(QMessageBox::Question) << yesNo << int(QMessageBox::Yes);
        QTest::newRow("question, no") << "question" << int(MsgKind::Warning) << "Warning"
                                      << int(QMessageBox::Warning) << yesNo << int(QMessageBox::No);
        QTest::newRow("plain") << "plain" << 0 << " " << int(QMessageBox::NoIcon) << int(QMessageBox::Ok)
                               << int(QMessageBox::Ok);
    }
    void messageBoxes()
    {
        QFETCH(QString, call);
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, press);
        services::setMessages(nullptr);
        QString title, text;
        int seenIcon = -1, seenButtons = -1;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            title = box->windowTitle();
            text = box->text();
            seenIcon = box->icon();
            seenButtons = int(box->standardButtons());
            box->button(QMessageBox::StandardButton(press))->click();
        });
        poll.start(10);
        const QString message = "Attenzione: prima riga.\n\r\n\rSeconda riga.";
        bool answer = false;
        if (call == "notice")
            services::messages().notice(MsgKind(kind), message);
        else if (call == "question")
            answer = services::messages().question(MsgKind(kind), message);
        else
            services::messages().plain(message);
        QCOMPARE(title, caption);
        QCOMPARE(text, QString("Attenzione: prima riga.\n\nSeconda riga."));
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenButtons, buttons);
        QCOMPARE(answer, press == QMessageBox::Yes);
    }

    // However the program writes a box, and whichever box has the focus meanwhile, a text
    // longer than the box is shown from its first character.
    void programTextShownFromStart_data()
    {
        QTest::addColumn<Write>("write");
        QTest::newRow("set") << Write([](Boxes& x) {
            x.b->setText(kLong);
            return x.b;
        });
        QTest::newRow("set in the focused box") << Write([](Boxes& x) {
            x.a->setText(kLong);
            return x.a;
        });
        QTest::newRow("set before the window was shown") << Write([](Boxes& x) {
            auto* e = new QLineEdit(&x.form);
            e->setGeometry(10, 100, 120, 24);
            e->setText(kLong);
            e->show();
            return e;
        });
        // QLineEdit puts its cursor at the end again for the same text, and for a new
        // maximum length, without a change of text.
        QTest::newRow("the same text again") << Write([](Boxes& x) {
            x.b->setText(kLong);
            x.b->setText(kLong);
            return x.b;
        });
        QTest::newRow("new maximum length") << Write([](Boxes& x) {
            x.b->setText(kLong);
            x.b->setMaxLength(200);
            return x.b;
        });
        QTest::newRow("combo box item") << Write([](Boxes& x) {
            x.combo->setCurrentIndex(1);
            return x.combo->lineEdit();
        });
        QTest::newRow("browse command clicked while the user was typing") << Write([](Boxes& x) {
            QObject::connect(x.cmd, &PictureButton::clicked, x.a, [&x] { x.a->setText(kLong); });
            QTest::keyClicks(x.a, "abc");
            QTest::mouseClick(x.cmd, Qt::LeftButton, {}, QPoint(5, 5));
            return x.a;
        });
        QTest::newRow("leaving rule after typing") << Write([](Boxes& x) {
            field::onExit(x.a, [&x] { x.a->setText(x.a->text() + QStringLiteral(" con vite di copertura")); });
            QTest::keyClicks(x.a, "Impianto endosseo in titanio");
            QTest::keyClick(x.a, Qt::Key_Tab);
            return x.a;
        });
        QTest::newRow("picker writing into the box the user typed in") << Write([](Boxes& x) {
            QTest::keyClicks(x.a, "abc");
            Form picker(QStringLiteral("frmScelta"), &x.form);
            auto* key = new QLineEdit(&picker);
            picker.show();
            QTest::keyClick(key, Qt::Key_Return);
            x.a->setText(kLong);
            return x.a;
        });
    }
    void programTextShownFromStart()
    {
        QFETCH(Write, write);
        Boxes x;
        QVERIFY(x.showActive());
        QVERIFY(x.a->fontMetrics().horizontalAdvance(kLong) > x.a->width());
        QLineEdit* e = write(x);
        QCOMPARE(e->text(), kLong);
        QVERIFY(fromStart(e));
    }

    // What the user types, and what a typing rule makes of it, is left as the user left it.
    void typingKeepsTheCursor()
    {
        Boxes x;
        QVERIFY(x.showActive());
        QTest::keyClicks(x.a, kLong);
        QVERIFY(atEnd(x.a));
        // In the middle of the text, the cursor stays after the character typed.
        QTest::keyClick(x.a, Qt::Key_Left);
        QTest::keyClick(x.a, Qt::Key_Left);
        QTest::keyClicks(x.a, "x");
        QCOMPARE(x.a->cursorPosition(), kLong.size() - 1);
        QTest::keyClick(x.a, Qt::Key_End);

        // A rule that sets the text again on every keystroke, as upper-casing does.
        QObject::connect(x.b, &QLineEdit::textEdited, x.b, [&x](const QString& t) { x.b->setText(t.toUpper()); });
        x.b->setFocus();
        QTest::keyClicks(x.b, kLong);
        QCOMPARE(x.b->text(), kLong.toUpper());
        QVERIFY(atEnd(x.b));
        // A key the field's key rule refuses.
        field::digitsOnly(x.b);
        QTest::keyClick(x.b, Qt::Key_X);
        QVERIFY(atEnd(x.b));

        // The combo box types into its own box.
        x.combo->setFocus();
        QTest::keyClicks(x.combo, kLong);
        QVERIFY(atEnd(x.combo->lineEdit()));

        // Leaving a box the user typed in leaves its view alone.
        x.a->setFocus();
        QTest::keyClick(x.a, Qt::Key_Tab);
        QVERIFY(!x.a->hasFocus());
        QVERIFY(atEnd(x.a));
    }

    // Ctrl+Z takes back only what the user typed since the program last put a text into
    // the box, or since the window was last shown: never into what stood there before.
    void undoTakesBackOnlyTheUsersTyping_data()
    {
        QTest::addColumn<Before>("before");
        QTest::addColumn<QString>("base"); // the text undoing stops at
        const QString typed = QStringLiteral("Via Roma 1");
        const auto showAgain = [](Boxes& x) {
            x.form.hide();
            x.form.show();
        };
        const auto onCommand = [](Boxes& x, std::function<void()> command) {
            QObject::connect(x.cmd, &PictureButton::clicked, x.a, command);
            QTest::mouseClick(x.cmd, Qt::LeftButton, {}, QPoint(5, 5));
        };
        QTest::newRow("typed in an earlier showing") << Before([=](Boxes& x) -> QWidget* {
            QTest::keyClicks(x.a, typed);
            showAgain(x);
            return x.a;
        }) << typed;
        QTest::newRow("memo typed in an earlier showing") << Before([=](Boxes& x) -> QWidget* {
            auto* memo = new QPlainTextEdit(&x.form);
            memo->setGeometry(10, 100, 120, 40);
            memo->show();
            memo->setFocus();
            QTest::keyClicks(memo, typed);
            showAgain(x);
            return memo;
        }) << typed;
        QTest::newRow("cleared by a command") << Before([=](Boxes& x) -> QWidget* {
            QTest::keyClicks(x.a, typed);
            onCommand(x, [&x] { x.a->clear(); });
            return x.a;
        }) << QString();
        QTest::newRow("cleared while hidden") << Before([=](Boxes& x) -> QWidget* {
            QTest::keyClicks(x.a, typed);
            x.form.hide();
            x.a->clear();
            x.form.show();
            return x.a;
        }) << QString();
        // The user empties the box, then a card whose text is as empty is loaded: no change
        // to see, and none announced.
        const auto emptied = [=](QLineEdit* e) {
            QTest::keyClicks(e, typed);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Delete);
        };
        QTest::newRow("loaded by a command with the text it holds") << Before([=](Boxes& x) -> QWidget* {
            emptied(x.a);
            onCommand(x, [&x] { field::putText(x.a, QString()); });
            return x.a;
        }) << QString();
        QTest::newRow("combo box loaded with the text it holds") << Before([=](Boxes& x) -> QWidget* {
            x.combo->setFocus();
            emptied(x.combo->lineEdit());
            onCommand(x, [&x] { field::putText(x.combo->lineEdit(), QString()); });
            return x.combo;
        }) << QString();
        QTest::newRow("written over by a command") << Before([=](Boxes& x) -> QWidget* {
            QTest::keyClicks(x.a, typed);
            onCommand(x, [&x] {
                x.a->selectAll();
                x.a->insert(QStringLiteral("Via Verdi 2"));
            });
            return x.a;
        }) << QStringLiteral("Via Verdi 2");
        QTest::newRow("combo box item after typing") << Before([=](Boxes& x) -> QWidget* {
            x.combo->setFocus();
            QTest::keyClicks(x.combo, typed);
            onCommand(x, [&x] { x.combo->setCurrentIndex(0); });
            return x.combo;
        }) << QStringLiteral("AG");
    }
    void undoTakesBackOnlyTheUsersTyping()
    {
        QFETCH(Before, before);
        QFETCH(QString, base);
        Boxes x;
        QVERIFY(x.showActive());
        QWidget* box = before(x);
        const auto text = [box] {
            if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
                return memo->toPlainText();
            if (auto* combo = qobject_cast<QComboBox*>(box))
                return combo->currentText();
            return static_cast<QLineEdit*>(box)->text();
        };
        const auto undoAvailable = [box] {
            if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
                return memo->document()->isUndoAvailable();
            if (auto* combo = qobject_cast<QComboBox*>(box))
                return combo->lineEdit()->isUndoAvailable();
            return static_cast<QLineEdit*>(box)->isUndoAvailable();
        };
        QCOMPARE(text(), base);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, " bis");
        // One step takes back the typing, and it is the only step there is.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(), base);
        QVERIFY(!undoAvailable());
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(), base);
        // What the user typed is still there to redo.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(text(), base + " bis");
    }

    // What the user took back does not come back onto a text the program has since put in,
    // even an equal one; the box's own leaving rule, putting in the text the box holds, is
    // the user's editing and leaves the user's steps in place.
    void equalTextOfTheProgramAndOfTheLeavingRule()
    {
        Boxes x;
        QVERIFY(x.showActive());
        QTest::keyClicks(x.a, "XYZ");
        while (x.a->isUndoAvailable())
            QTest::keyClick(x.a, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(x.a->text(), QString());
        QSignalSpy changes(x.a, &QLineEdit::textChanged);
        QObject::connect(x.cmd, &PictureButton::clicked, x.a, [&x] { field::putText(x.a, QString()); });
        QTest::mouseClick(x.cmd, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(changes.count(), 0);
        x.a->setFocus();
        QTest::keyClick(x.a, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(x.a->text(), QString());

        field::onExit(x.b, [&x] { field::putText(x.b, x.b->text().trimmed()); });
        x.b->setFocus();
        QTest::keyClicks(x.b, "12,50");
        x.a->setFocus();
        x.b->setFocus();
        QTest::keyClick(x.b, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(x.b->text(), QString());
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
