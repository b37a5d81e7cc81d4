// Browsing and saving must cost one record whatever the size of the archive: each
// command reads or writes exactly one record, reached by its number. This program
// times First, Last, Save (overwrite) and Save (append) on archives of 100 and of
// 10,000 cards (about 460 MB) generated in a temporary folder.
#include "../../tests/support/doubles.h"
#include "patients/frmPazienti.h"
#include "patients/patientRecord.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace varnelo;

namespace {

// A card with every field filled, as a long-lived patient's card would be.
QByteArray fullCard(int n)
{
    Record r(patients::schedaLayout());
    const QStringList& names = patients::schedaLayout().fieldNames();
    for (int i = 0; i < names.size(); ++i)
        r.set(i, QStringLiteral("%1 %2 ").arg(names[i]).arg(n).repeated(20));
    r.set(QStringLiteral("Cognome"), QStringLiteral("Paziente %1").arg(n));
    return r.bytes();
}

bool generate(const QString& path, int cards)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Neighbouring cards differ in every field, so loading one over the other sets
    // all 538 controls.
    const QByteArray base[2] = {fullCard(0), fullCard(1)};
    QByteArray chunk;
    for (int n = 1; n <= cards; ++n) {
        QByteArray rec = base[n % 2];
        const QByteArray name = QStringLiteral("Paziente %1").arg(n).toLatin1();
        rec[0] = char(name.size());
        std::copy(name.begin(), name.end(), rec.begin() + 1);
        chunk += rec;
        if (chunk.size() > 64 * 1024 * 1024 || n == cards) {
            if (f.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    return f.flush();
}

double medianMs(QList<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    return ns.at(ns.size() / 2) / 1e6;
}

// Runs `before` untimed, then times `f`.
template <class B, class F>
double time(int reps, B&& before, F&& f)
{
    QList<qint64> ns;
    for (int i = 0; i < reps; ++i) {
        before();
        QElapsedTimer t;
        t.start();
        f();
        ns << t.nsecsElapsed();
    }
    return medianMs(ns);
}

struct Row {
    double first, last, save, append;
};

Row measure(int cards, int reps)
{
    testing::TestEnv env;
    const QString path = env.file(QStringLiteral("Pazienti.pro"));
    if (!generate(path, cards)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    ::sync(); // the generated file reaches the disk before the clock starts
    TfrmPazienti w;
    w.show();
    Row r{};
    auto first = [&] { w.cmdPrimoClick(); };
    auto last = [&] { w.cmdUltimoClick(); };
    auto none = [] {};
    auto* posizione = w.findChild<QLabel*>(QStringLiteral("lblPosizione"));
    // First after Last and Last after First: each load replaces the whole card.
    r.first = time(reps, last, first);
    r.last = time(reps, first, last);
    r.save = time(reps, none, [&] { w.cmdSalvaClick(); }); // the last card, over itself
    r.append = time(reps, [&] { posizione->clear(); }, [&] { w.cmdSalvaClick(); });
    const qint64 expected = qint64(cards + reps) * patients::kRecordSize;
    if (QFile(path).size() != expected || env.messages->shown.size() != 2 * reps) {
        std::fprintf(stderr, "unexpected archive size or messages\n");
        std::exit(1);
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const Row small = measure(100, reps);
    const Row large = measure(10000, reps);
    std::printf("Patient card, median of %d runs (ms)\n", reps);
    std::printf("%-16s %12s %14s\n", "command", "100 cards", "10,000 cards");
    std::printf("%-16s %12.3f %14.3f\n", "First", small.first, large.first);
    std::printf("%-16s %12.3f %14.3f\n", "Last", small.last, large.last);
    std::printf("%-16s %12.3f %14.3f\n", "Save (overwrite)", small.save, large.save);
    std::printf("%-16s %12.3f %14.3f\n", "Save (append)", small.append, large.append);
    return 0;
}
