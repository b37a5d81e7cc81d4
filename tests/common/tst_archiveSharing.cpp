// Several workstations writing one program folder at once. The writers are copies
// of this test program, started with "--writer", "--first" or "--settings", so that
// each has its own process and its own open files as two machines would.
#include "common/archive.h"
#include "common/archiveBrowse.h"
#include "common/fileLock.h"
#include "common/ini.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace varnelo;

namespace {

constexpr int kRecordSize = 700;

// A record names its writer, its number among that writer's appends and how often it
// was written over; the rest is filled from these three, so a record mixed from two
// writes, or cut short, no longer matches its own header.
QByteArray makeRecord(int writer, int seq, int version)
{
    QByteArray r = QByteArray::number(writer) + ' ' + QByteArray::number(seq) + ' ' + QByteArray::number(version)
        + ';';
    quint32 x = quint32(writer) * 7919u + quint32(seq) * 104729u + quint32(version) * 31u + 1u;
    while (r.size() < kRecordSize) {
        x = x * 1103515245u + 12345u;
        r += char('a' + (x >> 16) % 26);
    }
    return r;
}

struct Header {
    int writer = -1, seq = -1, version = -1;
};

std::optional<Header> parseRecord(const QByteArray& r)
{
    const qsizetype end = r.indexOf(';');
    const QList<QByteArray> parts = r.left(end).split(' ');
    if (end < 0 || parts.size() != 3)
        return std::nullopt;
    Header h{parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
    if (makeRecord(h.writer, h.seq, h.version) != r)
        return std::nullopt;
    return h;
}

// After its append number i, a writer writes over one of its own earlier records
// (every third append), through the position the save gave back.
int overwriteAfter(int i)
{
    return i % 3 == 2 ? i / 2 : -1;
}

// The final version of each of one writer's records.
QList<int> finalVersions(int appends)
{
    QList<int> v(appends, 0);
    for (int i = 0; i < appends; ++i)
        if (overwriteAfter(i) >= 0)
            ++v[overwriteAfter(i)];
    return v;
}

int runArchiveWriter(const QString& path, int writer, int appends)
{
    QList<qint64> positions;
    QList<int> versions;
    for (int i = 0; i < appends; ++i) {
        const SaveOutcome s = saveArchiveRecord(path, kRecordSize, QString(), QByteArray(),
                                                [&] { return makeRecord(writer, i, 0); });
        if (!s.saved || !s.inserted)
            return 2;
        positions << s.position;
        versions << 0;
        const int j = overwriteAfter(i);
        if (j < 0)
            continue;
        // Written over only while it still holds this writer's last version of it.
        const SaveOutcome o = saveArchiveRecord(path, kRecordSize, QString::number(positions[j]),
                                                makeRecord(writer, j, versions[j]),
                                                [&] { return makeRecord(writer, j, versions[j] + 1); });
        if (!o.saved || o.inserted || o.position != positions[j])
            return 3;
        ++versions[j];
    }
    return 0;
}

// Appends records that carry their own running number, taken from the record count at
// the append; the third header number holds it. The last record, read under the lock,
// is whole and carries the number before: whichever writer appended it, it is there.
int runNumberedWriter(const QString& path, int writer, int appends)
{
    for (int i = 0; i < appends; ++i) {
        const SaveOutcome s = saveArchiveRecord(
            path, kRecordSize, QString(), QByteArray(), [&] { return makeRecord(writer, i, 0); },
            [&](const QByteArray& record, qint64 count, const ArchiveFile::LockedRead& stored) {
                const std::optional<Header> last = count > 0 ? parseRecord(stored(count)) : Header{-1, -1, 0};
                if (!parseRecord(record) || !last || last->version != count)
                    return QByteArray();
                return makeRecord(writer, i, int(count + 1));
            });
        if (!s.saved || s.record != makeRecord(writer, i, int(s.position)))
            return 2;
    }
    return 0;
}

constexpr int kFirstSaveWriters = 4;

// Round r: every writer waits for the others, then saves one record into the archive
// "Primo<r>.pro" of `dir`, which none of them has created yet.
int runFirstSaves(const QString& dir, int writer, int rounds)
{
    // A refused save does not stop the writer: the others wait for it in every round.
    int refused = 0;
    for (int r = 0; r < rounds; ++r) {
        const QString ready = dir + QStringLiteral("/pronto-%1-").arg(r);
        QFile(ready + QString::number(writer)).open(QIODevice::WriteOnly);
        for (int w = 0; w < kFirstSaveWriters; ++w)
            while (!QFile::exists(ready + QString::number(w)))
                ;
        const QString path = dir + QStringLiteral("/Primo%1.pro").arg(r);
        if (!saveArchiveRecord(path, kRecordSize, QString(), QByteArray(), [&] { return makeRecord(writer, r, 0); })
                 .saved)
            ++refused;
    }
    return refused == 0 ? 0 : 2;
}

int runSettingsWriter(const QString& path, int writer, int writes)
{
    const QString key = QStringLiteral("Postazione%1").arg(writer);
    for (int i = 1; i <= writes; ++i)
        if (!ini::write(path, QStringLiteral("Prova"), key, QString::number(i)))
            return 2;
    return 0;
}

QList<QProcess*> startWriters(const char* mode, const QString& path, int writers, int count, QObject* owner)
{
    QList<QProcess*> all;
    for (int w = 0; w < writers; ++w) {
        auto* p = new QProcess(owner);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(mode), path, QString::number(w), QString::number(count)});
        all << p;
    }
    return all;
}

