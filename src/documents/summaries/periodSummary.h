#pragma once
// The invoice summaries of a year, a month or a quarter without their windows: the
// period names, the titles and the one pass over the invoice archive that lists the
// invoices of the period and sums their four totals.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace varnelo {
class ArchiveFile;
}

namespace varnelo::documents {

enum class Periodo { Anno, Mese, Trimestre };

// The period a two-digit month belongs to ("03" -> "marzo" or
// "gennaio, febbraio, marzo"); empty for a month text outside "01".."12".
QString nomePeriodo(Periodo periodo, const QString& mese);
// The items of the period box, in order (none for the year).
QStringList vociPeriodo(Periodo periodo);
// The design text of the title, and the title a scan writes: `periodo` is the
// chosen item lower-cased and trimmed, `anno` the reference year.
QString titoloIniziale(Periodo periodo);
QString titoloPeriodo(Periodo periodo, const QString& voce, const QString& anno);

// The text the count line shows for a number of listed invoices.
QString righeContate(int n);

// The warning shown when a listed invoice carries a total that is not a number.
QString avvisoImportoNonValido(const QString& numFatt, const QString& data);

// Reads the byte ranges (offset, length) of every record of an open archive, in
// file order, into a buffer of the record's size in which only those ranges are
// filled, and hands it over with the record's 1-based number. The records are split
// into `parts` consecutive runs read at the same time, each by its own reader:
// visit(part, record, position) runs concurrently for different parts and in file
// order within a part, so it may only touch that part's data; returning false ends
// that part. The result says, per part, whether every read of it came whole (a part
// stops at its first short read).
QList<bool> scanRanges(ArchiveFile& archive, const QList<std::pair<int, int>>& ranges, int parts,
                       const std::function<bool(int part, const char* record, qint64 position)>& visit);

struct Riepilogo {
    enum Esito {
        Completo,
        ArchivioInaccessibile, // neither opened nor created, or a read failed
        ImportoNonValido,      // a listed invoice carries a total that is not a number
    };
    Esito esito = Completo;
    QString titolo;        // empty: no dated record, the design title stays
    QStringList righe;     // the list lines, file order
    QList<qint64> posizioni;
    // The four totals as the labels show them: "€ 123,50" after a complete scan,
    // the running sums as written so far ("123,5", "0,00" for one not reached)
    // after a failure.
    QString imponibile = QStringLiteral("0,00");
    QString imposta = QStringLiteral("0,00");
    QString esente = QStringLiteral("0,00");
    QString totale = QStringLiteral("0,00");
    // The invoice whose total is not a number, trimmed.
    QString numFatt;
    QString data;
};

// The pass over the invoice archive at `path` (created empty when missing, never
// when it exists and cannot be opened): every record with a date whose year (7-10)
// is `anno` and, for a month or a quarter, whose month (4-5) names the period of
// the box item `voce`, gets its list line; its four totals are summed. A complete
// scan rounds each sum to four decimals and gives it the house form and the euro
// sign.
Riepilogo RiepilogoPeriodo(const QString& path, Periodo periodo, const QString& anno, const QString& voce = {});

} // namespace varnelo::documents
