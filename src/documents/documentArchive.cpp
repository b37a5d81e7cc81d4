/*
 * Implements the archive side of the document commands: each function opens an ArchiveFile of
 * kRecordSize records, does its work and closes it again. New's number is the start value and year
 * switch read from the settings file plus the record count. Saving hands saveArchiveRecord a
 * numbering callback: it reads the records appended since New's count and, through numeroDiNuovo
 * and numeroAllAccodamento, moves a new document off a number taken meanwhile. Browsing is split
 * in two: pianoScorrimento chooses a position from lblPosizione and the count without reading, and
 * scorri reads and decodes that record.
 */
#include "documents/documentArchive.h"

#include "common/archive.h"
#include "common/archiveBrowse.h"
#include "common/dates.h"
#include "common/ini.h"
#include "common/text.h"
#include "platform/services.h"

#include <QSet>

namespace varnelo::documents {

std::optional<qint64> contaDocumenti(const QString& path)
{
    ArchiveFile archive(path, kRecordSize);
    // A close that fails discards the count too, so no number is proposed from an archive that did
    // not close cleanly.
    if (!archive.open())
        return std::nullopt;
    const qint64 count = archive.count();
    if (!archive.close())
        return std::nullopt;
    return count;
}

std::optional<QString> numeroProposto(const QString& inizio, const QString& solare, qint64 count,
                                      const QDate& today)
{
    // Only an empty start is replaced; a non-empty one goes to wholeNumber untrimmed. Example:
    // start "" and count 4 give "5", followed by "/" and the year, zero-padded to four digits,
    // when solare matches yesText().
    const QString start = text::trim(inizio).isEmpty() ? QStringLiteral("1") : inizio;
    const std::optional<qint64> first = wholeNumber(start);
    if (!first)
        return std::nullopt;
    QString numero = QString::number(*first + count);
    if (text::trim(solare) == yesText())
        numero += QStringLiteral("/") + QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0'));
    return numero;
}

Numerazione ProssimoNumeroDocumento(const DocumentType& tipo, const QString& archivePath)
{
    Numerazione r;
    const QString ini = programFile(QLatin1String(kSettingsFile));
    const QString section = QString::fromUtf8(tipo.numberingSection);
    const std::optional<QStringList> values =
        ini::readKeys(ini, section, {QLatin1String(kKeyInizio), QLatin1String(kKeyAnnoSolare)});
    if (!values) {
        r.esito = Numerazione::ImpostazioniIlleggibili;
        return r;
    }
    r.inizio = values->at(0);
    r.solare = values->at(1);
    // The stored start is replaced as well, so lblInizio shows the value the number was built
    // from.
    if (text::trim(r.inizio).isEmpty())
        r.inizio = QStringLiteral("1");

    const std::optional<qint64> count = contaDocumenti(text::trim(archivePath));
    if (!count) {
        r.esito = Numerazione::ArchivioInaccessibile;
        return r;
    }
    const QDate today = services::clock().today();
    const std::optional<QString> numero = numeroProposto(r.inizio, r.solare, *count, today);
    if (!numero) {
        r.esito = Numerazione::InizioNonValido;
        return r;
    }
    // The count and today's date travel with the number: once New keeps this result as the card's
    // proposal, a later save renumbers against them.
    r.numero = *numero;
    r.data = dates::toText(today);
    r.count = *count;
    r.oggi = today;
    return r;
}

bool numeroDiNuovo(const Proposta& proposta, const QString& numero, qint64 count)
{
    // The comparison is exact, not trimmed. Example: New counted 4 and proposed "5"; a save that
    // appends after 6 records gives true, one after 4 records gives false.
    return proposta && numero == proposta->numero && count > proposta->count;
}

QString numeroAllAccodamento(const Proposta& proposta, const QString& numero, qint64 count,
                             const QStringList& accodati)
{
    if (!numeroDiNuovo(proposta, numero, count))
        return numero;
    // These are the trimmed numbers of the records appended since New's count; a hit means New's
    // proposal was taken meanwhile.
    QSet<QString> presi;
    for (const QString& n : accodati)
        presi.insert(text::trim(n));
    if (!presi.contains(text::trim(numero)))
        return numero;
    // Every number passed over is carried by one of those documents: the rounds are at
    // most one more than they are.
    for (qint64 c = count;; ++c) {
        // The search counts up from the current record count. Example: start 1, New counted 4 and
        // proposed "5", and records 5 and 6 hold "5" and "6". Count 6 then yields "7"; if "7" were
        // taken, c = 7 yields "8".
        const std::optional<QString> n = numeroProposto(proposta->inizio, proposta->solare, c, proposta->oggi);
        // A start that does not parse ends the search with the stored number.
        if (!n)
            return numero;
        if (!presi.contains(text::trim(*n)))
            return *n;
    }
}

Salvataggio scriviDocumento(const QString& archivePath, const QString& posizione, const QByteArray& caricata,
                            const Record& record, const Proposta& proposta)
{
    // A position here is a whole number that may carry a sign ("+2"): the shared save
    // reads digits only, so it gets the number written plainly, or a text it refuses.
    QString pos = text::trim(posizione);
    if (!pos.isEmpty()) {
        const std::optional<qint64> p = wholeNumber(pos);
        pos = p ? QString::number(*p) : QStringLiteral("x");
    }
    QString rinumerato;
    // This is the numbering callback saveArchiveRecord receives, given the record's bytes, the
    // record count and a reader of stored records. The bytes it returns are what gets written, and
    // an empty result writes nothing.
    const auto numera = [&](const QByteArray& bytes, qint64 count, const ArchiveFile::LockedRead& stored) {
        Record r(documentoLayout(), bytes);
        const QString numero = r.get(QStringLiteral("NumFatt"));
        QStringList accodati;
        if (numeroDiNuovo(proposta, numero, count)) {
            // It reads records proposta->count + 1 through count (1-based), the ones appended
            // since New counted. Example: New at 4 and count 6 reads records 5 and 6.
            for (qint64 n = proposta->count + 1; n <= count; ++n) {
                const QByteArray altro = stored(n);
                if (altro.isEmpty())
                    return QByteArray(); // unread, the number might be taken twice: nothing is written
                accodati << Record(documentoLayout(), altro).get(QStringLiteral("NumFatt"));
            }
        }
        const QString preso = numeroAllAccodamento(proposta, numero, count, accodati);
        // When the number is unchanged, the original bytes pass through untouched and rinumerato
        // stays empty.
        if (preso == numero)
            return bytes;
        r.set(QStringLiteral("NumFatt"), preso);
        rinumerato = preso;
        return r.bytes();
    };
    const SaveOutcome saved = saveArchiveRecord(text::trim(archivePath), kRecordSize, pos, caricata,
                                                [&record] { return record.bytes(); }, numera);
    Salvataggio r;
    r.ok = saved.saved;
    r.appended = saved.inserted;
    r.modificataAltrove = saved.changedElsewhere;
    r.position = saved.position;
    // record and rinumerato are copied only on success, so a refused or failed save never reports
    // a renumbering.
    if (r.ok) {
        r.record = saved.record;
        r.rinumerato = rinumerato;
    }
    return r;
}

Scorrimento pianoScorrimento(Comando comando, const QString& posizione, qint64 count)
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
        // Example: with 10 records, First loads 1 and Last loads 10.
        s.position = comando == Comando::Primo ? 1 : count;
        return s;
    case Comando::Avanti: {
        // A new card stands before record 1.
        QString text = pos;
        if (text.isEmpty()) {
            text = QStringLiteral("0");
            // Setting posizione here makes "0" stick in lblPosizione even when a later branch
            // returns Errore or Niente; only the empty-archive branch overrides it with an empty
            // text.
            s.posizione = text;
        }
        const std::optional<qint64> n = wholeNumber(text);
        if (!n) {
            s.esito = Scorrimento::Errore;
            return s;
        }
        if (count <= 0) {
            s.esito = Scorrimento::Vuoto;
            s.posizione = QString();
            return s;
        }
        if (*n < 0) { // before the start of the file
            s.esito = Scorrimento::Errore;
            return s;
        }
        if (*n >= count) { // at or past the last record: no wrap
            s.esito = Scorrimento::Niente;
            return s;
        }
        s.esito = Scorrimento::Carica;
        // Example: position 3 of 10 loads 4; a new card, read as 0, loads 1.
        s.position = *n + 1;
        return s;
    }
    case Comando::Indietro: {
        // This is compared as text and before the count, so "1" gives Niente even on an empty
        // archive; " 1" trims to "1" as well.
        if (pos == QLatin1String("1")) { // the first record: no wrap
            s.esito = Scorrimento::Niente;
            return s;
        }
        if (count <= 0) {
            s.esito = Scorrimento::Vuoto;
            return s;
        }
        // Going back from a new card loads record 1.
        if (pos.isEmpty()) {
            s.esito = Scorrimento::Carica;
            s.position = 1;
            return s;
        }
        const std::optional<qint64> n = wholeNumber(pos);
        // Position 0 (left by a failed Next) has no predecessor; one beyond the
        // record after the last has none in the file either.
        if (!n || *n - 1 < 1 || *n - 1 > count) {
            s.esito = Scorrimento::Errore;
            return s;
        }
        s.esito = Scorrimento::Carica;
        // Example: with 10 records, position 11 loads 10, while position 12 fails because 11 > 10.
        s.position = *n - 1;
        return s;
    }
    }
    // This is reached only for a value outside the enum; the default Niente does nothing.
    return s;
}