bool allSucceeded(const QList<QProcess*>& writers)
{
    bool ok = true;
    for (QProcess* p : writers) {
        ok = p->waitForFinished(120000) && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0 && ok;
        delete p;
    }
    return ok;
}

// Another workstation in the middle of a write: it holds the lock until released.
struct OtherWriter {
    int fd;
    std::unique_ptr<WriteLock> lock;
    explicit OtherWriter(const QString& path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC))
        , lock(std::make_unique<WriteLock>(fd))
    {
    }
    ~OtherWriter()
    {
        lock.reset();
        if (fd >= 0)
            ::close(fd);
    }
};

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestArchiveSharing : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void cleanup() { WriteLock::setWaitMs(5000); }

    // Writers append and write over their own records at the same time. Afterwards
    // every appended record is there exactly once and whole, and every one carries
    // the last version its writer wrote: no append landed on another, and no write
    // over a record reached a neighbour.
    void concurrentAppendsAndOverwrites()
    {
        const int writers = 4, appends = 1200;
        const QString path = m_dir.filePath("Condiviso.pro");
        QElapsedTimer t;
        t.start();
        QVERIFY(allSucceeded(startWriters("--writer", path, writers, appends, this)));
        const double seconds = t.nsecsElapsed() / 1e9;

        const QByteArray bytes = contents(path);
        QCOMPARE(bytes.size(), qsizetype(writers) * appends * kRecordSize);
        QList<QList<int>> seen(writers, QList<int>(appends, -1));
        for (qsizetype at = 0; at < bytes.size(); at += kRecordSize) {
            const std::optional<Header> h = parseRecord(bytes.mid(at, kRecordSize));
            QVERIFY2(h, qPrintable(QStringLiteral("record %1 is not whole").arg(at / kRecordSize + 1)));
            QVERIFY(h->writer >= 0 && h->writer < writers && h->seq >= 0 && h->seq < appends);
            QVERIFY2(seen[h->writer][h->seq] < 0, "a record appended twice");
            seen[h->writer][h->seq] = h->version;
        }
        for (int w = 0; w < writers; ++w)
            QCOMPARE(seen[w], finalVersions(appends));
        const int writes = writers * (appends + appends / 3);
        std::printf("    %d writes by %d processes in %.2f s: %.0f records/s\n", writes, writers, seconds,
                    writes / seconds);
    }

    // Writers append records numbered from the record count as they append: the number
    // is taken under the same lock as the append, so every record carries its own
    // position and no number is given twice or skipped; the record before, read under
    // that lock, is always there whole.
    void concurrentNumberedAppends()
    {
        const int writers = 4, appends = 1000;
        const QString path = m_dir.filePath("Numerato.pro");
        QVERIFY(allSucceeded(startWriters("--numbered", path, writers, appends, this)));
        const QByteArray bytes = contents(path);
        QCOMPARE(bytes.size(), qsizetype(writers) * appends * kRecordSize);
        for (qsizetype at = 0; at < bytes.size(); at += kRecordSize) {
            const std::optional<Header> h = parseRecord(bytes.mid(at, kRecordSize));
            QVERIFY(h);
            QCOMPARE(h->version, int(at / kRecordSize + 1));
        }
    }

    // Workstations that save the first record of an archive at the same moment all
    // succeed, whichever of them creates the file: each record is there once, whole.
    void concurrentFirstSaves()
    {
        const int rounds = 150;
        QTemporaryDir dir;
        QVERIFY(allSucceeded(startWriters("--first", dir.path(), kFirstSaveWriters, rounds, this)));
        for (int r = 0; r < rounds; ++r) {
            const QByteArray bytes = contents(dir.filePath(QStringLiteral("Primo%1.pro").arg(r)));
            QCOMPARE(bytes.size(), qsizetype(kFirstSaveWriters) * kRecordSize);
            QSet<int> writers;
            for (qsizetype at = 0; at < bytes.size(); at += kRecordSize) {
                const std::optional<Header> h = parseRecord(bytes.mid(at, kRecordSize));
                QVERIFY(h && h->seq == r);
                writers.insert(h->writer);
            }
            QCOMPARE(writers.size(), kFirstSaveWriters);
        }
    }

    // The settings file is read, changed and replaced whole; without the lock a
    // write from another workstation in between would be lost.
    void concurrentSettingsWrites()
    {
        const int writers = 4, writes = 150;
        const QString path = m_dir.filePath("Varnelo.ini");
        QVERIFY(allSucceeded(startWriters("--settings", path, writers, writes, this)));
        for (int w = 0; w < writers; ++w)
            QCOMPARE(ini::read(path, "Prova", QStringLiteral("Postazione%1").arg(w)), QString::number(writes));
        QCOMPARE(QDir(m_dir.path()).entryList({"Varnelo*"}, QDir::Files | QDir::Hidden),
                 QStringList{"Varnelo.ini"});
    }

    // A writer that does not get the lock in time writes nothing and says so; once
    // the other workstation is done, the same write goes through.
    void lockNotHadInTime()
    {
        const QString archive = m_dir.filePath("Occupato.pro");
        const QString settings = m_dir.filePath("Occupato.ini");
        const QByteArray two = makeRecord(0, 0, 0) + makeRecord(0, 1, 0);
        {
            QFile f(archive);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(two) == two.size());
        }
        QVERIFY(ini::write(settings, "Prova", "Chiave", "1"));
        const QByteArray settingsBefore = contents(settings);
        WriteLock::setWaitMs(50);
        for (const QString& position : {QString(), QStringLiteral("1")}) {
            OtherWriter other(archive);
            QVERIFY(other.lock->held());
            QElapsedTimer t;
            t.start();
            QVERIFY(!saveArchiveRecord(archive, kRecordSize, position, QByteArray(), [] { return makeRecord(1, 0, 0); }).saved);
            QVERIFY(t.elapsed() >= 50);
            QCOMPARE(contents(archive), two);
        }
        {
            OtherWriter other(settings);
            QVERIFY(!ini::write(settings, "Prova", "Chiave", "2"));
            QCOMPARE(contents(settings), settingsBefore);
        }
        const SaveOutcome s = saveArchiveRecord(archive, kRecordSize, QString(), QByteArray(), [] { return makeRecord(1, 0, 0); });
        QVERIFY(s.saved);
        QCOMPARE(s.position, 3);
        QVERIFY(ini::write(settings, "Prova", "Chiave", "2"));
        QCOMPARE(ini::read(settings, "Prova", "Chiave"), QString("2"));
    }

    // Readers take no lock: browsing goes on while another workstation writes.
    void readsDoNotWait()
    {
        const QString archive = m_dir.filePath("Lettura.pro");
        QVERIFY(saveArchiveRecord(archive, kRecordSize, QString(), QByteArray(), [] { return makeRecord(0, 0, 0); }).saved);
        OtherWriter other(archive);
        QVERIFY(other.lock->held());
        QElapsedTimer t;
        t.start();
        const BrowseOutcome o = browseArchive(archive, kRecordSize, BrowseCommand::Last, QString());
        QCOMPARE(o.kind, BrowseOutcome::Kind::Loaded);
        QCOMPARE(o.bytes, makeRecord(0, 0, 0));
        QVERIFY(t.elapsed() < 1000);
    }

    // Two archives opened on one file within one program exclude each other as well,
    // and closing one does not drop the other's lock.
    void oneProgramTwoOpenings()
    {
        const QString path = m_dir.filePath("Doppio.pro");
        ArchiveFile first(path, kRecordSize);
        QVERIFY(first.open());
        OtherWriter other(path);
        QVERIFY(other.lock->held());
        WriteLock::setWaitMs(20);
        QVERIFY(!first.append(makeRecord(0, 0, 0)));
        QVERIFY(first.close());
        QVERIFY(!OtherWriter(path).lock->held());
        QCOMPARE(QFileInfo(path).size(), 0);
    }
};

int main(int argc, char* argv[])
{
    if (argc == 5
        && (qstrcmp(argv[1], "--writer") == 0 || qstrcmp(argv[1], "--first") == 0
            || qstrcmp(argv[1], "--settings") == 0 || qstrcmp(argv[1], "--numbered") == 0)) {
        QCoreApplication app(argc, argv);
        const QString path = QString::fromLocal8Bit(argv[2]);
        const int writer = atoi(argv[3]);
        const int count = atoi(argv[4]);
        if (qstrcmp(argv[1], "--first") == 0)
            return runFirstSaves(path, writer, count);
        if (qstrcmp(argv[1], "--numbered") == 0)
            return runNumberedWriter(path, writer, count);
        return qstrcmp(argv[1], "--writer") == 0 ? runArchiveWriter(path, writer, count)
                                                  : runSettingsWriter(path, writer, count);
    }
    QCoreApplication app(argc, argv);
    TestArchiveSharing t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_archiveSharing.moc"
