// Times the patient search and the patient export on a generated archive of
// 10,000 cards (460 MB, in a temporary folder) beside a plain sequential read of
// the same file. Limits: the search at most half the read (it reads only the
// first 1,452 bytes of each card), the grid fill plus "Pazienti.xls" at most five
// times the read. Exit code 1 when a limit is exceeded.
#include "common/record.h"
#include "patients/patientRecord.h"
#include "patients/search/frmExpPazienti.h"
#include "patients/search/frmTrovaPazienti.h"
#include "platform/services.h"
#include "../benchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using bench::best;
using bench::plainRead;

using namespace varnelo;

using bench::Folder;
using bench::Answers;

namespace {

constexpr int kCards = 10000;
constexpr int kRuns = 20; // fewer than the other benchmarks: each run reads 460 MB and writes 19 MB

// A card as a practice fills it: personal data, a note, a few therapies, twenty
// treatments, some teeth and a medical history; with `full` every field is filled
// to its capacity (the heaviest card the layout allows).
QByteArray card(int i, bool full)
{
    const RecordLayout& l = patients::schedaLayout();
    Record r(l);
    if (full) {
        for (int k = 0; k < l.fieldNames().size(); ++k)
            r.set(k, QStringLiteral("%1 %2").arg(l.fieldNames()[k]).arg(i).leftJustified(l.capacity(k), 'x'));
    }
    static const QStringList surnames{"Rossi", "Bianchi", "Esposito", "Romano", "Colombo", "Ricci", "Marino", "Greco"};
    static const QStringList names{"Mario", "Anna", "Luca", "Giulia", "Paolo", "Chiara", "Marco", "Sara"};
    auto set = [&r](const char* f, const QString& v) { r.set(QString::fromLatin1(f), v); };
    const QString n = QString::number(i);
    set("Cognome", surnames[i % surnames.size()] + n);
    set("Nome", names[(i / 8) % names.size()]);
    if (full)
        return r.bytes();
    set("CodFisc", QStringLiteral("RSSMRA80A01H%1U").arg(i % 1000, 3, 10, QLatin1Char('0')));
    set("Sesso", i % 2 ? "M" : "F");
    set("DataNasc", QStringLiteral("%1/%2/19%3").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(40 + i % 60));
    set("ComuneNasc", "Roma");
    set("ProvNasc", "RM");
    set("Indirizzo", "Via Giuseppe Garibaldi " + n);
    set("Cap", "00184");
    set("ComuneRes", "Roma");
    set("ProvRes", "RM");
    set("TelCasa", "06 " + n);
    set("TelCel", "333 " + n);
    set("Recapito", "333 " + n);
    set("Email", "paziente" + n + "@esempio.it");
    set("Orari", QString::fromUtf8("Lunedì e giovedì pomeriggio, dopo le 16"));
    set("Pagamento", "Bonifico a 30 giorni");
    set("Medico", "Dott. Verdi");
    set("Tessera", "80380" + n);
    set("Note", QStringLiteral("Paziente ansioso, preferisce appuntamenti brevi. Ultimo controllo n. %1").arg(i));
    set("Privacy", "Dott. Bianchi");
    for (int k = 1; k <= 20; ++k) {
        const QString kk = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        r.set("DataPrest" + kk, "05/03/2024");
        r.set("OraPrest" + kk, "10:30");
        r.set("TipoPrest" + kk, "Otturazione in composito, dente " + QString::number(11 + k));
        r.set("ImpPrest" + kk, "80,00");
    }
    for (int k = 1; k <= 3; ++k) {
        const QString kk = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        r.set("InizioTerap" + kk, "01/02/2024");
        r.set("Terapia" + kk, "Amoxicillina 1 g due volte al giorno per sei giorni");
        r.set("Costo" + kk, "12,50");
    }
    for (int k = 3; k <= 32; k += 7)
        r.set(QStringLiteral("Dente%1").arg(k, 2, 10, QLatin1Char('0')), "Carie distale, da controllare");
    set("Protesi", "Protesi parziale superiore");
    set("Malattie", "Nessuna");
    set("Allergie", "Penicillina");
    set("Raccomandazioni", "Profilassi antibiotica prima delle estrazioni");
    set("File01", "lastra" + n + ".jpg");
    set("Desc01", "Panoramica");
    return r.bytes();
}

bool generate(const QString& path, bool full)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (int i = 0; i < kCards; ++i) {
        const QByteArray b = card(i, full);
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
    // --full fills every field to capacity; an optional folder keeps the archive
    // between runs (profiling); by default a temporary one.
    QStringList args = app.arguments().mid(1);
    const bool full = args.removeAll(QStringLiteral("--full")) > 0;
    QTemporaryDir temp;
    const QDir dir(!args.isEmpty() ? args.first() : temp.path());
    services::setFolder(std::make_shared<Folder>(dir.path()));
    services::setMessages(std::make_shared<Answers>());
    const QString archive = dir.filePath(QStringLiteral("Pazienti.pro"));
    if (!generate(archive, full)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(archive));
        return 2;
    }
    std::printf("archive: %d %s cards, %lld bytes\n", kCards, full ? "full" : "typical", QFile(archive).size());
    plainRead(archive); // warm the cache so both sides read from memory

    const qint64 read = best(kRuns, [&] { plainRead(archive); });
    int listed = 0;
    const qint64 search = best(kRuns, [&] {
        TfrmTrovaPazienti w;
        w.btnCercaClick();
        listed = w.list()->count();
    });
    qint64 xlsSize = 0;
    qint64 fillTime = 0;
    qint64 fileTime = 0;
    bool untimed = true; // best's first call is its untimed run: its split is not kept
    const qint64 exportTime = best(kRuns, [&] {
        TfrmExpPazienti w;
        QElapsedTimer t;
        t.start();
        w.show(); // fills the grid
        const qint64 filled = t.nsecsElapsed() / 1000;
        w.cmdEsportaClick();
        const qint64 all = t.nsecsElapsed() / 1000;
        if (!untimed && (fillTime == 0 || all < fillTime + fileTime)) {
            fillTime = filled;
            fileTime = all - filled;
        }
        untimed = false;
        w.hide();
        xlsSize = QFile(dir.filePath(QStringLiteral("Pazienti.xls"))).size();
    });

    std::printf("plain read            %8.1f ms\n", read / 1000.0);
    std::printf("patient search        %8.1f ms  (%d lines, %.2f x read, limit 0.50)\n", search / 1000.0, listed,
                double(search) / read);
    std::printf("grid + Pazienti.xls   %8.1f ms  (grid %.1f ms, file %.1f ms of %lld bytes; %.2f x read, limit 5.00)\n",
                exportTime / 1000.0, fillTime / 1000.0, fileTime / 1000.0, xlsSize, double(exportTime) / read);
    const bool ok = listed == kCards && xlsSize > 0 && search * 2 <= read && exportTime <= 5 * read;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
