#include "store/frmMagazzino.h"
#include "store/frmMenuRiepilogo.h"
#include "store/frmRiepilogo.h"
#include "../support/doubles.h"
#include "../support/pictures.h"

#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>

using namespace varnelo;


// The store windows are created at start-up and mostly stay hidden: they hold no
// drawn picture until they are painted, and then show every one.
class TestStorePictures : public QObject {
    Q_OBJECT
private slots:
    void drawnWhenFirstPainted_data()
    {
        QTest::addColumn<testing::WindowFactory>("make");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<int>("commands");
        QTest::newRow("frmMagazzino") << testing::window<TfrmMagazzino>() << QStringList() << 16;
        QTest::newRow("frmMenuRiepilogo") << testing::window<TfrmMenuRiepilogo>() << QStringList{"imgTitolo"} << 3;
        QTest::newRow("frmRiepilogo") << testing::window<TfrmRiepilogo>() << QStringList() << 1;
    }
    void drawnWhenFirstPainted()
    {
        QFETCH(testing::WindowFactory, make);
        QFETCH(QStringList, pictures);
        QFETCH(int, commands);
        testing::TestEnv env;
        auto w = make();
        testing::verifyDrawnWhenFirstPainted(w.get(), pictures, commands);
    }
};

QTEST_MAIN(TestStorePictures)
#include "tst_storePictures.moc"
