// Appends records to one archive, through the program's save (which holds the
// archive's write lock) and through the same steps without the lock, as the save
// did before: open, count, seek, write, flush, close. Reports records per second
// and, with several processes at once, how many appended records were lost.
#include "common/archiveBrowse.h"

#include <QCoreApplication>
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

int runWriter(bool locked, const QString& path, int writer, int count, int size)
{
    for (int i = 0; i < count; ++i) {
        const QByteArray r = makeRecord(writer, i, size);
        const bool ok = locked ? saveArchiveRecord(path, size, QString(), [&] { return r; }).saved
                               : saveWithoutLock(path, r);
        if (!ok)
            return 2;
    }
    return 0;
}

struct Result {
    double perSecond = 0;
    qint64 lost = 0;
};

Result runAll(bool locked, int processes, int count, int size)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Prova.pro"));
    QList<QProcess*> all;
    QElapsedTimer t;
    t.start();
    for (int w = 0; w < processes; ++w) {
        auto* p = new QProcess;
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--writer"), QString::number(locked), path, QString::number(w), QString::number(count),
                  QString::number(size)});
        all << p;
    }
    for (QProcess* p : all) {
        p->waitForFinished(-1);
        delete p;
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    QSet<QByteArray> distinct;
    for (qsizetype at = 0; at + size <= bytes.size(); at += size) {
        // Only a whole record counts: one mixed from two writes is lost as well.
        const QByteArray record = bytes.mid(at, size);
        const QList<QByteArray> head = record.left(record.indexOf(';')).split(' ');
        if (head.size() == 2 && makeRecord(head[0].toInt(), head[1].toInt(), size) == record)
            distinct.insert(record);
    }
    Result r;
    r.perSecond = processes * count / seconds;
    r.lost = qint64(processes) * count - distinct.size();
    return r;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 7 && qstrcmp(argv[1], "--writer") == 0)
        return runWriter(atoi(argv[2]) != 0, QString::fromLocal8Bit(argv[3]), atoi(argv[4]), atoi(argv[5]),
                         atoi(argv[6]));
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? qMax(1, atoi(argv[1])) : 5000;
    const int processes = argc > 2 ? qMax(2, atoi(argv[2])) : 4;
    QTextStream out(stdout);
    for (int size : {700, 46020}) {
        out << "records of " << size << " bytes, " << count << " appends per process (open, save, close each)\n";
        for (int n : {1, processes})
            for (bool locked : {false, true}) {
                const Result r = runAll(locked, n, count, size);
                out << "  " << n << (n == 1 ? " process,   " : " processes, ") << (locked ? "with lock:   " : "without lock:")
                    << " " << qRound64(r.perSecond) << " records/s";
                if (n > 1)
                    out << ", lost " << r.lost;
                out << Qt::endl;
            }
    }
    return 0;
}
