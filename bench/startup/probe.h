#pragma once
// Reports on standard output, with the peak resident memory of the process so far,
// when the window has been painted for the first time ("shown") and, for a program
// that finishes its start-up later, when it is done ("ready"); then ends the loop.
#include <QApplication>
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

inline void report(const char* what)
{
    std::printf("%s %s\n", what, peakMemoryKb().constData());
    std::fflush(stdout);
}

class FirstPaint : public QObject {
public:
    // With waitForReady, the loop ends only once ready() has been called as well.
    // Watches through the application, installed last so that it sees the paint
    // before any start-up work that waits for the same paint.
    explicit FirstPaint(QWidget* w, bool waitForReady = false)
        : QObject(w)
        , m_window(w)
        , m_wait(waitForReady)
    {
        qApp->installEventFilter(this);
    }

    void ready()
    {
        m_ready = true;
        report("ready");
        if (m_done)
            QCoreApplication::exit(0);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_window && e->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // After the paint has been delivered and flushed to the window.
            QTimer::singleShot(0, this, [this] {
                report("shown");
                if (!m_wait || m_ready)
                    QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QObject* m_window;
    bool m_wait;
    bool m_done = false;
    bool m_ready = false;
};

} // namespace bench
