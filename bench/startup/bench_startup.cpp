// Launches the program's start-up probe and a minimal Qt Widgets program in turn,
// offscreen, and reports for each the time from process start to its first window
// painted and the peak resident memory.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <algorithm>

namespace {

// One launch of a probe; both times are milliseconds since just before the process was started,
// and peakKb is the figure that came with the last line read.
struct Sample {
    double shownMs = 0; // first window painted
    double readyMs = 0; // start-up finished (the same moment for the minimal program)
    qint64 peakKb = 0;  // at the end of start-up
};

// Starts the program offscreen and reads its "shown <kb>" and "ready <kb>" lines, stamping each
// one when it is parsed. Returns true once both have been seen. Also returns true when output
// stops after "shown", which is how a program that never reports ready ends. Returns false if no
// "shown" arrives before output stops or 30 s pass.
bool runOnce(const QString& program, Sample* out)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    QByteArray pending;
    bool shown = false;
    for (;;) {
        while (!pending.contains('\n')) {
            // This fails on a 30 s timeout and also once the process has exited, so the minimal
            // program's exit ends the wait.
            if (!p.waitForReadyRead(30000)) {
                // The loop ended without a "ready" line: start-up ends at the paint.
                if (shown) {
                    out->readyMs = out->shownMs;
                    return true;
                }
                return false;
            }
            pending += p.readAllStandardOutput();
        }
        // Lines that arrive in the same read get almost the same time, so the figure is when the
        // benchmark saw the line, not when it was printed.
        const double ms = t.nsecsElapsed() / 1e6;
        const qsizetype nl = pending.indexOf('\n');
        const QList<QByteArray> parts = pending.left(nl).trimmed().split(' ');
        pending.remove(0, nl + 1);
        // Each line overwrites the memory figure, so "ready 51234" after "shown 50000" leaves
        // 51234; a line with no second field gives 0.
        out->peakKb = parts.value(1).toLongLong();
        if (parts.value(0) == "shown") {
            shown = true;
            out->shownMs = ms;
        } else if (parts.value(0) == "ready") {
            out->readyMs = ms;
        }
        // readyMs doubles as the "ready seen" flag, because Sample starts at zero.
        if (shown && out->readyMs > 0) {
            // Waits for the exit so that the next launch does not overlap this one.
            p.waitForFinished(30000);
            return true;
        }
    }
}

// Sorts a copy and takes the upper middle element: {3,1,4,2} sorts to {1,2,3,4} and index 2 gives
// 3. An empty list gives T(), which is 0 for these types.
template <class T>
T median(QList<T> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? T() : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // A non-numeric argument makes atoi return 0, which is raised to 1; with no argument there are
    // 10 runs.
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    const QDir dir(QCoreApplication::applicationDirPath());
    const QString programs[2] = {dir.filePath(QStringLiteral("startup_probe_varnelo")),
                                 dir.filePath(QStringLiteral("startup_probe_minimal"))};
    QList<double> shown[2], ready[2];
    QList<qint64> kb[2];
    QTextStream out(stdout);
    // One extra pass whose results are dropped. The two programs alternate within each pass so
    // that both see the same machine state.
    for (int i = 0; i < runs + 1; ++i) {
        for (int k = 0; k < 2; ++k) {
            Sample s;
            if (!runOnce(programs[k], &s)) {
                out << "failed to run " << programs[k] << Qt::endl;
                return 1;
            }
            if (i == 0)
                continue; // warm-up: fills the file cache for both
            shown[k] << s.shownMs;
            ready[k] << s.readyMs;
            kb[k] << s.peakKb;
        }
    }
    auto f = [](double v) { return QString::number(v, 'f', 1); };
    const char* names[2] = {"varnelo", "minimal Qt Widgets window"};
    out << "runs: " << runs << " each, offscreen, after one warm-up run; medians (min)\n";
    for (int k = 0; k < 2; ++k)
        out << qSetFieldWidth(27) << Qt::left << names[k] << qSetFieldWidth(0) << "window shown "
            << f(median(shown[k])) << " ms (" << f(*std::min_element(shown[k].begin(), shown[k].end()))
            << "), all windows ready " << f(median(ready[k])) << " ms, peak memory "
            << f(median(kb[k]) / 1024.0) << " MiB\n";
    // Program 0 over program 1: medians of 300 ms and 100 ms print "3.00".
    out << "ratio to the minimal program: login shown " << QString::number(median(shown[0]) / median(shown[1]), 'f', 2)
        << ", start-up finished " << QString::number(median(ready[0]) / median(ready[1]), 'f', 2) << ", memory "
        << QString::number(double(median(kb[0])) / double(median(kb[1])), 'f', 2) << Qt::endl;
    return 0;
}
