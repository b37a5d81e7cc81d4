#pragma once
// What the benchmarks share: the plain read that is their baseline, the plain
// widgets filled after it, and the best time of several runs of one operation.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include "platform/services.h"

#include <cstdio>

#include <functional>

namespace bench {

using varnelo::Messages;
using varnelo::MsgKind;
using varnelo::ProgramFolder;

// Reads the whole file in 1 MB blocks, as any program would; the bytes read, or -1.
inline qint64 plainRead(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 n; (n = f.read(buffer.data(), buffer.size())) > 0;)
        total += n;
    return total;
}

// Every timing below calls its operation once untimed first. What only the first call
// in a process pays (fonts loaded, the first paint of a widget class, code paged in)
// would otherwise land on whichever side of a comparison runs first, and with few
// runs it can be that side's best time.

// The shortest of `runs` runs of op, after one untimed run, in microseconds.
inline qint64 best(int runs, const std::function<void()>& op)
{
    op();
    qint64 us = -1;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        op();
        const qint64 e = t.nsecsElapsed() / 1000;
        us = us < 0 ? e : qMin(us, e);
    }
    return us;
}

// The best of `runs` times an operation reports itself (it starts the timer after
// building its window, so only the command and the filling are counted), after one
// untimed run, in microseconds; op returns nanoseconds.
inline qint64 timed(int runs, const std::function<qint64(QElapsedTimer&)>& op)
{
    QElapsedTimer untimed;
    op(untimed);
    qint64 us = -1;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const qint64 e = op(t) / 1000;
        us = us < 0 ? e : qMin(us, e);
    }
    return us;
}

// The plain work a list or grid window is measured against: the file read, then a
// plain widget as large as the window's, filled with the same rows and shown, all
// inside the timing (best of `runs`, in microseconds).
inline void fillPlainList(const QStringList& lines)
{
    QListWidget l;
    l.resize(813, 330); // as large as the windows' list
    l.addItems(lines);
    l.show();
    QCoreApplication::processEvents();
}

inline void fillPlainTable(const QList<QStringList>& rows)
{
    const int columns = rows.isEmpty() ? 0 : int(rows.first().size());
    QTableWidget table(int(rows.size()), columns);
    table.resize(842, 420); // as large as the windows' grid
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns; ++c)
            table.setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
    table.show();
    QCoreApplication::processEvents();
}

inline qint64 plainList(int runs, const QString& path, const QStringList& lines)
{
    return best(runs, [&] {
        plainRead(path);
        fillPlainList(lines);
    });
}

inline qint64 plainTable(int runs, const QString& path, const QList<QStringList>& rows)
{
    return best(runs, [&] {
        plainRead(path);
        fillPlainTable(rows);
    });
}

// The benchmark's program folder.
class Folder : public ProgramFolder {
public:
    explicit Folder(QString p)
        : m_path(std::move(p))
    {
    }
    QString path() const override { return m_path; }

private:
    QString m_path;
};

// Yes to exporting, No to opening the file.
class Answers : public Messages {
public:
    void notice(MsgKind, const QString&) override {}
    bool question(MsgKind, const QString& text) override { return !text.contains(QLatin1String("aprire")); }
    void plain(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
};

} // namespace bench