Scorrimento scorri(const QString& archivePath, Comando comando, const QString& posizione)
{
    ArchiveFile archive(text::trim(archivePath), kRecordSize);
    if (!archive.open()) {
        Scorrimento s;
        s.esito = Scorrimento::Errore;
        return s;
    }
    // The position is chosen against the count read with the archive open.
    Scorrimento s = pianoScorrimento(comando, posizione, archive.count());
    if (s.esito != Scorrimento::Carica) {
        archive.close();
        return s;
    }
    QByteArray bytes;
    if (!archive.read(s.position, bytes)) {
        archive.close();
        s.esito = Scorrimento::Errore;
        // On a failed read the position returns to 0, which means no record.
        s.position = 0;
        return s;
    }
    s.values = decodeDocumento(Record(documentoLayout(), bytes));
    s.bytes = bytes;
    // A failed close after a good read still returns Carica with the record; closeFailed lets the
    // command warn after loading it.
    s.closeFailed = !archive.close();
    return s;
}

std::optional<QStringList> leggiDocumento(const QString& archivePath, qint64 n)
{
    ArchiveFile archive(text::trim(archivePath), kRecordSize);
    if (!archive.open())
        return std::nullopt;
    QByteArray bytes;
    const bool read = archive.read(n, bytes);
    // The archive is closed before the read result is checked, so it is closed either way; the
    // close result does not change the outcome.
    archive.close();
    if (!read)
        return std::nullopt;
    return decodeDocumento(Record(documentoLayout(), bytes));
}

QString RigaElencoDocumento(const DocumentType& tipo, const QStringList& values)
{
    const RecordLayout& l = documentoLayout();
    // Each field is found by name in documentoLayout and trimmed; values.value gives an empty text
    // for an index outside the list.
    auto field = [&](const char* name) { return text::trim(values.value(l.indexOf(QLatin1String(name)))); };
    // The text is padded with spaces and cut to the width: a 40-character customer keeps 35
    // characters, a short one is padded to 35. The total comes last and is not padded.
    auto column = [](const QString& s, int width) { return (s + QString(width, u' ')).left(width); };
    return QLatin1String(tipo.listPrefix) + column(field("NumFatt") + QStringLiteral(" del ") + field("Data"), 25)
        + QStringLiteral("  ") + column(field("Cliente"), 35) + QStringLiteral("  P.I. ")
        + column(field("IvaCliente"), 11) + QStringLiteral("  Rif. ") + column(field("Riferimenti"), 35)
        + QStringLiteral("  Tot. € ") + field("TotFattura");
}

} // namespace varnelo::documents
