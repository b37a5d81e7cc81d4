/*
 * Builds the patient search that the shared SearchWindow runs: a SearchDesign with ten criteria,
 * each tied to a card field by its offset and capacity in the card layout, a list line for each
 * card, and a picker. Offsets and capacities are looked up once, in function statics. For each
 * card, the char* RigaElencoPaziente reads length-prefixed fields straight from the record bytes,
 * trims them and turns each byte into its character through a 256-entry table, all into one
 * preallocated string. When a card is picked, writeBack builds a Record from its bytes and, going
 * by the caller's tag, either loads it whole into the patient card or copies chosen fields into
 * named boxes of another open window.
 */
#include "patients/search/frmTrovaPazienti.h"

#include "common/record.h"
#include "common/text.h"
#include "patients/frmPazienti.h"
#include "patients/patientRecord.h"
#include "platform/cp1252.h"
#include "platform/registry.h"

#include <QLabel>
#include <algorithm>
#include <array>

namespace varnelo {

// Works on texts already decoded: surname and name are trimmed and joined by one space, then
// padded and cut to exactly 30 characters; "Rossi" and "Mario" give 11 characters plus 19 spaces.
QString RigaElencoPaziente(const QString& cognome, const QString& nome, const QString& recapito,
                           const QString& codFisc, const QString& note)
{
    // The joined name is padded and cut as it is, not trimmed again.
    const QString name = text::trim(cognome) + QLatin1Char(' ') + text::trim(nome);
    return (name + QString(30, QLatin1Char(' '))).left(30) + QStringLiteral("  Tel. ") + fixedColumn(recapito, 15)
        + QStringLiteral("  C.F. ") + fixedColumn(codFisc, 16) + QStringLiteral("  Note: ") + text::trim(note);
}

namespace {

const RecordLayout& layout() { return patients::schedaLayout(); }

// The offset and capacity of each field of the line, looked up once.
struct LineFields {
    // Where trimmed finds each field's count byte, with the field's characters right after it.
    int cognome, nome, recapito, codFisc, note;
    // Each field's count is capped at its capacity, so a count above the capacity is cut to it.
    int capCognome, capNome, capRecapito, capCodFisc, capNote;
};

const LineFields& lineFields()
{
    // Filled on the first call only; later calls get the same numbers without asking the layout by
    // name again.
    static const LineFields f = [] {
        const RecordLayout& l = layout();
        auto o = [&l](const char* n) { return l.offset(QString::fromLatin1(n)); };
        auto c = [&l](const char* n) { return l.capacity(QString::fromLatin1(n)); };
        return LineFields{o("Cognome"), o("Nome"), o("Recapito"), o("CodFisc"), o("Note"),
                          c("Cognome"), c("Nome"), c("Recapito"), c("CodFisc"), c("Note")};
    }();
    return f;
}

// The bytes of a card that the search reads: every criterion and every column of the line.
int scanBytes() { return layout().offset(QStringLiteral("Privacy")); }

// Pairs a form control, its caption and its highlight with the offset and capacity of the named
// card field.
SearchCriterion criterion(const char* edit, const char* caption, const char* highlight, const char* fieldName)
{
    const RecordLayout& l = layout();
    const QString f = QString::fromLatin1(fieldName);
    return {QString::fromLatin1(edit), QString::fromUtf8(caption), QString::fromLatin1(highlight), l.offset(f),
            l.capacity(f)};
}

SearchDesign patientSearch()
{
    SearchDesign d;
    d.formName = QStringLiteral("frmTrovaPazienti");
    d.caption = QStringLiteral(" Trova Pazienti in archivio");
    // A lambda, so the archive path is asked for each time it is needed rather than fixed when the
    // design is made.
    d.archivePath = [] { return patients::archivePath(); };
    d.recordSize = patients::kRecordSize;
    d.scanBytes = scanBytes();
    d.criteria = {
        criterion("txtCognome", "Cognome:", "effCampo01", "Cognome"),
        criterion("txtNome", "Nome:", "effCampo02", "Nome"),
        criterion("txtCodFisc", "Codice fiscale:", "effCampo09", "CodFisc"),
        criterion("txtIva", "Partita IVA:", "effCampo10", "Iva"),
        criterion("txtDataNasc", "Data di nascita:", "effCampo05", "DataNasc"),
        criterion("txtComuneNasc", "Comune di nascita:", "effCampo06", "ComuneNasc"),
        criterion("txtComuneRes", "Comune di residenza:", "effCampo07", "ComuneRes"),
        criterion("txtTessera", "Tessera sanitaria n.", "effCampo08", "Tessera"),
        criterion("txtOrari", "Giorni e orari preferiti per appuntamenti:", "effCampo03", "Orari"),
        criterion("txtNote", "Note:", "effCampo04", "Note"),
    };
    // The list uses the overload that reads the raw record, not the one over decoded texts.
    d.line = [](const char* record) { return RigaElencoPaziente(record); };
    d.printTitle = [] { return QStringLiteral("Riepilogo Pazienti in archivio"); };
    // writeBack is static, so it is taken as a plain function pointer.
    d.load = &TfrmTrovaPazienti::writeBack;
    return d;
}

// A null window (one not open) or a control it lacks is skipped, so one missing box does not stop
// the others.
void setIn(QWidget* window, const char* control, const QString& value)
{
    if (!window)
        return;
    if (QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(control)))
        patients::setControlText(w, value);
}

// The whole card into the patient card, as the card loads a record itself.
void loadCard(const Record& card, qint64 position)
{
    QWidget* window = forms::find(QStringLiteral("frmPazienti"));
    // A patient card of its own class loads the record through its own method.
    if (auto* pazienti = qobject_cast<TfrmPazienti*>(window)) {
        pazienti->CaricaPaziente(card, position);
        return;
    }
    // Nothing open under that name: nothing to fill.
    if (!window)
        return;
    // Otherwise each field goes into the control its name maps to; values.value(i) gives an empty
    // text where the decoded list is shorter than the names, and a field with no control is
    // skipped.
    const QStringList values = patients::decodePaziente(card);
    const QStringList& names = card.layout().fieldNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (QWidget* w = window->findChild<QWidget*>(patients::controlName(names[i])))
            patients::setControlText(w, values.value(i));
    // The position is shown only where the window has that label.
    if (auto* pos = window->findChild<QLabel*>(QStringLiteral("lblPosizione")))
        pos->setText(QString::number(position));
}

// The characters of the 256 bytes, so that a line is decoded straight into place.
const std::array<QChar, 256>& charOfByte()
{
    // Built on first use: each of the 256 byte values is decoded once, so append turns a byte into
    // its character with one lookup.
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            t[b] = cp1252::decode(&c, 1).at(0);
        }
        return t;
    }();
    return table;
}

