// The document windows are all created at start-up and mostly stay hidden: a hidden
// window holds no drawn picture, and a look at it draws what it shows.
#include "../support/doubles.h"
#include "../support/pictures.h"
#include "documents/frmFatture.h"
#include "documents/frmMenuFatture.h"
#include "documents/frmMenuPreventivi.h"
#include "documents/frmPreventivi.h"
#include "documents/frmStatistiche.h"
#include "documents/lists/frmSospese.h"
#include "documents/summaries/frmRiepiloghi.h"
#include "platform/picture.h"
#include "platform/registry.h"

#include <QLabel>
#include <QtTest>

#include <functional>
#include <memory>

using namespace varnelo;


// Each data row gives a window factory, the pictures that the first grab must draw, and the
// pictures that stay undrawn until drawPictures forces them. The last check proves that a picture
// drawn late could not have changed what the first look showed.
class TestDocumentPictures : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row, so no row starts from the forms of the row before it.
    void cleanup() { forms::clear(); }

    void drawnWhenSeen_data()
    {
        QTest::addColumn<testing::WindowFactory>("window");
        // Pictures the window's first look shows; the rest wait for their panel.
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<QStringList>("waiting");
        // Both the invoice and the quote rows use this list, joined with lines, as their seen
        // list. They differ only in what waits.
        const QStringList bar = {"cmdNuovo", "cmdSalva", "cmdStampa", "cmdEsci", "imgLente"};
        const QStringList lines = {"titProdotti_A", "imgIndietro_A", "imgAvanti_A", "impMag01"};
        QTest::newRow("invoice") << testing::window<TfrmFatture>() << bar + lines << QStringList{"titProdotti_B", "impMag07"};
        QTest::newRow("quote") << testing::window<TfrmPreventivi>() << bar + lines << QStringList{"titProdotti_F"};
        QTest::newRow("chart") << testing::window<TfrmStatistiche>()
                               << QStringList{"icoTitolo", "imgStatistiche", "imgGuida", "imgEsci"}
                               << QStringList{"imgFattura", "cmdGuida"};
        // An empty waiting list leaves only the first-look checks and the final image comparison
        // for this row.
        QTest::newRow("unpaid invoices") << testing::window<TfrmSospese>() << QStringList{"imgLogo", "imgLente"}
                                         << QStringList();
        QTest::newRow("pending quotes") << testing::window<TfrmSospesi>() << QStringList{"imgLogo", "imgLente"}
                                        << QStringList();
        QTest::newRow("monthly summary") << testing::window<TfrmRiepMensile>() << QStringList{"icoGuida", "icoEsci"}
                                         << QStringList{"imgGuida"};
        QTest::newRow("invoice year menu") << testing::window<TfrmMenuFatture>() << QStringList{"imgGuida"} << QStringList();
        QTest::newRow("quote year menu") << testing::window<TfrmMenuPreventivi>() << QStringList{"imgGuida"} << QStringList();
    }

    void drawnWhenSeen()
    {
        QFETCH(testing::WindowFactory, window);
        QFETCH(QStringList, seen);
        QFETCH(QStringList, waiting);
        testing::TestEnv env;
        // Each row gets a fresh window, owned here and destroyed when the row ends.
        const std::unique_ptr<QWidget> w = window();
        // Normal state and a fixed size give both grabs the same geometry, so the final QCOMPARE
        // compares like with like.
        w->setWindowState(Qt::WindowNoState);
        w->resize(1016, 713);
        // Pictures of other windows (the main menu's exit sign) are not this window's.
        const QStringList before = testing::drawnPictures(w.get());
        for (const QString& name : seen + waiting)
            QVERIFY2(!before.contains(name), qPrintable(name));

        // The grab paints the window; this is the first look, kept for the comparison at the end.
        const QImage look = w->grab().toImage();
        const QStringList after = testing::drawnPictures(w.get());
        for (const QString& name : seen)
            QVERIFY2(after.contains(name), qPrintable(name));
        for (const QString& name : waiting)
            QVERIFY2(!after.contains(name), qPrintable(name));

        // Drawn now or at the look, the window looks the same.
        drawPictures(w.get());
        for (const QString& name : waiting)
            QVERIFY2(testing::drawnPictures(w.get()).contains(name), qPrintable(name));
        // Equal images show that the waiting pictures were not visible in the first look.
        QCOMPARE(w->grab().toImage(), look);
    }
};

QTEST_MAIN(TestDocumentPictures)
#include "tst_documentPictures.moc"
