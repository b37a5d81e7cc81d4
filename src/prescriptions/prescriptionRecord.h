#pragma once
// TSchedaPrescrizione: one exam prescription, 55 short strings, 5,982 bytes, in the
// yearly archive "yyyy.med". The table below is the single description of the
// record: offsets, the record size, the control that shows each field and the
// typing limits of the window's edits all come from it.
#include "common/record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace varnelo::prescriptions {

struct PrescField {
    const char* name;    // field, or family name for the numbered columns
    int capacity;
    int count;           // 1, or the size of the family (10 lines, 3 attachments)
    const char* control; // control, or control family prefix ("txtQuant" + "07")
};

inline constexpr int kRighe = 10;   // prescription lines of a card
inline constexpr int kAllegati = 3; // attached files of a card

// The ten lines are stored column by column: ten quantities, then ten
// prescriptions, then ten notes.
inline constexpr PrescField kPrescrizione[] = {
    {"Data", 20, 1, "txtData"},
    // issuer
    {"Ditta", 50, 1, "txtDitta"},
    {"ViaDitta", 50, 1, "txtViaDitta"},
    {"CapDitta", 12, 1, "txtCapDitta"},
    {"CittaDitta", 50, 1, "txtCittaDitta"},
    {"ProvDitta", 2, 1, "txtProvDitta"},
    {"IvaDitta", 30, 1, "txtIvaDitta"},
    {"CodFiscDitta", 30, 1, "txtCodFiscDitta"},
    {"Libero01", 50, 1, "txtLibero01"},
    {"Libero02", 50, 1, "txtLibero02"},
    // patient
    {"Paziente", 50, 1, "txtPaziente"},
    {"CodFisc", 16, 1, "txtCodFisc"},
    {"Indirizzo", 50, 1, "txtIndirizzo"},
    {"Cap", 5, 1, "txtCap"},
    {"ComuneRes", 50, 1, "txtComuneRes"},
    {"ProvRes", 2, 1, "txtProvRes"},
    {"Recapito", 30, 1, "txtRecapito"},
    {"Tessera", 50, 1, "txtTessera"},
    {"Asl", 30, 1, "txtAsl"},
    // lines
    {"Quant", 10, kRighe, "txtQuant"},
    {"Presc", 250, kRighe, "txtPresc"},
    {"Note", 120, kRighe, "txtNote"},
    // attachments, held by hidden labels
    {"File", 250, kAllegati, "lblFile"},
    {"Desc", 250, kAllegati, "lblDesc"},
};

namespace detail {
template <std::size_t N>
constexpr std::array<FieldSpec, N> fieldTableOf(const PrescField (&fields)[N])
{
    std::array<FieldSpec, N> table{};
    for (std::size_t i = 0; i < N; ++i)
        table[i] = FieldSpec{fields[i].name, fields[i].capacity, fields[i].count};
    return table;
}
template <std::size_t N>
constexpr int sizeOf(const PrescField (&fields)[N])
{
    int s = 0;
    for (const auto& f : fields)
        s += (f.capacity + 1) * f.count;
    return s;
}
template <std::size_t N>
constexpr int countOf(const PrescField (&fields)[N])
{
    int n = 0;
    for (const auto& f : fields)
        n += f.count;
    return n;
}
} // namespace detail

inline constexpr auto kPrescrizioneCampi = detail::fieldTableOf(kPrescrizione);
inline constexpr int kRecordSize = 5982;
inline constexpr int kFieldCount = 55;
static_assert(detail::sizeOf(kPrescrizione) == kRecordSize, "TSchedaPrescrizione is 5,982 bytes");
static_assert(detail::countOf(kPrescrizione) == kFieldCount, "TSchedaPrescrizione has 55 fields");

const RecordLayout& prescrizioneLayout();

// One field with the control that shows it: ("Presc07", "txtPresc07", 250).
struct FieldBinding {
    QString field;
    QString control;
    int capacity;
};
// All 55 fields in record order.
const QList<FieldBinding>& bindings();

// Control of line or attachment k of a family: ("txtPresc", 7) -> "txtPresc07".
QString numbered(const char* family, int k);

// The stored texts of a record, trimmed, one per field in record order.
QStringList decode(const Record& record);

} // namespace varnelo::prescriptions
