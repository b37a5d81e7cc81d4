/*
 * Turns the texts of the card's price and stock boxes into numbers, computes, and writes the
 * results back as text. Every parse goes through numero, which refuses both text that does not
 * convert and non-finite values. Each computation chains its parses so that the first failure
 * skips the rest and resets its boxes. Results pass through importo before they are stored, and
 * salvataggioRifiutato measures the final texts against the capacities of the record layout.
 */
#include "store/storeRules.h"

#include "common/numbers.h"
#include "common/text.h"
#include "store/storeRecord.h"

#include <cmath>

namespace varnelo::store {

namespace {
const QString kZero = QStringLiteral("0");
const QString kZeroImporto = QStringLiteral("0,00");

// Only a blank or whitespace-only box gets the default. Text that is not a number is left for
// numero to refuse.
void fill(QString& box, const QString& standard)
{
    if (text::trim(box).isEmpty())
        box = standard;
}

// The amount form of a computed result: written in the general form, read back,
// rounded to cents and given at least two decimals.
std::optional<QString> importo(double x)
{
    // The round trip through the general text form means that rounding works on the digits that
    // form keeps, not on the full double.
    const auto back = numero(num::toText(x));
    if (!back)
        return std::nullopt;
    return num::NormalizzaImporto(num::toText(num::Arrotonda(*back, 2)));
}
} // namespace

std::optional<double> numero(const QString& text)
{
    const auto v = num::toNumber(text);
    if (!v)
        return std::nullopt;
    const double d = double(*v);
    // Refusing infinity and NaN here means the computations only get finite operands.
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

QString NormalizzaQuantita(const QString& text)
{
    if (text::trim(text).isEmpty())
        return kZero;
    const auto v = numero(text);
    return v ? num::toText(num::Arrotonda(*v, 0)) : kZero;
}

QString NormalizzaImportoCampo(const QString& text)
{
    if (text::trim(text).isEmpty())
        return kZeroImporto;
    const auto v = numero(text);
    if (!v)
        return kZeroImporto;
    return num::NormalizzaImporto(num::toText(num::Arrotonda(*v, 4)));
}

bool Calcola(Prezzi& p)
{
    fill(p.prezzo, kZeroImporto);
    fill(p.percIva, kZero);
    const auto prezzo = numero(p.prezzo);
    // The rate is parsed only when the price parsed, so a failure anywhere leaves lordo empty.
    const auto iva = prezzo ? numero(p.percIva) : std::nullopt;
    // Price 100 and rate 22 give 100 + 2200 / 100 = 122.
    const auto lordo = iva ? importo(*prezzo + (*prezzo * *iva) / 100) : std::nullopt;
    // One bad box resets all three, not only the one that failed.
    if (!lordo) {
        p.prezzo = kZeroImporto;
        p.percIva = kZero;
        p.prezzoConIva = kZeroImporto;
        return false;
    }
    p.prezzoConIva = *lordo;
    return true;
}

bool Scorpora(Prezzi& p)
{
    fill(p.percIva, kZero);
    fill(p.prezzoConIva, kZeroImporto);
    const auto iva = numero(p.percIva);
    const auto lordo = iva ? numero(p.prezzoConIva) : std::nullopt;
    // Gross 122 and rate 22 give 12200 / 122 = 100.
    const auto netto = lordo ? importo((*lordo * 100) / (100 + *iva)) : std::nullopt;
    if (!netto) {
        p.prezzo = kZeroImporto;
        p.percIva = kZero;
        p.prezzoConIva = kZeroImporto;
        return false;
    }
    p.prezzo = *netto;
    // The rate box is rewritten in the general form of the parsed rate. Calcola leaves it as
    // typed.
    p.percIva = num::toText(*iva);
    return true;
}

bool CalcolaValore(Prezzi& p)
{
    fill(p.costo, kZeroImporto);
    fill(p.giacenza, kZero);
    const auto costo = numero(p.costo);
    const auto giacenza = costo ? numero(p.giacenza) : std::nullopt;
    // Cost 2.5 and stock 4 give 10.
    const auto valore = giacenza ? importo(*costo * *giacenza) : std::nullopt;
    if (!valore) {
        p.costo = kZeroImporto;
        p.giacenza = kZero;
        p.valore = kZeroImporto;
        return false;
    }
    p.valore = *valore;
    return true;
}

bool salvataggioRifiutato(const Prezzi& p)
{
    const RecordLayout& layout = schedaLayout();
    const std::pair<const char*, const QString*> campi[] = {
        {"Prezzo", &p.prezzo},   {"PercIva", &p.percIva},   {"Prezzo_con_Iva", &p.prezzoConIva},
        {"Costo", &p.costo},     {"Giacenza", &p.giacenza}, {"Valore", &p.valore},
    };
    for (const auto& [field, value] : campi)
        if (text::trim(*value).size() > layout.capacity(QLatin1String(field)))
            return true;
    return false;
}

std::optional<QString> CalcolaTotale(const QString& giacenza, const QString& quantita, bool aggiunta)
{
    const auto a = numero(giacenza);
    const auto q = a ? numero(quantita) : std::nullopt;
    if (!q)
        return std::nullopt;
    // Nothing stops a subtraction below zero: stock 5 less quantity 8 gives -3.
    const double t = aggiunta ? *a + *q : *a - *q;
    // Two finite operands can still sum past the double range, which yields infinity.
    if (!std::isfinite(t))
        return std::nullopt;
    return num::toText(t);
}

} // namespace varnelo::store
