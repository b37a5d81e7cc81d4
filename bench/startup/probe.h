#pragma once
// Reports, once the window has been painted for the first time, the peak resident
// memory of the process on standard output, then ends the event loop.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace bench {

inline QByteArray peakMemoryKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return "0";
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0);
    return "0";
}

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* w)
        : QObject(w)
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // After the paint has been delivered and flushed to the window.
            QTimer::singleShot(0, [] {
                std::printf("shown %s\n", peakMemoryKb().constData());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace bench
