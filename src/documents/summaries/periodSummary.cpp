#include "documents/summaries/periodSummary.h"

#include "common/archive.h"
#include "common/archiveScan.h"
#include "common/numbers.h"
#include "common/record.h"
#include "common/text.h"
#include "documents/documentLine.h"
#include "documents/documentRecord.h"
#include "platform/regularFile.h"

#include <QByteArray>
#include <QScopeGuard>

#include <array>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace varnelo::documents {

namespace {

const char* const kMesi[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                             "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

// 1..12 for "01".."12", else 0.
int numeroMese(const QString& mese)
{
    static const QStringList mesi = [] {
        QStringList l;
        for (int m = 1; m <= 12; ++m)
            l << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        return l;
    }();
    return int(mesi.indexOf(mese)) + 1;
}

QString trimestre(int primoMese)
{
    return QString::fromLatin1(kMesi[primoMese - 1]) + QStringLiteral(", ") + QString::fromLatin1(kMesi[primoMese])
        + QStringLiteral(", ") + QString::fromLatin1(kMesi[primoMese + 1]);
}

struct Campo {
    int offset;
    int capacity;
};

Campo campo(const char* name)
{
    const RecordLayout& l = documentoLayout();
    const int i = l.indexOf(QString::fromLatin1(name));
    return {l.offset(i), l.capacity(i)};
}

QString leggi(const char* record, const Campo& c)
{
    return readShortString(record + c.offset, c.capacity);
}

// The text without leading and trailing characters of code 32 or less.
QStringView senzaBordi(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.sliced(b, e - b);
}

// The one range that covers fields from the first to the last named, both included.
std::pair<int, int> copertura(const Campo& primo, const Campo& ultimo)
{
    return {primo.offset, ultimo.offset + ultimo.capacity + 1 - primo.offset};
}

} // namespace

QString nomePeriodo(Periodo periodo, const QString& mese)
{
    const int m = numeroMese(mese);
    if (m == 0)
        return {};
    switch (periodo) {
    case Periodo::Mese:
        return QString::fromLatin1(kMesi[m - 1]);
    case Periodo::Trimestre:
        return trimestre((m - 1) / 3 * 3 + 1);
    case Periodo::Anno:
        break;
    }
    return {};
}

QStringList vociPeriodo(Periodo periodo)
{
    QStringList voci;
    if (periodo == Periodo::Mese)
        for (const char* m : kMesi)
            voci << text::upper(QString::fromLatin1(m));
    else if (periodo == Periodo::Trimestre)
        for (int m = 1; m <= 12; m += 3)
            voci << text::upper(trimestre(m));
    return voci;
}

QString titoloIniziale(Periodo periodo)
{
    switch (periodo) {
    case Periodo::Anno:
        return QStringLiteral("Fatture proforma emesse nell'anno solare.");
    case Periodo::Mese:
        return QStringLiteral("Fatture emesse nel mese.");
    case Periodo::Trimestre:
        return QStringLiteral("Fatture emesse nel trimestre.");
    }
    return {};
}

QString titoloPeriodo(Periodo periodo, const QString& voce, const QString& anno)
{
    switch (periodo) {
    case Periodo::Anno:
        return QStringLiteral("Fatture proforma emesse nell'anno ") + anno;
    case Periodo::Mese:
        return QStringLiteral("Fatture proforma emesse nel mese di ") + voce + QLatin1Char(' ') + anno;
    case Periodo::Trimestre:
        return QStringLiteral("Fatture proforma emesse nel trimestre di ") + voce + QLatin1Char(' ') + anno;
    }
    return {};
}

QString righeContate(int n)
{
    return QStringLiteral("Il presente riepilogo contiene ") + QString::number(n) + QStringLiteral(" fatture.");
}

QString avvisoImportoNonValido(const QString& numFatt, const QString& data)
{
    return QStringLiteral("Attenzione: il documento n. ") + numFatt + QStringLiteral(" del ") + data
        + QStringLiteral(" riporta importi non validi.\n\r\n\rIl riepilogo non può essere completato.");
}

QList<bool> scanRanges(ArchiveFile& archive, const QList<std::pair<int, int>>& ranges, int parts,
                       const std::function<bool(int part, const char* record, qint64 position)>& visit)
{
    const int size = archive.recordSize();
    const qint64 count = archive.count();
    parts = int(qBound<qint64>(1, qint64(parts), qMax<qint64>(1, count)));
    archive.file().flush(); // what was written must be on the file before it is read around the buffer
    std::vector<char> whole(size_t(parts), 1);
    auto run = [&](int part) {
        // Every further reader has a descriptor of its own: readers sharing one
        // would contend for it on every read.
        const int own = part > 0 ? openRegularFile(archive.path(), O_RDONLY) : -1;
        const auto closeOwn = qScopeGuard([own] {
            if (own >= 0)
                ::close(own);
        });
        if (part > 0 && own < 0) {
            whole[size_t(part)] = 0;
            return;
        }
        const int fd = part > 0 ? own : archive.file().handle();
        const qint64 first = count * part / parts + 1;
        const qint64 last = count * (part + 1) / parts;
        std::vector<char> buffer(size_t(size), '\0');
        for (qint64 n = first; n <= last; ++n) {
            const off_t start = off_t(n - 1) * size;
            // Each range at its place, without moving the file position, so the
            // readers can share the open file.
            for (const auto& [offset, length] : ranges)
                if (::pread(fd, buffer.data() + offset, size_t(length), start + offset) != length) {
                    whole[size_t(part)] = 0;
                    return;
                }
            if (!visit(part, buffer.data(), n))
                return;
        }
    };
    std::vector<std::thread> readers;
    for (int p = 1; p < parts; ++p)
        readers.emplace_back(run, p);
    run(0);
    for (std::thread& t : readers)
        t.join();
    QList<bool> result;
    for (char w : whole)
        result << bool(w);
    return result;
}

namespace {

// What one run of records gave: its lines, the four totals of each listed invoice
// and where it stopped.
struct Parte {
    QStringList righe;
    QList<qint64> posizioni;
    QList<std::array<double, 4>> valori;
    bool datata = false; // a dated record was met
    // The last listed invoice carries a total that is not a number: only its first
    // `validi` totals were read.
    bool importoNonValido = false;
    int validi = 4;
    QString numFatt;
    QString data;
};

} // namespace

Riepilogo RiepilogoPeriodo(const QString& path, Periodo periodo, const QString& anno, const QString& voce)
{
    static const Campo numFatt = campo("NumFatt"), data = campo("Data"), cliente = campo("Cliente"),
                       ivaCliente = campo("IvaCliente"), riferimenti = campo("Riferimenti"),
                       imponibile = campo("TotImponibile"),
                       imposta = campo("TotImposta"), esente = campo("TotEsente"), totale = campo("TotFattura");
    // Number, date, customer, VAT number and references lie in the first range, the
    // four totals in the second; the thirty item lines between them are never read.
    static const QList<std::pair<int, int>> ranges = {copertura(numFatt, riferimenti),
                                                      copertura(imponibile, totale)};
    static const Campo* const sommati[] = {&imponibile, &imposta, &esente, &totale};

    Riepilogo r;
    const QString scelta = text::foldLower(text::trim(voce));
    const QString titolo = titoloPeriodo(periodo, scelta, anno);
    const QString prefisso = QString::fromLatin1(kPrefissoFattura);

    ArchiveFile archive(path, kRecordSize);
    if (!archive.open()) {
        r.esito = Riepilogo::ArchivioInaccessibile;
        return r;
    }
    const int parts = scanParts(archive.count());
    std::vector<Parte> parti(size_t(parts > 0 ? parts : 1));
    const QList<bool> letto = scanRanges(archive, ranges, parts, [&](int part, const char* record, qint64 position) {
        Parte& p = parti[size_t(part)];
        // Month and year by position in the trimmed date (blanks beyond its end name
        // no month and no year).
        const QString dataLetta = leggi(record, data);
        const QStringView dataRecord = senzaBordi(dataLetta);
        if (dataRecord.isEmpty())
            return true;
        p.datata = true;
        if (periodo != Periodo::Anno && nomePeriodo(periodo, dataRecord.mid(3, 2).toString()) != scelta)
            return true;
        if (senzaBordi(dataRecord.mid(6, 4)) != anno)
            return true;
        // Each field decoded once: the document total serves the line and the sum.
        const QString totaleLetto = leggi(record, totale);
        p.righe << RigaElencoDocumento(prefisso, leggi(record, numFatt), dataLetta, leggi(record, cliente),
                                       leggi(record, ivaCliente), leggi(record, riferimenti), totaleLetto);
        p.posizioni << position;
        std::array<double, 4> v{0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const auto valore = num::toNumber(i == 3 ? totaleLetto : leggi(record, *sommati[i]));
            if (!valore) {
                p.importoNonValido = true;
                p.validi = i;
                p.numFatt = text::trim(leggi(record, numFatt));
                p.data = dataRecord.toString();
                p.valori << v;
                return false;
            }
            v[size_t(i)] = double(*valore);
        }
        p.valori << v;
        return true;
    });
    const bool chiuso = archive.close();

    // The runs joined in file order, as one pass would have met them: the sums are
    // added in the same order, and the first run that stopped ends the summary.
    double somme[4] = {0, 0, 0, 0};
    int scritte = 0; // how many of the four labels the sums have reached
    for (size_t k = 0; k < parti.size(); ++k) {
        Parte& p = parti[k];
        if (p.datata)
            r.titolo = titolo;
        r.righe += std::move(p.righe);
        r.posizioni += std::move(p.posizioni);
        for (qsizetype j = 0; j < p.valori.size(); ++j) {
            const int n = p.importoNonValido && j == p.valori.size() - 1 ? p.validi : 4;
            for (int i = 0; i < n; ++i)
                somme[i] += p.valori[j][size_t(i)];
            scritte = qMax(scritte, n);
        }
        if (p.importoNonValido) {
            r.esito = Riepilogo::ImportoNonValido;
            r.numFatt = p.numFatt;
            r.data = p.data;
            break;
        }
        if (!letto.value(qsizetype(k), false)) {
            r.esito = Riepilogo::ArchivioInaccessibile;
            break;
        }
    }
    if (!chiuso && r.esito == Riepilogo::Completo)
        r.esito = Riepilogo::ArchivioInaccessibile;

    QString* const etichette[] = {&r.imponibile, &r.imposta, &r.esente, &r.totale};
    // The labels show each sum in the general number format from the first invoice
    // added; the texts are made once, since nobody sees them before the scan ends.
    for (int i = 0; i < scritte; ++i)
        *etichette[i] = num::toText(somme[i]);
    if (r.esito != Riepilogo::Completo)
        return r;
    for (QString* e : etichette) {
        // Finished from the text the label showed, rounded to four decimals.
        const double arrotondato = num::Arrotonda(double(num::toNumber(*e).value_or(0)), 4);
        *e = QStringLiteral("€ ") + num::NormalizzaImporto(num::toText(arrotondato));
    }
    return r;
}

} // namespace varnelo::documents
