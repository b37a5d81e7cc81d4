/*
 * Drives the four check windows (codice fiscale, partita IVA, credit card, IBAN) through their
 * real widgets, and pins both what they tell the user and the checks routines behind them. Each
 * test builds a window through open(), which fills the field as a caller would, shows the window
 * and waits for it to become active. The test then clicks, presses Enter or types, and reads back
 * the messages collected through testing::TestEnv. Each slot ending in _data supplies rows for the
 * slot of the same name, so every row gets a fresh window and a fresh environment.
 */
#include "shell/checks/checks.h"
#include "shell/checks/frmCarta.h"
#include "shell/checks/frmCodFisc.h"
#include "shell/checks/frmIban.h"
#include "shell/checks/frmPartitaIva.h"
#include "../support/doubles.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace varnelo;

namespace {

// The expected texts are compared whole, so one changed character, accent or line break in a
// window's message fails every row that uses it.
const QString kCfLength =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCfValid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kCfWrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
const QString kVatLength =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
// The \r\n\r\n pairs leave a blank line between the verdict and the second sentence, and the
// comparison includes them.
const QString kVatWrong = QStringLiteral(
    "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire "
    "informazioni relative all'Ufficio IVA che lo ha rilasciato.");
const QString kCardEmpty = QStringLiteral(
    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString kCardWrong = QStringLiteral(
    "Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire informazioni "
    "relative al tipo di carta di credito.");
const QString kIbanLength = QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kIbanValid = QStringLiteral("L'IBAN digitato è VALIDO.");
const QString kIbanWrong = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");

// Builds the valid message around an office name. An empty name, as for eleven zeros or office
// 103, still gives "Comune di ." with nothing before the dot.
QString vatValid(const QString& office)
{
    return QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato "
                          "dall'Ufficio IVA del Comune di ")
        + office + QStringLiteral(".");
}

// The number is echoed as the row passes it, so blanks and dashes inside it stay in the expected
// message.
QString cardValid(const QString& number, const QString& kind)
{
    return QStringLiteral("Il numero di carta di credito ") + number
        + QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito è del tipo ") + kind + QStringLiteral(".");
}

// A fresh check window, as its callers make one, shown and active.
struct Opened {
    // Owns the window, which is destroyed when the Opened goes out of scope; field and controlla
    // point into it and must not be used after that.
    std::unique_ptr<Form> window;
    QLineEdit* field = nullptr;
    QPushButton* controlla = nullptr;
};

// Any form name other than the first three gives a TfrmIban.
Opened open(const QString& form, const QString& fieldText)
{
    Opened o;
    if (form == u"frmCodFisc")
        o.window = std::make_unique<TfrmCodFisc>();
    else if (form == u"frmPartitaIva")
        o.window = std::make_unique<TfrmPartitaIva>();
    else if (form == u"frmCarta")
        o.window = std::make_unique<TfrmCarta>();
    else
        o.window = std::make_unique<TfrmIban>();
    // The first QLineEdit found under the window is taken as its input field; windows() checks its
    // object name for each form.
    o.field = o.window->findChild<QLineEdit*>();
    o.controlla = o.window->control<QPushButton>(QStringLiteral("btnControlla"));
    // The text goes in through setText before the window shows, as a caller fills it; callerText()
    // shows that this path bypasses the typing limits.
    o.field->setText(fieldText);
    o.window->show();
    // Focus checks such as focusWidget() need an active window. If activation times out, the test
    // only warns and carries on.
    QApplication::setActiveWindow(o.window.get());
    if (!QTest::qWaitForWindowActive(o.window.get()))
        qWarning("window not active");
    return o;
}

// Sends each character as its own key click, with Key_unknown and the character as text, so each
// field's per-key filtering, upper-casing and length limit act as they do on real typing.
void typeInto(QWidget* w, const QString& keys)
{
    for (QChar c : keys)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Each private slot is one test, run in declaration order by QTEST_MAIN.
class TestChecks : public QObject {
    Q_OBJECT
private slots:
    // Every verdict: the exact text and kind, and the window closes.
    void verdicts_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("message");

        const QString cf = QStringLiteral("frmCodFisc");
        // Lower case passes because the window upper-cases its copy before checking; routines()
        // shows that the routine alone rejects lower case.
        QTest::newRow("cf valid") << cf << "RSSMRA80A01H501U" << true << kCfValid;
        QTest::newRow("cf valid in lower case") << cf << "rssmra80a01h501u" << true << kCfValid;
        QTest::newRow("cf valid, woman") << cf << "BNCLRA85T41F205Y" << true << kCfValid;
        // Codes with letters in some digit positions, from one up to seven, must still check as
        // valid.
        QTest::newRow("cf omocodic, one letter") << cf << "RSSMRA80A01H50MM" << true << kCfValid;
        QTest::newRow("cf omocodic, three letters") << cf << "RSSMRA80A01HRLMS" << true << kCfValid;
        QTest::newRow("cf omocodic, seven letters") << cf << "RSSMRAULALMHRLMD" << true << kCfValid;
        // Not real codes: together they put every character of the two conversion
        // tables at an odd and at an even position.
        const char* tableRuns[] = {"0123456789ABCDEP", "FGHIJKLMNOPQRSTC", "UVWXYZ000000000G", "00123456789ABCDK",
                                   "EFGHIJKLMNOPQRSN", "TUVWXYZ00000000M", "0E0T00000000000F"};
        // addRow builds each row name from the run string, which keeps the seven rows apart in the
        // test log.
        for (const char* run : tableRuns)
            QTest::addRow("cf table run %s", run) << cf << run << true << kCfValid;
        // All three codes are still 16 characters long, so each reaches the verdict and fails it
        // rather than getting the length warning.
        QTest::newRow("cf wrong check letter") << cf << "RSSMRA80A01H501A" << false << kCfWrong;
        QTest::newRow("cf check character a digit") << cf << "RSSMRA80A01H5011" << false << kCfWrong;
        QTest::newRow("cf one character changed") << cf << "RSSMRA81A01H501U" << false << kCfWrong;
        // ':' and '@' would be worth 0, like the '0' and 'A' they replace: still wrong.
        QTest::newRow("cf with a colon") << cf << "RSSMRA8:A01H501U" << false << kCfWrong;
        QTest::newRow("cf with an at sign") << cf << "RSSMR@80A01H501U" << false << kCfWrong;
        // The blank and the È also keep the length at 16, so these rows too land on ERRATO and not
        // on the length warning.
        QTest::newRow("cf with an inner blank") << cf << "RSSMRA80 01H501U" << false << kCfWrong;
        QTest::newRow("cf with an accented letter") << cf << "RSSMRA80A01H501È" << false << kCfWrong;

        const QString vat = QStringLiteral("frmPartitaIva");
        // The office comes from the 8th to 10th digits: 12345670017 gives 001 and Torino, and
        // 12345671205 gives 120 and Bologna 2. Eleven zeros pass the check with office 000, which
        // has no name.
        QTest::newRow("vat eleven zeros, no office") << vat << "00000000000" << true << vatValid("");
        QTest::newRow("vat office 001") << vat << "12345670017" << true << vatValid("Torino");
        QTest::newRow("vat office 040") << vat << "12345670405" << true << vatValid("Forlì");
        QTest::newRow("vat office 096") << vat << "12345670967" << true << vatValid("Monza (Milano 2)");
        QTest::newRow("vat office 102") << vat << "12345671023" << true << vatValid("Napoli 2");
        QTest::newRow("vat office 103, none") << vat << "12345671031" << true << vatValid("");
        QTest::newRow("vat office 120") << vat << "12345671205" << true << vatValid("Bologna 2");
        QTest::newRow("vat office 121") << vat << "12345671213" << true << vatValid("Napoli 2");
        // Differs from the valid 12345671205 only in its last digit.
        QTest::newRow("vat wrong check digit") << vat << "12345671204" << false << kVatWrong;
        // The letter and blank rows keep 11 characters, so they reach the verdict instead of the
        // length warning.
        QTest::newRow("vat with a letter") << vat << "1234567120A" << false << kVatWrong;
        QTest::newRow("vat with a blank") << vat << "1234567 205" << false << kVatWrong;

        const QString card = QStringLiteral("frmCarta");
        // The kind follows the leading digits: 4 Visa, 5 MasterCard, 6011 Discover, 37 American
        // Express, 30 Diner's Club, 35 JCB.
        QTest::newRow("card visa") << card << "4111111111111111" << true
                                   << cardValid("4111111111111111", "Visa");
        QTest::newRow("card visa in groups") << card << "4111 1111 1111 1111" << true
                                             << cardValid("4111 1111 1111 1111", "Visa");
        // The trailing tab and blank are dropped, both before the check and from the echoed
        // number.
        QTest::newRow("card quoted trimmed") << card << "4111111111111111\t " << true
                                             << cardValid("4111111111111111", "Visa");
        QTest::newRow("card mastercard with dashes")
            << card << "5555-5555-5555-4444" << true << cardValid("5555-5555-5555-4444", "MasterCard");
        QTest::newRow("card discover") << card << "6011111111111117" << true
                                       << cardValid("6011111111111117", "Discover");
        QTest::newRow("card american express") << card << "378282246310005" << true
                                               << cardValid("378282246310005", "American Express");
        QTest::newRow("card diners 30") << card << "30569309025904" << true
                                        << cardValid("30569309025904", "Diner's Club / Carte Blanche");
        QTest::newRow("card diners short") << card << "3000000000007" << true
                                           << cardValid("3000000000007", "Diner's Club / Carte Blanche");
        QTest::newRow("card jcb") << card << "3530111333300000" << true << cardValid("3530111333300000", "JCB");
        // The final 5 is the 21st character; the row still expects the Visa verdict, with the
        // whole text echoed back.
        QTest::newRow("card digits after the 20th ignored")
            << card << "4111-1111-1111-1111-5" << true << cardValid("4111-1111-1111-1111-5", "Visa");
        // Only the last digit differs from the valid 4111111111111111.
        QTest::newRow("card luhn fails") << card << "4111111111111112" << false << kCardWrong;
        QTest::newRow("card no digit") << card << "abcd" << false << kCardWrong;
        QTest::newRow("card single zero") << card << "0" << false << kCardWrong;
        // The rows named passing satisfy the Luhn sum but name no kind, so the verdict is still
        // ERRATO. For 18: 8 plus 1 doubled is 10, a multiple of 10.
        QTest::newRow("card passing, first digit 1") << card << "18" << false << kCardWrong;
        QTest::newRow("card passing, first digit 2") << card << "2000000000000006" << false << kCardWrong;
        QTest::newRow("card passing, first digit 7") << card << "7000000000000005" << false << kCardWrong;
        // Passing numbers beginning with 3 whose leading characters name no kind.
        QTest::newRow("card passing, 32") << card << "3200000000000002" << false << kCardWrong;
        QTest::newRow("card passing, 39") << card << "3900000000000005" << false << kCardWrong;
        // Without the leading dash this number is the valid American Express row above.
        QTest::newRow("card passing, dash before 3") << card << "-378282246310005" << false << kCardWrong;

        const QString iban = QStringLiteral("frmIban");
        // The length test counts the trimmed text with its blanks and words. DE89 3704 0044 0532
        // 0130 00 and IBAN GB82WEST12345698765432 are each 27 characters that way, so they reach
        // the modulo 97 check and pass it.
        QTest::newRow("iban italian") << iban << "IT60X0542811101000000123456" << true << kIbanValid;
        QTest::newRow("iban lower case") << iban << "it60x0542811101000000123456" << true << kIbanValid;
        QTest::newRow("iban trimmed") << iban << "  IT60X0542811101000000123456 " << true << kIbanValid;
        QTest::newRow("iban other country in groups")
            << iban << "DE89 3704 0044 0532 0130 00" << true << kIbanValid;
        QTest::newRow("iban word and blank") << iban << "IBAN GB82WEST12345698765432" << true << kIbanValid;
        // Changing the last digit moves the modulo 97 result from 1 to 28, as routines() pins.
        QTest::newRow("iban one digit changed") << iban << "IT60X0542811101000000123457" << false << kIbanWrong;
        QTest::newRow("iban accented letter") << iban << "IT60X05428111010000001234È6" << false << kIbanWrong;
        // With the sign dropped the number would pass (IT25 00542…): a sign is never a digit.
        QTest::newRow("iban with a sign") << iban << "IT25+0542811101000000123456" << false << kIbanWrong;
    }
    void verdicts()
    {
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, message);
        // A fresh environment per row, so env.messages holds only this row's message; texts() must
        // list exactly one.
        testing::TestEnv env;
        Opened o = open(form, text);
        // The spy must exist before the click in order to count the closed signal that every
        // verdict emits.
        QSignalSpy closed(o.window.get(), &Form::closed);

        o.controlla->click();

        QCOMPARE(env.messages->texts(), QStringList{message});
        // Every verdict is a Notice; only its kind, Information or Warning, tells a valid result
        // from a wrong one.
        QCOMPARE(env.messages->shown.first().type, testing::FakeMessages::Type::Notice);
        QCOMPARE(env.messages->shown.first().kind, valid ? MsgKind::Information : MsgKind::Warning);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!o.window->isVisible());
        QCOMPARE(o.field->text(), text); // the check never rewrites the field
    }

    // The length warnings: the window stays, the focus goes back to the field and
    // the caller's text stays whole.
    void lengthWarnings_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("cf empty") << "frmCodFisc" << "" << kCfLength;
        QTest::newRow("cf 15") << "frmCodFisc" << "RSSMRA80A01H501" << kCfLength;
        QTest::newRow("cf 17 from the caller") << "frmCodFisc" << "RSSMRA80A01H501UX" << kCfLength;
        // The leading blank counts, making 17 characters, because the codice fiscale check does
        // not trim.
        QTest::newRow("cf untrimmed") << "frmCodFisc" << " RSSMRA80A01H501U" << kCfLength;
        QTest::newRow("vat empty") << "frmPartitaIva" << "" << kVatLength;
        QTest::newRow("vat 10") << "frmPartitaIva" << "1234567120" << kVatLength;
        QTest::newRow("vat 13 from the caller") << "frmPartitaIva" << "1234567120500" << kVatLength;
        QTest::newRow("card empty") << "frmCarta" << "" << kCardEmpty;
        // Three blanks count as empty because the card check trims before testing for an empty
        // field.
        QTest::newRow("card blanks only") << "frmCarta" << "   " << kCardEmpty;
        QTest::newRow("iban empty") << "frmIban" << "" << kIbanLength;
        QTest::newRow("iban 26") << "frmIban" << "IT60X054281110100000012345" << kIbanLength;
        // Grouped with blanks the Italian IBAN is 33 characters, and with IBAN in front it is 31;
        // neither is the 27 the length check needs.
        QTest::newRow("iban italian in groups")
            << "frmIban" << "IT60 X054 2811 1010 0000 0123 456" << kIbanLength;
        QTest::newRow("iban italian with the word")
            << "frmIban" << "IBANIT60X0542811101000000123456" << kIbanLength;
    }
    void lengthWarnings()
    {
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(QString, message);
        testing::TestEnv env;
        Opened o = open(form, text);
        QSignalSpy closed(o.window.get(), &Form::closed);
        // Focus goes to the button first, so the focusWidget check below proves the warning moves
        // it back to the field.
        o.controlla->setFocus();

        o.controlla->click();

        QCOMPARE(env.messages->texts(), QStringList{message});
        QCOMPARE(env.messages->shown.first().kind, MsgKind::Warning);
        QVERIFY(o.window->isVisible());
        QCOMPARE(closed.size(), 0);
        QCOMPARE(o.window->focusWidget(), o.field);
        QCOMPARE(o.field->text(), text);
    }

    void windows_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("longest"); // the widest text the field takes
        QTest::newRow("cf") << "frmCodFisc" << " Controllo codice fiscale" << QSize(478, 254) << "txtCodFisc"
                            << "Immettere il codice fiscale e premere il pulsante di controllo."
                            << "MMMMMMMMMMMMMMMM";
        QTest::newRow("vat") << "frmPartitaIva" << " Controllo partita IVA" << QSize(480, 254) << "txtPartitaIva"
                             << "Immettere il numero di partita IVA e premere il pulsante di controllo."
                             << "12345671205";
        QTest::newRow("card") << "frmCarta" << " Controllo carta di credito" << QSize(519, 254) << "txtNumero"
                              << "Immettere il numero di carta di credito e premere il pulsante di controllo."
                              << QString(30, '8');
        QTest::newRow("iban") << "frmIban" << " Controllo IBAN" << QSize(608, 270) << "txtIban"
                              << "Immettere l'IBAN e premere il pulsante di controllo."
                              << "IT60X0542811101000000123456";
    }
    // The frame, the focus on showing, the tab order, Enter and "Chiudi".
    void windows()
    {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, fieldName);
        QFETCH(QString, prompt);
        QFETCH(QString, longest);
        testing::TestEnv env;
        Opened o = open(form, longest);
        Form* w = o.window.get();
        // When VARNELO_GRAB_DIR is set, a PNG of each window is saved there under the form's name;
        // otherwise nothing is written.
        if (const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR"); !dir.isEmpty())
            QVERIFY(w->grab().save(dir + QLatin1Char('/') + form + QStringLiteral(".png")));
        // The longest code and the prompt are shown whole.
        const QMargins m = o.field->textMargins();
        // The widest expected text must fit the field's width, less its text margins and 8 more
        // pixels, in the field's own font.
        QVERIFY(QFontMetrics(o.field->font()).horizontalAdvance(longest)
                <= o.field->width() - m.left() - m.right() - 8);
        auto* titolo = w->control<QLabel>("lblTitolo");
        // The prompt must fit the title label's width on one line, measured in the label's font.
        QVERIFY(QFontMetrics(titolo->font()).horizontalAdvance(prompt) <= titolo->width());
        o.field->clear();

        QCOMPARE(w->objectName(), form);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), size);
        QCOMPARE(o.field->objectName(), fieldName);
        QCOMPARE(w->control<QLabel>("lblTitolo")->text(), prompt);
        QVERIFY(w->control<QLabel>("imgLogo"));
        QCOMPARE(o.controlla->text(), QString("Controlla"));
        auto* chiudi = w->control<QPushButton>("btnChiudi");
        QCOMPARE(chiudi->text(), QString("Chiudi"));
        QVERIFY(o.field->font().bold());
        QCOMPARE(o.field->font().pixelSize(), 20);

        // The field has focus as soon as the window shows, and the focus chain runs field,
        // Controlla, Chiudi.
        QCOMPARE(w->focusWidget(), o.field);
        QCOMPARE(o.field->nextInFocusChain(), o.controlla);
        QCOMPARE(o.controlla->nextInFocusChain(), chiudi);

        QTest::keyClick(o.field, Qt::Key_Return);
        QCOMPARE(w->focusWidget(), o.controlla);
        QVERIFY(env.messages->shown.isEmpty()); // Enter only moves, it does not check

        QSignalSpy closed(w, &Form::closed);
        // Chiudi closes the window and emits closed, without showing any message.
        QTest::mouseClick(chiudi, Qt::LeftButton);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!w->isVisible());
        QVERIFY(env.messages->shown.isEmpty());
    }

    // Enter on the focused "Controlla" runs the check.
    void enterTwiceChecks()
    {
        testing::TestEnv env;
        Opened o = open("frmIban", "IT60X0542811101000000123456");
        // The first Return only moves focus to Controlla. The second, on the focused button, runs
        // the IBAN check, which shows the verdict and closes the window.
        QTest::keyClick(o.field, Qt::Key_Return);
        QTest::keyClick(o.controlla, Qt::Key_Return);
        QCOMPARE(env.messages->texts(), QStringList{kIbanValid});
        QVERIFY(!o.window->isVisible());
    }

    // What typing leaves in each field.
    void typing_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        // The leading blank is trimmed and the rest is upper-cased as each key arrives.
        QTest::newRow("cf upper-cased and trimmed") << "frmCodFisc" << "" << " rssmra80a01h501u" << "RSSMRA80A01H501U";
        QTest::newRow("cf stops at 16") << "frmCodFisc" << "" << "RSSMRA80A01H501UXYZ" << "RSSMRA80A01H501U";
        QTest::newRow("cf punctuation may be typed") << "frmCodFisc" << "" << "ab.c" << "AB.C";
        // The b becomes B, while the à stays as typed.
        QTest::newRow("cf accented letter stays") << "frmCodFisc" << "" << "àb" << "àB";
        // Letters, blank, dash, dot and slash are refused key by key, leaving only the digits.
        QTest::newRow("vat digits only") << "frmPartitaIva" << "" << "12a -3.4/" << "1234";
        QTest::newRow("vat stops at 11") << "frmPartitaIva" << "" << "1234567890123" << "12345678901";
        QTest::newRow("card digits only") << "frmCarta" << "" << "4111 1111-abc" << "41111111";
        // Thirty-three fours are typed and thirty remain.
        QTest::newRow("card stops at 30") << "frmCarta" << "" << QString(33, '4') << QString(30, '4');
        // A blank typed last is trimmed at once; typed inside the text it stays.
        QTest::newRow("iban trailing blank trimmed") << "frmIban" << "" << "it60 x054" << "IT60X054";
        // From the end of it60x054, four Left keys put the cursor after it60; the blank goes in
        // there, and the whole text is upper-cased to IT60 X054.
        QTest::newRow("iban inner blank stays") << "frmIban" << "it60x054" << "<<<< " << "IT60 X054";
        QTest::newRow("iban stops at 27")
            << "frmIban" << "" << "it60x0542811101000000123456789" << "IT60X0542811101000000123456";
        // Typing into a caller's text upper-cases the whole of it.
        QTest::newRow("cf caller text follows typing") << "frmCodFisc" << "rssmra" << "8" << "RSSMRA8";
        QTest::newRow("iban caller text follows typing") << "frmIban" << "it60" << "x" << "IT60X";
    }
    void typing()
    {
        QFETCH(QString, form);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        testing::TestEnv env;
        Opened o = open(form, start);
        // Moves the cursor to the end without selecting, so the keys add to the caller's text
        // instead of replacing it.
        o.field->end(false);
        // "<" steps the cursor left, so that keys can be typed inside the text.
        for (QChar c : keys) {
            if (c == u'<')
                QTest::keyClick(o.field, Qt::Key_Left);
            else
                typeInto(o.field, c);
        }
        QCOMPARE(o.field->text(), result);
    }

    // Text set by the caller is neither cut, filtered nor upper-cased; the user can
    // shorten a long one but not lengthen it.
    void callerText_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::newRow("cf lower case, too long") << "frmCodFisc" << "rssmra80a01h501u-x";
        QTest::newRow("vat with letters, too long") << "frmPartitaIva" << "IT 123456712055";
        QTest::newRow("card too long") << "frmCarta" << "4111 1111 1111 1111 1111 1111 1111";
        QTest::newRow("iban lower case, too long") << "frmIban" << "it60 x054 2811 1010 0000 0123 456";
    }
    void callerText()
    {
        QFETCH(QString, form);
        QFETCH(QString, text);
        testing::TestEnv env;
        Opened o = open(form, text);
        QCOMPARE(o.field->text(), text);

        o.field->end(false);
        // Each text is already over its field's limit, so the typed 9 is refused and the size
        // stays; Backspace still removes one character.
        typeInto(o.field, "9");
        QCOMPARE(o.field->text().size(), text.size());
        QTest::keyClick(o.field, Qt::Key_Backspace);
        QCOMPARE(o.field->text().size(), text.size() - 1);
    }

    // Pasting or dropping into a digits-only field keeps the digits only, and no more
    // than the field holds.
    void pasteIntoDigitFields()
    {
        testing::TestEnv env;
        Opened vat = open("frmPartitaIva", "");
        // insert() goes through the same digit filter: the input holds the digits 012345678901234,
        // and the first 11 remain.
        vat.field->insert("IT 0123-4567 890 12 34");
        QCOMPARE(vat.field->text(), QString("01234567890"));

        Opened card = open("frmCarta", "41");
        // The cursor sits between 4 and 1. The pasted " 1-1 " yields 11, so the text becomes 4111
        // and the cursor ends after the two inserted digits, at 3.
        card.field->setCursorPosition(1);
        card.field->insert(" 1-1 ");
        QCOMPARE(card.field->text(), QString("4111"));
        QCOMPARE(card.field->cursorPosition(), 3);
    }

    void routines()
    {
        using namespace checks;
        // Estrai takes a 1-based start and a length: positions 8 to 10 of 12345671205 are 120. A
        // shorter string gives what is there, 12, or nothing at all.
        QCOMPARE(Estrai("12345671205", 8, 3), QString("120"));
        QCOMPARE(Estrai("123456712", 8, 3), QString("12"));
        QCOMPARE(Estrai("1234", 8, 3), QString());
        // Sinistra gives at most the asked number of leading characters.
        QCOMPARE(Sinistra("3782", 2), QString("37"));
        QCOMPARE(Sinistra("3", 2), QString("3"));
        // UfficioIva takes a three-character office code: 000 and the two-character 99 give no
        // name, while 099 gives one.
        QCOMPARE(UfficioIva("000"), QString());
        QCOMPARE(UfficioIva("099"), QString("Chiavari (Genova 2)"));
        QCOMPARE(UfficioIva("99"), QString());
        // Only upper-case letters are replaced, A by 10 and Z by 35; the dash, the lower-case a
        // and the digit stay as they are.
        QCOMPARE(IbanLettereInNumeri("AZ-a9"), QString("1035-a9"));
        // A remainder of 1 marks a valid IBAN. The trailing dash and the empty string both give 0,
        // so neither reads as valid.
        QCOMPARE(IbanModulo97("IT60X0542811101000000123456"), 1);
        QCOMPARE(IbanModulo97("IT60X0542811101000000123457"), 28);
        QCOMPARE(IbanModulo97("IT60X054281110100000012345-"), 0);
        QCOMPARE(IbanModulo97(""), 0);
        // Card results for passing numbers follow the first digit found.
        QCOMPARE(ControllaCarta("0"), -2);
        QCOMPARE(ControllaCarta("x 378282246310005"), 1);
        QCOMPARE(ControllaCarta("9000000000000001"), 7);
        QCOMPARE(ControllaCarta(""), 0);
        // The check upper-cases its copy before the routine; the routine itself does not.
        QVERIFY(!ControllaCodiceFiscale("rssmra80a01h501u"));
        QVERIFY(!ControllaCodiceFiscale("RSSMRA80A01H501U0"));
        // Exactly 11 digits are needed: eleven zeros pass and ten fail.
        QVERIFY(ControllaPartitaIva("00000000000"));
        QVERIFY(!ControllaPartitaIva("0000000000"));
    }
};

// QTEST_MAIN builds the QApplication the windows need and runs every slot; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestChecks)
#include "tst_checks.moc"
