// Times the yearly invoice summary on a generated year of 4,000 invoices (19.7 MB,
// every field filled to capacity, dates spread over the twelve months): the scan
// that fills the window (lines, sums, count) beside a plain read of the same file
// in the same run that reads, record by record, only the byte ranges the summary
// needs (number, date, customer, VAT number, references; the four totals).
// Goal: at most 1.5 times the plain read. Exit code 1 when it is exceeded.
#include "common/record.h"
#include "common/resultList.h"
#include "documents/documentRecord.h"
#include "documents/frmFatture.h"
#include "documents/summaries/frmRiepiloghi.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "../benchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <unistd.h>

using namespace varnelo;
using namespace varnelo::documents;

using bench::best;
using bench::Folder;

namespace {

constexpr int kInvoices = 4000;
constexpr double kGoal = 1.5;

class Silent : public Messages {
public:
    void notice(MsgKind, const QString& text) override { std::fprintf(stderr, "notice: %s\n", qPrintable(text)); }
    bool question(MsgKind, const QString&) override { return false; }
    void plain(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
};

bool generate(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const RecordLayout& l = documentoLayout();
    for (int i = 1; i <= kInvoices; ++i) {
        Record r(l);
        for (int k = 0; k < l.fieldNames().size(); ++k)
            r.set(k, QStringLiteral("%1 %2").arg(l.fieldNames()[k]).arg(i).leftJustified(l.capacity(k), 'x'));
        r.set(QStringLiteral("Data"), QStringLiteral("%1/%2/2023").arg(i % 28 + 1, 2, 10, QLatin1Char('0')).arg(i % 12 + 1, 2, 10, QLatin1Char('0')));
        for (const char* total : {"TotImponibile", "TotImposta", "TotEsente", "TotFattura"})
            r.set(QString::fromLatin1(total), QStringLiteral("%1,%2").arg(i).arg(i % 100, 2, 10, QLatin1Char('0')));
        if (f.write(r.bytes()) != r.bytes().size())
            return false;
    }
    return f.flush();
}

// Reads the two ranges the summary needs from every record, each at its place:
// [NumFatt .. Riferimenti] and [TotImponibile .. TotFattura].
qint64 plainRead(const QString& path)
{
    const RecordLayout& l = documentoLayout();
    const int first = l.offset(QStringLiteral("Riferimenti")) + l.capacity(QStringLiteral("Riferimenti")) + 1;
    const int totals = l.offset(QStringLiteral("TotImponibile"));
    const int totalsEnd = l.offset(QStringLiteral("TotFattura")) + l.capacity(QStringLiteral("TotFattura")) + 1;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const int fd = f.handle();
    QByteArray buffer(kRecordSize, Qt::Uninitialized);
    qint64 total = 0;
    const qint64 count = f.size() / kRecordSize;
    for (qint64 n = 0; n < count; ++n) {
        total += ::pread(fd, buffer.data(), size_t(first), off_t(n) * kRecordSize);
        total += ::pread(fd, buffer.data() + totals, size_t(totalsEnd - totals), off_t(n) * kRecordSize + totals);
    }
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 30;
    QTemporaryDir temp;
    const QDir dir(temp.path());
    services::setFolder(std::make_shared<Folder>(dir.path()));
    services::setMessages(std::make_shared<Silent>());
    const QString archive = dir.filePath(QStringLiteral("2023.fat"));
    if (!generate(archive)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(archive));
        return 2;
    }
    TfrmFatture fatture;
    fatture.lblFile->setText(archive);
    fatture.lblAnno->setText(QStringLiteral("2023"));
    forms::add(QStringLiteral("frmFatture"), &fatture);
    std::printf("archive: %d invoices, %lld bytes\n", kInvoices, QFile(archive).size());
    plainRead(archive); // warm the cache so both sides read from memory

    const qint64 read = best(runs, [&] { plainRead(archive); });
    TfrmRiepAnnuale window;
    int listed = 0;
    const qint64 scan = best(runs, [&] {
        window.RiepilogoPeriodo();
        listed = window.list()->count();
    });
    const qint64 bare = best(runs, [&] { RiepilogoPeriodo(archive, Periodo::Anno, QStringLiteral("2023")); });
    const qint64 open = best(runs, [&] {
        TfrmRiepAnnuale w;
        w.show();
        w.close();
    });
    forms::clear();

    const double ratio = double(scan) / read;
    std::printf("plain read of the ranges     %8.1f ms\n", read / 1000.0);
    std::printf("yearly summary (%d lines)  %8.1f ms  (%.2f x plain read, goal %.2f)\n", listed, scan / 1000.0,
                ratio, kGoal);
    std::printf("the pass alone, no window    %8.1f ms\n", bare / 1000.0);
    std::printf("window opened and shown      %8.1f ms\n", open / 1000.0);
    std::printf("totals: %s  %s  %s  %s\n", qPrintable(window.lblTotImponibile->text()),
                qPrintable(window.lblTotImposta->text()), qPrintable(window.lblTotEsente->text()),
                qPrintable(window.lblTotale->text()));
    return listed == kInvoices && ratio <= kGoal ? 0 : 1;
}
