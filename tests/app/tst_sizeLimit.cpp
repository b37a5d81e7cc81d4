// A save that would take a file past the process's size limit (a user's `ulimit -f`, a
// quota that sends the signal) is a failed write like one on a full disk: the window
// says so, the archive is left as it was and the program goes on. The programs it starts
// (the desktop opener, a PDF viewer, the mail program) know nothing of that: they start
// with the system's default. Each case runs in a copy of this test program that starts
// as the program does (runProgram): "--save <window> program" saves under a limit it sets
// itself, "--save <window> none" does so without the program's start-up, with the
// system's default, which ends the process; "--start" starts a program and reports what
// it started with.
#include "../documents/invoiceFixture.h"
#include "../patients/cardFixture.h"
#include "app/program.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/resource.h>

using namespace varnelo;

namespace {

// One card already stored; a new one that would pass the limit saved after it.
int saveUnderTheLimit(const QString& window)
{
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
    // Byte for byte: not even a part of the new card is left at the end.
    return env->messages->texts().size() == 1 && after == before ? 0 : 1;
}

// The lines "SigIgn" and "SigCgt" of /proc/<pid>/status, the mask of the signals the
// process ignores and catches, each under `who`.
QByteArray signalMasks(const QByteArray& who, const QByteArray& status)
{
    QByteArray lines;
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith("SigIgn:") || line.startsWith("SigCgt:"))
            lines += who + ' ' + line + '\n';
    return lines;
}

// This process, started as the program starts, and a program it starts.
int startAProgram()
{
    QFile own(QStringLiteral("/proc/self/status"));
    if (!own.open(QIODevice::ReadOnly))
        return 2;
    QProcess child;
    child.start(QStringLiteral("cat"), {QStringLiteral("/proc/self/status")});
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return 2;
    const QByteArray masks =
        signalMasks("program", own.readAll()) + signalMasks("child", child.readAllStandardOutput());
    std::fwrite(masks.constData(), 1, size_t(masks.size()), stdout);
    return 0;
}

// Runs `step` in this process started as the program starts, once every window exists;
// its result is the exit code.
int inTheProgram(int& argc, char* argv[], const std::function<int()>& step)
{
    testing::TestEnv env; // the windows made at start-up look into a folder of their own
    return runProgram(argc, argv, [&step] { QCoreApplication::exit(step()); });
}

// Whether the mask `name` ("SigIgn", "SigCgt") of `who` holds SIGXFSZ; nullopt without that line.
std::optional<bool> holdsSizeSignal(const QByteArray& masks, const QByteArray& who, const QByteArray& name)
{
    const QByteArray start = who + ' ' + name + ':';
    for (const QByteArray& line : masks.split('\n'))
        if (line.startsWith(start)) {
            bool ok = false;
            const quint64 mask = line.mid(start.size()).trimmed().toULongLong(&ok, 16);
            if (!ok)
                return std::nullopt;
            return (mask & (quint64(1) << (SIGXFSZ - 1))) != 0;
        }
    return std::nullopt;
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

    // The program catches the signal, which gives way to the write's error; a caught signal
    // goes back to the default in a program started from it, where an ignored one would stay
    // ignored.
    void programsItStartsHaveTheDefault()
    {
        QProcess program;
        program.start(QCoreApplication::applicationFilePath(), {"--start"});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        const QByteArray masks = program.readAllStandardOutput();
        QVERIFY2(program.exitCode() == 0, masks + program.readAllStandardError());
        QCOMPARE(holdsSizeSignal(masks, "child", "SigIgn"), std::optional<bool>(false));
        QCOMPARE(holdsSizeSignal(masks, "child", "SigCgt"), std::optional<bool>(false));
        QCOMPARE(holdsSizeSignal(masks, "program", "SigCgt"), std::optional<bool>(true));
        QCOMPARE(holdsSizeSignal(masks, "program", "SigIgn"), std::optional<bool>(false));
    }
};

int main(int argc, char* argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--save") == 0) {
        const QString window = QString::fromLocal8Bit(argv[2]);
        if (qstrcmp(argv[3], "program") == 0)
            return inTheProgram(argc, argv, [window] { return saveUnderTheLimit(window); });
        QApplication app(argc, argv);
        return saveUnderTheLimit(window);
    }
    if (argc == 2 && qstrcmp(argv[1], "--start") == 0)
        return inTheProgram(argc, argv, startAProgram);
    QApplication app(argc, argv);
    TestSizeLimit t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_sizeLimit.moc"
