#pragma once
// The yearly archives of documents ("yyyy.fat", "yyyy.pre") and the commands' work
// on them, without the window: numbering a new document, writing a record in place
// or at the end, and choosing and reading the record that a browsing command shows.
// Every function opens the archive, does its work and closes it again; an archive
// that exists but cannot be opened is reported, never recreated.
#include "common/numbers.h"
#include "documents/documentRecord.h"
#include "documents/documentType.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace varnelo::documents {

// Texts shown by the document commands (the same in both configurations).
namespace messages {
inline constexpr char kAccessoArchivio[] =
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.";
inline constexpr char kArchivioVuoto[] = "L'archivio non contiene nessuna scheda.";
inline constexpr char kInserita[] = "La scheda corrente è stata inserita in archivio.";
// A new document numbered by New, saved after another workstation had appended a
// document with the same number: %1 the number it took, %2 the one New proposed. The
// other document's number may have been typed by its user, so the text says only that
// one was appended.
inline constexpr char kInseritaConNumero[] =
    "La scheda corrente è stata inserita in archivio con il numero %1.\n\r\n\r"
    "Il numero proposto, %2, è stato cambiato perché nel frattempo un'altra postazione ha inserito in "
    "archivio un altro documento.";
// Ends a save refused as changed elsewhere when store imports lowered stocks for the
// document: the articles and quantities follow, then a full stop.
inline constexpr char kGiaScaricati[] =
    "Gli articoli importati con aggiornamento della giacenza sono già stati scaricati dal magazzino: ";
inline constexpr char kModificheSalvate[] = "Le modifiche apportate alla scheda corrente sono state salvate in archivio.";
inline constexpr char kMancaCliente[] =
    "Attenzione: per salvare la scheda è necessario indicare il nome o la ragione sociale del cliente.";
inline constexpr char kDataNonEsiste[] =
    "Attenzione: la data indicata non esiste.\n\r\n\r"
    "Per poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/anno.";
inline constexpr char kTotaliNonCalcolabili[] =
    "Attenzione: impossibile calcolare i totali del documento.\n\r\n\r"
    "Correggere le quantità, i prezzi, gli sconti e l'aliquota IVA prima di salvare la scheda.";
} // namespace messages

// The settings file and the issuer block kept in it, shared by both configurations:
// the thirteen keys of "Ditta Emittente" in the order they are read and written.
inline constexpr char kSettingsFile[] = "Varnelo.ini";
inline constexpr char kDittaEmittente[] = "Ditta Emittente";
inline constexpr std::pair<const char*, const char*> kIssuerKeys[] = {
    {"Nome", "txtDitta"},
    {"Indirizzo", "txtViaDitta"},
    {"CAP", "txtCapDitta"},
    {"Comune", "txtCittaDitta"},
    {"Provincia", "txtProvDitta"},
    {"Partita IVA", "txtIvaDitta"},
    {"Codice Fiscale", "txtCodFiscDitta"},
    {"Campo Libero 1", "txtLibero01"},
    {"Campo Libero 2", "txtLibero02"},
    {"Pagamento", "txtPagamento"},
    {"Banca Appoggio", "txtBanca"},
    {"Iban", "txtIban"},
    {"Aliquota Iva", "txtPercIva"},
};
inline constexpr char kKeyInizio[] = "Inizio";
inline constexpr char kKeyAnnoSolare[] = "Indicazione Anno Solare";

// A position or a start value as the commands read it.
using num::wholeNumber;

// The record count of an archive, creating it empty when missing; nullopt when the
// archive can be neither opened nor created.
std::optional<qint64> contaDocumenti(const QString& path);

// ---- New: numbering ------------------------------------------------------------

// The number New proposes: the start value plus the record count, followed by "/"
// and the year of `today` when `solare`, trimmed, is exactly "Sì". nullopt when the
// start value (empty counts as "1") is not a whole number.
std::optional<QString> numeroProposto(const QString& inizio, const QString& solare, qint64 count,
                                      const QDate& today);

