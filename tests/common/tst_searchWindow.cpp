#include "common/record.h"
#include "common/searchWindow.h"
#include "platform/cp1252.h"
#include "../support/doubles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

bool writeArchive(const QString& path, const QStringList& values)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString& v : values)
        f.write(record(v));
    return true;
}

struct Loaded {
    QByteArray record;
    qint64 position;
};

// A search by one criterion, or a result list of every record holding an "r";
// the line shows only the first four characters of the value.
SearchDesign loadingDesign(bool resultList, QList<Loaded>* loads)
{
    SearchDesign d = tinyDesign(false);
    d.line = [](const char* r) { return QStringLiteral("[") + readShortString(r, 7).left(4) + QStringLiteral("]"); };
    if (resultList) {
        d.criteria.clear();
        d.listRule = [](const char* r) { return readShortString(r, 7).contains(QLatin1Char('r')); };
    }
    d.load = [loads](const QByteArray& r, qint64 position, const QString&) { loads->append({r, position}); };
    return d;
}

const QString kChanged = QString::fromUtf8("Attenzione: la scheda è stata modificata da un'altra postazione.\n\r\n\r"
                                           "L'elenco è stato aggiornato: selezionare di nuovo la scheda.");

} // namespace

Q_DECLARE_METATYPE(QList<qint64>)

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

    // Another workstation saves the archive between the list and the double click.
    // A record that still gives its line is loaded as it is now. One that gives
    // another line, or is no longer there, loads nothing: the list is made again
    // from the archive as it is now (by the criteria, or by the window's own rule),
    // nothing is selected, the warning stands over the new list and the window waits
    // for a new choice. An archive that cannot be read closes the window in silence.
    void chosenLineChangedElsewhere_data()
    {
        QTest::addColumn<bool>("resultList");
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<QStringList>("now"); // empty: no longer an archive that can be read
        QTest::addColumn<QString>("loaded");  // the record loaded; empty for none
        QTest::addColumn<QList<qint64>>("relisted");
        for (const bool resultList : {false, true}) {
            const char* window = resultList ? "result list" : "search";
            QTest::addRow("%s, saved with the same line", window)
                << resultList << qint64(2) << QStringList{"rosa", "ramerro", "blu", "rubino"} << "ramerro"
                << QList<qint64>{};
            QTest::addRow("%s, saved with another line", window)
                << resultList << qint64(2) << QStringList{"rosa", "rosso", "blu", "rubino", "ruta"} << ""
                << QList<qint64>{1, 2, 4, 5};
            QTest::addRow("%s, record no longer there", window)
                << resultList << qint64(4) << QStringList{"rosa", "rame", "blu"} << "" << QList<qint64>{1, 2};
            QTest::addRow("%s, archive unreadable", window)
                << resultList << qint64(2) << QStringList{} << "" << QList<qint64>{};
        }
    }
    void chosenLineChangedElsewhere()
    {
        QFETCH(bool, resultList);
        QFETCH(qint64, chosen);
        QFETCH(QStringList, now);
        QFETCH(QString, loaded);
        QFETCH(QList<qint64>, relisted);
        testing::TestEnv env;
        const QString path = env.file("Prova.pro");
        QVERIFY(writeArchive(path, {"rosa", "rame", "blu", "rubino"}));
        QList<Loaded> loads;
        SearchWindow w(loadingDesign(resultList, &loads));
        w.show();
        if (!resultList) {
            w.criterion(0)->setText("r");
            w.btnCercaClick();
        }
        ResultList* l = w.list();
        const QList<qint64> listed{1, 2, 4};
        QCOMPARE(l->count(), listed.size());
        const int row = int(listed.indexOf(chosen));

        if (now.isEmpty()) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir(env.folder->path()).mkdir("Prova.pro"));
        } else {
            QVERIFY(writeArchive(path, now));
        }
        // The user typed in the find box and took it out again.
        auto* trova = w.findChild<QLineEdit*>("txtTrova");
        QTest::mouseClick(trova, Qt::LeftButton);
        QTest::keyClicks(trova, "ram");
        QTest::keyClick(trova, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(trova, Qt::Key_Delete);
        QStringList underWarning;
        env.messages->onShow = [&](const testing::FakeMessages::Shown&) { underWarning = l->lines(); };
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->rowRect(row).center());

        if (relisted.isEmpty()) {
            QVERIFY(!w.isVisible());
            QVERIFY(env.messages->shown.isEmpty());
            QCOMPARE(loads.size(), loaded.isEmpty() ? 0 : 1);
            if (!loaded.isEmpty()) {
                QCOMPARE(loads.first().record, record(loaded));
                QCOMPARE(loads.first().position, chosen);
            }
            return;
        }
        QVERIFY(loads.isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(w.findChild<QWidget*>("panContainer")->isVisible());
        QCOMPARE(env.messages->texts(), QStringList{kChanged});
        QCOMPARE(env.messages->shown.first().type, testing::FakeMessages::Type::Notice);
        QCOMPARE(env.messages->shown.first().kind, MsgKind::Warning);
        QStringList lines;
        for (qint64 p : relisted)
            lines << "[" + now.at(int(p - 1)).left(4) + "]";
        QList<qint64> positions;
        for (int i = 0; i < l->count(); ++i)
            positions << l->position(i);
        QCOMPARE(positions, relisted);
        QCOMPARE(l->lines(), lines);
        QCOMPARE(underWarning, lines);
        QCOMPARE(l->selectedRow(), -1);
        if (!resultList)
            QCOMPARE(w.findChild<QLabel*>("lblTrovate")->text(), QString::number(lines.size()) + " voci");
        // The search made anew emptied the find box: what the user typed there and took
        // out is no step to go back to.
        QTest::mouseClick(trova, Qt::LeftButton);
        QTest::keyClick(trova, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(trova->text(), QString());
        QVERIFY(!trova->isUndoAvailable());

        // Chosen again, a line loads its record as it is now and the window closes.
        const int again = int(lines.size()) - 1;
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->rowRect(again).center());
        QVERIFY(!w.isVisible());
        QCOMPARE(loads.size(), 1);
        QCOMPARE(loads.first().position, relisted.last());
        QCOMPARE(loads.first().record, record(now.at(int(relisted.last() - 1))));
        QCOMPARE(env.messages->shown.size(), 1);
    }

    // A missing archive is opened as every command opens it: created empty. Gone since
    // the list was made, the chosen line's record is gone with it (the warning over an
    // empty list, the window waiting); a search over a missing archive lists nothing.
    void missingArchiveIsCreatedEmpty_data()
    {
        QTest::addColumn<bool>("resultList");
        QTest::newRow("search") << false;
        QTest::newRow("result list") << true;
    }
    void missingArchiveIsCreatedEmpty()
    {
        QFETCH(bool, resultList);
        testing::TestEnv env;
        const QString path = env.file("Prova.pro");
        QVERIFY(writeArchive(path, {"rosa", "rame"}));
        QList<Loaded> loads;
        SearchWindow w(loadingDesign(resultList, &loads));
        w.show();
        const auto search = [&] {
            if (!resultList) {
                w.criterion(0)->setText("r");
                w.btnCercaClick();
            }
        };
        search();
        ResultList* l = w.list();
        QCOMPARE(l->count(), 2);

        QVERIFY(QFile::remove(path));
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->rowRect(1).center());
        QVERIFY(loads.isEmpty());
        QVERIFY(w.isVisible());
        QCOMPARE(env.messages->texts(), QStringList{kChanged});
        QCOMPARE(l->count(), 0);
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(QFileInfo(path).size(), 0);

        // Shown again over a missing archive: an empty list, no access error.
        QVERIFY(QFile::remove(path));
        w.close();
        env.messages->clear();
        w.show();
        search();
        QCOMPARE(l->count(), 0);
        QVERIFY(env.messages->shown.isEmpty());
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(QFileInfo(path).size(), 0);
    }
};

QTEST_MAIN(TestSearchWindow)
#include "tst_searchWindow.moc"
