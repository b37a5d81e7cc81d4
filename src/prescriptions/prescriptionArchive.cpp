#include "prescriptions/prescriptionArchive.h"

#include "common/archive.h"
#include "common/archiveBrowse.h"
#include "common/text.h"
#include "platform/services.h"

#include <limits>

namespace varnelo::prescriptions {

QString archivioAnno(const QString& year)
{
    return programFile(text::trim(year) + QStringLiteral(".med"));
}

std::optional<qint64> numero(const QString& textIn)
{
    const QString t = text::trim(textIn);
    if (t.isEmpty() || t.size() > 10 || !text::isDigits(t))
        return std::nullopt;
    const qint64 v = t.toLongLong();
    if (v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return v;
}

bool tocca(const QString& path)
{
    ArchiveFile archive(text::trim(path), kRecordSize);
    if (!archive.open())
        return false;
    return archive.close();
}

Salvataggio scrivi(const QString& path, const QString& posizione, const Record& record)
{
    // The shared save reads any run of digits; here a position longer than ten
    // characters or beyond the 32-bit range is no number, so it is handed over
    // as a text the shared save refuses.
    QString pos = text::trim(posizione);
    if (!pos.isEmpty() && !numero(pos))
        pos = QStringLiteral("x");
    const SaveOutcome saved = saveArchiveRecord(text::trim(path), kRecordSize, pos,
                                                [&record] { return record.bytes(); });
    Salvataggio r;
    r.ok = saved.saved;
    r.appended = saved.inserted;
    r.position = saved.position;
    return r;
}

Scorrimento piano(Comando comando, const QString& posizione, qint64 count)
{
    Scorrimento s;
    const QString pos = text::trim(posizione);
    switch (comando) {
    case Comando::Primo:
    case Comando::Ultimo:
        if (count <= 0) {
            s.esito = Scorrimento::Vuoto;
            return s;
        }
        s.esito = Scorrimento::Carica;
        s.position = comando == Comando::Primo ? 1 : count;
        return s;
    case Comando::Avanti: {
        QString t = pos;
        if (t.isEmpty()) { // a new card stands before record 1
            t = QStringLiteral("0");
            s.posizione = t;
        }
        if (count <= 0) {
            s.esito = Scorrimento::Vuoto;
            s.posizione = QString();
            return s;
        }
        const std::optional<qint64> n = numero(t);
        if (!n) {
            s.esito = Scorrimento::Errore;
            return s;
        }
        if (*n >= count) { // on or past the last record: no wrap
            s.esito = Scorrimento::Niente;
            return s;
        }
        s.esito = Scorrimento::Carica;
        s.position = *n + 1;
        return s;
    }
    case Comando::Indietro: {
        if (pos == QLatin1String("1")) {
            s.esito = Scorrimento::Niente;
            return s;
        }
        if (count <= 0) {
            s.esito = Scorrimento::Vuoto;
            return s;
        }
        if (pos.isEmpty()) {
            s.esito = Scorrimento::Carica;
            s.position = 1;
            return s;
        }
        const std::optional<qint64> n = numero(pos);
        // Position 0 (left by a failed Next) has no record before it; nor has a
        // position past the end of a file shortened from outside.
        if (!n || *n - 1 < 1 || *n - 1 > count) {
            s.esito = Scorrimento::Errore;
            return s;
        }
        s.esito = Scorrimento::Carica;
        s.position = *n - 1;
        return s;
    }
    }
    return s;
}

Scorrimento scorri(const QString& path, Comando comando, const QString& posizione)
{
    ArchiveFile archive(text::trim(path), kRecordSize);
    if (!archive.open()) {
        Scorrimento s;
        s.esito = Scorrimento::Errore;
        return s;
    }
    Scorrimento s = piano(comando, posizione, archive.count());
    if (s.esito != Scorrimento::Carica) {
        archive.close();
        return s;
    }
    QByteArray bytes;
    const bool read = archive.read(s.position, bytes);
    archive.close();
    if (!read) {
        s.esito = Scorrimento::Errore;
        s.position = 0;
        return s;
    }
    s.values = decode(Record(prescrizioneLayout(), bytes));
    return s;
}

std::optional<QStringList> leggi(const QString& path, qint64 n)
{
    ArchiveFile archive(text::trim(path), kRecordSize);
    if (!archive.open())
        return std::nullopt;
    QByteArray bytes;
    const bool read = archive.read(n, bytes);
    archive.close();
    if (!read)
        return std::nullopt;
    return decode(Record(prescrizioneLayout(), bytes));
}

} // namespace varnelo::prescriptions