// A short string's bytes without the bytes of code 32 or less at either end
// (the code page keeps those codes, so this is the trim of the decoded text).
struct Slice {
    const unsigned char* data;
    int size;
};

// The count byte is capped at capacity, then bytes of code 32 or less are dropped at both ends; a
// count of 5 over " Ab  " stops b at 1 and e at 3, giving "Ab" of size 2. A count of 0 gives an
// empty slice.
Slice trimmed(const char* record, int offset, int capacity)
{
    const auto* p = reinterpret_cast<const unsigned char*>(record + offset);
    int e = std::min(int(p[0]), capacity);
    ++p;
    int b = 0;
    while (b < e && p[b] <= 32)
        ++b;
    while (e > b && p[e - 1] <= 32)
        --e;
    return {p + b, e - b};
}

// With no width the whole slice is appended; with one it is cut to the width and padded with
// spaces: 20 bytes at width 15 give 15 characters, 10 bytes give 10 characters and 5 spaces.
void append(QString& out, Slice s, int width = -1)
{
    const auto& table = charOfByte();
    const int n = width < 0 ? s.size : std::min(s.size, width);
    for (int i = 0; i < n; ++i)
        out += table[s.data[i]];
    for (int i = n; i < width; ++i)
        out += QLatin1Char(' ');
}

} // namespace

