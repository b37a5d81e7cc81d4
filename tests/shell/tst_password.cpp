/*
 * Tests the password cipher, the login window and the password-change window against a store file
 * kept in a test environment that is rebuilt for each test. init creates the environment, both
 * windows and a plain widget registered as the start-up menu, writes the default enciphered
 * password and shows the login; cleanup empties the forms registry and then releases everything.
 * The cipher tests check that CifraPassword and DecifraPassword round-trip. The login tests check
 * trimming, case and failure messages. The change tests check refusals, damaged or unwritable
 * stores and stores saved by text editors. Messages are read back from the environment's recorder,
 * and each failure path checks that the store is left as it was.
 */
#include "common/ini.h"
#include "platform/registry.h"
#include "shell/crypt.h"
#include "shell/frmCambiaPassword.h"
#include "shell/frmPassword.h"
#include "../support/doubles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace varnelo;

namespace {

// Enciphered form of GELSOMARBITULP, as the cipher rows check; init writes it as the store's value
// before every test.
const QString kDefaultHex = QStringLiteral("4CBD6ABBF94179C6D7F90FCAA2AA");
const QString kWrong = QStringLiteral("Attenzione: password errata.");
// The login and change windows report a damaged store with different texts;
// damagedStoreWritesNoChange picks one of them per row.
const QString kReadError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                          "della password. Si consiglia di reinstallare il software.");
const QString kChangeError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                            "modifica della password. Si consiglia di reinstallare il software.");

