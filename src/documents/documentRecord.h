#pragma once
// TDocumento: one quote or proforma invoice, 246 short strings, 4,926 bytes, the
// same layout in "yyyy.fat" and "yyyy.pre". The table below is the single
// description of the record: offsets, the record size, the control that shows each
// field, how the field is shown (edit, province box, label, check box) and the
// typing limits of the edits all come from it.
#include "common/record.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <optional>

namespace varnelo::documents {

// How a field reaches the window.
enum class Binding {
    Edit,     // edit box; its capacity is the typing limit
    Province, // edit box with the list of province codes; capacity as typing limit
    Label,    // hidden label (further information); no limit
    Computed, // label written by the totals computation (line amounts, totals)
    Flag,     // check box stored as "Sì" / "No"
};

struct DocField {
    const char* name;    // field, or family name for the numbered item-line columns
    int capacity;
    int count;           // 1, or 30 for a column of the item lines
    const char* control; // control, or control family prefix ("txtQuant" + "07")
    Binding binding;
};

inline constexpr int kRighe = 30;       // item lines of a document
inline constexpr int kRighePerPagina = 5;

// The item lines (TRigaDocumento: Quant, Codice, Desc, Prezzo, PercSconto, Importo,
// Es of one line number) are stored column by column: the thirty quantities, then
// the thirty codes, and so on; each column is one row of the table.
inline constexpr DocField kDocumento[] = {
    {"NumFatt", 30, 1, "txtNumFatt", Binding::Edit},
    {"Data", 20, 1, "txtData", Binding::Edit},
    // issuer
    {"Ditta", 50, 1, "txtDitta", Binding::Edit},
    {"ViaDitta", 50, 1, "txtViaDitta", Binding::Edit},
    {"CapDitta", 12, 1, "txtCapDitta", Binding::Edit},
    {"CittaDitta", 50, 1, "txtCittaDitta", Binding::Edit},
    {"ProvDitta", 2, 1, "txtProvDitta", Binding::Province},
    {"IvaDitta", 30, 1, "txtIvaDitta", Binding::Edit},
    {"CodFiscDitta", 30, 1, "txtCodFiscDitta", Binding::Edit},
    {"Libero01", 50, 1, "txtLibero01", Binding::Edit},
    {"Libero02", 50, 1, "txtLibero02", Binding::Edit},
    // customer
    {"Cliente", 50, 1, "txtCliente", Binding::Edit},
    {"ViaCliente", 50, 1, "txtViaCliente", Binding::Edit},
    {"CapCliente", 12, 1, "txtCapCliente", Binding::Edit},
    {"CittaCliente", 50, 1, "txtCittaCliente", Binding::Edit},
    {"ProvCliente", 2, 1, "txtProvCliente", Binding::Province},
    {"IvaCliente", 30, 1, "txtIvaCliente", Binding::Edit},
    {"CodFiscCliente", 30, 1, "txtCodFiscCliente", Binding::Edit},
    {"Riferimenti", 50, 1, "txtRiferimenti", Binding::Edit},
    {"Pagamento", 50, 1, "txtPagamento", Binding::Edit},
    {"Banca", 50, 1, "txtBanca", Binding::Edit},
    {"Iban", 50, 1, "txtIban", Binding::Edit},
    // further information, held by hidden labels of the window
    {"Esenzioni", 50, 1, "memVeicolo", Binding::Label},
    {"ScontiApplicati", 50, 1, "memMarca", Binding::Label},
    {"TotaleTerapia", 50, 1, "memColore", Binding::Label},
    {"Rateazione", 50, 1, "memImmatricolazione", Binding::Label},
    {"StatoPagamenti", 50, 1, "memAlimentazione", Binding::Label},
    {"InteressiMora", 50, 1, "memTarga", Binding::Label},
    // item lines, column by column
    {"Quant", 6, kRighe, "txtQuant", Binding::Edit},
    {"Codice", 20, kRighe, "txtCodice", Binding::Edit},
    {"Desc", 55, kRighe, "txtDesc", Binding::Edit},
    {"Prezzo", 10, kRighe, "txtPrezzo", Binding::Edit},
    {"PercSconto", 6, kRighe, "txtPercSconto", Binding::Edit},
    {"Importo", 10, kRighe, "txtImporto", Binding::Computed},
    {"Es", 2, kRighe, "chkEs", Binding::Flag},
    // totals
    {"TotImponibile", 10, 1, "txtTotImponibile", Binding::Computed},
    {"PercIva", 10, 1, "txtPercIva", Binding::Edit},
    {"TotImposta", 10, 1, "txtTotImposta", Binding::Computed},
    {"TotIva", 10, 1, "txtTotIva", Binding::Computed},
    {"TotEsente", 10, 1, "txtTotEsente", Binding::Computed},
    {"TotFattura", 10, 1, "txtTotFattura", Binding::Computed},
    {"Note", 250, 1, "txtNote", Binding::Edit},
    {"Saldata", 2, 1, "chkSaldata", Binding::Flag},
};

namespace detail {
template <std::size_t N>
constexpr std::array<FieldSpec, N> fieldTableOf(const DocField (&fields)[N])
{
    std::array<FieldSpec, N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table[i] = FieldSpec{fields[i].name, fields[i].capacity, fields[i].count};
    return table;
}
template <std::size_t N>
constexpr int sizeOf(const DocField (&fields)[N])
{
    int s = 0;
    for (const auto& f : fields)
        s += (f.capacity + 1) * f.count;
    return s;
}
template <std::size_t N>
constexpr int countOf(const DocField (&fields)[N])
{
    int n = 0;
    for (const auto& f : fields)
        n += f.count;
    return n;
}
} // namespace detail

inline constexpr auto kDocumentoCampi = detail::fieldTableOf(kDocumento);
inline constexpr int kRecordSize = 4926;
inline constexpr int kFieldCount = 246;
static_assert(detail::sizeOf(kDocumento) == kRecordSize, "TDocumento is 4,926 bytes");
static_assert(detail::countOf(kDocumento) == kFieldCount, "TDocumento has 246 fields");

// The two texts of a yes/no field.
QString yesText(); // "Sì"
QString noText();  // "No"

const RecordLayout& documentoLayout();

// One field of the record as the window sees it: its name, control and binding.
struct FieldBinding {
    QString field;   // "Quant07"
    QString control; // "txtQuant07"
    Binding binding;
    int capacity;
};
// All 246 fields in record order.
const QList<FieldBinding>& bindings();
// The binding of a control; nullptr when the control stores no field.
const FieldBinding* bindingOfControl(const QString& control);

// The most characters the user may type or paste into an edit box of the window
// (its field's capacity); -1 for controls without a limit.
int typingLimit(const QString& control);

// Control of item line 1..30 of a family: ("txtQuant", 7) -> "txtQuant07".
QString lineControl(const char* family, int line);

// What New read of the numbering settings and made of them (ProssimoNumeroDocumento,
// documentArchive.h).
struct Numerazione {
    // ImpostazioniIlleggibili: the settings file is there but could not be read; nothing
    // else was read or opened.
    enum Esito { Ok, ImpostazioniIlleggibili, ArchivioInaccessibile, InizioNonValido };
    Esito esito = Ok;
    QString inizio; // what lblInizio shows: the "Inizio" value, "1" when empty
    QString solare; // what lblSolare shows: the "Indicazione Anno Solare" value
    QString numero; // the proposed number (Ok only)
    QString data;   // today's date "dd/mm/yyyy" (Ok only)
    qint64 count = 0; // the record count the number was made from (Ok only)
    QDate oggi;       // the day the number and the date were made on (Ok only)
};

// The number New proposed for the document on screen, with the numbering it was made
// from; none when New numbered nothing on screen. Another workstation may append a
// document with the same number before this one is saved: the save then gives the
// document the number New would give it then (documentArchive.h).
using Proposta = std::optional<Numerazione>;

// An article imported from the store into a line with its stock lowered: its code and
// the quantity taken off, as the import took them.
struct ArticoloScaricato {
    QString codice;
    QString quantita;
};

// What the window remembers of the document on screen besides its controls. All of it
// belongs to that document, so a load, New and a save that wrote the document start
// it afresh together.
struct SchedaCorrente {
    // The record at lblPosizione as it was loaded or last saved; the save expects to
    // find it in the file (common/cardOutcome.h). Empty for a new document.
    QByteArray caricata;
    Proposta proposta;
    // The store imports that lowered a stock for this document, in their order: a save
    // refused as changed elsewhere reminds the user that those articles already left
    // the store.
    QList<ArticoloScaricato> scaricati;

