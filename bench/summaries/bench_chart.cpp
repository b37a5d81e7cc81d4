// Times the turnover chart's scan of a year's invoice archive of 4,000 documents
// (19.7 MB), which reads only the date and the total of each record, beside a plain
// read of the whole file in the same run; then the whole "Apri" of the chart window
// (scan, labels and chart) for reference. Limit: the scan at most 1.5 times the
// plain read. Exit code 1 when it is exceeded.
#include "../../tests/support/doubles.h"
#include "common/record.h"
#include "documents/chart/monthlyTakings.h"
#include "documents/documentRecord.h"
#include "documents/frmStatistiche.h"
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

constexpr int kDocuments = 4000;
constexpr double kLimit = 1.5;

// An invoice as the practice fills it: issuer, customer, a few item lines, totals.
QByteArray invoice(int i)
{
    Record r(documents::documentoLayout());
    auto set = [&r](const QString& f, const QString& v) { r.set(f, v); };
    set("NumFatt", QStringLiteral("%1/2023").arg(i + 1));
    set("Data", QStringLiteral("%1/%2/2023").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10,
                                                                                            QLatin1Char('0')));
    set("Ditta", "Studio Dentistico Associato");
    set("ViaDitta", "Via Roma 12");
    set("CapDitta", "00184");
    set("CittaDitta", "Roma");
    set("ProvDitta", "RM");
    set("IvaDitta", "01234567890");
    set("Cliente", QStringLiteral("Cliente numero %1").arg(i));
    set("ViaCliente", "Via Garibaldi 7");
    set("CittaCliente", "Frascati");
    set("ProvCliente", "RM");
    set("Riferimenti", "Terapia conservativa");
    set("Pagamento", "Bonifico bancario a 30 giorni");
    for (int line = 1; line <= 4; ++line) {
        const QString n = QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
        set("Quant" + n, "1");
        set("Codice" + n, "PRE-" + n);
        set("Desc" + n, "Otturazione in composito, una superficie");
        set("Prezzo" + n, "80,00");
        set("Importo" + n, "80,00");
        set("Es" + n, "No");
    }
    set("TotImponibile", "320,00");
    set("PercIva", "22");
    set("TotImposta", "70,40");
    set("TotIva", "390,40");
    set("TotEsente", "0,00");
    set("TotFattura", QStringLiteral("%1,%2").arg(300 + i % 500).arg(i % 100, 2, 10, QLatin1Char('0')));
    set("Note", "Pagamento in un'unica soluzione");
    set("Saldata", i % 3 ? "Sì" : "No");
    return r.bytes();
}

bool generate(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (int i = 0; i < kDocuments; ++i) {
        const QByteArray b = invoice(i);
        if (f.write(b) != b.size())
            return false;
    }
    return f.flush();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 30;
    testing::TestEnv env;
    const QString archive = env.file("2023.fat");
    if (!generate(archive)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(archive));
        return 2;
    }
    std::printf("archive: %d invoices, %lld bytes\n", kDocuments, QFile(archive).size());
    plainRead(archive); // warm the cache so both sides read from memory

    // Interleaved, so that both sides see the same machine.
    qint64 read = -1, scan = -1;
    documents::IncassiMese result;
    for (int i = 0; i < 3; ++i) {
        const qint64 r = best(runs, [&] { plainRead(archive); });
        const qint64 s = best(runs, [&] { result = documents::IncassiMensili(archive, "2023"); });
        read = read < 0 ? r : qMin(read, r);
        scan = scan < 0 ? s : qMin(scan, s);
    }
    if (result.esito != documents::IncassiMese::Ok) {
        std::fprintf(stderr, "the scan failed\n");
        return 2;
    }

    TfrmStatistiche w;
    w.setWindowState(Qt::WindowNoState);
    w.show();
    QCoreApplication::processEvents();
    const qint64 window = best(runs, [&] {
        w.txtAnno->setText("2023");
        w.btnApriClick();
        QCoreApplication::processEvents();
    });

    const double ratio = read > 0 ? double(scan) / double(read) : 0;
    std::printf("plain read of the file      %8lld us\n", read);
    std::printf("chart scan (Data, TotFattura) %6lld us   %.2fx the plain read (limit %.1fx)\n", scan, ratio,
                kLimit);
    std::printf("chart window, Apri to chart %8lld us\n", window);
    std::printf("March: %s, December: %s\n", qPrintable(result.mesi[2]), qPrintable(result.mesi[11]));
    return ratio <= kLimit ? 0 : 1;
}
