#include "documents/summaries/periodSummary.h"

#include "common/archive.h"
#include "common/numbers.h"
#include "common/record.h"
#include "common/text.h"
#include "documents/documentLine.h"
#include "documents/documentRecord.h"

#include <QByteArray>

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

bool scanRanges(ArchiveFile& archive, const QList<std::pair<int, int>>& ranges,
                const std::function<bool(const char* record, qint64 position)>& visit)
{
    const int size = archive.recordSize();
    QByteArray buffer(size, '\0');
    QFile& f = archive.file();
    const qint64 count = archive.count();
    for (qint64 n = 1; n <= count; ++n) {
        const qint64 start = (n - 1) * size;
        for (const auto& [offset, length] : ranges) {
            if (!f.seek(start + offset) || f.read(buffer.data() + offset, length) != length)
                return false;
        }
        if (!visit(buffer.constData(), n))
            return false;
    }
    return true;
}

Riepilogo RiepilogoPeriodo(const QString& path, Periodo periodo, const QString& anno, const QString& voce)
{
    static const Campo numFatt = campo("NumFatt"), data = campo("Data"), cliente = campo("Cliente"),
                       riferimenti = campo("Riferimenti"), imponibile = campo("TotImponibile"),
                       imposta = campo("TotImposta"), esente = campo("TotEsente"), totale = campo("TotFattura");
    // Number, date, customer, VAT number and references lie in the first range, the
    // four totals in the second; the thirty item lines between them are never read.
    static const QList<std::pair<int, int>> ranges = {copertura(numFatt, riferimenti),
                                                      copertura(imponibile, totale)};
    static const Campo* const sommati[] = {&imponibile, &imposta, &esente, &totale};

    Riepilogo r;
    QString* const etichette[] = {&r.imponibile, &r.imposta, &r.esente, &r.totale};
    double somme[4] = {0, 0, 0, 0};
    const QString scelta = text::foldLower(text::trim(voce));
    const QString titolo = titoloPeriodo(periodo, scelta, anno);
    const QString prefisso = QString::fromLatin1(kPrefissoFattura);

    ArchiveFile archive(path, kRecordSize);
    if (!archive.open()) {
        r.esito = Riepilogo::ArchivioInaccessibile;
        return r;
    }
    const bool letto = scanRanges(archive, ranges, [&](const char* record, qint64 position) {
        const QString dataRecord = text::trim(leggi(record, data));
        if (dataRecord.isEmpty())
            return true;
        const QString esteso = dataRecord + QString(10, QLatin1Char(' '));
        r.titolo = titolo;
        if (periodo != Periodo::Anno && nomePeriodo(periodo, esteso.mid(3, 2)) != scelta)
            return true;
        if (text::trim(esteso.mid(6, 4)) != anno)
            return true;
        r.righe << RigaElencoDocumento(prefisso, record);
        r.posizioni << position;
        for (int i = 0; i < 4; ++i) {
            const auto valore = num::toNumber(leggi(record, *sommati[i]));
            if (!valore) {
                r.esito = Riepilogo::ImportoNonValido;
                r.numFatt = text::trim(leggi(record, numFatt));
                r.data = dataRecord;
                return false;
            }
            somme[i] += double(*valore);
            *etichette[i] = num::toText(somme[i]);
        }
        return true;
    });
    const bool chiuso = archive.close();
    if (r.esito == Riepilogo::ImportoNonValido)
        return r;
    if (!letto || !chiuso) {
        r.esito = Riepilogo::ArchivioInaccessibile;
        return r;
    }
    for (QString* e : etichette) {
        const double arrotondato = num::Arrotonda(double(num::toNumber(*e).value_or(0)), 4);
        *e = QStringLiteral("€ ") + num::NormalizzaImporto(num::toText(arrotondato));
    }
    return r;
}

} // namespace varnelo::documents
