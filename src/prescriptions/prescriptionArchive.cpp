#include "prescriptions/prescriptionArchive.h"

#include "common/archive.h"
#include "common/archiveBrowse.h"
#include "common/numbers.h"
#include "common/text.h"
#include "platform/services.h"

namespace varnelo::prescriptions {

QString archivioAnno(const QString& year)
{
    return programFile(text::trim(year) + QStringLiteral(".med"));
}

std::optional<qint64> numero(const QString& textIn)
{
    // The commands' whole-number reading, at most ten digits as the 32-bit range has. A
    // record number is what the program itself wrote into the label, plain digits: a
    // sign, which the reading takes, marks a text that is no record number here.
    const QString t = text::trim(textIn);
    if (!text::isDigits(t))
        return std::nullopt;
    return num::wholeNumber(t, 10);
}

bool tocca(const QString& path)
{
    ArchiveFile archive(text::trim(path), kRecordSize);
    if (!archive.open())
        return false;
    return archive.close();
}

Salvataggio scrivi(const QString& path, const QString& posizione, const QByteArray& caricata, const Record& record)
{
    // The shared save reads any run of digits; here a position longer than ten
    // characters or beyond the 32-bit range is no number, so it is handed over
    // as a text the shared save refuses.
    QString pos = text::trim(posizione);
    if (!pos.isEmpty() && !numero(pos))
        pos = QStringLiteral("x");
    const SaveOutcome saved = saveArchiveRecord(text::trim(path), kRecordSize, pos, caricata,
                                                [&record] { return record.bytes(); });
    Salvataggio r;
    r.ok = saved.saved;
    r.appended = saved.inserted;
    r.modificataAltrove = saved.changedElsewhere;
    r.position = saved.position;
    return r;
}

Scorrimento scorri(const QString& path, Comando comando, const QString& posizione)
{
    // Only a position of at most ten digits within the 32-bit range is a number
    // here; any other text is handed over as one the shared browsing cannot read.
    QString pos = text::trim(posizione);
    if (!pos.isEmpty() && !numero(pos))
        pos = QStringLiteral("x");
    BrowseCommand command = BrowseCommand::First;
    switch (comando) {
    case Comando::Primo: command = BrowseCommand::First; break;
    case Comando::Ultimo: command = BrowseCommand::Last; break;
    case Comando::Avanti: command = BrowseCommand::Next; break;
    case Comando::Indietro: command = BrowseCommand::Previous; break;
    }
    // Previous reads record p - 1 as is: position 0 (left by a failed Next) has no
    // record before it, nor has a position past the end of a shortened file.
    const BrowseOutcome o = browseArchive(text::trim(path), kRecordSize, command, pos, PreviousRule::Literal);
    Scorrimento s;
    // Once the archive is open, a new card counts as standing before record 1.
    if (comando == Comando::Avanti && pos.isEmpty() && o.opened)
        s.posizione = QStringLiteral("0");
    switch (o.kind) {
    case BrowseOutcome::Kind::Nothing: s.esito = Scorrimento::Niente; break;
    case BrowseOutcome::Kind::AccessError: s.esito = Scorrimento::Errore; break;
    case BrowseOutcome::Kind::Empty:
        s.esito = Scorrimento::Vuoto;
        if (o.clearPosition)
            s.posizione = QString();
        break;
    case BrowseOutcome::Kind::Loaded:
        s.esito = Scorrimento::Carica;
        s.position = o.position;
        s.values = decode(Record(prescrizioneLayout(), o.bytes));
        s.bytes = o.bytes;
        break;
    }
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