// ProssimoNumeroDocumento: reads the configuration's numbering section of
// "Varnelo.ini" in the program folder, counts the records of the archive at
// `archivePath` (creating it empty when missing) and proposes the number and the
// date from the clock (Numerazione, documentRecord.h). A settings file that is there
// but cannot be read ends it before the archive is touched: read as empty, it would
// number from 1 whatever start the practice set. The window empties itself unless the
// settings or the archive failed.
Numerazione ProssimoNumeroDocumento(const DocumentType& tipo, const QString& archivePath);

// ---- Save ----------------------------------------------------------------------

struct Salvataggio {
    bool ok = false;
    bool appended = false; // true: appended at the end; false: written in place
    bool modificataAltrove = false; // refused: another workstation wrote the record since it was loaded
    qint64 position = 0;   // 1-based position of the record written
    QByteArray record;     // the record as written (ok only)
    QString rinumerato;    // the number the appended document took in place of New's proposal; empty: none
};

// Whether a document holding `numero` (as stored), appended after `count` records,
// still carries New's proposal in an archive that has grown since New counted it: only
// then may its number have been taken meanwhile.
bool numeroDiNuovo(const Proposta& proposta, const QString& numero, qint64 count);

// The number a new document is appended with, after `count` records, when `accodati`
// are the numbers (as stored) of the records appended since New counted: the number it
// holds (`numero`), unless numeroDiNuovo and one of them carries that number too
// (compared trimmed, year suffix included). Only those records are looked at, as New
// looks at no number in the archive either. It then takes the number New would propose
// now: the same start and year switch, the record count at the append, and the year of
// the proposal (it replaces that proposal, whose date the document carries); where one
// of those records carries that number as well, the next one that none of them
// carries. A number the user typed is never changed.
QString numeroAllAccodamento(const Proposta& proposta, const QString& numero, qint64 count,
                             const QStringList& accodati);

// Writes the record in place at `posizione` (trimmed text) or, when it is empty, at
// the end of the archive. A position that is not a whole number from 1 to the
// record count + 1 is refused before anything is written; ok only when the record
// reached the file whole and the archive was closed cleanly. `caricata` is the record
// the window loaded from that position: the record is written over only while the
// file still holds it (saveArchiveRecord). An append takes its number by
// numeroAllAccodamento from the record count and the records appended since New,
// both read under the write lock, so that two workstations saving new documents at
// once never store New's number twice; when those records cannot be read, nothing is
// written.
Salvataggio scriviDocumento(const QString& archivePath, const QString& posizione, const QByteArray& caricata,
                            const Record& record, const Proposta& proposta = {});

// ---- Browsing ------------------------------------------------------------------

enum class Comando { Primo, Ultimo, Avanti, Indietro };

struct Scorrimento {
    enum Esito {
        Carica,  // show `values` at `position`
        Vuoto,   // the archive holds no record: the empty-archive notice
        Niente,  // nothing happens (end of the archive, first record)
        Errore,  // the access warning or error box, nothing loaded
    };
    Esito esito = Niente;
    QStringList values; // the record decoded whole (Carica)
    QByteArray bytes;   // the record as read (Carica)
    qint64 position = 0;
    // The text lblPosizione takes besides a load: Next from a new card first sets
    // "0" (kept when it then fails), Next on an empty archive empties it.
    std::optional<QString> posizione;
    bool closeFailed = false; // Carica, then the archive did not close cleanly
};

// Which record a browsing command shows, given the record count and the text of
// lblPosizione, without reading it (record 0 in the result means none).
Scorrimento pianoScorrimento(Comando comando, const QString& posizione, qint64 count);

// The whole browsing command on the archive: opens it (creating it empty when
// missing), chooses the record, reads and decodes it, closes the archive.
Scorrimento scorri(const QString& archivePath, Comando comando, const QString& posizione);

// Reads record n (1-based) and decodes it whole; nullopt when the archive cannot be
// opened or n is not a record of it. Used by the lists and searches that load a
// chosen document into the window.
std::optional<QStringList> leggiDocumento(const QString& archivePath, qint64 n);

// The fixed-width list line of a stored document (lists and searches of the
// archive): prefix, number and date, customer, VAT number, references, total.
QString RigaElencoDocumento(const DocumentType& tipo, const QStringList& values);

} // namespace varnelo::documents
