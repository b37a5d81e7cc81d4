// The production sound player reaches Qt Multimedia through the module beside the
// program; files it cannot play are silence.
#include "platform/sound.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace varnelo;

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void loadsThroughTheModule()
    {
        const QString mp3 = QFINDTESTDATA("../../resources/install/Avviso.mp3");
        QVERIFY(!mp3.isEmpty());
        MediaSound sound;
        QVERIFY(sound.load(mp3));
        QVERIFY(sound.isLoaded());
        sound.stop();
    }

    void missingOrEmptyFileIsSilence()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath("Avviso.mp3");
        QFile f(empty);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        MediaSound sound;
        for (const QString& path : {dir.filePath("Manca.mp3"), empty}) {
            QVERIFY(!sound.load(path));
            QVERIFY(!sound.isLoaded());
            sound.play();
        }
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
