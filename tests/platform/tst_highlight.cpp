// The yellow frame of a field is lit exactly while the field holds its window's focus,
// and the field's entering and leaving rules run once for each stay, also when the focus
// moves on while the window is not active: behind a message box or while it is hidden.
#include "platform/form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>

using namespace varnelo;

namespace {

// Two boxes, an editable combo box, a button that is no field, and two tab pages with a
// box each; every field has a frame and logs its entering and leaving.
struct Window {
    Form form{QStringLiteral("frmProva")};
    QStringList log;
    QLineEdit* a = nullptr;
    QLineEdit* b = nullptr;
    QComboBox* combo = new QComboBox(&form);
    QPushButton* button = makeButton(QStringLiteral("btnApri"), QStringLiteral("Apri"), &form);
    QTabWidget* tabs = new QTabWidget(&form);
    QLineEdit* p1 = nullptr;
    QLineEdit* p2 = nullptr;

    Window()
    {
        a = box(QStringLiteral("A"), &form, 10);
        b = box(QStringLiteral("B"), &form, 50);
        combo->setObjectName(QStringLiteral("txtCombo"));
        combo->setEditable(true);
        combo->addItems({QStringLiteral("AG"), QStringLiteral("AL")});
        combo->setGeometry(10, 90, 120, 24);
        watch(combo, QStringLiteral("Combo"));
        button->setGeometry(150, 10, 80, 24);
        tabs->setGeometry(150, 50, 200, 120);
        auto* page1 = new QWidget;
        auto* page2 = new QWidget;
        tabs->addTab(page1, QStringLiteral("Uno"));
        tabs->addTab(page2, QStringLiteral("Due"));
        p1 = box(QStringLiteral("P1"), page1, 20);
        p2 = box(QStringLiteral("P2"), page2, 20);
        form.setClientSize(380, 190);
    }

    QLineEdit* box(const QString& name, QWidget* parent, int y)
    {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("txt") + name);
        e->setGeometry(10, y, 120, 24);
        watch(e, name);
        return e;
    }

    void watch(QWidget* w, const QString& name)
    {
        field::addFocusFrame(w, QStringLiteral("eff") + name);
        field::onEnter(w, [this, name] { log << QStringLiteral("enter ") + name; });
        field::onExit(w, [this, name] { log << QStringLiteral("exit ") + name; });
    }

    bool activate()
    {
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }

    // Frames set to show, those on a page not on show included: they light up with the page.
    QStringList lit() const
    {
        QStringList names;
        for (QWidget* w : form.findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("eff")) && !w->isHidden())
                names << w->objectName();
        names.sort();
        return names;
    }
};

using Move = std::function<void(Window&)>;

} // namespace

Q_DECLARE_METATYPE(Move)

class TestHighlight : public QObject {
    Q_OBJECT
private slots:
    void oneFrameAfterTheWindowComesBack_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("hidden"); // the window is hidden, not covered by a box
        QTest::addColumn<Move>("move");   // what the program does while the window is away
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("lit");
        QTest::addColumn<QStringList>("log");

        const Move stay = [](Window&) {};
        QTest::newRow("box, the focus stays")
            << "A" << false << stay << "txtA" << QStringList{"effA"} << QStringList{"enter A"};
        QTest::newRow("box, then another field")
            << "A" << false << Move([](Window& w) { w.b->setFocus(Qt::OtherFocusReason); }) << "txtB"
            << QStringList{"effB"} << QStringList{"enter A", "exit A", "enter B"};
        QTest::newRow("box, then a button")
            << "A" << false << Move([](Window& w) { w.button->setFocus(Qt::OtherFocusReason); }) << "btnApri"
            << QStringList{} << QStringList{"enter A", "exit A"};
        QTest::newRow("box, then the combo box's line edit")
            << "A" << false << Move([](Window& w) { w.combo->lineEdit()->setFocus(Qt::OtherFocusReason); })
            << "txtCombo" << QStringList{"effCombo"} << QStringList{"enter A", "exit A", "enter Combo"};
        QTest::newRow("box over the combo box, then a field")
            << "Combo" << false << Move([](Window& w) { w.a->setFocus(Qt::OtherFocusReason); }) << "txtA"
            << QStringList{"effA"} << QStringList{"enter Combo", "exit Combo", "enter A"};
        QTest::newRow("box, then a field on another page")
            << "P1" << false << Move([](Window& w) {
                   w.tabs->setCurrentIndex(1);
                   w.p2->setFocus(Qt::OtherFocusReason);
               })
            << "txtP2" << QStringList{"effP2"} << QStringList{"enter P1", "exit P1", "enter P2"};
        QTest::newRow("hidden, shown with another field")
            << "A" << true << Move([](Window& w) { w.b->setFocus(Qt::OtherFocusReason); }) << "txtB"
            << QStringList{"effB"} << QStringList{"enter A", "exit A", "enter B"};
        QTest::newRow("hidden, shown with the same field")
            << "A" << true << stay << "txtA" << QStringList{"effA"} << QStringList{"enter A"};
        QTest::newRow("hidden, shown with a button")
            << "A" << true << Move([](Window& w) { w.button->setFocus(Qt::OtherFocusReason); }) << "btnApri"
            << QStringList{} << QStringList{"enter A", "exit A"};
    }
    void oneFrameAfterTheWindowComesBack()
    {
        QFETCH(QString, start);
        QFETCH(bool, hidden);
        QFETCH(Move, move);
        QFETCH(QString, focus);
        QFETCH(QStringList, lit);
        QFETCH(QStringList, log);

        Window w;
        w.form.findChild<QWidget*>(QStringLiteral("txt") + start)->setFocus(Qt::MouseFocusReason);
        w.form.show();
        QVERIFY(w.activate());
        QCOMPARE(w.lit(), QStringList{QStringLiteral("eff") + start});

        // Another window takes the focus: the main menu the window returns to, or a message box.
        QWidget other;
        auto* ok = new QPushButton(QStringLiteral("OK"), &other);
        if (hidden)
            w.form.hide();
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(QApplication::focusWidget(), ok);
        if (hidden) {
            move(w);
            w.form.show();
            other.hide();
        } else {
            // The field keeps its frame while the box is up, and has not left.
            QCOMPARE(w.lit(), QStringList{QStringLiteral("eff") + start});
            QCOMPARE(w.log, QStringList{QStringLiteral("enter ") + start});
            other.hide();
            // The program moves the focus before its window is active again.
            move(w);
        }
        // In step at once, before the window is active again: also where no window manager
        // makes it active again.
        QCOMPARE(w.lit(), lit);
        QVERIFY(w.activate());
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(w.lit(), lit);
        QCOMPARE(w.log, log);

        // From here on, ordinary focus moves go on as ever.
        w.a->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.lit(), QStringList{"effA"});
        w.tabs->setCurrentIndex(0);
        QCOMPARE(w.lit(), QStringList{"effA"});
    }
};

QTEST_MAIN(TestHighlight)
#include "tst_highlight.moc"