// Runs for every card of the archive: one allocation per line, no intermediate texts.
QString RigaElencoPaziente(const char* record)
{
    const LineFields& f = lineFields();
    const Slice cognome = trimmed(record, f.cognome, f.capCognome);
    const Slice nome = trimmed(record, f.nome, f.capNome);
    const Slice note = trimmed(record, f.note, f.capNote);
    QString line;
    // 83 is the fixed part: 30 for the name, 15 and 16 for the contact and tax code, and 7, 7 and
    // 8 for the three labels; only the note varies.
    line.reserve(83 + note.size);
    QString name;
    name.reserve(cognome.size + 1 + nome.size);
    append(name, cognome);
    name += QLatin1Char(' ');
    append(name, nome);
    // A name over 30 characters is cut here; a shorter one is padded to 30 on the next line.
    line += name.left(30);
    line += QString(30 - std::min<qsizetype>(30, name.size()), QLatin1Char(' '));
    line += QLatin1String("  Tel. ");
    append(line, trimmed(record, f.recapito, f.capRecapito), 15);
    line += QLatin1String("  C.F. ");
    append(line, trimmed(record, f.codFisc, f.capCodFisc), 16);
    line += QLatin1String("  Note: ");
    append(line, note);
    return line;
}

TfrmTrovaPazienti::TfrmTrovaPazienti(QWidget* parent)
    : SearchWindow(patientSearch(), parent)
{
}

// The tag names the window that opened the search; an unknown tag writes nothing.
void TfrmTrovaPazienti::writeBack(const QByteArray& bytes, qint64 position, const QString& tag)
{
    // Read through the card layout so fields are fetched by name; every value is trimmed before it
    // is written.
    const Record card(patients::schedaLayout(), bytes);
    auto v = [&card](const char* name) { return text::trim(card.get(QString::fromLatin1(name))); };
    // Surname first, then name, one space between, for the windows' single name box.
    const QString joined = v("Cognome") + QLatin1Char(' ') + v("Nome");

    // The patient card takes the whole record and its position; the other windows get only the
    // fields listed for them.
    if (tag == QLatin1String("pazienti")) {
        loadCard(card, position);
    } else if (tag == QLatin1String("scadenzario")) {
        QWidget* w = forms::find(QStringLiteral("frmScadenzario"));
        setIn(w, "txtConducente", joined);
        setIn(w, "txtCodFisc", v("CodFisc"));
        setIn(w, "txtRecapito", v("Recapito"));
        setIn(w, "txtVeicolo", v("Email"));
        setIn(w, "txtMarca", v("TelCasa"));
        setIn(w, "txtModello", v("TelUff"));
        setIn(w, "txtColore", v("TelCel"));
        setIn(w, "txtAlimentazione", v("Fax"));
        setIn(w, "txtTarga", v("Pagamento"));
    } else if (tag == QLatin1String("preventivi") || tag == QLatin1String("fatture")) {
        QWidget* w = forms::find(tag == QLatin1String("preventivi") ? QStringLiteral("frmPreventivi")
                                                                     : QStringLiteral("frmFatture"));
        setIn(w, "txtCliente", joined);
        setIn(w, "txtCodFiscCliente", v("CodFisc"));
        setIn(w, "txtIvaCliente", v("Iva"));
        setIn(w, "txtViaCliente", v("Indirizzo"));
        setIn(w, "txtCapCliente", v("Cap"));
        setIn(w, "txtCittaCliente", v("ComuneRes"));
        setIn(w, "txtProvCliente", v("ProvRes"));
    } else if (tag == QLatin1String("prescrizioni")) {
        QWidget* w = forms::find(QStringLiteral("frmPrescrizioni"));
        setIn(w, "txtPaziente", joined);
        setIn(w, "txtCodFisc", v("CodFisc"));
        setIn(w, "txtTessera", v("Tessera"));
        setIn(w, "txtAsl", v("Asl"));
        setIn(w, "txtRecapito", v("Recapito"));
        setIn(w, "txtIndirizzo", v("Indirizzo"));
        setIn(w, "txtCap", v("Cap"));
        setIn(w, "txtComuneRes", v("ComuneRes"));
        setIn(w, "txtProvRes", v("ProvRes"));
    }
}

} // namespace varnelo
