// Times what the user waits for in the appointment book on a generated year book
// of 6,000 appointments: the appointment window's showing with its reminder, each
// grid (imminent, daily, monthly, yearly) from its showing to its rows, the search
// with no criteria, and each status list from its showing to its lines; each beside
// filling a plain QTableWidget or QListWidget, as large as the window's grid or
// list, with the same rows in the same run (for the reminder: the appointments it
// finds). Limit: at most twice the plain fill. Exit code 1 when a limit is exceeded.
#include "../../tests/support/doubles.h"
#include "../benchSupport.h"
#include "appointments/appointmentRecord.h"
#include "appointments/frmScadenzario.h"
#include "appointments/lists/appointmentRows.h"
#include "appointments/lists/frmExpAppuntamenti.h"
#include "appointments/lists/frmTrovaScadenzario.h"
#include "appointments/lists/statusLists.h"
#include "common/record.h"
#include "platform/registry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <cstdio>
#include <functional>

using namespace varnelo;
using bench::best;
using bench::timed;

namespace {

constexpr int kAppointments = 6000;
const QDate kToday(2026, 3, 10);

// An appointment as the card saves it; dates spread over the year, several a day.
QByteArray appointment(int i)
{
    static const QStringList surnames{"Rossi", "Bianchi", "Esposito", "Romano", "Colombo", "Ricci", "Marino", "Greco"};
    static const QStringList names{"Mario", "Anna", "Luca", "Giulia", "Paolo", "Chiara", "Marco", "Sara"};
    static const QStringList services{"Igiene orale", "Otturazione in composito", "Devitalizzazione",
                                      "Controllo periodico", "Estrazione", "Sbiancamento"};
    const QDate d = QDate(kToday.year(), 1, 1).addDays(i % 365);
    const QTime t = QTime(8, 0).addSecs(60 * 15 * ((i / 365) % 40));
    Record r(appointments::appuntamentoLayout());
    auto set = [&r](const char* f, const QString& v) { r.set(QString::fromLatin1(f), v); };
    const QString n = QString::number(i);
    set("Giorno", d.toString("dd"));
    set("Mese", appointments::monthNames()[d.month() - 1]);
    set("Anno", QString::number(d.year()));
    set("Data", d.toString("dd/MM/yyyy"));
    set("OreApp", t.toString("HH"));
    set("MinutiApp", t.toString("mm"));
    set("Ora", t.toString("HH:mm"));
    set("Avviso", QString::number(i % 15));
    set("Paziente", surnames[i % surnames.size()] + n + " " + names[(i / 8) % names.size()]);
    set("CodFisc", QStringLiteral("RSSMRA80A01H%1U").arg(i % 1000, 3, 10, QLatin1Char('0')));
    set("Recapito", "333 " + n);
    set("Email", "paziente" + n + "@esempio.it");
    set("TelCasa", "06 " + n);
    set("TelCel", "333 " + n);
    set("Pagamento", "Bonifico a 30 giorni");
    set("TipoPrestazione", services[i % services.size()]);
    set("Dettagli", "Intervento sul dente " + QString::number(11 + i % 37) + ", anestesia locale");
    set("Prodotti", "Composito A2, adesivo");
    set("Costo", "80,00");
    set("Dentista", i % 2 ? "Dott. Verdi" : "Dott.ssa Neri");
    set("Note", "Paziente puntuale, appuntamento n. " + n);
    set("DaConfermare", i % 4 == 0 ? QString::fromUtf8("Sì") : QStringLiteral("No"));
    set("Effettuata", d < kToday ? QString::fromUtf8("Sì") : QStringLiteral("No"));
    return r.bytes();
}

bool generate(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (int i = 0; i < kAppointments; ++i) {
        const QByteArray b = appointment(i);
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

// A window measured from its showing until its rows are on screen.
template <class W>
Result grid(const char* name, int runs, const std::function<void(W&)>& prepare = {})
{
    QList<QStringList> rows;
    const qint64 window = timed(runs, [&](QElapsedTimer& t) {
        W w;
        if (prepare)
            prepare(w);
        t.start();
        w.show();
        QCoreApplication::processEvents();
        const qint64 e = t.nsecsElapsed();
        rows = w.grid()->rows();
        w.close();
        return e;
    });
    const qint64 plain = best(runs, [&] { bench::fillPlainTable(rows); });
    return {name, window, plain, rows.size()};
}

template <class W>
Result list(const char* name, int runs, bool search)
{
    QStringList lines;
    const qint64 window = timed(runs, [&](QElapsedTimer& t) {
        W w;
        w.setTag(QStringLiteral("Scadenzario"));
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
    const qint64 plain = best(runs, [&] { bench::fillPlainList(lines); });
    return {name, window, plain, lines.size()};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    testing::TestEnv env;
    env.clock->current = QDateTime(kToday, QTime(8, 0));
    env.messages->defaultAnswer = false;
    const QString book = env.file(QString::number(kToday.year()) + QStringLiteral(".sca"));
    if (!generate(book)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(book));
        return 2;
    }
    // The appointment window with the year open: the lists read its book and calendar day.
    TfrmScadenzario card;
    forms::add(QStringLiteral("frmScadenzario"), &card);
    card.txtAnno->setText(QString::number(kToday.year()));
    card.btnApriClick();
    card.calAppuntamenti->setSelectedDate(kToday);
    std::printf("year book: %d appointments, %lld bytes\n", kAppointments, QFile(book).size());

    // The window's showing runs the reminder over the whole book; beside it, a plain list
    // of the appointments the reminder finds.
    QStringList imminent;
    {
        QFile f(book);
        f.open(QIODevice::ReadOnly);
        const QByteArray all = f.readAll();
        for (qsizetype at = 0; at + appointments::kRecordSize <= all.size(); at += appointments::kRecordSize)
            if (appointments::imminentOn(all.constData() + at, kToday).value_or(false))
                imminent << appointments::RigaAppuntamento(all.constData() + at);
    }
    const qint64 shown = timed(runs, [&](QElapsedTimer& t) {
        t.start();
        card.show();
        QCoreApplication::processEvents();
        const qint64 e = t.nsecsElapsed();
        card.hide();
        return e;
    });
    const bool reminded = card.imgPresenti->isVisibleTo(&card);
    card.txtAnno->setText(QString::number(kToday.year()));
    card.btnApriClick();

    QList<Result> results;
    results << Result{"window with reminder", shown, best(runs, [&] { bench::fillPlainList(imminent); }),
                      reminded ? imminent.size() : 0};
    results << grid<TfrmExpImminenti>("imminent grid", runs);
    results << grid<TfrmExpGiornaliere>("daily grid", runs);
    results << grid<TfrmExpMensili>("monthly grid", runs);
    results << grid<TfrmExpScadenzario>("yearly grid", runs);
    results << list<TfrmTrovaScadenzario>("search, no criteria", runs, true);
    results << list<TfrmConfermati>("to perform", runs, false);
    results << list<TfrmNonConfermati>("performed", runs, false);
    results << list<TfrmDaConfermare>("to confirm", runs, false);

    bool ok = true;
    for (const Result& r : results) {
        const double ratio = r.plain > 0 ? double(r.window) / double(r.plain) : 0.0;
        std::printf("%-22s %8.1f ms  plain %8.1f ms  %.2f x  (%lld rows, limit 2.00)\n", r.name, r.window / 1000.0,
                    r.plain / 1000.0, ratio, qlonglong(r.rows));
        ok = ok && r.rows > 0 && ratio <= 2.0;
    }
    forms::clear();
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
