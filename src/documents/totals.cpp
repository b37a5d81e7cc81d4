#include "documents/totals.h"

#include "common/numbers.h"
#include "common/text.h"

#include <cmath>
#include <optional>

namespace varnelo::documents {

namespace {

// The one guard of the run: any conversion failure or overflow unwinds to it.
struct Interrotto {};

long double valore(const QString& text)
{
    const std::optional<long double> v = num::toNumber(text);
    if (!v)
        throw Interrotto{};
    return *v;
}

// A formula's result stored as a double; an overflow stops the run instead of
// carrying an infinity into the texts.
double comeDouble(long double x)
{
    const double d = static_cast<double>(x);
    if (!std::isfinite(d))
        throw Interrotto{};
    return d;
}

QString testo(double x)
{
    return num::toText(static_cast<long double>(x));
}

// The controls a run may write, numbered, with their names built once.
enum Controllo { Quant = 0, Prezzo = Quant + kRighe, Importo = Prezzo + kRighe, PercIva = Importo + kRighe,
                 TotImponibile, TotImposta, TotIva, TotEsente, TotFattura, NumeroControlli };

const std::array<QString, NumeroControlli>& nomi()
{
    static const std::array<QString, NumeroControlli> names = [] {
        std::array<QString, NumeroControlli> n;
        for (int line = 1; line <= kRighe; ++line) {
            n[size_t(Quant + line - 1)] = lineControl("txtQuant", line);
            n[size_t(Prezzo + line - 1)] = lineControl("txtPrezzo", line);
            n[size_t(Importo + line - 1)] = lineControl("txtImporto", line);
        }
        n[PercIva] = QStringLiteral("txtPercIva");
        n[TotImponibile] = QStringLiteral("txtTotImponibile");
        n[TotImposta] = QStringLiteral("txtTotImposta");
        n[TotIva] = QStringLiteral("txtTotIva");
        n[TotEsente] = QStringLiteral("txtTotEsente");
        n[TotFattura] = QStringLiteral("txtTotFattura");
        return n;
    }();
    return names;
}

class Esecuzione {
public:
    explicit Esecuzione(Calcolo& c) : m_c(c)
    {
        m_posizione.fill(-1);
        m_c.scritture.reserve(NumeroControlli);
    }

    // A control written twice keeps its first place in the list, with the last text.
    void scrivi(QString& target, Controllo control, const QString& value)
    {
        target = value;
        int& at = m_posizione[size_t(control)];
        if (at >= 0) {
            m_c.scritture[at].second = value;
            return;
        }
        at = int(m_c.scritture.size());
        m_c.scritture.append({nomi()[size_t(control)], value});
    }

    void riga(int n)
    {
        RigaCalcolo& r = m_c.righe[size_t(n - 1)];
        const bool quantVuota = text::trim(r.quant).isEmpty();
        const bool prezzoVuoto = text::trim(r.prezzo).isEmpty();
        if (quantVuota && prezzoVuoto)
            return; // skipped: its amount label keeps its text
        if (quantVuota)
            scrivi(r.quant, Controllo(Quant + n - 1), QStringLiteral("1"));
        if (prezzoVuoto)
            scrivi(r.prezzo, Controllo(Prezzo + n - 1), QStringLiteral("0,00"));
        const QString sconto = text::trim(r.sconto);
        const long double s = sconto.isEmpty() ? 0.0L : valore(sconto);
        const long double p = valore(text::trim(r.prezzo));
        const long double q = valore(text::trim(r.quant));
        const double g = comeDouble(p * q);
        const double d = comeDouble(static_cast<long double>(g) * s / 100.0L);
        const double a = comeDouble(static_cast<long double>(g) - static_cast<long double>(d));
        // The amount is written, read back from its text and rounded to four decimals.
        // Its text is in the label before the reading: when the reading overflows (an
        // amount next to the largest double, rounded up to 15 digits), the label shows it.
        const QString grezzo = testo(a);
        scrivi(r.importo, Controllo(Importo + n - 1), grezzo);
        const double v = comeDouble(valore(grezzo));
        scrivi(r.importo, Controllo(Importo + n - 1), num::NormalizzaImporto(testo(num::Arrotonda(v, 4))));
    }

    // The sums of the line values of the taxable and of the exempt lines, in one
    // pass: each amount is read once, and a label that is not a number stops the run
    // before any total is written. An overflow of the exempt sum must stop it only
    // after the VAT rate's default is written, so that sum is returned unchecked
    // (a value beyond the range stays infinite or NaN) and checked where it is used.
    std::pair<double, double> somme()
    {
        double taxable = 0;
        double exempt = 0;
        for (const RigaCalcolo& r : m_c.righe) {
            const double v = text::trim(r.importo).isEmpty() ? 0.0 : comeDouble(valore(r.importo));
            if (r.esente)
                exempt = static_cast<double>(static_cast<long double>(exempt) + static_cast<long double>(v));
            else
                taxable = comeDouble(static_cast<long double>(taxable) + static_cast<long double>(v));
        }
        return {taxable, exempt};
    }

