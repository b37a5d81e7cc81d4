#include "documents/documentLine.h"

#include "common/numbers.h"
#include "common/record.h"
#include "common/text.h"
#include "documents/documentRecord.h"

namespace varnelo::documents {

namespace {

// Sinistra(value + width blanks, width): always exactly `width` characters.
QString column(const QString& value, int width)
{
    return num::Sinistra(value + QString(width, QLatin1Char(' ')), width);
}

struct Slot {
    int offset;
    int capacity;
};

Slot slotOf(const char* name)
{
    const auto& layout = documentoLayout();
    const int i = layout.indexOf(QString::fromLatin1(name));
    return {layout.offset(i), layout.capacity(i)};
}

QString fieldOf(const char* record, Slot s)
{
    return readShortString(record + s.offset, s.capacity);
}

} // namespace

QString RigaElencoDocumento(const QString& prefix, const QString& numFatt, const QString& data,
                            const QString& cliente, const QString& ivaCliente, const QString& riferimenti,
                            const QString& totFattura)
{
    return prefix + column(text::trim(numFatt) + QStringLiteral(" del ") + text::trim(data), 25)
        + QStringLiteral("  ") + column(text::trim(cliente), 35) + QStringLiteral("  P.I. ")
        + column(text::trim(ivaCliente), 11) + QStringLiteral("  Rif. ") + column(text::trim(riferimenti), 35) + QStringLiteral("  Tot. \u20AC ")
        + text::trim(totFattura);
}

QString RigaElencoDocumento(const QString& prefix, const char* record)
{
    static const Slot numFatt = slotOf("NumFatt"), data = slotOf("Data"), cliente = slotOf("Cliente"),
                      iva = slotOf("IvaCliente"), rif = slotOf("Riferimenti"), tot = slotOf("TotFattura");
    return RigaElencoDocumento(prefix, fieldOf(record, numFatt), fieldOf(record, data), fieldOf(record, cliente),
                               fieldOf(record, iva), fieldOf(record, rif), fieldOf(record, tot));
}

} // namespace varnelo::documents
