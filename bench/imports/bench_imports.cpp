// Times the searches of the two imports with no criterion, from "Cerca" to the list
// painted on screen: the article search on a store of 3,000 cards (14.6 MB) and the
// quote search on a year of 4,000 quotes (19.7 MB), every field filled to capacity.
// Each is set beside a plain sequential read of its file plus a bare fill of the same
// dialog's list: the same dialog, shown the same way, searches an empty archive and is
// then handed the very lines of the real search, painted too, in the same run.
// Limit: at most twice the read plus the fill. Exit code 1 when a limit is exceeded.
#include "../../tests/support/doubles.h"
#include "common/record.h"
#include "common/resultList.h"
#include "documents/documentRecord.h"
#include "documents/imports/frmImportaMagazzino.h"
#include "documents/imports/frmImportaPreventivi.h"
#include "store/storeRecord.h"
#include "../benchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <cstdio>
#include <functional>

using bench::plainRead;
using bench::best;

using namespace varnelo;

namespace {

constexpr int kCards = 3000;
constexpr int kQuotes = 4000;

// Every field of every record filled to its capacity, numbered so no two lines match.
bool generate(const QString& path, const RecordLayout& l, int records)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray all;
    all.reserve(qsizetype(records) * l.size());
    for (int n = 1; n <= records; ++n) {
        Record r(l);
        for (int k = 0; k < l.fieldNames().size(); ++k)
            r.set(k, QStringLiteral("%1 %2 ").arg(n).arg(l.fieldNames()[k]).leftJustified(l.capacity(k), u'x'));
        all += r.bytes();
    }
    return f.write(all) == all.size() && f.flush();
}

struct Result {
    qint64 read, fill, search;
    int listed;
    double ratio() const { return double(search) / double(read + fill); }
};

// One search dialog: `prepare` brings a fresh dialog to its criteria (the quote import
// needs its year first), on the full archive or on an empty one as `full` says.
template <class W>
Result measure(const QString& archive, int runs, const std::function<void(W&, bool full)>& prepare)
{
    Result r{};
    plainRead(archive); // warm the cache so every side reads from memory
    r.read = best(runs, [&] { plainRead(archive); });
    // Both sides start from the dialog shown with its criteria and stop at its list painted.
    auto side = [&](bool full, const std::function<void(W&)>& op) {
        return bench::timed(runs, [&](QElapsedTimer& t) {
            W w;
            prepare(w, full);
            w.show();
            QCoreApplication::processEvents();
            t.start();
            op(w);
            QCoreApplication::processEvents();
            const qint64 ns = t.nsecsElapsed();
            w.close();
            return ns;
        });
    };
    QStringList sample;
    r.search = side(true, [&](W& w) {
        w.btnCercaClick();
        r.listed = w.list()->count();
        sample = w.list()->lines();
    });
    const QList<qint64> positions(sample.size(), 1);
    r.fill = side(false, [&](W& w) {
        w.btnCercaClick();
        w.list()->setLines(sample, positions);
    });
    return r;
}

void show(const char* what, const Result& r)
{
    std::printf("%-30s plain read %7.1f ms  bare fill %7.1f ms  search %7.1f ms  (%d lines; %.2f x read + fill, "
                "limit 2.00)\n",
                what, r.read / 1000.0, r.fill / 1000.0, r.search / 1000.0, r.listed, r.ratio());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100;
    testing::TestEnv env;
    const QString store = env.file(QStringLiteral("Magazzino.pro"));
    const QString quotes = env.file(QStringLiteral("2023.pre"));
    if (!generate(store, store::schedaLayout(), kCards) || !generate(quotes, documents::documentoLayout(), kQuotes)) {
        std::fprintf(stderr, "cannot write the archives in %s\n", qPrintable(env.folder->path()));
        return 2;
    }
    std::printf("store: %d cards, %lld bytes; quotes: %d, %lld bytes\n", kCards, QFile(store).size(), kQuotes,
                QFile(quotes).size());

    // The store import always opens "Magazzino.pro": its empty side puts an empty file in its place.
    const QString storeAside = env.file(QStringLiteral("Magazzino.full"));
    const Result s = measure<TfrmImportaMagazzino>(store, runs, [&](TfrmImportaMagazzino&, bool full) {
        const bool isFull = !QFile::exists(storeAside);
        if (full && !isFull) {
            QFile::remove(store);
            QFile::rename(storeAside, store);
        } else if (!full && isFull) {
            QFile::rename(store, storeAside);
            QFile(store).open(QIODevice::WriteOnly);
        }
    });
    const QString emptyYear = env.file(QStringLiteral("2099.pre"));
    QFile(emptyYear).open(QIODevice::WriteOnly);
    const Result q = measure<TfrmImportaPreventivi>(quotes, runs, [](TfrmImportaPreventivi& w, bool full) {
        w.txtAnno->setText(full ? QStringLiteral("2023") : QStringLiteral("2099"));
        w.btnApriClick();
    });
    show("store-item search", s);
    show("quote search", q);
    for (const auto& m : env.messages->shown)
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
    const bool ok = s.listed == kCards && q.listed == kQuotes && s.ratio() <= 2 && q.ratio() <= 2
        && env.messages->shown.isEmpty();
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
