// Several workstations saving into one archive at once, each a process of its own.
//
// First saves: in each round, several processes released together save one record
// each into an archive that does not exist yet, as two workstations saving the first
// card of a new year do.
//
// Appends: records appended through the program's save (which holds the archive's
// write lock) and through the same steps without the lock, as the save did before:
// open, count, seek, write, flush, close. Reports records per second.
//
// Every writer reports the saves it was refused and exits; its exit status is read.
// A refused save is reported apart: the user was told and the card is still on
// screen. A record whose save was reported done and that is not in the file is lost,
// and with the program's save that is a failure (a FAIL line, exit status 1).
#include "common/archiveBrowse.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

using varnelo::saveArchiveRecord;

QByteArray makeRecord(int writer, int seq, int size)
{
    QByteArray r = QByteArray::number(writer) + ' ' + QByteArray::number(seq) + ';';
    r.append(size - r.size(), char('a' + (writer * 7 + seq) % 26));
    return r;
}

bool saveWithoutLock(const QString& path, const QByteArray& record)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const qint64 count = f.size() / record.size();
    const bool ok = f.seek(count * record.size()) && f.write(record) == record.size() && f.flush();
    f.close();
    return ok;
}

bool save(bool locked, const QString& path, const QByteArray& record)
{
    return locked ? saveArchiveRecord(path, record.size(), QString(), QByteArray(), [&] { return record; }).saved
                  : saveWithoutLock(path, record);
}

// Waits until all `processes` writers have reached round `round`: each leaves a mark
// in `dir` and goes on once it sees every other one's, so that they start together.
void barrier(const QString& dir, int round, int writer, int processes)
{
    const QString prefix = dir + QStringLiteral("/ready-%1-").arg(round);
    QFile(prefix + QString::number(writer)).open(QIODevice::WriteOnly);
    for (int w = 0; w < processes; ++w)
        while (!QFile::exists(prefix + QString::number(w)))
            ;
}

// Prints the number of every save refused, one a line.
int runWriter(bool locked, const QString& path, int writer, int count, int size)
{
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i)
        if (!save(locked, path, makeRecord(writer, i, size)))
            out << i << '\n';
    return 0;
}

// Round r saves record (writer, r) into "<dir>/Prova<r>.pro", missing until then.
int runFirstSaves(const QString& dir, int writer, int processes, int rounds, int size)
{
    QTextStream out(stdout);
    for (int r = 0; r < rounds; ++r) {
        barrier(dir, r, writer, processes);
        if (!save(true, dir + QStringLiteral("/Prova%1.pro").arg(r), makeRecord(writer, r, size)))
            out << r << '\n';
    }
    return 0;
}

struct Result {
    double perSecond = 0;
    qint64 refused = 0;
    qint64 lost = 0;
    QStringList failures; // writers that did not end normally
};

// Starts the writers, reads their exit status and the saves each was refused.
QList<QSet<int>> runWriters(const QString& mode, const QStringList& args, int processes, Result& r)
{
    QList<QProcess*> all;
    for (int w = 0; w < processes; ++w) {
        auto* p = new QProcess;
        QStringList a = args;
        a.prepend(QString::number(w));
        p->start(QCoreApplication::applicationFilePath(), QStringList{mode} + a);
        all << p;
    }
    QList<QSet<int>> refused(processes);
    for (int w = 0; w < processes; ++w) {
        QProcess* p = all[w];
        const bool finished = p->waitForFinished(-1);
        if (!finished || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            r.failures << QStringLiteral("writer %1 did not end normally (%2)")
                              .arg(w)
                              .arg(p->exitStatus() == QProcess::NormalExit ? QStringLiteral("exit code %1").arg(p->exitCode())
                                                                           : QStringLiteral("crashed"));
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                refused[w].insert(line.trimmed().toInt());
        r.refused += refused[w].size();
        delete p;
    }
    return refused;
}

// The whole records of a file, by writer and number.
QSet<std::pair<int, int>> recordsIn(const QString& path, int size)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    QSet<std::pair<int, int>> found;
    for (qsizetype at = 0; at + size <= bytes.size(); at += size) {
        // Only a whole record counts: one mixed from two writes is lost as well.
        const QByteArray record = bytes.mid(at, size);
        const QList<QByteArray> head = record.left(record.indexOf(';')).split(' ');
        if (head.size() == 2 && makeRecord(head[0].toInt(), head[1].toInt(), size) == record)
            found.insert({head[0].toInt(), head[1].toInt()});
    }
    return found;
}

