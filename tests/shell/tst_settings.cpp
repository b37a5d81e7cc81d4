/*
 * Qt Test suite that drives the logo and numbering settings windows through their widgets and
 * slots inside a testing::TestEnv, which supplies a folder, scripted file-dialog answers and a
 * record of the messages shown. Each test prepares files, opens a window, acts by mouse, keys or
 * direct slot calls, then checks the widgets and the exact bytes left on disk. Each data-driven
 * test pairs a _data slot that fills QTest columns with a test that QFETCHes them, one run per
 * row. Several tests rewrite a file while a window is open, standing for another workstation, to
 * check that applying keeps that change unless the user altered the same value.
 */
#include "common/ini.h"
#include "platform/cp1252.h"
#include "shell/settings/frmLogo.h"
#include "shell/settings/frmNumerazione.h"
#include "shell/settings/logo.h"
#include "../support/doubles.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace varnelo;

namespace {

// Both sides of an image comparison go through this, so pictures with equal pixels but different
// stored formats still compare equal.
QImage rgb(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

// Solid-colour RGB32 picture, used both as what is written to disk and as the expected result.
QImage filled(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// An unopenable or missing file yields an empty array rather than a failure; callers compare the
// result byte for byte.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY only returns from this helper on a failed open: the failure is recorded, but the calling
// test goes on after the return.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// JPEG is lossy: the colour must come back near, not exact.
bool near(QRgb a, QRgb b)
{
    // Each channel must differ by less than 12: (30,140,60) read back as (33,138,61) passes, while
    // (30,140,75) fails on blue.
    return qAbs(qRed(a) - qRed(b)) < 12 && qAbs(qGreen(a) - qGreen(b)) < 12 && qAbs(qBlue(a) - qBlue(b)) < 12;
}

// Stored value of a ticked calendar-year box, kept as raw bytes because the settings file is
// compared byte for byte, not as decoded text.
const QByteArray kSi = "S\xEC";

// What a user sees, saved when VARNELO_GRAB_DIR is set.
void grab(QWidget& w)
{
    // Without the variable nothing is saved and the test is unaffected; with it, the picture is
    // named after the widget's objectName, so a later grab of the same window replaces it.
    const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
    if (!dir.isEmpty())
        QVERIFY(w.grab().save(dir + QLatin1Char('/') + w.objectName() + QStringLiteral(".png")));
}

// Both numbering sections and a neighbour that the window must never touch.
QByteArray settingsFile(const QByteArray& fatture, const QByteArray& preventivi)
{
    // Sections are separated by CRLF and the preventivi text is appended with no trailing line
    // ending, so expected files built here match the writer's output byte for byte only with that
    // same layout.
    return "[Ditta Emittente]\r\nNome=Studio Rossi\r\n\r\n"
           "[Numerazione Fatture]\r\n" + fatture + "\r\n"
           "[Numerazione Preventivi]\r\n" + preventivi;
}

} // namespace

// Each private slot runs as one test; a slot with a matching _data slot runs once per row of that
// table.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // ---- logo window ----

    void logoWindow()
    {
        // env is declared before the window, so at scope end the window is destroyed first and env
        // outlives it.
        testing::TestEnv env;
        TfrmLogo w;
        w.show();
        grab(w);
        QCOMPARE(w.objectName(), QString("frmLogo"));
        QCOMPARE(w.windowTitle(), QString(" Impostazione logo"));
        QCOMPARE(w.size(), QSize(362, 371));
        QCOMPARE(w.imgLogo()->size(), QSize(297, 184));
        QVERIFY(w.imgLogo()->isVisible());
        // The temporary and blank picture holders exist in the window but are hidden from the
        // user.
        QVERIFY(!w.findChild<QWidget*>("imgTemp")->isVisible());
        QVERIFY(!w.findChild<QWidget*>("imgBianco")->isVisible());
        QCOMPARE(w.findChild<QWidget*>("imgTitolo")->size(), QSize(298, 56));
        // Both picture buttons take no focus, which is why logoTabOrder only ever meets the three
        // push buttons.
        for (const char* name : {"imgEuro", "btnCancLogo"}) {
            auto* b = w.findChild<QWidget*>(name);
            QCOMPARE(b->size(), QSize(22, 22));
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        }
        const auto* annulla = w.findChild<QPushButton*>("btnAnnulla");
        const auto* sfoglia = w.findChild<QPushButton*>("btnSfoglia");
        const auto* applica = w.findChild<QPushButton*>("btnApplica");
        QCOMPARE(annulla->text(), QString("Annulla"));
        QCOMPARE(sfoglia->text(), QString("Sfoglia..."));
        QCOMPARE(applica->text(), QString("Applica e chiudi"));
        // The buttons must stand left to right in this order.
        QVERIFY(annulla->x() < sfoglia->x() && sfoglia->x() < applica->x());
    }

    void logoShownOnOpening_data()
    {
        // An empty array means writeAll is skipped, so no Logo.bmp exists.
        QTest::addColumn<QByteArray>("file"); // empty: no file
        QTest::addColumn<QImage>("expected");
        QTest::newRow("no file: built-in picture") << QByteArray() << defaultLogo();
        // Bytes that no image reader accepts fall back to the built-in picture, with no message
        // (checked below).
        QTest::newRow("unreadable file: built-in picture") << QByteArray("not a picture") << defaultLogo();
        QImage red = filled(50, 20, Qt::red);
        // The red BMP is built in memory through a QBuffer; BMP is lossless, so the exact
        // comparison further down holds.
        QByteArray bmp;
        QBuffer buf(&bmp);
        buf.open(QIODevice::WriteOnly);
        red.save(&buf, "BMP");
        QTest::newRow("saved logo") << bmp << red;
    }
    void logoShownOnOpening()
    {
        QFETCH(QByteArray, file);
        QFETCH(QImage, expected);
        testing::TestEnv env;
        if (!file.isEmpty())
            writeAll(env.file("Logo.bmp"), file);
        TfrmLogo w;
        w.show();
        QCOMPARE(rgb(w.imgLogo()->picture()), rgb(expected));
        // The helper used for printouts must agree with what the window shows.
        QCOMPARE(rgb(loadLogoOrDefault()), rgb(expected)); // what the printouts get
        // Neither a missing nor an unreadable logo may raise a message.
        QVERIFY(env.messages->shown.isEmpty());
    }

    void builtInPictureIsTheBlueEuroOnWhite()
    {
        const QImage img = defaultLogo();
        QCOMPARE(img.size(), QSize(297, 184));
        // The top-left corner is pure white.
        QCOMPARE(img.pixel(2, 2), qRgb(255, 255, 255));
        int blue = 0;
        // Counts strongly blue, weakly red pixels over all 297 x 184 = 54648 pixels; more than
        // 2000 must qualify.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qBlue(img.pixel(x, y)) > 120 && qRed(img.pixel(x, y)) < 80)
                    ++blue;
        QVERIFY2(blue > 2000, "the euro sign is drawn");
    }

    void browse_data()
    {
        // An empty name queues a null answer, which the scripted dialog gives back as a cancelled
        // choice.
        QTest::addColumn<QString>("chosen"); // file name in the program folder, empty = cancelled
        QTest::addColumn<QImage>("expected");
        QTest::newRow("JPEG") << "foto.jpg" << filled(40, 30, QColor(30, 140, 60));
        QTest::newRow("bitmap") << "foto.bmp" << filled(33, 17, QColor(200, 10, 90));
        // Expected is the blank picture because the test erases before browsing, so a cancel must
        // leave that erased state.
        QTest::newRow("cancelled: unchanged") << "" << blankLogo();
        // The file starts with JPEG marker bytes but cannot be decoded; the window falls back to
        // the built-in picture, silently.
        QTest::newRow("unreadable: built-in picture") << "rotto.jpg" << defaultLogo();
    }
    void browse()
    {
        QFETCH(QString, chosen);
        QFETCH(QImage, expected);
        testing::TestEnv env;
        // Quality 100 keeps the JPEG colour within the tolerance of near().
        filled(40, 30, QColor(30, 140, 60)).save(env.file("foto.jpg"), "JPEG", 100);
        filled(33, 17, QColor(200, 10, 90)).save(env.file("foto.bmp"), "BMP");
        writeAll(env.file("rotto.jpg"), "\xFF\xD8 broken");
        // Exactly one answer is queued, so the test relies on the browse button opening one
        // dialog.
        env.fileDialogs->answers << (chosen.isEmpty() ? QString() : env.file(chosen));

        TfrmLogo w;
        w.show();
        // Erasing first makes every expected row differ from the starting picture, so a browse
        // that did nothing would be caught.
        w.btnCancLogoClick(); // start from something else than any expected result
        QTest::mouseClick(w.findChild<QPushButton*>("btnSfoglia"), Qt::LeftButton);

        // One dialog was opened, and only with this caption.
        QCOMPARE(env.fileDialogs->captions,
                 QStringList{"Selezionare il logo della Ditta in formato Jpeg o Bitmap."});
        const QImage shown = w.imgLogo()->picture();
        // Only the size and the centre pixel are compared, since a JPEG only comes back near its
        // colours.
        QCOMPARE(shown.size(), expected.size());
        QVERIFY(near(shown.pixel(shown.width() / 2, shown.height() / 2),
                     expected.pixel(expected.width() / 2, expected.height() / 2)));
        QVERIFY(env.messages->shown.isEmpty());
    }

    void applyWritesTheShownPicture_data()
    {
        // Steps run in the order written; "eu" erases, then picks the euro sign.
        QTest::addColumn<QString>("steps"); // b = browse the JPEG, e = eraser, u = euro sign
        QTest::addColumn<QImage>("expected");
        // With no file present, applying writes the built-in picture.
        QTest::newRow("first use: built-in picture") << "" << defaultLogo();
        QTest::newRow("eraser: 2 x 2 white") << "e" << blankLogo();
        // The browsed JPEG is written at 120 x 75, not stretched to the 297 x 184 of the picture
        // box.
        QTest::newRow("JPEG at its own size") << "b" << filled(120, 75, QColor(30, 60, 200));
        QTest::newRow("euro sign after eraser") << "eu" << defaultLogo();
    }
    void applyWritesTheShownPicture()
    {
        QFETCH(QString, steps);
        QFETCH(QImage, expected);
        testing::TestEnv env;
        filled(120, 75, QColor(30, 60, 200)).save(env.file("logo.jpeg"), "JPEG", 100);
        // The answer is queued in every row but only consumed when a step browses.
        env.fileDialogs->answers << env.file("logo.jpeg");

        TfrmLogo w;
        w.show();
        for (QChar s : steps) {
            // Browsing is driven by calling the slot; eraser and euro sign by real mouse clicks on
            // their buttons.
            if (s == u'b')
                w.btnSfogliaClick();
            else if (s == u'e')
                QTest::mouseClick(w.findChild<QWidget*>("btnCancLogo"), Qt::LeftButton);
            else
                QTest::mouseClick(w.findChild<QWidget*>("imgEuro"), Qt::LeftButton);
        }
        QTest::mouseClick(w.findChild<QPushButton*>("btnApplica"), Qt::LeftButton);

        // A successful apply closes the window.
        QVERIFY(!w.isVisible());
        QVERIFY(env.messages->shown.isEmpty());
        // The reader checks the written bytes are really BMP, not only that the name ends in .bmp.
        QImageReader reader(env.file("Logo.bmp"));
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage saved = reader.read();
        QCOMPARE(saved.size(), expected.size());
        // (60, 37) is the middle of the 120 x 75 JPEG; a JPEG can only be checked as near, other
        // steps exactly.
        if (steps.contains(u'b'))
            QVERIFY(near(saved.pixel(60, 37), expected.pixel(60, 37)));
        else
            QCOMPARE(rgb(saved), rgb(expected));
        // Only the logo itself is left behind.
        QCOMPARE(QDir(env.folder->path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 QStringList({"Logo.bmp", "logo.jpeg"}));
    }

    // Another workstation changed the logo while this window was open: "Applica e chiudi"
    // with the picture as shown puts nothing back; a picture this user chose is written.
    void logoChangedElsewhere_data()
    {
        // Whether a logo file already existed when the window was opened.
        QTest::addColumn<bool>("fileAtShowing");
        QTest::addColumn<QString>("steps"); // as in applyWritesTheShownPicture
        QTest::addColumn<QImage>("expected");
        const QImage others = filled(8, 8, Qt::red);
        // Untouched rows expect the other workstation's red picture, whether or not a logo existed
        // at showing.
        QTest::newRow("untouched") << true << "" << others;
        QTest::newRow("untouched, no logo at showing") << false << "" << others;
        QTest::newRow("euro sign chosen") << true << "u" << defaultLogo();
        QTest::newRow("eraser chosen, no logo at showing") << false << "e" << blankLogo();
    }
    void logoChangedElsewhere()
    {
        QFETCH(bool, fileAtShowing);
        QFETCH(QString, steps);
        QFETCH(QImage, expected);
        testing::TestEnv env;
        // Green stands for the logo present at opening; red, written after show(), for the other
        // workstation's change.
        if (fileAtShowing)
            QVERIFY(saveLogo(filled(10, 10, Qt::green)));
        TfrmLogo w;
        w.show();
        QVERIFY(saveLogo(filled(8, 8, Qt::red))); // the other workstation's choice
        for (QChar s : steps)
            s == u'e' ? w.btnCancLogoClick() : w.imgEuroClick();
        w.btnApplicaClick();
        QVERIFY(!w.isVisible());
        QVERIFY(env.messages->shown.isEmpty());
        // The file itself is read back, not the window's picture.
        QCOMPARE(rgb(loadLogo()), rgb(expected));
    }

    void logoTabOrder()
    {
        testing::TestEnv env;
        TfrmLogo w;
        w.show();
        // Keyboard focus only moves in an active window, so the test waits for activation before
        // tabbing.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QStringList order;
        // Records the focus owner and then presses Tab, four times, so the fourth entry shows the
        // wrap back to the first button.
        for (int i = 0; i < 4; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The apply button holds focus on opening, and tabbing cycles through the three push
        // buttons only.
        QCOMPARE(order, QStringList({"btnApplica", "btnAnnulla", "btnSfoglia", "btnApplica"}));
    }

    void cancelLeavesTheFileAlone()
    {
        testing::TestEnv env;
        filled(10, 10, Qt::green).save(env.file("Logo.bmp"), "BMP");
        // The file's bytes are kept to prove, after cancelling, that not even an identical rewrite
        // took place.
        const QByteArray before = readAll(env.file("Logo.bmp"));
        TfrmLogo w;
        w.show();
        // Erasing first leaves a pending change, so cancelling has something to discard.
        w.btnCancLogoClick();
        QTest::mouseClick(w.findChild<QPushButton*>("btnAnnulla"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(readAll(env.file("Logo.bmp")), before);
    }

    void logoThatCannotBeWrittenIsReported()
    {
        testing::TestEnv env;
        // A folder in the file's place: no write can succeed, whoever runs the test.
        QVERIFY(QDir(env.folder->path()).mkdir("Logo.bmp"));
        TfrmLogo w;
        w.show();
        // Erasing makes the apply attempt a write, and that write must fail.
        w.btnCancLogoClick();
        w.btnApplicaClick();

        // Exactly one message, of the error kind.
        QCOMPARE(env.messages->shown.size(), 1);
        QCOMPARE(env.messages->shown[0].kind, MsgKind::Error);
        QCOMPARE(env.messages->last(),
                 QString("Attenzione: il sistema non permette di salvare il logo.\n\r\n\r"
                         "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                         "del programma."));
        // On failure the window stays open and keeps the erased picture, so the user can retry.
        QVERIFY(w.isVisible());
        QCOMPARE(rgb(w.imgLogo()->picture()), rgb(blankLogo())); // the user's choice is kept
        QVERIFY(QFileInfo(env.file("Logo.bmp")).isDir());
        // No regular file appears beside the blocking folder.
        QCOMPARE(QDir(env.folder->path()).entryList(QDir::Files), QStringList());
    }

    // ---- numbering window ----

    void numberingWindow()
    {
        testing::TestEnv env;
        // Defaults are checked before show(): start "1" and the box unticked.
        TfrmNumerazione w;
        QCOMPARE(w.objectName(), QString("frmNumerazione"));
        QCOMPARE(w.windowTitle(), QString(" Impostazione inizio numerazione"));
        auto* txt = w.findChild<QLineEdit*>("txtInizio");
        QCOMPARE(txt->text(), QString("1"));
        // Only the horizontal part of the alignment is tested.
        QCOMPARE(txt->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QVERIFY(txt->font().bold());
        QCOMPARE(w.findChild<QGroupBox*>("grpNumerazione")->title(), QString(" Inizia numerazione da: "));
        QVERIFY(w.findChild<QGroupBox*>("grpNumerazione")->isAncestorOf(txt));
        auto* chk = w.findChild<QCheckBox*>("chkTipo");
        QCOMPARE(chk->text(), QString("Indica l'anno solare dopo il numero progressivo del documento"));
        QVERIFY(!chk->isChecked());
        QCOMPARE(w.findChild<QPushButton*>("btnAnnulla")->text(), QString("Annulla"));
        QCOMPARE(w.findChild<QPushButton*>("btnApplica")->text(), QString("Applica e chiudi"));
        QVERIFY(w.findChild<QWidget*>("icoMano"));

        // The caller's caption stays; the tag label is never seen.
        w.setWindowTitle(" Impostazione inizio numerazione fatture proforma");
        // The label carries the tag that selects the settings section; it is set here but must
        // stay hidden.
        w.findChild<QLabel*>("lblMemory")->setText("fatture");
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        grab(w);
        // Size is checked after show(), once the window has been laid out.
        QCOMPARE(w.size(), QSize(420, 373));
        QCOMPARE(w.windowTitle(), QString(" Impostazione inizio numerazione fatture proforma"));
        QVERIFY(!w.findChild<QLabel*>("lblMemory")->isVisible());
        // The check box caption is shown whole.
        QVERIFY(chk->sizeHint().width() <= chk->width());
    }

    void numberingShown_data()
    {
        // Text put in the hidden label: "fatture" reads [Numerazione Fatture] and "preventivi"
        // reads [Numerazione Preventivi].
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QByteArray>("file"); // empty: no file
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<bool>("anno");
        // The invoice start "12,5" is deliberately unnormalised, to prove the opening shows the
        // stored text as it is.
        const QByteArray both = settingsFile("Inizio=12,5\r\nIndicazione Anno Solare=" + kSi + "\r\n",
                                             "Inizio=40\r\nIndicazione Anno Solare=No\r\n");
        // Every row that yields no usable value shows "1" and an unticked box.
        QTest::newRow("no file") << "fatture" << QByteArray() << "1" << false;
        QTest::newRow("no keys") << "fatture" << settingsFile("", "") << "1" << false;
        QTest::newRow("invoices, shown as read") << "fatture" << both << "12,5" << true;
        QTest::newRow("quotes") << "preventivi" << both << "40" << false;
        // Blanks around the tag are ignored, yet case is not (see "tag case matters").
        QTest::newRow("tag trimmed") << " preventivi " << both << "40" << false;
        QTest::newRow("blank start") << "fatture" << settingsFile("Inizio=   \r\n", "") << "1" << false;
        // Only the exact kSi bytes tick the box; plain "si" and a value differing in its second
        // byte do not.
        QTest::newRow("si by hand") << "fatture" << settingsFile("Indicazione Anno Solare=si\r\n", "") << "1"
                                    << false;
        QTest::newRow("upper case") << "fatture"
                                    << settingsFile("Indicazione Anno Solare=S\xCC\r\n", "") << "1" << false;
        QTest::newRow("tag case matters") << "Fatture" << both << "1" << false;
        // An empty tag matches no section, so defaults are shown even with a full file.
        QTest::newRow("no tag") << "" << both << "1" << false;
    }
    void numberingShown()
    {
        QFETCH(QString, tag);
        QFETCH(QByteArray, file);
        QFETCH(QString, inizio);
        QFETCH(bool, anno);
        testing::TestEnv env;
        if (!file.isEmpty())
            writeAll(env.file("Varnelo.ini"), file);
        TfrmNumerazione w;
        // The tag is set before show(), so the values read on opening come from its section.
        w.findChild<QLabel*>("lblMemory")->setText(tag);
        w.show();
        QCOMPARE(w.findChild<QLineEdit*>("txtInizio")->text(), inizio);
        QCOMPARE(w.findChild<QCheckBox*>("chkTipo")->isChecked(), anno);
    }

    void startValueNormalised_data()
    {
        // normalizzaInizio is static and needs no window or TestEnv.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("leading zeros") << "007" << "7";
        QTest::newRow("zero stays zero") << "00000" << "0";
        QTest::newRow("empty") << "" << "1";
        QTest::newRow("blanks") << "   " << "1";
        // A comma is the decimal mark and halves round up: 12,5 becomes 13, and -2,5 becomes -2.
        QTest::newRow("half up") << "12,5" << "13";
        QTest::newRow("half of a negative") << "-2,5" << "-2";
        // "1.000" gives 1, not 1000.
        QTest::newRow("point is no decimal mark") << "1.000" << "1";
        QTest::newRow("not a number") << "abc" << "1";
        QTest::newRow("blanks around") << " 42 " << "42";
    }
    void startValueNormalised()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(TfrmNumerazione::normalizzaInizio(typed), kept);
    }

    void startFieldTypingAndLeaving()
    {
        testing::TestEnv env;
        TfrmNumerazione w;
        w.findChild<QLabel*>("lblMemory")->setText("fatture");
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* txt = w.findChild<QLineEdit*>("txtInizio");
        // This indicator is visible while the start field has focus and hidden once focus leaves
        // it.
        auto* eff = w.findChild<QWidget*>("effInizio");
        QVERIFY(txt->hasFocus());
        QVERIFY(eff->isVisible());

        txt->selectAll();
        // Only digits are accepted, five at most: 0, 0, 7, 9, 9 go in, and the final 8, 8 are
        // refused.
        QTest::keyClicks(txt, "0a0-7 ,x9988");
        QCOMPARE(txt->text(), QString("00799")); // digits only, five at most
        // Backspace drops the last 9 ("0079"), Left steps before the other 9, and Delete removes
        // it, leaving "007".
        QTest::keyClick(txt, Qt::Key_Backspace);
        QTest::keyClick(txt, Qt::Key_Left);
        QTest::keyClick(txt, Qt::Key_Delete);
        QCOMPARE(txt->text(), QString("007"));

        // Return moves focus to the apply button; leaving the field normalises "007" to "7".
        QTest::keyClick(txt, Qt::Key_Return);
        QVERIFY(w.findChild<QPushButton*>("btnApplica")->hasFocus());
        QVERIFY(!eff->isVisible());
        QCOMPARE(txt->text(), QString("7"));
    }

    // What the user leaves in the field is what "Applica e chiudi" writes, once the
    // field has been left for the button; "Annulla" writes nothing.
    void numberingAppliedWithTheMouse_data()
    {
        // Each row first clears the field; "~" inserts the rest in one piece as a paste would,
        // bypassing per-key filtering.
        QTest::addColumn<QString>("keys"); // typed over the whole field; "~" = paste of the rest
        QTest::addColumn<QString>("button");
        // An empty value means the file must come back exactly as written.
        QTest::addColumn<QByteArray>("inizio"); // empty: the file is unchanged
        QTest::newRow("leading zeros") << "007" << "btnApplica" << QByteArray("7");
        QTest::newRow("zero is a start value") << "00000" << "btnApplica" << QByteArray("0");
        QTest::newRow("emptied field") << "" << "btnApplica" << QByteArray("1");
        // The pasted text keeps its first five digits, 1, 2, 3, 4, 5.
        QTest::newRow("pasted text keeps five digits") << "~n. 1234-5678" << "btnApplica" << QByteArray("12345");
        QTest::newRow("cancelled") << "250" << "btnAnnulla" << QByteArray();
    }
    void numberingAppliedWithTheMouse()
    {
        QFETCH(QString, keys);
        QFETCH(QString, button);
        QFETCH(QByteArray, inizio);
        testing::TestEnv env;
        // The invoice section starts with no calendar-year key; applying with the box unticked
        // adds "No", and the quote section is left alone.
        const QByteArray before = settingsFile("Inizio=40\r\n", "Inizio=3\r\n");
        writeAll(env.file("Varnelo.ini"), before);
        TfrmNumerazione w;
        w.findChild<QLabel*>("lblMemory")->setText("fatture");
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* txt = w.findChild<QLineEdit*>("txtInizio");
        txt->selectAll();
        // Backspace over the selection empties the field before the new text.
        QTest::keyClick(txt, Qt::Key_Backspace);
        if (keys.startsWith(u'~'))
            txt->insert(keys.mid(1));
        else
            QTest::keyClicks(txt, keys);

        // Clicking the button takes focus from the field, normalising it before the write, per the
        // comment above this data slot.
        QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);

        QVERIFY(!w.isVisible());
        if (inizio.isEmpty())
            QCOMPARE(readAll(env.file("Varnelo.ini")), before);
        else
            QCOMPARE(readAll(env.file("Varnelo.ini")),
                     settingsFile("Inizio=" + inizio + "\r\nIndicazione Anno Solare=No\r\n", "Inizio=3\r\n"));
    }

    void numberingRoundTrip_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QByteArray>("after");
        // Only the caller's section gets 250 and kSi; the other keeps its 40 and "No".
        QTest::newRow("invoices") << "fatture"
                                  << settingsFile("Inizio=250\r\nIndicazione Anno Solare=" + kSi + "\r\n",
                                                  "Inizio=40\r\nIndicazione Anno Solare=No\r\n");
        QTest::newRow("quotes") << "preventivi"
                                << settingsFile("Inizio=5\r\nIndicazione Anno Solare=No\r\n",
                                                "Inizio=250\r\nIndicazione Anno Solare=" + kSi + "\r\n");
    }
    void numberingRoundTrip()
    {
        QFETCH(QString, tag);
        QFETCH(QByteArray, after);
        testing::TestEnv env;
        writeAll(env.file("Varnelo.ini"), settingsFile("Inizio=5\r\nIndicazione Anno Solare=No\r\n",
                                                       "Inizio=40\r\nIndicazione Anno Solare=No\r\n"));
        {
            // The first window lives in its own scope, so it is destroyed before the file is
            // checked and read again.
            TfrmNumerazione w;
            w.findChild<QLabel*>("lblMemory")->setText(tag);
            w.show();
            // Setting text directly, without typing, still counts as a change and is written.
            w.findChild<QLineEdit*>("txtInizio")->setText("250");
            w.findChild<QCheckBox*>("chkTipo")->setChecked(true);
            w.btnApplicaClick();
            QVERIFY(!w.isVisible());
        }
        // "Sì" is one Windows-1252 byte; only the caller's section changed.
        QCOMPARE(readAll(env.file("Varnelo.ini")), after);

        // A fresh window must read back what the first one wrote.
        TfrmNumerazione again;
        again.findChild<QLabel*>("lblMemory")->setText(tag);
        again.show();
        QCOMPARE(again.findChild<QLineEdit*>("txtInizio")->text(), QString("250"));
        QVERIFY(again.findChild<QCheckBox*>("chkTipo")->isChecked());
        again.findChild<QCheckBox*>("chkTipo")->setChecked(false);
        again.btnApplicaClick();
        // Only the invoice or quote section's start and key are checked here, not the whole file.
        QVERIFY(readAll(env.file("Varnelo.ini")).contains("Inizio=250\r\nIndicazione Anno Solare=No\r\n"));
        QVERIFY(env.messages->shown.isEmpty());
    }

    // Another workstation set the start while this dialog was open; this user only ticks
    // the calendar-year box: both choices stay, so no number is proposed twice.
    void numberingChangedElsewhere()
    {
        testing::TestEnv env;
        writeAll(env.file("Varnelo.ini"), settingsFile("Inizio=5\r\nIndicazione Anno Solare=No\r\n", "Inizio=40\r\n"));
        TfrmNumerazione w;
        w.findChild<QLabel*>("lblMemory")->setText("fatture");
        w.show();
        // The other workstation writes 100 while this window is open.
        QVERIFY(ini::write(env.file("Varnelo.ini"), "Numerazione Fatture", "Inizio", "100"));
        // This user changes only the box, so the start is not this user's change.
        w.findChild<QCheckBox*>("chkTipo")->setChecked(true);
        w.btnApplicaClick();
        QVERIFY(!w.isVisible());
        // Both choices survive: the other's 100 and this user's kSi.
        QCOMPARE(readAll(env.file("Varnelo.ini")),
                 settingsFile("Inizio=100\r\nIndicazione Anno Solare=" + kSi + "\r\n", "Inizio=40\r\n"));

        // Applied untouched: nothing written over a later change.
        w.show();
        // The other workstation sets the box back to "No"; applying with no change made in the
        // window leaves the file byte for byte as it was.
        QVERIFY(ini::write(env.file("Varnelo.ini"), "Numerazione Fatture", "Indicazione Anno Solare", "No"));
        const QByteArray before = readAll(env.file("Varnelo.ini"));
        w.btnApplicaClick();
        QCOMPARE(readAll(env.file("Varnelo.ini")), before);
        QVERIFY(env.messages->shown.isEmpty());
    }

    // A start written by hand is shown as read and brought to the dialog's form once the
    // focus leaves its box. Only passed through, a start New can read ("007") is no change
    // of this user's, so the start another workstation set meanwhile stays; retyped, even
    // as the dialog shows it, it is written. A start New cannot read ("12,5", "1.000",
    // "abc") made every New fail: "Applica e chiudi" writes it as the dialog shows it, unless
    // another workstation has repaired it meanwhile.
    void numberingStartTidiedRetypedOrRepaired_data()
    {
        QTest::addColumn<QByteArray>("stored"); // written by hand
        QTest::addColumn<QByteArray>("other");  // the start another workstation sets meanwhile, if any
        QTest::addColumn<QString>("typed");     // over the whole start box; empty: only passed through
        QTest::addColumn<QString>("shown");     // in the box once left
        QTest::addColumn<QByteArray>("inizio"); // in the file at the end
        // An empty value means no other workstation writes in that row.
        const QByteArray none;
        // Merely passing through shows 7 but is no change of this user's, so the other's 100
        // stays.
        QTest::newRow("passed through") << QByteArray("007") << QByteArray("100") << "" << "7" << QByteArray("100");
        // Retyping the start, even as the dialog already shows it, counts as a change and
        // overwrites 100.
        QTest::newRow("the same start typed anew") << QByteArray("007") << QByteArray("100") << "7" << "7" << QByteArray("7");
        QTest::newRow("another start typed") << QByteArray("007") << QByteArray("100") << "50" << "50" << QByteArray("50");
        // A start New cannot read is written in its normalised form on apply when nobody repaired
        // it.
        QTest::newRow("12,5 passed through") << QByteArray("12,5") << none << "" << "13" << QByteArray("13");
        // Here the other workstation repaired it to 100 meanwhile, and that repair is kept.
        QTest::newRow("12,5 passed through, repaired elsewhere") << QByteArray("12,5") << QByteArray("100") << ""
                                                                 << "13" << QByteArray("100");
        QTest::newRow("12,5 typed as shown") << QByteArray("12,5") << QByteArray("100") << "13" << "13" << QByteArray("13");
        QTest::newRow("1.000 passed through") << QByteArray("1.000") << none << "" << "1" << QByteArray("1");
        QTest::newRow("1.000 typed as meant") << QByteArray("1.000") << QByteArray("100") << "1000" << "1000"
                                              << QByteArray("1000");
        QTest::newRow("abc passed through") << QByteArray("abc") << none << "" << "1" << QByteArray("1");
        // "x1" is still not a readable start, so the dialog's 1 is written over it.
        QTest::newRow("abc passed through, still broken elsewhere") << QByteArray("abc") << QByteArray("x1") << ""
                                                                    << "1" << QByteArray("1");
        QTest::newRow("abc typed over") << QByteArray("abc") << QByteArray("100") << "13" << "13" << QByteArray("13");
    }
    void numberingStartTidiedRetypedOrRepaired()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, other);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, inizio);
        testing::TestEnv env;
        writeAll(env.file("Varnelo.ini"),
                 settingsFile("Inizio=" + stored + "\r\nIndicazione Anno Solare=No\r\n", "Inizio=3\r\n"));
        TfrmNumerazione w;
        w.findChild<QLabel*>("lblMemory")->setText("fatture");
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* txt = w.findChild<QLineEdit*>("txtInizio");
        // On opening, the box shows the hand-written start unchanged.
        QCOMPARE(txt->text(), QString::fromLatin1(stored));
        if (!other.isEmpty()) // the other workstation
            QVERIFY(ini::write(env.file("Varnelo.ini"), "Numerazione Fatture", "Inizio", QString::fromLatin1(other)));

        // The start field owns focus on opening, so moving focus away is what leaves it.
        QVERIFY(txt->hasFocus());
        if (!typed.isEmpty()) {
            txt->selectAll();
            QTest::keyClicks(txt, typed);
        }
        auto* chk = w.findChild<QCheckBox*>("chkTipo");
        // Tabbing focus to the box leaves the start field and normalises it; Space then ticks the
        // box.
        chk->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chk, Qt::Key_Space);
        QVERIFY(chk->isChecked());
        QCOMPARE(txt->text(), shown);
        grab(w);

        QTest::mouseClick(w.findChild<QPushButton*>("btnApplica"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        // The box ticked earlier is always stored as kSi; only the start varies by row.
        QCOMPARE(readAll(env.file("Varnelo.ini")),
                 settingsFile("Inizio=" + inizio + "\r\nIndicazione Anno Solare=" + kSi + "\r\n", "Inizio=3\r\n"));
        QVERIFY(env.messages->shown.isEmpty());
    }

    void unknownTagWritesNothing()
    {
        testing::TestEnv env;
        // Runs once without and once with a settings file, in one folder.
        for (bool withFile : {false, true}) {
            const QByteArray before = settingsFile("Inizio=5\r\n", "Inizio=40\r\n");
            if (withFile)
                writeAll(env.file("Varnelo.ini"), before);
            TfrmNumerazione w;
            // Upper-case "FATTURE" matches no section, so applying writes nothing.
            w.findChild<QLabel*>("lblMemory")->setText("FATTURE");
            w.show();
            w.findChild<QLineEdit*>("txtInizio")->setText("99");
            w.btnApplicaClick();
            QVERIFY(!w.isVisible());
            // Without a file, none is created.
            QCOMPARE(QFile::exists(env.file("Varnelo.ini")), withFile);
            if (withFile)
                QCOMPARE(readAll(env.file("Varnelo.ini")), before);
        }
    }

    void settingsThatCannotBeWrittenAreReported()
    {
        testing::TestEnv env;
        // A folder in the file's place makes every write fail.
        QVERIFY(QDir(env.folder->path()).mkdir("Varnelo.ini"));
        TfrmNumerazione w;
        w.findChild<QLabel*>("lblMemory")->setText("preventivi");
        w.show();
        w.findChild<QLineEdit*>("txtInizio")->setText("12");
        w.findChild<QCheckBox*>("chkTipo")->setChecked(true);
        w.btnApplicaClick();

        QCOMPARE(env.messages->shown.size(), 1);
        QCOMPARE(env.messages->shown[0].kind, MsgKind::Error);
        // The error names the settings file, in native separators.
        QVERIFY(env.messages->last().contains(QDir::toNativeSeparators(env.file("Varnelo.ini"))));
        // The window stays open and keeps the user's start and box.
        QVERIFY(w.isVisible());
        QCOMPARE(w.findChild<QLineEdit*>("txtInizio")->text(), QString("12"));
        QVERIFY(w.findChild<QCheckBox*>("chkTipo")->isChecked());
    }
};

// QTEST_MAIN provides main() and runs every test slot; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
