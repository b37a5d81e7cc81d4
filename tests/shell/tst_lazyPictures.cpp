/*
 * Checks that windows built but not yet shown hold no drawn picture, and that painting them draws
 * each one. The data function pairs a factory for each window class with the object names of the
 * labels that window must fill. The test function builds the window in a fresh test environment
 * and checks that its drawn-pictures list is empty while hidden. It then grabs the window and
 * checks every named label and the whole list. A second test takes the logo settings window
 * through clear, default and apply, and compares the written file with the default logo.
 */
#include "shell/checks/frmCarta.h"
#include "shell/checks/frmCodFisc.h"
#include "shell/checks/frmIban.h"
#include "shell/checks/frmPartitaIva.h"
#include "shell/frmAvvio.h"
#include "shell/frmCambiaPassword.h"
#include "shell/frmGuida.h"
#include "shell/frmInfo.h"
#include "shell/frmPassword.h"
#include "shell/frmSplash.h"
#include "shell/settings/frmLogo.h"
#include "shell/settings/frmNumerazione.h"
#include "shell/settings/logo.h"
#include "../support/doubles.h"
#include "../support/pictures.h"

#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>

using namespace varnelo;


// Every window is created at start-up and most stay hidden for the whole session:
// a hidden window must hold no drawn picture, and must show them all once painted.
class TestLazyPictures : public QObject {
    Q_OBJECT
private slots:
    void hiddenWindowsHoldNoPicture_data()
    {
        // Each factory builds its window only when its row runs, so every row starts from a window
        // nobody has painted yet.
        QTest::addColumn<testing::WindowFactory>("make");
        QTest::addColumn<QStringList>("pictures");
        // The start-up window's labels and buttons: the list is compared whole, so a picture added
        // to that window must be named here too.
        const QStringList avvio = {"imgMeccanico", "imgTitolo", "icoSottotitolo", "imgPazienti", "btnPazienti",
                                   "imgListino", "btnListino", "imgEsami", "btnEsami", "imgAppuntamenti",
                                   "btnAppuntamenti", "imgPreventivi", "btnPreventivi", "imgFatture", "btnFatture",
                                   "imgInfo", "imgGuida", "imgCopyright", "imgEsci", "icoSito"};
        QTest::newRow("frmSplash") << testing::window<TfrmSplash>() << QStringList{"imgLogo", "imgWeb"};
        QTest::newRow("frmInfo") << testing::window<TfrmInfo>() << QStringList{"imgLogo", "imgEmail"};
        QTest::newRow("frmGuida") << testing::window<TfrmGuida>() << QStringList{"imgLogo", "imgPDF"};
        QTest::newRow("frmPassword") << testing::window<TfrmPassword>() << QStringList{"imgLogo"};
        QTest::newRow("frmCambiaPassword") << testing::window<TfrmCambiaPassword>() << QStringList{"imgLogo"};
        QTest::newRow("frmAvvio") << testing::window<TfrmAvvio>() << avvio;
        QTest::newRow("frmIban") << testing::window<TfrmIban>() << QStringList{"imgLogo"};
        QTest::newRow("frmCarta") << testing::window<TfrmCarta>() << QStringList{"imgLogo"};
        QTest::newRow("frmPartitaIva") << testing::window<TfrmPartitaIva>() << QStringList{"imgLogo"};
        QTest::newRow("frmCodFisc") << testing::window<TfrmCodFisc>() << QStringList{"imgLogo"};
        QTest::newRow("frmLogo") << testing::window<TfrmLogo>() << QStringList{"imgTitolo", "imgEuro", "btnCancLogo"};
        QTest::newRow("frmNumerazione") << testing::window<TfrmNumerazione>() << QStringList{"imgIstruzioni", "icoMano"};
    }
    void hiddenWindowsHoldNoPicture()
    {
        QFETCH(testing::WindowFactory, make);
        QFETCH(QStringList, pictures);
        testing::TestEnv env;
        auto w = make();
        // The window must start hidden, or the empty-list check below would prove nothing.
        QVERIFY(!w->isVisible());
        QCOMPARE(testing::drawnPictures(w.get()), QStringList());

        // A grab paints the window as it would be shown: every picture is there, at its label's size.
        const QImage shot = w->grab().toImage();
        QVERIFY(!shot.isNull());
        for (const QString& name : pictures) {
            auto* l = w->findChild<QLabel*>(name);
            QVERIFY2(l, qPrintable(name));
            QVERIFY2(!l->pixmap().isNull(), qPrintable(name));
            // Drawn for its own label: it fits it.
            QVERIFY2(l->pixmap().deviceIndependentSize().toSize().boundedTo(l->size())
                         == l->pixmap().deviceIndependentSize().toSize(),
                     qPrintable(name));
        }
        // Both lists are sorted so the drawing order does not matter; a drawn picture that is not
        // listed, or one drawn twice, still fails the comparison.
        QStringList drawn = testing::drawnPictures(w.get());
        drawn.sort();
        QStringList expected = pictures;
        expected.sort();
        QCOMPARE(drawn, expected);
    }

    // The built-in logo is drawn only when asked for, and is then the very picture
    // "Logo.bmp" is written from.
    void builtInLogoDrawnWhenAskedFor()
    {
        testing::TestEnv env;
        TfrmLogo w;
        w.btnCancLogoClick();
        // After clearing, only the size is checked against the blank logo.
        QCOMPARE(w.imgLogo()->picture().size(), blankLogo().size());
        w.imgEuroClick();
        QCOMPARE(w.imgLogo()->picture(), defaultLogo());
        w.btnApplicaClick();
        QImage saved;
        QVERIFY(saved.load(programFile(QStringLiteral("Logo.bmp"))));
        // Both sides are converted to one format so the comparison rests on pixels, whatever
        // format the loaded bitmap comes back in.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), defaultLogo().convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(TestLazyPictures)
#include "tst_lazyPictures.moc"
