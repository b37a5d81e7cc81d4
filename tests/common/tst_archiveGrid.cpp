#include "../support/doubles.h"
#include "common/archiveGrid.h"
#include "common/stringGrid.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace varnelo;

// The shared fill of a grid that shows a whole archive, with a 4-byte record whose
// first byte is its text.
class TestArchiveGrid : public QObject {
    Q_OBJECT
private slots:
    // A missing archive is created empty and leaves the design rows; one that cannot be
    // opened leaves them too and marks the grid; a good one numbers its rows and clears
    // an earlier mark. Nothing is ever reported.
    void fill_data()
    {
        QTest::addColumn<QByteArray>("archive"); // "dir": a folder in its place; "-": missing
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("texts"); // column 1 of every row
        QTest::newRow("missing") << QByteArray("-") << true << QStringList{"", "", ""};
        QTest::newRow("cannot be opened") << QByteArray("dir") << false << QStringList{"", "", ""};
        QTest::newRow("two records and a partial one") << QByteArray("a...b...c") << true << QStringList{"a", "b"};
    }
    void fill()
    {
        QFETCH(QByteArray, archive);
        QFETCH(bool, ok);
        QFETCH(QStringList, texts);
        testing::TestEnv env;
        const QString path = env.file("Prova.pro");
        if (archive == "dir") {
            QVERIFY(QDir(env.folder->path()).mkdir("Prova.pro"));
        } else if (archive != "-") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(archive) == archive.size());
        }
        StringGridModel grid({{"colNum", "N."}, {"colNome", "Nome"}});
        grid.reset(3);
        grid.setSourceFailed(true); // a mark left by an earlier fill
        const bool filled = fillGridFromArchive(grid, path, 4, 1, [](const char* r) {
            return QStringList{QString(QLatin1Char(r[0]))};
        });
        QCOMPARE(filled, ok);
        QCOMPARE(grid.sourceFailed(), !ok);
        QCOMPARE(grid.rowCount(), texts.size());
        for (int r = 0; r < grid.rowCount(); ++r) {
            QCOMPARE(grid.text(r, 1), texts[r]);
            QCOMPARE(grid.text(r, 0), texts[r].isEmpty() ? QString() : QString::number(r + 1));
        }
        QCOMPARE(QFileInfo(path).isFile(), archive != "dir");
        QVERIFY(env.messages->shown.isEmpty());
    }
};

QTEST_MAIN(TestArchiveGrid)
#include "tst_archiveGrid.moc"
