// The character rule of every window's text fields: what the user types, pastes,
// drops or composes goes in only with the characters Windows-1252 holds.
#include "platform/cp1252.h"
#include "platform/form.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

using namespace varnelo;

namespace {

// The emoji is one character outside the 16-bit range, so QString stores it as two UTF-16 units.
const QString kEmoji = QString::fromUtf8("😀");
// kMixed carries two c-carons, which Windows-1252 lacks, and a euro sign, which it has. The rule
// turns it into kMixedKept, "Ab€".
const QString kMixed = QString::fromUtf8("Aččb€");
const QString kMixedKept = QString::fromUtf8("Ab€");

// A window built as the program's windows are: its fields made and wired in the
// constructor, some of them on a panel.
class Window : public Form {
public:
    // line, combo and memo sit on the panel pan, while password and rich sit directly on the
    // window. The rule is therefore checked on fields at both depths.
    Window()
        : Form(QStringLiteral("frmProva"))
    {
        setClientSize(400, 300);
        auto* pan = new QWidget(this);
        pan->setGeometry(0, 0, 400, 300);
        line = new QLineEdit(pan);
        line->setGeometry(10, 10, 200, 24);
        combo = new QComboBox(pan);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setGeometry(10, 40, 200, 24);
        memo = new QPlainTextEdit(pan);
        memo->setGeometry(10, 70, 200, 80);
        // Every test expects the password field to take any character.
        password = new QLineEdit(this);
        password->setEchoMode(QLineEdit::Password);
        password->setGeometry(10, 160, 200, 24);
        rich = new QTextEdit(this);
        rich->setGeometry(220, 10, 170, 100);
    }

    QLineEdit* line;
    QComboBox* combo;
    QPlainTextEdit* memo;
    QLineEdit* password;
    QTextEdit* rich;

    // Where keys go: the combo box hands them to its line edit itself.
    QWidget* keyTarget(const QString& kind) const
    {
        if (kind == "line")
            return line;
        if (kind == "combo")
            return combo;
        if (kind == "memo")
            return memo;
        if (kind == "rich")
            return rich;
        return password;
    }
    // Where the mouse and drops go.
    QWidget* pointerTarget(const QString& kind) const
    {
        if (kind == "combo")
            return combo->lineEdit();
        if (kind == "memo")
            return memo->viewport();
        if (kind == "rich")
            return rich->viewport();
        return keyTarget(kind);
    }
    QString text(const QString& kind) const
    {
        if (kind == "combo")
            return combo->currentText();
        if (kind == "memo")
            return memo->toPlainText();
        if (kind == "rich")
            return rich->toPlainText();
        // Only line and password reach this cast, and keyTarget returns a QLineEdit for both.
        return static_cast<QLineEdit*>(keyTarget(kind))->text();
    }
    int cursor(const QString& kind) const
    {
        if (kind == "combo")
            return combo->lineEdit()->cursorPosition();
        if (kind == "memo")
            return memo->textCursor().position();
        if (kind == "rich")
            return rich->textCursor().position();
        return static_cast<QLineEdit*>(keyTarget(kind))->cursorPosition();
    }

    bool showActive(const QString& kind)
    {
        show();
        activateWindow();
        // Fails when the window never becomes active, so the caller's QVERIFY stops the test
        // before any key goes astray.
        if (!QTest::qWaitForWindowActive(this))
            return false;
        keyTarget(kind)->setFocus();
        return true;
    }
};

void type(QWidget* w, const QString& ch)
{
    // Sends one key click with Key_unknown and the given text. This lets a test deliver characters
    // that have no key, or two characters in one event.
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, ch, Qt::NoModifier);
}

// The context menu the gate or the field opened, still on screen.
QMenu* openMenu(QWidget* window)
{
    // Returns the first visible menu among the window's children, or null when none is open.
    for (QMenu* m : window->findChildren<QMenu*>())
        if (m->isVisible())
            return m;
    return nullptr;
}

void pasteFromMenu(QWidget* window, QWidget* target, QContextMenuEvent::Reason reason)
{
    // The menu is opened at local point (5, 5) on the target. The reason chooses whether it counts
    // as a keyboard or a mouse request.
    QContextMenuEvent e(reason, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &e);
    QMenu* menu = openMenu(window);
    // QVERIFY returns from this helper only. The calling test carries on, but it is already marked
    // as failed.
    QVERIFY(menu);
    // Finds the paste entry by its object name "edit-paste" and triggers it directly, then closes
    // the menu.
    auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    QVERIFY(paste);
    paste->trigger();
    menu->close();
}

