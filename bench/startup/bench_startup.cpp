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

struct Sample {
    double ms = 0;
    qint64 peakKb = 0;
};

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
    QByteArray line;
    while (!line.contains('\n')) {
        if (!p.waitForReadyRead(30000))
            return false;
        line += p.readAllStandardOutput();
    }
    out->ms = t.nsecsElapsed() / 1e6;
    const QList<QByteArray> parts = line.trimmed().split(' ');
    out->peakKb = parts.value(1).toLongLong();
    p.waitForFinished(30000);
    return parts.value(0) == "shown";
}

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
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    const QDir dir(QCoreApplication::applicationDirPath());
    const QString programs[2] = {dir.filePath(QStringLiteral("startup_probe_varnelo")),
                                 dir.filePath(QStringLiteral("startup_probe_minimal"))};
    QList<double> ms[2];
    QList<qint64> kb[2];
    QTextStream out(stdout);
    for (int i = 0; i < runs + 1; ++i) {
        for (int k = 0; k < 2; ++k) {
            Sample s;
            if (!runOnce(programs[k], &s)) {
                out << "failed to run " << programs[k] << Qt::endl;
                return 1;
            }
            if (i == 0)
                continue; // warm-up: fills the file cache for both
            ms[k] << s.ms;
            kb[k] << s.peakKb;
        }
    }
    const char* names[2] = {"varnelo (login window)", "minimal Qt Widgets window"};
    out << "runs: " << runs << " each, offscreen, after one warm-up run\n";
    for (int k = 0; k < 2; ++k)
        out << qSetFieldWidth(28) << Qt::left << names[k] << qSetFieldWidth(0) << "median "
            << QString::number(median(ms[k]), 'f', 1) << " ms (min "
            << QString::number(*std::min_element(ms[k].begin(), ms[k].end()), 'f', 1) << " ms), peak memory "
            << median(kb[k]) / 1024.0 << " MiB\n";
    out << "time ratio " << QString::number(median(ms[0]) / median(ms[1]), 'f', 2) << ", memory ratio "
        << QString::number(double(median(kb[0])) / double(median(kb[1])), 'f', 2) << Qt::endl;
    return 0;
}