    // Forgets everything of the document before; `record` is the one now on screen as
    // the file holds it, empty for a new document.
    void ricomincia(QByteArray record = {})
    {
        *this = {};
        caricata = std::move(record);
    }
};

// The window's controls seen as data: texts of edits and labels, ticks of the check
// boxes, by control name. The window copies its controls into and out of this. A command
// changes a text only through write(): the window copies back the record's fields that
// were written, and leaves every other field as the user left it.
struct DocumentView {
    QHash<QString, QString> texts;
    QHash<QString, bool> ticks;
    SchedaCorrente scheda;
    // The record's fields a command put a text into, equal or not to what they held, by
    // their place in bindings(): the window puts their text in through its setter, and
    // their undo history starts afresh.
    std::bitset<kFieldCount> written;

    // A command's text for a control: a field of the record or one of the window's labels.
    void write(const QString& control, const QString& text);
    // The same, for a caller that walks bindings() and holds the field's index there.
    void write(int index, const QString& control, const QString& text)
    {
        texts.insert(control, text);
        written.set(index);
    }
};

// The stored texts of a record, one per field in record order, trimmed. The whole
// record is decoded before any control changes.
QStringList decodeDocumento(const Record& record);

// What a load writes: every field as the loader's table says. `Whole` is the load of
// a stored document (all fields and the position); `QuoteCopy` is the copy of a
// quote into the invoice window, which leaves the number, the date, the flag
// "Saldata" and the position alone.
enum class LoadScope { Whole, QuoteCopy };

// The loader's order of the fields: header and customer blocks, notes, further
// information, "Saldata", the item-line columns, then the totals and the VAT rate.
const QList<int>& loadOrder();

// The flag rule of a stored yes/no text: "Sì" ticks, "No" clears, anything else
// (the empty text, "si", "SI") leaves the box as it was. Exact comparison.
void applyFlag(const QString& stored, bool& ticked);

// CaricaDocumento over a view: sets every control of the record's fields to the
// trimmed stored text (check boxes by the flag rule) and lblPosizione to n, in the
// loader's order. Nothing is recomputed or normalised. The whole load forgets all the
// view remembered of the document shown before (SchedaCorrente), the loaded record
// included: the caller, which holds the record's bytes, sets that afterwards.
void CaricaDocumento(const QStringList& values, qint64 n, DocumentView& view,
                     LoadScope scope = LoadScope::Whole);

// Builds the record from the view: each text trimmed, in Windows-1252 ("?" for what
// it cannot hold) and cut to its field; each check box "Sì" when ticked, "No" when
// not (a box missing from the view counts as not ticked).
void RaccogliDocumento(const DocumentView& view, Record& record);

// SoloCifre: true for the empty text and for a text made only of the digits 0-9.
bool SoloCifre(const QString& s);
// DataValida: true only for a real date written "dd/mm/yyyy", blanks around allowed.
bool DataValida(const QString& s);

} // namespace varnelo::documents
