#include "common/record.h"
#include "common/searchWindow.h"
#include "platform/cp1252.h"
#include "../support/doubles.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace varnelo;

namespace {

// Records of eight bytes: one short string of seven.
constexpr int kSize = 8;

QByteArray record(const QString& value)
{
    QByteArray r(kSize, '\0');
    const QByteArray b = cp1252::encode(value);
    r[0] = char(b.size());
    r.replace(1, b.size(), b);
    return r;
}

SearchDesign tinyDesign(bool sorted)
{
    SearchDesign d;
    d.formName = "frmProva";
    d.archivePath = [] { return programFile("Prova.pro"); };
    d.recordSize = kSize;
    d.criteria = {{"txtNome", "Nome:", "effCampo01", 0, 7}};
    d.line = [](const char* r) { return QStringLiteral("[") + readShortString(r, 7) + QStringLiteral("]"); };
    d.sorted = sorted;
    d.countText = [](int n) { return QString::number(n) + " voci"; };
    return d;
}

} // namespace

class TestSearchWindow : public QObject {
    Q_OBJECT
private slots:
    // Large archives are read in parts at once: the list must still follow the archive.
    void largeArchiveKeepsArchiveOrder_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("every record") << "" << 1 << 9000;
        QTest::newRow("a thousand in the middle") << "r5" << 5001 << 1000;
    }
    void largeArchiveKeepsArchiveOrder()
    {
        QFETCH(QString, criterion);
        QFETCH(int, first);
        QFETCH(int, count);
        testing::TestEnv env;
        QFile f(env.file("Prova.pro"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 9000; ++i)
            f.write(record(QStringLiteral("r%1").arg(i, 4, 10, QLatin1Char('0'))));
        f.close();
        SearchWindow w(tinyDesign(false));
        w.show();
        w.findChild<QLineEdit*>("txtNome")->setText(criterion);
        w.btnCercaClick();
        QCOMPARE(w.list()->count(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(w.list()->position(i), qint64(first + i));
            QCOMPARE(w.list()->text(i), QStringLiteral("[r%1]").arg(first - 1 + i, 4, 10, QLatin1Char('0')));
        }
        QCOMPARE(w.findChild<QLabel*>("lblTrovate")->text(), QString::number(count) + " voci");
    }

    void sortedListKeepsTheRecordBehindEachLine()
    {
        testing::TestEnv env;
        QFile f(env.file("Prova.pro"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (const char* v : {"beta", "Alfa", "alfa2", "_x", "Zeta"})
            f.write(record(v));
        f.close();
        SearchWindow w(tinyDesign(true));
        w.show();
        w.btnCercaClick();
        // Whole lines compared code by code: "2" comes before "]", "Z" before "_".
        QCOMPARE(w.list()->lines(), (QStringList{"[alfa2]", "[Alfa]", "[beta]", "[Zeta]", "[_x]"}));
        QList<qint64> positions;
        for (int i = 0; i < 5; ++i)
            positions << w.list()->position(i);
        QCOMPARE(positions, (QList<qint64>{3, 2, 1, 5, 4}));
    }
};

QTEST_MAIN(TestSearchWindow)
#include "tst_searchWindow.moc"
