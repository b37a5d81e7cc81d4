// New counts the records of the year's archive by its size, First and Last read one
// record, Save writes one: none of them may grow with the archive. "Calcola" must
// cost little more than writing its 35 label texts. This program times them on
// generated archives of 100 and 4,000 documents (19.7 MB) in a temporary folder.
#include "../../tests/support/doubles.h"
#include "documents/documentRecord.h"
#include "documents/frmFatture.h"
#include "documents/totals.h"
#include "patients/patientRecord.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace varnelo;
using namespace varnelo::documents;

namespace {

// A document with every field filled and thirty priced lines.
QByteArray fullDocument(int n)
{
    // Every bound field gets its own name and the document number repeated ten times; the loop
    // below then overwrites each line's quantity, price, discount and Es field with short values.
    Record r(documentoLayout());
    const QList<FieldBinding>& b = bindings();
    for (int i = 0; i < b.size(); ++i)
        r.set(i, QStringLiteral("%1 %2 ").arg(b[i].field).arg(n).repeated(10));
    for (int line = 1; line <= kRighe; ++line) {
        r.set(QStringLiteral("Quant%1").arg(line, 2, 10, QLatin1Char('0')), QString::number(line % 7 + 1));
        r.set(QStringLiteral("Prezzo%1").arg(line, 2, 10, QLatin1Char('0')), QStringLiteral("%1,25").arg(n % 90 + line));
        r.set(QStringLiteral("PercSconto%1").arg(line, 2, 10, QLatin1Char('0')), QStringLiteral("5"));
        r.set(QStringLiteral("Es%1").arg(line, 2, 10, QLatin1Char('0')), line % 4 ? noText() : yesText());
    }
    r.set(QStringLiteral("Cliente"), QStringLiteral("Cliente %1").arg(n));
    r.set(QStringLiteral("Data"), QStringLiteral("05/03/2024"));
    r.set(QStringLiteral("PercIva"), QStringLiteral("22"));
    return r.bytes();
}

bool generate(const QString& path, int documents)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Only two distinct records are built, alternating by the parity of n (n = 1 takes base[1]).
    // The whole archive is assembled in memory and written with one call.
    const QByteArray base[2] = {fullDocument(0), fullDocument(1)};
    QByteArray chunk;
    for (int n = 1; n <= documents; ++n)
        chunk += base[n % 2];
    return f.write(chunk) == chunk.size() && f.flush();
}

// Middle element after sorting: with an even count it is the upper of the two middle values (30
// runs gives index 15). Nanoseconds are returned as milliseconds.
double medianMs(QList<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    return ns.at(ns.size() / 2) / 1e6;
}

// `before` runs outside the timing on every repetition, so a command can be timed from a chosen
// state.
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
    double nuovo, first, last, save;
};

// Each call builds its own TestEnv, archive and window, so the 100 and 4,000 document cases share
// no files or state.
Row measure(int documents, int reps)
{
    testing::TestEnv env;
    const QString path = env.file(QStringLiteral("2024.fat"));
    if (!generate(path, documents)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    ::sync();
    TfrmFatture w;
    w.lblFile->setText(path);
    w.show();
    Row r{};
    auto none = [] {};
    auto first = [&] { w.cmdPrimoClick(); };
    auto last = [&] { w.cmdUltimoClick(); };
    // Each navigation command is timed after its opposite (First after Last, Last after First), so
    // every timed press moves the window to another record.
    r.nuovo = time(reps, last, [&] { w.cmdNuovoClick(); });
    r.first = time(reps, last, first);
    r.last = time(reps, first, last);
    r.save = time(reps, none, [&] { w.cmdSalvaClick(); }); // the last document, over itself
    // An unchanged archive size means Save overwrote the last record rather than appending. The
    // four measurements together must have shown exactly `reps` messages.
    if (QFile(path).size() != qint64(documents) * kRecordSize || env.messages->shown.size() != reps) {
        std::fprintf(stderr, "unexpected archive size or messages\n");
        std::exit(1);
    }
    return r;
}

struct Calc {
    double calcola, bare, labels;
};

// Three timings sit side by side: Calcola pressed in the window, calcolaTotali alone on similar
// inputs, and setting the 35 result labels (30 line amounts plus 5 totals).
Calc measureCalcola(int reps)
{
    testing::TestEnv env;
    TfrmFatture w;
    w.show();
    auto set = [&](const QString& name, const QString& text) {
        patients::setControlText(w.findChild<QWidget*>(name), text);
    };
    // Two sets of prices, so that every run writes new texts.
    int round = 0;
    auto fill = [&] {
        ++round;
        for (int line = 1; line <= kRighe; ++line) {
            set(lineControl("txtQuant", line), QString::number(line % 7 + 1));
            set(lineControl("txtPrezzo", line), QStringLiteral("%1,%2").arg(line * 3).arg(round % 2 ? 25 : 75));
            set(lineControl("txtPercSconto", line), QStringLiteral("5"));
        }
        set(QStringLiteral("txtPercIva"), QStringLiteral("22"));
    };
    Calc c{};
    // `fill` rewrites the controls before each press, outside the timing, alternating ,25 and ,75
    // prices.
    c.calcola = time(reps, fill, [&] { w.cmdCalcolaClick(); });
    InputCalcolo in;
    // The bare input mirrors the window's values, but with ,25 prices and with every fourth line
    // flagged true.
    for (int line = 1; line <= kRighe; ++line)
        in.righe[line - 1] = RigaCalcolo{QString::number(line % 7 + 1), QStringLiteral("%1,25").arg(line * 3),
                                         QStringLiteral("5"), QString(), line % 4 == 0};
    in.percIva = QStringLiteral("22");
    // Writing each result into a volatile variable keeps the compiler from dropping the
    // computation.
    volatile int sink = 0;
    c.bare = time(reps, [] {}, [&] { sink = sink + calcolaTotali(in).scritture.size(); });
    QList<QLabel*> labels;
    for (int line = 1; line <= kRighe; ++line)
        labels << w.findChild<QLabel*>(lineControl("txtImporto", line));
    for (const char* t : {"txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente", "txtTotFattura"})
        labels << w.findChild<QLabel*>(QString::fromLatin1(t));
    // k changes on every run, so each run sets texts that differ from those already on the labels.
    int k = 0;
    c.labels = time(reps, [] {}, [&] {
        ++k;
        for (QLabel* l : labels)
            l->setText(QStringLiteral("%1,%2").arg(k).arg(k % 2 ? 25 : 75));
    });
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The first argument sets the repetitions; zero, a negative number or a non-number gives 1, no
    // argument gives 30.
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const Row small = measure(100, reps);
    const Row large = measure(4000, reps);
    std::printf("Document window, median of %d runs (ms)\n", reps);
    std::printf("%-16s %14s %16s\n", "command", "100 documents", "4,000 documents");
    std::printf("%-16s %14.3f %16.3f\n", "New", small.nuovo, large.nuovo);
    std::printf("%-16s %14.3f %16.3f\n", "First", small.first, large.first);
    std::printf("%-16s %14.3f %16.3f\n", "Last", small.last, large.last);
    std::printf("%-16s %14.3f %16.3f\n", "Save (overwrite)", small.save, large.save);
    const Calc c = measureCalcola(reps);
    std::printf("\n\"Calcola\" on thirty filled lines (ms)\n");
    std::printf("%-34s %10.3f\n", "Calcola through the window", c.calcola);
    std::printf("%-34s %10.3f\n", "computation alone (no controls)", c.bare);
    std::printf("%-34s %10.3f\n", "writing the 35 label texts", c.labels);
    return 0;
}
