// The program folder's files replaced by something that is not a regular file: a
// named pipe, a folder, a link leading nowhere, a device. Every reader takes it for
// an unreadable file, every writer refuses it with the message of a failed write,
// nothing is put in its place, and nothing waits: the open of a pipe would wait for
// its other end for ever. A watchdog opens that other end when an operation still runs
// after a few seconds, so that one that waits fails the test instead of hanging it.
#include "common/ini.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "prescriptions/prescriptionList.h"
#include "shell/frmPassword.h"
#include "shell/settings/logo.h"
#include "../support/doubles.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace varnelo;
using namespace std::chrono_literals;

namespace {

const QString kMsgScrittura = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il documento non sia già aperto.");

// Once `patience` is over, opens and closes the pipe's other end until stopped, which
// releases any open of the pipe that waits, for reading or for writing.
class Watchdog {
public:
    Watchdog(const QString& pipe, std::chrono::milliseconds patience)
        : m_pipe(QFile::encodeName(pipe))
        , m_thread([this, patience] { run(patience); })
    {
    }
    ~Watchdog() { stop(); }
    // True when something had to be released.
    bool stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_released;
    }

private:
    void run(std::chrono::milliseconds patience)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, patience, [this] { return m_done; }))
            return;
        while (!m_done) {
            m_released = true;
            const int fd = ::open(m_pipe.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            m_wake.wait_for(lock, 20ms, [this] { return m_done; });
        }
    }

    QByteArray m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_released = false;
    std::thread m_thread;
};

// What lies under a name, without following a link.
QString kindOf(const QString& path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("nothing");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("pipe");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    return S_ISREG(st.st_mode) ? QStringLiteral("file") : QStringLiteral("other");
}

// Each operation runs as the program runs it, on the user-interface thread, and says
// whether it took the thing for unreadable (readers) or refused to write (writers).
using Operation = std::function<bool(testing::TestEnv&)>;

struct Case {
    const char* name;
    const char* file;
    bool writes;
    Operation run;
};

const QList<Case>& cases()
{
    static const QList<Case> all{
        {"settings read", "Varnelo.ini", false,
         [](testing::TestEnv& env) {
             return ini::read(env.file("Varnelo.ini"), "Numerazione Fatture", "Inizio").isEmpty();
         }},
        {"settings read where unreadable is no missing file", "Varnelo.ini", false,
         [](testing::TestEnv& env) {
             return !ini::readKeys(env.file("Varnelo.ini"), "Numerazione Fatture", {"Inizio"});
         }},
        {"settings written", "Varnelo.ini", true,
         [](testing::TestEnv& env) {
             return !ini::write(env.file("Varnelo.ini"), "Numerazione Fatture", "Inizio", "7");
         }},
        {"password store at the login", "unins000.dll", false,
         [](testing::TestEnv& env) {
             TfrmPassword login;
             login.txtPassword->setText("gelsomarbitulp");
             login.cmdOKClick();
             return env.messages->texts() == QStringList{kPasswordStoreReadError};
         }},
        {"password store written", "unins000.dll", true,
         [](testing::TestEnv& env) { return !ini::write(env.file("unins000.dll"), "Accesso", "Valore", "4C"); }},
        {"prescription list shown", "Prescrizioni.lst", false,
         [](testing::TestEnv&) {
             TfrmListaPresc w;
             w.show();
             return !prescriptions::leggiElenco() && w.isVisible() && w.entries().isEmpty();
         }},
        {"prescription list saved", "Prescrizioni.lst", true,
         [](testing::TestEnv& env) {
             TfrmListaPresc w;
             w.show();
             w.txtTrova->setText("Ortopantomografia");
             w.btnTrova->click();
             w.btnChiudi->click();
             return w.isVisible() && env.messages->texts() == QStringList{kMsgScrittura};
         }},
        {"logo", "Logo.bmp", false, [](testing::TestEnv&) { return loadLogo().isNull(); }},
    };
    return all;
}

} // namespace

class TestProgramFiles : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forms::clear(); }

    void notARegularFile_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("kind");
        for (int i = 0; i < cases().size(); ++i)
            for (const char* kind : {"pipe", "folder", "dangling link", "device"}) {
                // A device is never written to here: a test run as root that went wrong
                // would replace the system's own.
                if (cases()[i].writes && qstrcmp(kind, "device") == 0)
                    continue;
                QTest::addRow("%s, %s", cases()[i].name, kind) << i << QString::fromLatin1(kind);
            }
    }
    void notARegularFile()
    {
        QFETCH(int, which);
        QFETCH(QString, kind);
        const Case& c = cases()[which];
        testing::TestEnv env;
        const QString path = env.file(QString::fromLatin1(c.file));
        const QString target = env.file("manca");
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "dangling link")
            QVERIFY(QFile::link(target, path));
        else
            QVERIFY(QFile::link("/dev/null", path));
        const QString before = kindOf(path);

        bool ok = false;
        bool waited = false;
        {
            Watchdog watchdog(path, 5s);
            ok = c.run(env);
            waited = watchdog.stop();
        }
        QVERIFY2(!waited, "the operation waited on the pipe");
        QVERIFY(ok);
        QCOMPARE(kindOf(path), before);
        QCOMPARE(kindOf(target), QString("nothing"));
        QCOMPARE(QDir(env.folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{QString::fromLatin1(c.file)});
    }
};

QTEST_MAIN(TestProgramFiles)
#include "tst_programFiles.moc"
