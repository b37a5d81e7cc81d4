// Times the list of unpaid invoices and the document search (no criteria, and one
// customer criterion) on a generated year of 4,000 documents (19.7 MB, every field
// filled to capacity, every invoice unpaid so that the list holds every line). Each
// stands beside a plain sequential read of the archive plus a bare fill of the same
// window's list with as many lines of the same length, timed in the same run; both
// sides build and show the window. Limit: at most twice the plain work.
// Exit code 1 when a limit is exceeded.
#include "common/record.h"
#include "documents/documentRecord.h"
#include "documents/frmFatture.h"
#include "documents/lists/frmSospese.h"
#include "documents/lists/frmTrovaFatture.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "../benchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using bench::plainRead;
using bench::best;

using namespace varnelo;
using namespace varnelo::documents;

using bench::Folder;

namespace {

constexpr int kDocuments = 4000;

class Quiet : public Messages {
public:
    void notice(MsgKind, const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    bool question(MsgKind, const QString&) override { return false; }
    void plain(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
};

bool generate(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const RecordLayout& l = documentoLayout();
    const QStringList customers{"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"};
    for (int i = 1; i <= kDocuments; ++i) {
        Record r(l);
        for (int k = 0; k < l.fieldNames().size(); ++k)
            r.set(k, QStringLiteral("%1 %2").arg(l.fieldNames()[k]).arg(i).leftJustified(l.capacity(k), 'x'));
        r.set(QStringLiteral("NumFatt"), QString::number(i));
        r.set(QStringLiteral("Data"), QStringLiteral("01/02/2023"));
        r.set(QStringLiteral("Cliente"), customers[i % customers.size()] + QStringLiteral(" ") + QString::number(i));
        r.set(QStringLiteral("TotFattura"), QStringLiteral("1234,56"));
        r.set(QStringLiteral("Saldata"), QStringLiteral("No"));
        if (f.write(r.bytes()) != r.bytes().size())
            return false;
    }
    return f.flush();
}

QStringList sameSize(const QStringList& lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& s : lines)
        out << QString(s.size(), u'x');
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 50;
    QTemporaryDir temp;
    const QDir dir(temp.path());
    services::setFolder(std::make_shared<Folder>(dir.path()));
    services::setMessages(std::make_shared<Quiet>());
    const QString archive = dir.filePath(QStringLiteral("2023.fat"));
    const QString empty = dir.filePath(QStringLiteral("2099.fat"));
    if (!generate(archive) || !QFile(empty).open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(archive));
        return 2;
    }
    TfrmFatture window;
    forms::add(QStringLiteral("frmFatture"), &window);
    std::printf("archive: %d documents, %lld bytes, best of %d runs\n", kDocuments, QFile(archive).size(), runs);
    plainRead(archive); // warm the cache so every side reads from memory

    const qint64 read = best(runs, [&] { plainRead(archive); });

    // The unpaid list, from the window's creation to its lines; the bare fill creates
    // and shows the same window on an empty year, then sets as many lines.
    QStringList unpaidLines;
    window.lblFile->setText(archive);
    const qint64 unpaid = best(runs, [&] {
        TfrmSospese w;
        w.show();
        unpaidLines = w.list()->lines();
        w.close();
    });
    const QStringList unpaidSample = sameSize(unpaidLines);
    window.lblFile->setText(empty);
    const qint64 unpaidFill = best(runs, [&] {
        TfrmSospese w;
        w.show();
        w.list()->setLines(unpaidSample, QList<qint64>(unpaidSample.size(), 1));
        w.close();
    });

    // The search: no criteria (every line, sorted), and one customer criterion.
    auto timeSearch = [&](const QString& cliente, QStringList& lines) {
        window.lblFile->setText(archive);
        return best(runs, [&] {
            TfrmTrovaFatture w;
            w.show();
            w.findChild<QLineEdit*>(QStringLiteral("txtCliente"))->setText(cliente);
            w.btnCercaClick();
            lines = w.list()->lines();
            w.close();
        });
    };
    auto timeFill = [&](const QStringList& lines) {
        const QStringList sample = sameSize(lines);
        window.lblFile->setText(empty);
        return best(runs, [&] {
            TfrmTrovaFatture w;
            w.show();
            w.btnCercaClick();
            w.list()->setLines(sample, QList<qint64>(sample.size(), 1));
            w.close();
        });
    };
    QStringList allLines;
    QStringList rossiLines;
    const qint64 searchAll = timeSearch(QString(), allLines);
    const qint64 searchAllFill = timeFill(allLines);
    const qint64 searchRossi = timeSearch(QStringLiteral("rossi"), rossiLines);
    const qint64 searchRossiFill = timeFill(rossiLines);

    const double unpaidRatio = double(unpaid) / (read + unpaidFill);
    const double allRatio = double(searchAll) / (read + searchAllFill);
    const double rossiRatio = double(searchRossi) / (read + searchRossiFill);
    std::printf("plain read                     %8.1f ms\n", read / 1000.0);
    std::printf("bare fill, %5lld lines          %8.1f ms\n", qint64(unpaidLines.size()), unpaidFill / 1000.0);
    std::printf("unpaid invoices                %8.1f ms  (%.2f x read + fill, limit 2.00)\n", unpaid / 1000.0,
                unpaidRatio);
    std::printf("bare fill, %5lld lines          %8.1f ms\n", qint64(allLines.size()), searchAllFill / 1000.0);
    std::printf("search, no criteria            %8.1f ms  (%.2f x read + fill, limit 2.00)\n", searchAll / 1000.0,
                allRatio);
    std::printf("bare fill, %5lld lines          %8.1f ms\n", qint64(rossiLines.size()), searchRossiFill / 1000.0);
    std::printf("search, customer \"rossi\"       %8.1f ms  (%.2f x read + fill, limit 2.00)\n",
                searchRossi / 1000.0, rossiRatio);
    const bool ok = unpaidLines.size() == kDocuments && allLines.size() == kDocuments
        && rossiLines.size() == kDocuments / 4 && unpaidRatio <= 2 && allRatio <= 2 && rossiRatio <= 2;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    forms::clear();
    return ok ? 0 : 1;
}
