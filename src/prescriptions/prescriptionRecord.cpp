/*
 * Builds the record layout and the field-to-control list, once each, from the single table
 * kPrescrizione, and decodes a stored record into trimmed texts in record order.
 */
#include "prescriptions/prescriptionRecord.h"

#include "common/text.h"

namespace varnelo::prescriptions {

const RecordLayout& prescrizioneLayout()
{
    // A static local, built on the first call and shared by every later caller.
    static const RecordLayout layout(std::span<const FieldSpec>(kPrescrizioneCampi.data(), kPrescrizioneCampi.size()));
    return layout;
}

QString numbered(const char* family, int k)
{
    return QLatin1String(family) + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

const QList<FieldBinding>& bindings()
{
    // Families expand to numbered entries: Quant, with count 10, gives Quant01..Quant10 bound to
    // txtQuant01..txtQuant10. Single fields keep their bare names, and the order follows the
    // table, so it is record order.
    static const QList<FieldBinding> list = [] {
        QList<FieldBinding> l;
        for (const PrescField& f : kPrescrizione) {
            for (int k = 1; k <= f.count; ++k) {
                if (f.count == 1)
                    l.append({QLatin1String(f.name), QLatin1String(f.control), f.capacity});
                else
                    l.append({numbered(f.name, k), numbered(f.control, k), f.capacity});
            }
        }
        return l;
    }();
    return list;
}

QStringList decode(const Record& record)
{
    QStringList values;
    values.reserve(kFieldCount);
    for (int i = 0; i < kFieldCount; ++i)
        values.append(text::trim(record.get(i)));
    return values;
}

} // namespace varnelo::prescriptions
