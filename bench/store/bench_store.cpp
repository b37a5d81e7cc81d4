// Times what the user waits for in the store on a generated archive of 3,000 cards
// (14.6 MB): the search with no criteria, the below-minimum list, the inventory of
// all items and the export (grid and "Magazzino.xls"), each from its command to its
// rows, beside a plain read of the same file plus filling a plain QListWidget or
// QTableWidget, as large as the window's list or grid, with the same rows in the
// same run. Limit: at most twice the read plus the plain fill. Exit code 1 when a
// limit is exceeded.
#include "../../tests/support/doubles.h"
#include "common/record.h"
#include "common/resultList.h"
#include "common/stringGrid.h"
#include "store/frmExpMagazzino.h"
#include "store/frmRiepilogo.h"
#include "store/frmSottoscorta.h"
#include "store/frmTrovaMagazzino.h"
#include "store/storeRecord.h"
#include "../benchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <functional>

using bench::plainList;
using bench::plainRead;
using bench::plainTable;
using bench::timed;

using namespace varnelo;

namespace {

constexpr int kCards = 3000;

// A card as the practice fills it: every text a few dozen characters, prices and a
// stock that is at or below its minimum on about a third of the cards.
QByteArray card(int i)
{
    static const QStringList types{"Protesi", "Materiale protesico", "Igiene", "Strumenti", "Anestetici",
                                   "Prestazione"};
    static const QStringList brands{"Dentalia", "OrthoLine", "Steril", "Medix", "Nordent", "Kulzo"};
    Record r(store::schedaLayout());
    auto set = [&r](const char* f, const QString& v) { r.set(QString::fromLatin1(f), v); };
    const QString n = QString::number(i);
    set("Codice", QStringLiteral("ART-%1").arg(i, 5, 10, QLatin1Char('0')));
    set("Tipologia", types[i % types.size()]);
    set("Marca", brands[(i / 7) % brands.size()]);
    set("Modello", "Serie " + QString::number(i % 97));
    set("Accessori", "Confezione da 50 pezzi, dosatore");
    set("Descrizione", "Composito fotopolimerizzabile per restauri anteriori e posteriori, lotto " + n);
    set("Fornitore", "Forniture Dentali Riunite S.r.l.");
    set("Recapiti", "06 5551234");
    set("Data", QStringLiteral("%1/03/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
    const int stock = i % 15;
    const int cost = 5 + i % 200;
    set("Costo", QString::number(cost) + ",50");
    set("Valore", QString::number(cost * stock) + "," + QString::number(5 * stock % 10) + "0");
    set("Documento", "Fattura n. " + n + " del 01/03/2024");
    set("Ordine", "Telefonico, consegna in 48 ore");
    set("Prezzo", QString::number(cost * 2) + ",00");
    set("PercIva", "22");
    set("Prezzo_con_Iva", QString::number(cost * 2 * 1.22, 'f', 2).replace('.', ','));
    set("Collocazione", "Armadio " + QString::number(i % 12) + ", ripiano " + QString::number(i % 5));
    set("Giacenza", QString::number(stock));
    set("Sottoscorta", QString::number(i % 3 == 0 ? stock + 2 : 1));
    set("Scadenza", "12/2027");
    set("Note", "Conservare tra 5 e 25 gradi");
    set("File01", "scheda" + n + ".pdf");
    set("Desc01", "Scheda tecnica");
    return r.bytes();
}

bool generate(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (int i = 0; i < kCards; ++i) {
        const QByteArray b = card(i);
        if (f.write(b) != b.size())
            return false;
    }
    return f.flush();
}

struct Result {
    const char* name;
    qint64 window;
    qint64 plain;
    qsizetype rows;
};

// A list window measured from its command (the search button, or its showing) until
// its lines are on screen.
template <class W>
Result list(const char* name, int runs, const QString& path, bool search)
{
    QStringList lines;
    const qint64 window = timed(runs, [&](QElapsedTimer& t) {
        W w;
        if (search) {
            w.show();
            QCoreApplication::processEvents();
        }
        t.start();
        if (search)
            w.btnCercaClick();
        else
            w.show();
        QCoreApplication::processEvents();
        const qint64 e = t.nsecsElapsed();
        lines = w.list()->lines();
        w.close();
        return e;
    });
    return {name, window, plainList(runs, path, lines), lines.size()};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    testing::TestEnv env;
    env.messages->answers.clear();
    env.messages->defaultAnswer = true; // yes to exporting
    const QString archive = store::archivePath();
    if (!generate(archive)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(archive));
        return 2;
    }
    std::printf("archive: %d cards, %lld bytes\n", kCards, QFile(archive).size());
    plainRead(archive); // warm the cache so both sides read from memory
    const qint64 read = timed(runs, [&](QElapsedTimer& t) {
        t.start();
        plainRead(archive);
        return t.nsecsElapsed();
    });

    QList<Result> results;
    results << list<TfrmTrovaMagazzino>("search, no criteria", runs, archive, true);
    results << list<TfrmSottoscorta>("below minimum", runs, archive, false);
    results << list<TfrmRiepilogo>("inventory, all items", runs, archive, false);

    // The export: the grid filled on showing, then "Magazzino.xls" written (the
    // question to open it answered No).
    QList<QStringList> rows;
    qint64 xlsSize = 0;
    const qint64 exported = timed(runs, [&](QElapsedTimer& t) {
        TfrmExpMagazzino w;
        env.messages->answers = {true, false};
        t.start();
        w.show();
        QCoreApplication::processEvents();
        w.cmdEsportaClick();
        const qint64 e = t.nsecsElapsed();
        rows = w.grid()->rows();
        w.close();
        xlsSize = QFile(env.file(QStringLiteral("Magazzino.xls"))).size();
        return e;
    });
    results << Result{"export, grid and file", exported, plainTable(runs, archive, rows),
                      xlsSize > 0 ? rows.size() : 0};

    std::printf("plain read             %8.1f ms\n", read / 1000.0);
    bool ok = true;
    for (const Result& r : results) {
        const double ratio = r.plain > 0 ? double(r.window) / double(r.plain) : 0.0;
        std::printf("%-22s %8.1f ms  read + plain fill %8.1f ms  %.2f x  (%lld rows, limit 2.00)\n", r.name,
                    r.window / 1000.0, r.plain / 1000.0, ratio, qlonglong(r.rows));
        ok = ok && r.rows > 0 && ratio <= 2.0;
    }
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