void drop(QWidget* target, const QMimeData* data)
{
    const QPointF at(4, 4);
    // Sends the drag-enter first and then the drop, both at (4, 4) as a copy action with the left
    // button held.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent e(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

} // namespace

class TestCharacters : public QObject {
    Q_OBJECT
private slots:
    // Clears the clipboard before each test function, so no earlier test's text can be pasted.
    void init() { QGuiApplication::clipboard()->clear(); }

    // The rule keeps exactly the characters that survive storing: encoding then decoding.
    void keepsWhatStoringKeeps()
    {
        // Checks every 16-bit code unit except surrogates. A single character must be kept exactly
        // when encoding and then decoding gives it back, and dropped otherwise.
        for (char32_t u = 0; u < 0x10000; ++u) {
            const QChar c{char16_t(u)};
            if (c.isSurrogate())
                continue;
            const QString one(c);
            const bool survives = cp1252::decode(cp1252::encode(one)) == one;
            // The failure message names the character as U+ followed by four hex digits.
            if (cp1252::keepEncodable(one) != (survives ? one : QString()))
                QFAIL(qPrintable(QString("U+%1").arg(uint(u), 4, 16, QChar('0'))));
        }
        // In a mixed string the first escaped character is kept and the second is dropped, along
        // with the whole emoji.
        QCOMPARE(cp1252::keepEncodable(QString::fromUtf8("a\xC2\x81" "b\xC2\x80" "c") + kEmoji),
                 QString::fromUtf8("a\xC2\x81" "bc"));
    }

