// Two workstations on one program folder, both with the store card open. The other
// workstation is a copy of this test program, started with "--workstation <folder>":
// it loads the first card, sets its stock to 99 and saves.
#include "storeFixture.h"

#include <QApplication>
#include <QProcess>

using namespace varnelo;

namespace {

const QString kModificataAltrove = QString::fromUtf8(
    "Attenzione: la scheda è stata modificata da un'altra postazione dopo essere stata caricata.\n\r\n\r"
    "Ricaricare la scheda prima di salvare le modifiche.");

// The other workstation: exit status 0 once its save was reported done.
int otherWorkstation(const QString& folder)
{
    testing::TestEnv env;
    services::setFolder(std::make_shared<testing::SharedFolder>(folder));
    TfrmMagazzino w;
    forms::add(QStringLiteral("frmMagazzino"), &w);
    w.cmdPrimoClick();
    patients::setControlText(w.box(QStringLiteral("txtGiacenza")), QStringLiteral("99"));
    w.cmdSalvaClick();
    forms::clear();
    const bool saved = env.messages->shown.size() == 1 && env.messages->shown[0].kind == MsgKind::Information
        && env.messages->last() == QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
    return saved ? 0 : 1;
}

} // namespace

class TestStoreSharing : public QObject {
    Q_OBJECT
private slots:
    // This workstation loaded the card before the other one saved it: its save is
    // refused and the other's stock stays. Once reloaded, the card saves again, and
    // so does the card just saved.
    void cardSavedElsewhereSinceLoaded()
    {
        testing::StoreCard c;
        c.writeArchive({"A1", "A2"}, {"10", "20"});
        c.w.cmdPrimoClick();
        QCOMPARE(c.text("txtGiacenza"), QString("10"));

        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedChannels);
        other.start(QCoreApplication::applicationFilePath(), {"--workstation", c.env.folder->path()});
        QVERIFY(other.waitForFinished(60000));
        QCOMPARE(other.exitStatus(), QProcess::NormalExit);
        QCOMPARE(other.exitCode(), 0);
        QCOMPARE(store::Giacenza(c.record(1)), QString("99"));

        const QByteArray before = c.archiveBytes();
        c.set("txtNote", "nota");
        c.env.messages->clear();
        c.w.cmdSalvaClick();
        QCOMPARE(c.env.messages->texts(), QStringList{kModificataAltrove});
        QCOMPARE(c.env.messages->shown[0].kind, MsgKind::Warning);
        QCOMPARE(c.archiveBytes(), before);
        QCOMPARE(c.posizione(), QString("1"));
        QCOMPARE(c.text("txtNote"), QString("nota"));

        c.w.cmdPrimoClick();
        QCOMPARE(c.text("txtGiacenza"), QString("99"));
        c.set("txtNote", "nota");
        for (const char* stock : {"99", "98"}) {
            c.set("txtGiacenza", stock);
            c.env.messages->clear();
            c.w.cmdSalvaClick();
            QCOMPARE(c.env.messages->texts(),
                     QStringList{"Le modifiche apportate alla scheda corrente sono state salvate in archivio."});
            QCOMPARE(store::Giacenza(c.record(1)), QString(stock));
            QCOMPARE(c.record(1).get(QStringLiteral("Note")), QString("nota"));
        }
        QCOMPARE(c.archiveBytes().size(), 2 * store::kRecordSize);
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--workstation") == 0)
        return otherWorkstation(QString::fromLocal8Bit(argv[2]));
    TestStoreSharing t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_storeSharing.moc"
