// The drawn pictures of the patient windows (banners, tiles, command faces, logos):
// a window created and kept hidden holds none of them; they are drawn the first
// time the window is painted, and every one of them is there once drawn.
#include "../support/doubles.h"
#include "../support/pictures.h"
#include "patients/frmAllegaCartella.h"
#include "patients/frmDentale.h"
#include "patients/frmDente.h"
#include "patients/frmPazienti.h"
#include "patients/printouts/frmAnteprimaDentale.h"
#include "patients/printouts/frmStampaDentale.h"
#include "patients/printouts/frmStampaTerapia.h"
#include "patients/search/frmExpPazienti.h"
#include "patients/search/frmExpPrestazioni.h"
#include "patients/search/frmPrivacy.h"
#include "platform/picture.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <memory>

using namespace varnelo;

namespace {

// A picture that is more than a blank rectangle of one colour.
bool hasDrawing(const QLabel* l)
{
    const QImage img = l->pixmap().toImage();
    if (img.isNull())
        return false;
    const QRgb first = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace


class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void heldOnlyOnceShown_data()
    {
        QTest::addColumn<testing::WindowFactory>("factory");
        // Pictures on show in the window's first state, and pictures of parts shown later.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("later");

        QTest::newRow("frmPazienti")
            << testing::window<TfrmPazienti>()
            << QStringList{"icoPaziente", "cmdNuovo",  "cmdEsci",       "cmdPrimo",      "tmpAnagrafe",
                           "cmdAnamnesi", "cmdLastre", "icoIstruzioni", "icoIntervento", "sezAnagrafe",
                           "btnCodFisc",  "btnCarta"}
            << QStringList{"sezDentale", "imgSchemaDentale", "icoCartella", "icoIstruzioni01", "icoIstruzioni03",
                           "cmdAnagrafe", "tmpLastre"};
        QTest::newRow("frmAllegaCartella") << testing::window<TfrmAllegaCartella>()
                                           << QStringList{"imgLogo", "imgCancella01", "imgCancella03"}
                                           << QStringList{};
        QTest::newRow("frmDentale") << testing::window<TfrmDentale>() << QStringList{"imgLogo"} << QStringList{};
        QTest::newRow("frmDente") << testing::window<TfrmDente>() << QStringList{"imgLogo"} << QStringList{};
        // The logo labels stay hidden: the printout takes its logo from the window, not from them.
        QTest::newRow("frmStampaDentale") << testing::window<TfrmStampaDentale>() << QStringList{"imgStampa"}
                                          << QStringList{"imgTemp", "imgLogo"};
        QTest::newRow("frmAnteprimaDentale") << testing::window<TfrmAnteprimaDentale>() << QStringList{"imgStampa"}
                                             << QStringList{"imgTemp", "imgLogo"};
        QTest::newRow("frmStampaTerapia") << testing::window<TfrmStampaTerapia>() << QStringList{"imgStampa"}
                                          << QStringList{"imgTemp", "imgLogo"};
        QTest::newRow("frmExpPazienti") << testing::window<TfrmExpPazienti>()
                                        << QStringList{"imgLogo", "icoHand", "cmdEsporta", "cmdGuida", "cmdEsci"}
                                        << QStringList{};
        QTest::newRow("frmExpPrestazioni") << testing::window<TfrmExpPrestazioni>() << QStringList{"imgEsporta01"}
                                           << QStringList{};
        QTest::newRow("frmPrivacy") << testing::window<TfrmPrivacy>() << QStringList{"imgLogo"} << QStringList{};
    }

    void heldOnlyOnceShown()
    {
        QFETCH(testing::WindowFactory, factory);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, later);
        testing::TestEnv env;
        const std::unique_ptr<QWidget> w = factory();
        auto label = [&](const QString& name) {
            auto* l = w->findChild<QLabel*>(name);
            if (!l)
                qFatal("no picture %s", qPrintable(name));
            return l;
        };

        QCOMPARE(testing::drawnPictures(w.get()), QStringList());

        // A grab paints what the window shows, as its first showing would.
        const QImage first = w->grab().toImage();
        for (const QString& name : shown)
            QVERIFY2(hasDrawing(label(name)), qPrintable(name));
        for (const QString& name : later)
            QVERIFY2(label(name)->pixmap().isNull(), qPrintable(name));

        // Drawing the rest changes nothing on screen, and leaves nothing undrawn.
        drawPictures(w.get());
        for (const QString& name : later)
            QVERIFY2(hasDrawing(label(name)), qPrintable(name));
        QCOMPARE(w->grab().toImage(), first);
    }

    // The card's markers share one sign, drawn when a marker first appears.
    void markersDrawnWhenShown()
    {
        testing::TestEnv env;
        TfrmPazienti w;
        w.setWindowState(Qt::WindowNoState);
        auto* m1 = w.findChild<QLabel*>(QStringLiteral("icoWarn01"));
        auto* m2 = w.findChild<QLabel*>(QStringLiteral("icoWarn02"));
        QVERIFY(m1 && m2);
        qobject_cast<QLineEdit*>(w.findChild<QWidget*>(QStringLiteral("txtDente01")))->setText(QStringLiteral("x"));
        w.MostraSezione(TfrmPazienti::Dentale);
        QVERIFY(m1->pixmap().isNull());
        w.grab();
        QVERIFY(hasDrawing(m1));
        QVERIFY(m2->pixmap().isNull()); // still hidden: no note
        drawPictures(&w);
        QCOMPARE(m2->pixmap().toImage(), m1->pixmap().toImage());
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