    void typing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The same eight rows run for the line edit, the combo box and the memo.
        for (const char* kind : {"line", "combo", "memo"}) {
            auto row = [&](const char* name, const QString& typed, const QString& kept) {
                QTest::addRow("%s, %s", kind, name) << QString(kind) << typed << kept;
            };
            row("c caron", QString::fromUtf8("č"), "");
            row("cyrillic De", QString::fromUtf8("Д"), "");
            row("emoji, a surrogate pair", kEmoji, "");
            row("euro sign", QString::fromUtf8("€"), QString::fromUtf8("€"));
            row("a grave", QString::fromUtf8("à"), QString::fromUtf8("à"));
            row("OE ligature", QString::fromUtf8("Œ"), QString::fromUtf8("Œ"));
            row("s caron, in the code page", QString::fromUtf8("š"), QString::fromUtf8("š"));
            // A single key event carrying two characters keeps only the one Windows-1252 has.
            row("one key, two characters", QString::fromUtf8("čé"), QString::fromUtf8("é"));
        }
        // The password field follows its own rule and takes the c-caron as typed.
        QTest::newRow("password keeps its own rule") << "password" << QString::fromUtf8("č")
                                                     << QString::fromUtf8("č");
    }
    void typing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Window w;
        QVERIFY(w.showActive(kind));
        QWidget* target = w.keyTarget(kind);
        // Types "a", then the row's text, then "b". A dropped character must leave no gap and no
        // cursor drift: "čé" gives "aéb" with the cursor at 3.
        QTest::keyClicks(target, "a");
        type(target, typed);
        QTest::keyClicks(target, "b");
        QCOMPARE(w.text(kind), "a" + kept + "b");
        QCOMPARE(w.cursor(kind), int(kept.size()) + 2);
    }

    void pasting_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("result");
        for (const char* kind : {"line", "combo", "memo"})
            for (const char* how : {"Ctrl+V", "Shift+Insert", "menu"}) {
                // kMixed pasted between "xy" and "z" gives "xyAb€z". A clip with nothing to drop
                // goes in whole, and one with nothing kept leaves "xyz".
                QTest::addRow("%s, %s", kind, how) << QString(kind) << QString(how) << kMixed
                                                   << "xy" + kMixedKept + "z";
                QTest::addRow("%s, %s, nothing to drop", kind, how)
                    << QString(kind) << QString(how) << QString::fromUtf8("Aèb€") << QString::fromUtf8("xyAèb€z");
                QTest::addRow("%s, %s, nothing kept", kind, how)
                    << QString(kind) << QString(how) << QString::fromUtf8("čД") << "xyz";
            }
        QTest::newRow("memo, menu on the viewport")
            << "memo" << "viewport menu" << kMixed << "xy" + kMixedKept + "z";
        // Newlines survive in the memo: each line is filtered on its own.
        QTest::newRow("memo, lines") << "memo" << "Ctrl+V" << QString::fromUtf8("Aččb\nč€") << "xyAb\n€z";
        // The password field takes the paste unfiltered.
        QTest::newRow("password") << "password" << "Ctrl+V" << kMixed << "xy" + kMixed + "z";
    }
    void pasting()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        QFETCH(QString, clip);
        QFETCH(QString, result);
        Window w;
        QVERIFY(w.showActive(kind));
        QWidget* target = w.keyTarget(kind);
        QTest::keyClicks(target, "xyz");
        // Left puts the cursor between "y" and "z", so the paste lands there.
        QTest::keyClick(target, Qt::Key_Left);
        QGuiApplication::clipboard()->setText(clip);
        if (how == "Ctrl+V")
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        else if (how == "Shift+Insert")
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
        else if (how == "menu")
            pasteFromMenu(&w, target, QContextMenuEvent::Keyboard);
        else
            pasteFromMenu(&w, w.pointerTarget(kind), QContextMenuEvent::Mouse);
        // The last row reopens the menu by mouse on the pointer target (for the memo, its
        // viewport), rather than by keyboard on the key target.
        QCOMPARE(w.text(kind), result);
        // The cursor stays where the insertion ended.
        QCOMPARE(w.cursor(kind), int(result.size()) - 1);
        // The paste is the user's own step to take back, whichever way it came, the
        // box's menu (which has the focus meanwhile) included.
        if (kind != "password" && result != "xyz") {
            // A single Ctrl+Z removes the whole filtered paste. The check is skipped for password
            // and for rows where nothing was inserted.
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w.text(kind), QString("xyz"));
        }
    }

    // Only where the system has a selection (X11: run under xvfb-run with QT_QPA_PLATFORM=xcb).
    void middleButtonPaste_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("result");
        for (const char* kind : {"line", "combo", "memo"})
            QTest::addRow("%s", kind) << QString(kind) << kMixedKept;
        QTest::newRow("password") << "password" << kMixed;
    }
    void middleButtonPaste()
    {
        QFETCH(QString, kind);
        QFETCH(QString, result);
        // Without a selection clipboard, a middle click has nothing to paste, so the test is
        // skipped.
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this system has no selection to paste");
        Window w;
        QVERIFY(w.showActive(kind));
        QGuiApplication::clipboard()->setText(kMixed, QClipboard::Selection);
        // The field is still empty, so the result is just the filtered selection.
        QTest::mouseClick(w.pointerTarget(kind), Qt::MiddleButton, {}, QPoint(5, 5));
        QCOMPARE(w.text(kind), result);
    }

    void dropping_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("result");
        for (const char* kind : {"line", "combo", "memo"}) {
            QTest::addRow("%s", kind) << QString(kind) << kMixed << kMixedKept;
            // A drop with nothing to filter goes in whole.
            QTest::addRow("%s, nothing to drop", kind) << QString(kind) << QString::fromUtf8("Aèb") << QString::fromUtf8("Aèb");
        }
        QTest::newRow("password") << "password" << kMixed << kMixed;
    }
    void dropping()
    {
        QFETCH(QString, kind);
        QFETCH(QString, dropped);
        QFETCH(QString, result);
        Window w;
        QVERIFY(w.showActive(kind));
        QMimeData data;
        data.setText(dropped);
        drop(w.pointerTarget(kind), &data);
        QCOMPARE(w.text(kind), result);
    }

    void inputMethod_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("result");
        for (const char* kind : {"line", "combo", "memo"})
            QTest::addRow("%s", kind) << QString(kind) << kMixedKept;
        QTest::newRow("password") << "password" << kMixed;
    }
    void inputMethod()
    {
        QFETCH(QString, kind);
        QFETCH(QString, result);
        Window w;
        QVERIFY(w.showActive(kind));
        QInputMethodEvent e;
        // Text committed by an input method goes through the same filter as typing.
        e.setCommitString(kMixed);
        QApplication::sendEvent(w.keyTarget(kind), &e);
        QCOMPARE(w.text(kind), result);
    }

    // The program's own text goes in whole; the user then edits around it.
    void programText()
    {
        // Text the program sets goes in whole, Cyrillic included, since only user input is
        // filtered.
        const QString name = QString::fromUtf8("Дмитрий");
        Window w;
        w.line->setText(name);
        w.combo->addItem(name);
        w.combo->setCurrentIndex(0);
        w.memo->setPlainText(name);
        w.rich->setPlainText(name);
        for (const QString kind : {"line", "combo", "memo", "rich"}) {
            QVERIFY(w.showActive(kind));
            QCOMPARE(w.text(kind), name);
            const bool memo = kind == "memo" || kind == "rich";
            // Ctrl+End moves to the end of a multi-line document, and plain End to the end of a
            // single line. Then the typed c-caron is dropped and the "x" is kept.
            QTest::keyClick(w.keyTarget(kind), Qt::Key_End, memo ? Qt::ControlModifier : Qt::NoModifier);
            type(w.keyTarget(kind), QString::fromUtf8("č"));
            QTest::keyClicks(w.keyTarget(kind), "x");
            QCOMPARE(w.text(kind), name + "x");
        }
        // setEditText from the program also goes in unfiltered.
        w.combo->setEditText(name + name);
        QCOMPARE(w.combo->currentText(), name + name);
    }

    // The windows' own handlers of user edits see the text the field keeps, once.
    void handlersSeeKeptText()
    {
        Window w;
        QStringList edited, changed, comboChanged;
        // Each handler must fire exactly once, with the kept text. The c-caron typed afterwards is
        // dropped entirely and must raise no further signal.
        connect(w.line, &QLineEdit::textEdited, this, [&](const QString& t) { edited << t; });
        connect(w.line, &QLineEdit::textChanged, this, [&](const QString& t) { changed << t; });
        connect(w.combo, &QComboBox::editTextChanged, this, [&](const QString& t) { comboChanged << t; });
        QVERIFY(w.showActive("line"));
        QGuiApplication::clipboard()->setText(kMixed);
        QTest::keyClick(w.line, Qt::Key_V, Qt::ControlModifier);
        type(w.line, QString::fromUtf8("č"));
        QCOMPARE(edited, QStringList{kMixedKept});
        QCOMPARE(changed, QStringList{kMixedKept});
        w.combo->setFocus();
        QTest::keyClick(w.combo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(comboChanged, QStringList{kMixedKept});
    }

    // The field's own rules come first: a digit-only field refuses any paste, and the
    // maximum length, validators and undo apply to what the rule keeps.
    void fieldRulesStillApply()
    {
        Window w;
        // On a digits-only field the paste of "1č2" is refused whole, so the field stays empty.
        field::digitsOnly(w.line);
        QVERIFY(w.showActive("line"));
        QGuiApplication::clipboard()->setText(QString::fromUtf8("1č2"));
        QTest::keyClick(w.line, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.line->text(), QString());

        // "abc" plus the kept "defg" would make seven characters. The maximum length of 5 applies
        // to that, leaving "abcde".
        w.combo->lineEdit()->setMaxLength(5);
        w.combo->setFocus();
        QTest::keyClicks(w.combo, "abc");
        QGuiApplication::clipboard()->setText(QString::fromUtf8("dčefg"));
        QTest::keyClick(w.combo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.combo->currentText(), QString("abcde"));

        auto* checked = new QLineEdit(&w);
        // The validator accepts only capital letters. "Cčd" filters to "Cd" and "ABCd" is refused,
        // while "CčD" filters to "CD" and "ABCD" is accepted.
        checked->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Z]*"), checked));
        checked->setText("AB");
        checked->show();
        checked->setFocus();
        QTest::keyClick(checked, Qt::Key_End);
        QGuiApplication::clipboard()->setText(QString::fromUtf8("Cčd"));
        QTest::keyClick(checked, Qt::Key_Insert, Qt::ShiftModifier); // the validator refuses "ABCd"
        QCOMPARE(checked->text(), QString("AB"));
        QGuiApplication::clipboard()->setText(QString::fromUtf8("CčD"));
        QTest::keyClick(checked, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(checked->text(), QString("ABCD"));

        // A paste the rule changed is one undo step, as any paste.
        QLineEdit& l = *w.combo->lineEdit();
        l.clear();
        // Typing "ab", pasting "čd" (kept as "d") and typing "e" gives "abde". The first undo
        // removes the "e" and the second removes the pasted "d".
        QTest::keyClicks(w.combo, "ab");
        QGuiApplication::clipboard()->setText(QString::fromUtf8("čd"));
        QTest::keyClick(w.combo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(w.combo, "e");
        QCOMPARE(l.text(), QString("abde"));
        l.undo();
        QCOMPARE(l.text(), QString("abd"));
        l.undo();
        QCOMPARE(l.text(), QString("ab"));
    }

    // A window opts a field out; read-only fields are not edited at all.
    void optOut()
    {
        Window w;
        // anyCharacter lifts the rule from the line and the combo. The memo is left alone, so it
        // still drops the c-caron and stays empty.
        field::anyCharacter(w.line);
        field::anyCharacter(w.combo);
        QVERIFY(w.showActive("line"));
        type(w.line, QString::fromUtf8("č"));
        QCOMPARE(w.line->text(), QString::fromUtf8("č"));
        w.combo->setFocus();
        type(w.combo, QString::fromUtf8("Д"));
        QCOMPARE(w.combo->currentText(), QString::fromUtf8("Д"));
        w.memo->setFocus();
        type(w.memo, QString::fromUtf8("č"));
        QCOMPARE(w.memo->toPlainText(), QString());
    }

    // A window opened over a Form keeps to its own rule: another Form has the same
    // rule, a dialog of the system (a file dialog, say) is left alone.
    void windowsOverAForm()
    {
        Window w;
        QVERIFY(w.showActive("line"));
        Window inner;
        // Reparenting with the window's own flags keeps inner a separate window over w.
        inner.setParent(&w, inner.windowFlags());
        QDialog system(&w);
        // The line edit in the plain QDialog takes Cyrillic as typed, while inner's line drops it
        // and keeps only "a".
        auto* name = new QLineEdit(&system);
        for (QWidget* window : {static_cast<QWidget*>(&inner), static_cast<QWidget*>(&system)}) {
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        name->setFocus();
        type(name, QString::fromUtf8("Дм"));
        QCOMPARE(name->text(), QString::fromUtf8("Дм"));
        inner.line->setFocus();
        type(inner.line, QString::fromUtf8("Дм"));
        QTest::keyClicks(inner.line, "a");
        QCOMPARE(inner.line->text(), QString("a"));
    }

    // Fields that join a window after it was built, alone or on a whole panel.
    void fieldsAddedLater()
    {
        Window w;
        QVERIFY(w.showActive("line"));
        // A line edit created after construction is filtered as well.
        auto* late = new QLineEdit(&w);
        late->show();
        late->setFocus();
        type(late, QString::fromUtf8("č"));
        QTest::keyClicks(late, "a");
        QCOMPARE(late->text(), QString("a"));

        // The panel is built without a parent and only then put on the window. Its memo must still
        // drop the c-caron on both paste and drop.
        auto* panel = new QWidget;
        auto* memo = new QPlainTextEdit(panel);
        panel->setParent(&w);
        panel->show();
        memo->setFocus();
        QGuiApplication::clipboard()->setText(kMixed);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), kMixedKept);
        QMimeData data;
        data.setText(QString::fromUtf8("čx"));
        drop(memo->viewport(), &data);
        QVERIFY(!memo->toPlainText().contains(QString::fromUtf8("č")));
    }

    // A memo that takes rich text gets plain text only, from a paste or a drop.
    void richTextGoesInPlain()
    {
        Window w;
        QVERIFY(w.showActive("rich"));
        auto rich = [] {
            auto* data = new QMimeData;
            // The HTML carries bold text and a red span.
            data->setHtml(QString::fromUtf8("<b>Bold</b> <span style='color:red'>rè</span>"));
            return data;
        };
        // setMimeData hands ownership of the data to the clipboard. The drop later uses a second
        // copy held by a unique_ptr.
        QGuiApplication::clipboard()->setMimeData(rich());
        QTest::keyClick(w.rich, Qt::Key_V, Qt::ControlModifier);
        auto plainOnly = [&] {
            // Positions 1 and 7 fall inside "Bold" and inside "rè". Neither may carry bold weight
            // or a foreground brush.
            for (int at : {1, 7}) {
                QTextCursor c(w.rich->document());
                c.setPosition(at);
                if (c.charFormat().fontWeight() > QFont::Normal || c.charFormat().hasProperty(QTextFormat::ForegroundBrush))
                    return false;
            }
            return true;
        };
        // Only the plain text goes in, and the è is kept because Windows-1252 holds it.
        QCOMPARE(w.rich->toPlainText(), QString::fromUtf8("Bold rè"));
        QVERIFY(plainOnly());
        w.rich->clear();
        std::unique_ptr<QMimeData> data(rich());
        // A drop of the same HTML must also go in as plain text.
        drop(w.rich->viewport(), data.get());
        QCOMPARE(w.rich->toPlainText(), QString::fromUtf8("Bold rè"));
        QVERIFY(plainOnly());
    }
};

QTEST_MAIN(TestCharacters)
#include "tst_characters.moc"