    // A sum's number text read back and rounded to two decimals.
    QString totaleDaSomma(double sum)
    {
        const double v = comeDouble(valore(testo(sum)));
        return num::NormalizzaImporto(testo(num::Arrotonda(v, 2)));
    }

    void totali()
    {
        m_c.fase = Calcolo::Somma;
        const auto [t, esenteGrezzo] = somme();
        m_c.fase = Calcolo::Totali;
        scrivi(m_c.totImponibile, TotImponibile, totaleDaSomma(t));
        if (const QString aliquota = aliquotaCalcolata(m_c.percIva); aliquota != m_c.percIva)
            scrivi(m_c.percIva, PercIva, aliquota);
        const long double rate = valore(m_c.percIva);
        const double x = comeDouble(rate * static_cast<long double>(t) / 100.0L);
        const double i = comeDouble(static_cast<long double>(t) + static_cast<long double>(x));
        scrivi(m_c.totImposta, TotImposta, num::NormalizzaImporto(testo(num::Arrotonda(x, 2))));
        scrivi(m_c.totIva, TotIva, num::NormalizzaImporto(testo(num::Arrotonda(i, 2))));
        // The exempt sum counts only now, after the VAT rate's default: an overflow
        // there leaves the rate's "0" written, as every step before a failure stays.
        const double e = comeDouble(esenteGrezzo);
        scrivi(m_c.totEsente, TotEsente, totaleDaSomma(e));
        const double grand = comeDouble(static_cast<long double>(i) + static_cast<long double>(e));
        scrivi(m_c.totFattura, TotFattura, num::NormalizzaImporto(testo(num::Arrotonda(grand, 2))));
        m_c.fase = Calcolo::Completo;
    }

    void azzeraTotali()
    {
        const QString zero = QStringLiteral("0,00");
        scrivi(m_c.totImponibile, TotImponibile, zero);
        scrivi(m_c.totImposta, TotImposta, zero);
        scrivi(m_c.totIva, TotIva, zero);
        scrivi(m_c.totEsente, TotEsente, zero);
        scrivi(m_c.totFattura, TotFattura, zero);
    }

private:
    Calcolo& m_c;
    std::array<int, NumeroControlli> m_posizione;
};

} // namespace

QString aliquotaCalcolata(const QString& percIva)
{
    return text::trim(percIva).isEmpty() ? QStringLiteral("0") : percIva;
}

Calcolo calcolaTotali(const InputCalcolo& input)
{
    Calcolo c;
    c.righe = input.righe;
    c.percIva = input.percIva;
    Esecuzione run(c);
    try {
        for (int n = 1; n <= kRighe; ++n) {
            c.fase = Calcolo::Riga;
            c.riga = n;
            run.riga(n);
        }
        c.riga = 0;
        run.totali();
    } catch (const Interrotto&) {
        // What was written before the failure stays; the five totals become "0,00".
        run.azzeraTotali();
    }
    return c;
}

InputCalcolo inputDaVista(const DocumentView& view)
{
    InputCalcolo in;
    for (int n = 1; n <= kRighe; ++n) {
        RigaCalcolo& r = in.righe[size_t(n - 1)];
        r.quant = view.texts.value(lineControl("txtQuant", n));
        r.prezzo = view.texts.value(lineControl("txtPrezzo", n));
        r.sconto = view.texts.value(lineControl("txtPercSconto", n));
        r.importo = view.texts.value(lineControl("txtImporto", n));
        r.esente = view.ticks.value(lineControl("chkEs", n), false);
    }
    in.percIva = view.texts.value(QStringLiteral("txtPercIva"));
    return in;
}

void applicaCalcolo(const Calcolo& calcolo, DocumentView& view)
{
    for (const auto& [control, value] : calcolo.scritture)
        view.write(control, value);
}

bool salvataggioRifiutato(const Calcolo& calcolo)
{
    if (!calcolo.riuscito())
        return true;
    const RecordLayout& layout = documentoLayout();
    auto tooLong = [&](const QString& field, const QString& value) {
        return text::trim(value).size() > layout.capacity(field);
    };
    for (int n = 1; n <= kRighe; ++n)
        if (tooLong(lineControl("Importo", n), calcolo.righe[size_t(n - 1)].importo))
            return true;
    return tooLong(QStringLiteral("TotImponibile"), calcolo.totImponibile)
        || tooLong(QStringLiteral("TotImposta"), calcolo.totImposta) || tooLong(QStringLiteral("TotIva"), calcolo.totIva)
        || tooLong(QStringLiteral("TotEsente"), calcolo.totEsente)
        || tooLong(QStringLiteral("TotFattura"), calcolo.totFattura);
}

} // namespace varnelo::documents