// Keeps every file write of this process under a few bytes while it lives: the
// way to make a write fail even for a user the file permissions do not stop.
class TinyFileLimit {
public:
    TinyFileLimit()
    {
        // Order matters: SIGXFSZ is ignored before the limit is lowered, so a write past four
        // bytes fails with an error instead of the signal's default action ending the test
        // process.
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = m_old;
        // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can
        // raise the soft one back.
        tiny.rlim_cur = 4;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~TinyFileLimit()
    {
        // Limit and handler are restored when the object goes out of scope, so later tests and the
        // framework's own output write normally.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// Text behind a byte-order mark as an editor saves it: UTF-16 in the mark's byte
// order ("Unicode" text), else one byte a character.
QByteArray encoded(const QByteArray& mark, const QString& text)
{
    // Example: 'A' (0x41) becomes 41 00 after FF FE, 00 41 after FE FF, and a single 41 after the
    // UTF-8 mark or no mark; in that last case a character above 0xFF keeps only its low byte.
    QByteArray b = mark;
    for (QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        if (mark == "\xFF\xFE")
            b += lo, b += hi;
        else if (mark == "\xFE\xFF")
            b += hi, b += lo;
        else
            b += lo;
    }
    return b;
}

} // namespace

class TestPassword : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestEnv> env;
    std::unique_ptr<TfrmPassword> win; // the login window
    std::unique_ptr<TfrmCambiaPassword> change;
    std::unique_ptr<QWidget> menu; // stands in for the main menu

    // The path comes from the environment created in init, so each test works on its own store.
    QString storePath() const { return env->file(kPasswordStore); }
    QByteArray storeBytes() const
    {
        QFile f(storePath());
        // A store that cannot be opened reads as no bytes, which the damaged-store rows rely on
        // when the file is missing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // QVERIFY inside a helper returns only from the helper, but a failed write is still recorded
    // as a failure of the running test.
    void setStore(const QString& hex) { QVERIFY(ini::write(storePath(), "Accesso", "Valore", hex)); }

    // What a test can see of the store: whether it is there, a folder, and its bytes.
    struct StoreState {
        bool exists = false;
        bool folder = false;
        QByteArray bytes;
        QStringList entries; // of the folder
        // The defaulted comparison covers all four members, so any change to existence, kind,
        // content or folder listing is caught.
        bool operator==(const StoreState&) const = default;
    };
    StoreState storeState() const
    {
        const QFileInfo fi(storePath());
        return {fi.exists(), fi.isDir(), storeBytes(),
                fi.isDir() ? QDir(storePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) : QStringList()};
    }
    // Puts the damage of the current row of damagedStoreRefusesTheLogin_data in place of the store.
    void makeDamagedStore()
    {
        // QFETCH works here because the helper runs inside a data-driven test and reads its
        // current row; both tests that call it share the same data.
        QFETCH(QString, damage);
        QFETCH(QByteArray, bytes);
        // init always writes a store, so removing it must succeed; the "missing" row stops here
        // and leaves no store at all.
        QVERIFY(QFile::remove(storePath()));
        if (damage == "folder") {
            QVERIFY(QDir().mkdir(storePath()));
        } else if (damage == "file") {
            QFile f(storePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), bytes.size());
        }
    }

    void openChange()
    {
        // The change window is opened through the login window's button, so what that click does
        // to both windows is part of every change test.
        win->btnCambiaPassword->click();
        QVERIFY(QTest::qWaitForWindowActive(change.get()));
    }
    void fillChange(const QString& oldPw, const QString& newPw, const QString& confirm)
    {
        change->txtPasswordOld->setText(oldPw);
        change->txtPasswordNew->setText(newPw);
        change->txtConferma->setText(confirm);
    }

private slots:
    void init()
    {
        env = std::make_unique<testing::TestEnv>();
        win = std::make_unique<TfrmPassword>();
        change = std::make_unique<TfrmCambiaPassword>();
        menu = std::make_unique<QWidget>();
        // Windows are registered under the names the code under test looks up, so the start-up
        // menu shown after a login is this plain widget.
        forms::add("frmPassword", win.get());
        forms::add("frmAvvio", menu.get());
        forms::add("frmCambiaPassword", change.get());
        setStore(kDefaultHex);
        win->show();
        QVERIFY(QTest::qWaitForWindowActive(win.get()));
    }
    void cleanup()
    {
        // The registry is emptied before the windows it was given are destroyed; the environment
        // was created first and is released last.
        forms::clear();
        change.reset();
        win.reset();
        menu.reset();
        env.reset();
    }

    // --- cipher ---

    void cipher_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("hex");
        QTest::newRow("default password") << "GELSOMARBITULP" << kDefaultHex;
        // The key follows the enciphered bytes: a common beginning enciphers alike.
        QTest::newRow("its first five letters") << "GELSO" << "4CBD6ABBF9";
        // Empty text enciphers to empty hex and deciphers back to an empty value, not to a
        // failure.
        QTest::newRow("empty") << "" << "";
    }
    void cipher()
    {
        QFETCH(QString, plain);
        QFETCH(QString, hex);
        QCOMPARE(CifraPassword(plain), hex);
        // value_or turns a failed decipher into a text no row expects, so a failure shows up as a
        // mismatch.
        QCOMPARE(DecifraPassword(hex).value_or("<error>"), plain);
        // Lower-case hex digits must decipher to the same text.
        QCOMPARE(DecifraPassword(hex.toLower()).value_or("<error>"), plain);
    }

    void cipherRoundTripsEveryLatin1Text()
    {
        // A fixed seed gives the same samples on every run.
        QRandomGenerator rng(1234);
        QList<QString> samples;
        QString all;
        for (int c = 0; c < 256; ++c)
            all += QChar(char16_t(c));
        // Edge samples: codes 0 to 254, codes 1 to 255, 255 copies of 0xFF and a lone NUL; 255 is
        // also the most a field takes.
        samples << all.left(255) << all.right(255) << QString(255, QChar(0xFF)) << QString(1, QChar(0));
        for (int i = 0; i < 200; ++i) {
            QString s;
            // Random lengths run from 0 to 255, so the empty text is among the possible samples.
            const int n = rng.bounded(256);
            for (int k = 0; k < n; ++k)
                s += QChar(char16_t(rng.bounded(256)));
            samples << s;
        }
        const QRegularExpression upperHex(QStringLiteral("^([0-9A-F]{2})*$"));
        for (const QString& s : samples) {
            const QString hex = CifraPassword(s);
            // One byte per character and two upper-case hex digits per byte: a 3-character text
            // gives 6 digits.
            QCOMPARE(hex.size(), s.size() * 2);
            QVERIFY(upperHex.match(hex).hasMatch());
            QCOMPARE(DecifraPassword(hex).value_or("<error>"), s);
        }
    }

