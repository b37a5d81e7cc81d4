/*
 * Data-driven check, one row per prescription window: each row's factory builds the window inside
 * a test environment. The window then goes to testing::verifyDrawnWhenFirstPainted with the
 * picture names and command count expected for it.
 */
#include "prescriptions/frmMenuPrescrizioni.h"
#include "prescriptions/frmPrescrizioni.h"
#include "prescriptions/prescriptionSearch.h"
#include "../support/doubles.h"
#include "../support/pictures.h"

#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>

using namespace varnelo;


// The prescription windows are created at start-up and mostly stay hidden: they hold no
// drawn picture until they are painted, and then show every one.
class TestPrescriptionPictures : public QObject {
    Q_OBJECT
private slots:
    void drawnWhenFirstPainted_data()
    {
        QTest::addColumn<testing::WindowFactory>("make");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<int>("commands");
        // Two of the windows list no named picture; only the export window names imgLogo and
        // icoHand.
        QTest::newRow("frmPrescrizioni") << testing::window<TfrmPrescrizioni>() << QStringList() << 31;
        QTest::newRow("frmMenuPrescrizioni") << testing::window<TfrmMenuPrescrizioni>() << QStringList() << 2;
        QTest::newRow("frmExpPrescrizioni") << testing::window<TfrmExpPrescrizioni>() << QStringList{"imgLogo", "icoHand"} << 3;
    }
    void drawnWhenFirstPainted()
    {
        QFETCH(testing::WindowFactory, make);
        QFETCH(QStringList, pictures);
        QFETCH(int, commands);
        // env is declared before w, so the window is destroyed first and the environment outlives
        // it.
        testing::TestEnv env;
        auto w = make();
        testing::verifyDrawnWhenFirstPainted(w.get(), pictures, commands);
    }
};

QTEST_MAIN(TestPrescriptionPictures)
#include "tst_prescriptionPictures.moc"