Result runAppends(bool locked, int processes, int count, int size)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Prova.pro"));
    Result r;
    QElapsedTimer t;
    t.start();
    const QList<QSet<int>> refused =
        runWriters(QStringLiteral("--writer"),
                   {QString::number(locked), path, QString::number(count), QString::number(size)}, processes, r);
    const double seconds = t.nsecsElapsed() / 1e9;
    const QSet<std::pair<int, int>> found = recordsIn(path, size);
    for (int w = 0; w < processes; ++w)
        for (int i = 0; i < count; ++i)
            if (!refused[w].contains(i) && !found.contains({w, i}))
                ++r.lost;
    r.perSecond = processes * count / seconds;
    return r;
}

Result runFirstSaveRounds(int processes, int rounds, int size)
{
    QTemporaryDir dir;
    Result r;
    const QList<QSet<int>> refused =
        runWriters(QStringLiteral("--first"),
                   {dir.path(), QString::number(processes), QString::number(rounds), QString::number(size)},
                   processes, r);
    for (int round = 0; round < rounds; ++round) {
        const QSet<std::pair<int, int>> found = recordsIn(dir.filePath(QStringLiteral("Prova%1.pro").arg(round)), size);
        for (int w = 0; w < processes; ++w)
            if (!refused[w].contains(round) && !found.contains({w, round}))
                ++r.lost;
    }
    return r;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 7 && qstrcmp(argv[1], "--writer") == 0)
        return runWriter(atoi(argv[3]) != 0, QString::fromLocal8Bit(argv[4]), atoi(argv[2]), atoi(argv[5]),
                         atoi(argv[6]));
    if (argc == 7 && qstrcmp(argv[1], "--first") == 0)
        return runFirstSaves(QString::fromLocal8Bit(argv[3]), atoi(argv[2]), atoi(argv[4]), atoi(argv[5]),
                             atoi(argv[6]));
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? qMax(1, atoi(argv[1])) : 5000;
    const int processes = argc > 2 ? qMax(2, atoi(argv[2])) : 4;
    const int rounds = argc > 3 ? qMax(1, atoi(argv[3])) : 500;
    QTextStream out(stdout);
    QStringList failures;
    auto judge = [&](const Result& r, const QString& what) {
        for (const QString& f : r.failures)
            failures << what + QStringLiteral(": ") + f;
        if (r.lost > 0)
            failures << what + QStringLiteral(": %1 records saved and not in the file").arg(r.lost);
    };

    {
        const Result r = runFirstSaveRounds(processes, rounds, 700);
        out << "first save into a missing archive, " << rounds << " rounds of " << processes
            << " processes at once: refused " << r.refused << ", lost " << r.lost << Qt::endl;
        judge(r, QStringLiteral("first saves"));
    }
    for (int size : {700, 46020}) {
        out << "records of " << size << " bytes, " << count << " appends per process (open, save, close each)\n";
        for (int n : {1, processes})
            for (bool locked : {false, true}) {
                const Result r = runAppends(locked, n, count, size);
                out << "  " << n << (n == 1 ? " process,   " : " processes, ") << (locked ? "with lock:   " : "without lock:")
                    << " " << qRound64(r.perSecond) << " records/s";
                if (n > 1)
                    out << ", refused " << r.refused << ", lost " << r.lost;
                out << Qt::endl;
                // Without the lock records are lost by design: that is the save as it was.
                if (locked)
                    judge(r, QStringLiteral("%1 bytes, %2 processes").arg(size).arg(n));
                else
                    for (const QString& f : r.failures)
                        failures << QStringLiteral("without lock: ") + f;
            }
    }
    for (const QString& f : failures)
        out << "FAIL " << f << Qt::endl;
    return failures.isEmpty() ? 0 : 1;
}