    void decipherOddAndBadPairs_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("plain");
        // A trailing odd digit is dropped: these 29 digits decipher like the 28 before them.
        QTest::newRow("odd digit ignored") << kDefaultHex + "F" << true << "GELSOMARBITULP";
        // A lone digit is also an odd digit, so it yields empty text rather than an error.
        QTest::newRow("single digit") << "4" << true << "";
        QTest::newRow("letter beyond F") << "4G" << false << "";
        QTest::newRow("blank in a pair") << "4CB D" << false << "";
        QTest::newRow("sign") << "-1" << false << "";
        // A bad pair fails the whole value even after valid pairs; no partial text comes back.
        QTest::newRow("bad pair after good ones") << "4CBD6ABBXX" << false << "";
    }
    void decipherOddAndBadPairs()
    {
        QFETCH(QString, hex);
        QFETCH(bool, ok);
        QFETCH(QString, plain);
        const auto r = DecifraPassword(hex);
        // On failing rows only the absence of a value is checked.
        QCOMPARE(r.has_value(), ok);
        if (ok)
            QCOMPARE(*r, plain);
    }

    // --- login ---

    void loginStartsEmptyWithOkDisabled()
    {
        QVERIFY(win->txtPassword->text().isEmpty());
        QVERIFY(!win->cmdOK->isEnabled());
        // The field must hold focus as soon as the window is active, and its text is masked.
        QVERIFY(win->txtPassword->hasFocus());
        QVERIFY(win->effPassword->isVisible());
        QCOMPARE(win->txtPassword->echoMode(), QLineEdit::Password);
    }

    void loginOkFollowsTheTrimmedText()
    {
        // Blanks alone leave OK disabled: the button follows the trimmed text, not its length.
        QTest::keyClicks(win->txtPassword, "  ");
        QVERIFY(!win->cmdOK->isEnabled());
        QTest::keyClicks(win->txtPassword, "a");
        QVERIFY(win->cmdOK->isEnabled());
        QTest::keyClick(win->txtPassword, Qt::Key_Backspace);
        QVERIFY(!win->cmdOK->isEnabled());
    }

    void login_data()
    {
        QTest::addColumn<QString>("stored"); // plain text held in the store
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("same text") << "GELSOMARBITULP" << "GELSOMARBITULP" << true;
        // Typed text is trimmed and upper-cased before it is compared; the accented rows below
        // show that è is not turned into È, so that letter must be typed as a capital.
        QTest::newRow("lower case against upper case") << "GELSOMARBITULP" << "gelsomarbitulp" << true;
        QTest::newRow("blanks and tab around") << "GELSOMARBITULP" << " \tgelsomarbitulp  " << true;
        // Trimming touches only the ends; an inner blank stays and the login fails.
        QTest::newRow("inner blank counts") << "GELSOMARBITULP" << "gelso marbitulp" << false;
        QTest::newRow("wrong") << "GELSOMARBITULP" << "gelsomarbitul" << false;
        QTest::newRow("accented capital against lower case") << QString::fromUtf8("CAFÈ")
                                                             << QString::fromUtf8("cafè") << false;
        QTest::newRow("accented capital typed as such") << QString::fromUtf8("CAFÈ")
                                                        << QString::fromUtf8("cafÈ") << true;
    }
    void login()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        setStore(CifraPassword(stored));
        // The login must never rewrite the store, whether the password is right or wrong.
        const QByteArray before = storeBytes();

        win->txtPassword->setText(typed);
        QTest::mouseClick(win->cmdOK, Qt::LeftButton);

        QCOMPARE(storeBytes(), before);
        if (ok) {
            QVERIFY(env->messages->shown.isEmpty());
            QVERIFY(menu->isVisible());
            QVERIFY(!win->isVisible());
        } else {
            QCOMPARE(env->messages->texts(), QStringList{kWrong});
            QCOMPARE(env->messages->shown.first().type, testing::FakeMessages::Type::Plain);
            QVERIFY(!menu->isVisible());
            QVERIFY(win->isVisible());
            // After a wrong password the field is emptied and focused for a retry.
            QVERIFY(win->txtPassword->text().isEmpty());
            QVERIFY(win->txtPassword->hasFocus());
        }
    }

    // A store that gives no password is reported as a fault of the installation, at
    // the login and in the change window alike, and never as a wrong password: the
    // user would go on retyping a right one. Nothing is written, nothing created.
    void damagedStoreRefusesTheLogin_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QByteArray>("bytes"); // the store's content for "file"
        // The rows cover each way the store can give no usable password, from no file at all to
        // values that decipher to nothing or to blanks.
        const QByteArray header = "[Accesso]\r\n";
        QTest::newRow("missing file") << "missing" << QByteArray();
        QTest::newRow("folder in its place") << "folder" << QByteArray();
        QTest::newRow("empty file") << "file" << QByteArray();
        QTest::newRow("no [Accesso] section")
            << "file" << QByteArray("[Altro]\r\nValore=" + kDefaultHex.toLatin1() + "\r\n");
        QTest::newRow("section without Valore")
            << "file" << QByteArray(header + "Valor=" + kDefaultHex.toLatin1() + "\r\n");
        QTest::newRow("empty Valore") << "file" << QByteArray(header + "Valore= \t \r\n");
        QTest::newRow("Valore without =") << "file" << QByteArray(header + "Valore\r\n");
        // 1024 random bytes from a fixed seed, so the noise is the same on every run.
        QByteArray noise(1024, '\0');
        QRandomGenerator rng(20261212);
        for (char& c : noise)
            c = char(rng.bounded(256));
        QTest::newRow("random bytes") << "file" << noise;
        QTest::newRow("value not hexadecimal") << "file" << QByteArray(header + "Valore=4CBD6Z\r\n");
        // As the cipher rows show, a lone digit deciphers to empty text, which the login must
        // treat as no password.
        QTest::newRow("single digit deciphers to nothing") << "file" << QByteArray(header + "Valore=4\r\n");
        // Blanks alone trim to nothing, so even a valid cipher counts as a damaged store here.
        QTest::newRow("deciphers to blanks alone")
            << "file" << QByteArray(header + "Valore=" + CifraPassword(" \t ").toLatin1() + "\r\n");
    }

    void damagedStoreRefusesTheLogin()
    {
        makeDamagedStore();
        // The snapshot covers existence, kind, bytes and folder entries, so creating, rewriting or
        // filling anything fails the final comparison.
        const StoreState before = storeState();
        win->txtPassword->setText(" gelsomarbitulp");
        QTest::mouseClick(win->cmdOK, Qt::LeftButton);

        QCOMPARE(env->messages->texts(), QStringList{kReadError});
        QCOMPARE(env->messages->shown.first().type, testing::FakeMessages::Type::Plain);
        QVERIFY(!menu->isVisible());
        QVERIFY(win->isVisible());
        QCOMPARE(win->txtPassword->text(), QString(" gelsomarbitulp")); // it may well be right
        QCOMPARE(storeState(), before);
    }

    void enterSubmitsTheLogin()
    {
        // Return on an empty or blank field must do nothing, because OK is disabled.
        QTest::keyClick(win->txtPassword, Qt::Key_Return);
        QTest::keyClicks(win->txtPassword, "   ");
        QTest::keyClick(win->txtPassword, Qt::Key_Return);
        QVERIFY(env->messages->shown.isEmpty()); // nothing to submit yet
        QTest::keyClicks(win->txtPassword, "gelsomarbitulp");
        // The keypad Enter key must submit just as Return does.
        QTest::keyClick(win->txtPassword, Qt::Key_Enter);
        QVERIFY(menu->isVisible());
        QVERIFY(!win->isVisible());
    }

    void fieldsTakeAtMost255Characters()
    {
        openChange();
        // Both typing and pasting are cut at kPasswordMaxLength, in the login field and in all
        // three change fields.
        for (QLineEdit* e : {win->txtPassword, change->txtPasswordOld, change->txtPasswordNew, change->txtConferma}) {
            e->clear();
            e->insert(QString(300, QLatin1Char('x')));
            QCOMPARE(e->text().size(), kPasswordMaxLength);
            e->clear();
            QApplication::clipboard()->setText(QString(300, QLatin1Char('y')));
            e->paste();
            QCOMPARE(e->text().size(), kPasswordMaxLength);
        }
    }

    // --- password change ---

    void changeOpensEmptiedAndEnterOnlyMovesTheFocus()
    {
        // Stale text is set before opening, so the check below shows that opening the window
        // empties it.
        change->txtPasswordOld->setText("stale");
        openChange();
        QVERIFY(!win->isVisible());
        QVERIFY(change->txtPasswordOld->text().isEmpty());
        QVERIFY(!change->cmdOK->isEnabled());
        QVERIFY(change->txtPasswordOld->hasFocus());

        QTest::keyClicks(change->txtPasswordOld, "gelsomarbitulp");
        // Return in a change field only moves the focus, in the order old, new, confirmation, then
        // back to old; it never submits, even once OK is enabled.
        QTest::keyClick(change->txtPasswordOld, Qt::Key_Return);
        QVERIFY(change->txtPasswordNew->hasFocus());
        QVERIFY(change->effPasswordNew->isVisible());
        // Only the focused field's eff widget is visible.
        QVERIFY(!change->effPasswordOld->isVisible());
        QTest::keyClicks(change->txtPasswordNew, "nuova");
        // OK waits until all three fields hold text after trimming; a blank confirmation keeps it
        // disabled.
        QVERIFY(!change->cmdOK->isEnabled());
        QTest::keyClick(change->txtPasswordNew, Qt::Key_Return);
        QVERIFY(change->txtConferma->hasFocus());
        QTest::keyClicks(change->txtConferma, " ");
        QVERIFY(!change->cmdOK->isEnabled());
        QTest::keyClicks(change->txtConferma, "nuova");
        QVERIFY(change->cmdOK->isEnabled());
        QTest::keyClick(change->txtConferma, Qt::Key_Return);
        QVERIFY(change->txtPasswordOld->hasFocus());

        QVERIFY(env->messages->shown.isEmpty());
        QVERIFY(change->isVisible());
        // The store still holds the default password after all this typing.
        QCOMPARE(DecifraPassword(ini::read(storePath(), "Accesso", "Valore")).value_or(""), QString("GELSOMARBITULP"));
    }

    void changeSucceeds()
    {
        openChange();
        // Old and new passwords are trimmed, and the stored value is the cipher of the upper-cased
        // new text: " Nuova1  " is stored as NUOVA1.
        fillChange("  gelsomarbitulp ", " Nuova1  ", "Nuova1");
        QTest::mouseClick(change->cmdOK, Qt::LeftButton);

        QCOMPARE(env->messages->texts(), QStringList{"Modifica della password completata con successo."});
        QCOMPARE(ini::read(storePath(), "Accesso", "Valore"), CifraPassword("NUOVA1"));
        QVERIFY(!change->isVisible());
        // A successful change returns to an emptied login, with lblMemory cleared too.
        QVERIFY(win->isVisible());
        QVERIFY(win->txtPassword->text().isEmpty());
        QVERIFY(win->lblMemory->text().isEmpty());

        win->txtPassword->setText("nuova1");
        // Logging in with the new password in lower case reaches the start-up menu.
        win->cmdOKClick();
        QVERIFY(menu->isVisible());
    }

    void changeRefusals_data()
    {
        QTest::addColumn<QString>("oldPw");
        QTest::addColumn<QString>("newPw");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        // Fields not listed must end up empty, and each emptied field other than the confirmation
        // must hold focus.
        QTest::addColumn<QStringList>("kept"); // the fields that keep their text
        QTest::newRow("wrong old password")
            << "gelsomarbitul" << "nuova" << "nuova" << "Attenzione: vecchia password errata."
            << QStringList{"txtPasswordNew", "txtConferma"};
        // The confirmation must match the new password's case exactly, even though the stored
        // value is upper-cased.
        QTest::newRow("confirmation differs in case")
            << "gelsomarbitulp" << "Nuova" << "nuova"
            << "Attenzione: la nuova password non è stata confermata correttamente. E' necessario reinserire "
               "entrambi i valori."
            << QStringList{"txtPasswordOld"};
        // These letters lie outside the Latin-1 range the round-trip test covers; the change is
        // refused before anything is written.
        QTest::newRow("character the store cannot hold")
            << "gelsomarbitulp" << QString::fromUtf8("пароль") << QString::fromUtf8("пароль")
            << "Attenzione: la password può contenere soltanto lettere, cifre e simboli dell'alfabeto latino."
            << QStringList{"txtPasswordOld"};
    }
    void changeRefusals()
    {
        QFETCH(QString, oldPw);
        QFETCH(QString, newPw);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QStringList, kept);
        openChange();
        const QByteArray before = storeBytes();
        fillChange(oldPw, newPw, confirm);
        change->cmdOKClick();

        QCOMPARE(env->messages->texts(), QStringList{message});
        QCOMPARE(storeBytes(), before);
        QVERIFY(change->isVisible());
        QVERIFY(!win->isVisible());
        // QMap walks its keys in sorted order; the check on each field does not depend on that
        // order.
        const QMap<QString, QString> typed{
            {"txtPasswordOld", oldPw}, {"txtPasswordNew", newPw}, {"txtConferma", confirm}};
        for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
            auto* e = change->findChild<QLineEdit*>(it.key());
            QCOMPARE(e->text(), kept.contains(it.key()) ? it.value() : QString());
            // The confirmation is emptied without taking focus; focus goes to the other emptied
            // field, where the user types again.
            if (!kept.contains(it.key()) && it.key() != "txtConferma")
                QVERIFY(e->hasFocus());
        }
    }

    // The password fields keep their own character rule: what the user types or
    // pastes goes in whole and reaches the password's own warning.
    void typedCharactersKeepTheirOwnRule()
    {
        openChange();
        change->txtPasswordOld->setFocus();
        QTest::keyClicks(change->txtPasswordOld, "gelsomarbitulp");
        for (QLineEdit* e : {change->txtPasswordNew, change->txtConferma}) {
            e->setFocus();
            QTest::keyClicks(e, "ab");
            // Key_unknown with a text delivers a character that no key code names, as a foreign
            // keyboard layout would.
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString::fromUtf8("Д"), Qt::NoModifier);
        }
        QGuiApplication::clipboard()->setText(QString::fromUtf8("čx"));
        // Ctrl+V pastes through the field's own shortcut, so pasted text must meet the same rule
        // as typed text.
        QTest::keyClick(change->txtPasswordNew, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(change->txtConferma, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(change->txtPasswordNew->text(), QString::fromUtf8("abДčx"));
        QCOMPARE(change->txtConferma->text(), QString::fromUtf8("abДčx"));
        change->cmdOKClick();
        QCOMPARE(env->messages->texts(),
                 QStringList{"Attenzione: la password può contenere soltanto lettere, cifre e simboli "
                             "dell'alfabeto latino."});
    }

    void wideCharacterIsAWarningNotice()
    {
        openChange();
        fillChange("gelsomarbitulp", QString::fromUtf8("€uro"), QString::fromUtf8("€uro"));
        change->cmdOKClick();
        // Exactly one message, of the notice type with warning kind, unlike the plain messages of
        // the other refusals.
        QCOMPARE(env->messages->shown.size(), 1);
        QCOMPARE(env->messages->shown.first().type, testing::FakeMessages::Type::Notice);
        QCOMPARE(env->messages->shown.first().kind, MsgKind::Warning);
    }

    // Same rows as the login test, so the change window faces the same damaged stores.
    void damagedStoreWritesNoChange_data() { damagedStoreRefusesTheLogin_data(); }
    void damagedStoreWritesNoChange()
    {
        makeDamagedStore();
        const StoreState before = storeState();
        openChange();
        fillChange("gelsomarbitulp", "nuova", "nuova");
        QTest::mouseClick(change->cmdOK, Qt::LeftButton);

        // A value that is not hexadecimal keeps the change window's own fault message.
        const bool notHex = QByteArray(QTest::currentDataTag()) == "value not hexadecimal";
        QCOMPARE(env->messages->texts(), QStringList{notHex ? kChangeError : kReadError});
        QCOMPARE(env->messages->shown.first().type, testing::FakeMessages::Type::Plain);
        QCOMPARE(storeState(), before);
        QVERIFY(change->isVisible());
        QVERIFY(!win->isVisible());
        // All three fields keep their text, so nothing the user typed is lost.
        QCOMPARE(change->txtPasswordOld->text(), QString("gelsomarbitulp"));
        QCOMPARE(change->txtPasswordNew->text(), QString("nuova"));
        QCOMPARE(change->txtConferma->text(), QString("nuova"));
    }

    void changeThatCannotBeWritten()
    {
        openChange();
        const QByteArray before = storeBytes();
        fillChange("gelsomarbitulp", "nuova", "nuova");
        {
            // The limit holds only during the click; the block ends before the checks so the
            // framework can write its log.
            TinyFileLimit limit;
            change->cmdOKClick();
        }
        // A short write must not replace the store with a truncated file.
        QCOMPARE(env->messages->texts(), QStringList{kChangeError});
        QCOMPARE(env->messages->shown.first().type, testing::FakeMessages::Type::Plain);
        // The bytes are compared with the copy taken before, so a store cut down to four bytes
        // would fail here.
        QCOMPARE(storeBytes(), before);
        QVERIFY(change->isVisible());
        QCOMPARE(change->txtPasswordOld->text(), QString("gelsomarbitulp"));
        QCOMPARE(change->txtPasswordNew->text(), QString("nuova"));
        QCOMPARE(change->txtConferma->text(), QString("nuova"));
    }

    // A store opened and saved again by a text editor: with a byte-order mark and the
    // editor's own line ends it still admits the user, and a change keeps both.
    void editorSavedStore_data()
    {
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QString>("eol");
        const QByteArray bom("\xEF\xBB\xBF");
        QTest::newRow("mark, CR LF") << bom << "\r\n";
        QTest::newRow("LF") << QByteArray() << "\n";
        QTest::newRow("mark, LF") << bom << "\n";
        QTest::newRow("lone CR") << QByteArray() << "\r";
        QTest::newRow("mark, lone CR") << bom << "\r";
        QTest::newRow("UTF-16 LE, CR LF") << QByteArray("\xFF\xFE") << "\r\n";
        QTest::newRow("UTF-16 BE, LF") << QByteArray("\xFE\xFF") << "\n";
    }
    void editorSavedStore()
    {
        QFETCH(QByteArray, mark);
        QFETCH(QString, eol);
        // Builds a store with a comment line, the section and the value, all in the row's mark and
        // line ends.
        const auto store = [&](const QString& hex) {
            return encoded(mark, "; Varnelo" + eol + "[Accesso]" + eol + "Valore=" + hex + eol);
        };
        QFile f(storePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written with QFile directly rather than through ini::write, so the bytes on disk are
        // exactly the editor's.
        QVERIFY(f.write(store(kDefaultHex)) > 0);
        f.close();

        openChange();
        fillChange("gelsomarbitulp", "nuova", "nuova");
        change->cmdOKClick();
        QCOMPARE(env->messages->texts(), QStringList{"Modifica della password completata con successo."});
        // The whole file is compared: mark, encoding, comment and line ends must survive the
        // change, and only the value may differ.
        QCOMPARE(storeBytes(), store(CifraPassword("NUOVA")));

        // Mixed case is accepted because the login upper-cases the typed text.
        win->txtPassword->setText("Nuova");
        win->cmdOKClick();
        QVERIFY(menu->isVisible());
    }

    void closingTheChangeEmptiesAndShowsTheLogin()
    {
        win->txtPassword->setText("x");
        win->lblMemory->setText("GELSOMARBITULP");
        openChange();
        // Closing the change window must also clear the lblMemory text set above, not only the
        // password field.
        QTest::mouseClick(change->cmdEsci, Qt::LeftButton);
        QVERIFY(!change->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(win.get()));
        QVERIFY(win->txtPassword->text().isEmpty());
        QVERIFY(win->lblMemory->text().isEmpty());
        QVERIFY(win->txtPassword->hasFocus());
        QVERIFY(env->messages->shown.isEmpty());
    }
};

QTEST_MAIN(TestPassword)
#include "tst_password.moc"
