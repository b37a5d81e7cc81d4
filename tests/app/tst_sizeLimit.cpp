// A save that would take a file past the process's size limit (a user's `ulimit -f`, a
// quota that sends the signal) is a failed write like one on a full disk: the window
// says so, the archive keeps its whole records and the program goes on. The saving
// workstation is a copy of this test program, started with "--save <window> <setting>",
// under a limit it sets itself; <setting> "program" takes the limit as the program does
// at start-up, "none" leaves the system's default, which ends the process.
#include "../documents/invoiceFixture.h"
#include "../patients/cardFixture.h"
#include "platform/sizeLimit.h"

#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <sys/resource.h>

using namespace varnelo;

namespace {

// One card already stored; a new one that would pass the limit saved after it.
int saveUnderTheLimit(const QString& window, bool programSetting)
{
    if (programSetting)
        failWritesPastSizeLimit();
    std::unique_ptr<testing::Card> card;
    std::unique_ptr<testing::Archivi> docs;
    QString archive;
    int recordSize = 0;
    std::function<void()> save;
    testing::TestEnv* env = nullptr;
    if (window == QLatin1String("pazienti")) {
        card = std::make_unique<testing::Card>();
        env = &card->env;
        archive = card->archive();
        recordSize = patients::kRecordSize;
        card->writeArchive({"Bianchi"});
        card->w.show();
        save = [&] {
            card->set("txtCognome", "Rossi");
            card->set("lblPosizione", "");
            card->w.cmdSalvaClick();
        };
    } else {
        docs = std::make_unique<testing::Archivi>();
        env = &docs->env;
        archive = docs->fat();
        recordSize = documents::kRecordSize;
        if (!testing::scriviArchivio(archive, {testing::documento({{"NumFatt", "1"}, {"Cliente", "Bianchi"}})}))
            return 2;
        save = [&] {
            docs->fatture.cmdNuovoClick();
            patients::setControlText(docs->fatture.findChild<QWidget*>(QStringLiteral("txtCliente")), "Rossi");
            docs->fatture.cmdSalvaClick();
        };
    }
    const QByteArray before = testing::leggiTutto(archive);
    env->messages->clear();
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(before.size() + recordSize / 2);
    setrlimit(RLIMIT_FSIZE, &limit);
    save();
    const QByteArray after = testing::leggiTutto(archive);
    for (const QString& m : env->messages->texts())
        std::printf("%s\n", qPrintable(m));
    // The stored card stays whole, and no card is counted beyond it.
    return env->messages->texts().size() == 1 && after.left(before.size()) == before
            && after.size() / recordSize == before.size() / recordSize
        ? 0
        : 1;
}

} // namespace

class TestSizeLimit : public QObject {
    Q_OBJECT
private slots:
    void saveBeyondTheLimitFailsAndTheProgramGoesOn_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("expected"); // the window's own write-failure message
        const QString accesso = QStringLiteral(
            "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
            "privilegi di scrittura nella cartella di installazione del programma.");
        QTest::newRow("patient card") << "pazienti" << accesso;
        QTest::newRow("invoice") << "fatture" << accesso;
    }
    void saveBeyondTheLimitFailsAndTheProgramGoesOn()
    {
        QFETCH(QString, window);
        QFETCH(QString, expected);
        for (const QString setting : {"program", "none"}) {
            QProcess saver;
            saver.start(QCoreApplication::applicationFilePath(), {"--save", window, setting});
            QVERIFY(saver.waitForFinished(60000));
            const QString out = QString::fromLocal8Bit(saver.readAllStandardOutput());
            if (setting == QLatin1String("none")) {
                // The system's default: the process ends at the write, the test can tell.
                QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
                continue;
            }
            QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
            QVERIFY2(saver.exitCode() == 0, qPrintable(out + saver.readAllStandardError()));
            QCOMPARE(out.trimmed(), expected.trimmed());
        }
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--save") == 0)
        return saveUnderTheLimit(app.arguments().at(2), app.arguments().at(3) == QLatin1String("program"));
    TestSizeLimit t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_sizeLimit.moc"
