// The "Calcola" computation of a document's thirty item lines and five totals,
// against a second, plain implementation written here from the rules: a window of
// named texts, changed step by step in the order the rules give, with one guard
// around the whole run.
//
// The input is text: lines 1 to 30 are item lines "quantity|price|discount|amount|x"
// (anything in the fifth place marks the line exempt), line 31 is the VAT rate.
#include "fuzzSupport.h"

#include "common/numbers.h"
#include "documents/totals.h"

#include <QHash>
#include <QStringList>

#include <cmath>

using namespace varnelo;
using namespace varnelo::documents;

namespace {

QString trimmed(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QString control(const char* family, int n)
{
    return QString::fromLatin1(family) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Thrown by value and keep to abandon the rest of the run; calculate catches it once, around all
// three steps.
struct Stop {};

// The document window as the computation sees it.
struct Window {
    // A name never inserted reads as an empty text through text().
    QHash<QString, QString> texts;
    // A line missing here reads as not exempt.
    QHash<QString, bool> exempt;
    QStringList written; // controls in the order they were first written

    QString text(const QString& name) const { return texts.value(name); }
    void set(const QString& name, const QString& value)
    {
        texts.insert(name, value);
        // A repeated write keeps the name's first position, so written names each control once, in
        // first-write order.
        if (!written.contains(name))
            written << name;
    }
    // Rewrites the text through num::NormalizzaImporto; this counts as a write like any other.
    void normalise(const QString& name) { set(name, num::NormalizzaImporto(text(name))); }
};

// A text's value, in extended precision; a text that is no number stops the run.
long double value(const QString& text)
{
    const std::optional<long double> v = num::toNumber(text);
    if (!v)
        throw Stop{};
    return *v;
}

// A formula's result kept as a double; an overflow stops the run.
double keep(long double x)
{
    // Both values are tested: where long double is wider than double, a product such as 1e200 *
    // 1e200 is finite as long double yet infinite once narrowed.
    const double d = static_cast<double>(x);
    if (!std::isfinite(x) || !std::isfinite(d))
        throw Stop{};
    return d;
}

QString numberText(double x)
{
    return num::toText(static_cast<long double>(x));
}

struct Outcome {
    bool completed = true;
    // The line whose step threw, or 0 when the run stopped in the summing or totals step or did
    // not stop.
    int failedLine = 0;
};

Outcome calculate(Window& w)
{
    Outcome out;
    try {
        // Line step, lines 1 to 30.
        for (int n = 1; n <= 30; ++n) {
            out.failedLine = n;
            const QString quant = control("txtQuant", n), price = control("txtPrezzo", n);
            const QString discount = control("txtPercSconto", n), amount = control("txtImporto", n);
            // A line with blank quantity and price is skipped whole, even if its discount or
            // amount holds text; that amount is still summed below.
            if (trimmed(w.text(quant)).isEmpty() && trimmed(w.text(price)).isEmpty())
                continue;
            // Default texts are real writes, so they appear in written ahead of the amount.
            if (trimmed(w.text(quant)).isEmpty())
                w.set(quant, QStringLiteral("1"));
            if (trimmed(w.text(price)).isEmpty())
                w.set(price, QStringLiteral("0,00"));
            // A blank discount counts as 0 without being written; any other discount text must
            // parse.
            const long double s = trimmed(w.text(discount)).isEmpty() ? 0.0L : value(trimmed(w.text(discount)));
            const long double p = value(trimmed(w.text(price)));
            const long double q = value(trimmed(w.text(quant)));
            // Each intermediate is kept as a double, e.g. quantity 3, price 2,50, discount 10
            // gives g = 7.5, d = 0.75, a = 6.75.
            const double g = keep(p * q);
            const double d = keep(g * s / 100);
            const double a = keep(static_cast<long double>(g) - d);
            // The amount is written three times, raw, rounded to four decimals, then normalised;
            // only the last text remains.
            w.set(amount, numberText(a));
            const double v = keep(value(w.text(amount)));
            w.set(amount, numberText(num::Arrotonda(v, 4)));
            w.normalise(amount);
        }
        out.failedLine = 0;

        // Summing step: every amount label read, then the taxable sum.
        double lineValue[31] = {};
        for (int n = 1; n <= 30; ++n) {
            const QString amount = w.text(control("txtImporto", n));
            // Amounts of skipped lines are read as they were typed, so a non-number there stops
            // the run in this step with failedLine 0.
            lineValue[n] = trimmed(amount).isEmpty() ? 0.0 : keep(value(amount));
        }
        double taxable = 0;
        for (int n = 1; n <= 30; ++n)
            if (!w.exempt.value(control("chkEs", n)))
                taxable = keep(static_cast<long double>(taxable) + lineValue[n]);

        // Totals step.
        w.set(QStringLiteral("txtTotImponibile"), numberText(taxable));
        const double shownTaxable = keep(value(w.text(QStringLiteral("txtTotImponibile"))));
        // Only the shown taxable total is rounded to two decimals; the tax below uses the
        // unrounded sum.
        w.set(QStringLiteral("txtTotImponibile"), numberText(num::Arrotonda(shownTaxable, 2)));
        w.normalise(QStringLiteral("txtTotImponibile"));
        // A blank rate is written as "0"; a non-blank rate is read untrimmed.
        if (trimmed(w.text(QStringLiteral("txtPercIva"))).isEmpty())
            w.set(QStringLiteral("txtPercIva"), QStringLiteral("0"));
        const long double rate = value(w.text(QStringLiteral("txtPercIva")));
        const double tax = keep(rate * taxable / 100);
        const double withTax = keep(static_cast<long double>(taxable) + tax);
        // Both totals are set before either is normalised, which fixes their order in written.
        w.set(QStringLiteral("txtTotImposta"), numberText(num::Arrotonda(tax, 2)));
        w.set(QStringLiteral("txtTotIva"), numberText(num::Arrotonda(withTax, 2)));
        w.normalise(QStringLiteral("txtTotImposta"));
        w.normalise(QStringLiteral("txtTotIva"));
        double exemptSum = 0;
        for (int n = 1; n <= 30; ++n)
            if (w.exempt.value(control("chkEs", n)))
                exemptSum = keep(static_cast<long double>(exemptSum) + lineValue[n]);
        w.set(QStringLiteral("txtTotEsente"), numberText(exemptSum));
        const double shownExempt = keep(value(w.text(QStringLiteral("txtTotEsente"))));
        w.set(QStringLiteral("txtTotEsente"), numberText(num::Arrotonda(shownExempt, 2)));
        w.normalise(QStringLiteral("txtTotEsente"));
        // The grand total adds the unrounded taxed sum and exempt sum, not the shown texts.
        const double grand = keep(static_cast<long double>(withTax) + exemptSum);
        w.set(QStringLiteral("txtTotFattura"), numberText(num::Arrotonda(grand, 2)));
        w.normalise(QStringLiteral("txtTotFattura"));
    } catch (const Stop&) {
        out.completed = false;
        // Line texts keep whatever was written before the stop; every total becomes "0,00", and
        // totals not yet written join written in this order.
        for (const char* total : {"txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente", "txtTotFattura"})
            w.set(QString::fromLatin1(total), QStringLiteral("0,00"));
    }
    return out;
}

// Renders the input window for failure messages; it is taken before any computation.
QString dump(const Window& w)
{
    QString s;
    for (int n = 1; n <= 30; ++n)
        s += QStringLiteral("%1: %2|%3|%4|%5|%6\n")
                 .arg(n)
                 .arg(fuzz::shown(w.text(control("txtQuant", n))), fuzz::shown(w.text(control("txtPrezzo", n))),
                      fuzz::shown(w.text(control("txtPercSconto", n))), fuzz::shown(w.text(control("txtImporto", n))))
                 .arg(int(w.exempt.value(control("chkEs", n))));
    return s + fuzz::shown(w.text(QStringLiteral("txtPercIva")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Lines split at LF only, so a CR stays at the end of that line's last field.
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    Window window;
    DocumentView view;
    for (int n = 1; n <= 30; ++n) {
        // A line missing from the input leaves all four of its texts empty.
        const QStringList f = n <= lines.size() ? lines[n - 1].split(u'|') : QStringList();
        const char* families[] = {"txtQuant", "txtPrezzo", "txtPercSconto", "txtImporto"};
        for (int k = 0; k < 4; ++k) {
            const QString text = k < f.size() ? f[k] : QString();
            window.texts.insert(control(families[k], n), text);
            view.texts.insert(control(families[k], n), text);
        }
        // Any non-empty fifth field marks the line exempt; "1|2|3|4|" is not exempt.
        const bool exempt = f.size() > 4 && !f[4].isEmpty();
        window.exempt.insert(control("chkEs", n), exempt);
        view.ticks.insert(control("chkEs", n), exempt);
    }
    const QString rate = lines.size() > 30 ? lines[30] : QString();
    window.texts.insert(QStringLiteral("txtPercIva"), rate);
    view.texts.insert(QStringLiteral("txtPercIva"), rate);
    const QString before = dump(window);

    // The program's computation, from the window's controls and back into them.
    const InputCalcolo input = inputDaVista(view);
    // The program's computation reads the view, computes, then writes its results back into the
    // same view.
    const Calcolo got = calcolaTotali(input);
    applicaCalcolo(got, view);

    const Outcome want = calculate(window);
    FUZZ_CHECK(got.riuscito() == want.completed, before);
    // A stop in the line step must be reported as a line-phase failure on that same line.
    if (!want.completed && want.failedLine > 0)
        FUZZ_CHECK(got.fase == Calcolo::Riga && got.riga == want.failedLine, before);
    if (!want.completed && want.failedLine == 0)
        FUZZ_CHECK(got.fase != Calcolo::Riga, before);

    // Every text of the window as the rules leave it, in the result and in the view.
    for (auto it = window.texts.cbegin(); it != window.texts.cend(); ++it)
        FUZZ_CHECK(view.texts.value(it.key()) == it.value(),
                   before + u'\n' + it.key() + u' ' + fuzz::shown(view.texts.value(it.key())) + QStringLiteral(" not ")
                       + fuzz::shown(it.value()));
    // Equal sizes mean the view gained exactly the keys the rules add, the five totals and nothing
    // else.
    FUZZ_CHECK(view.texts.size() == window.texts.size(), before);
    for (int n = 1; n <= 30; ++n) {
        // Results are indexed from 0 while control names count from 1.
        const RigaCalcolo& r = got.righe[size_t(n - 1)];
        FUZZ_CHECK(r.quant == window.text(control("txtQuant", n)) && r.prezzo == window.text(control("txtPrezzo", n))
                       && r.sconto == window.text(control("txtPercSconto", n))
                       && r.importo == window.text(control("txtImporto", n)),
                   before + QStringLiteral("\nline %1").arg(n));
    }
    FUZZ_CHECK(got.percIva == window.text(QStringLiteral("txtPercIva"))
                   && got.totImponibile == window.text(QStringLiteral("txtTotImponibile"))
                   && got.totImposta == window.text(QStringLiteral("txtTotImposta"))
                   && got.totIva == window.text(QStringLiteral("txtTotIva"))
                   && got.totEsente == window.text(QStringLiteral("txtTotEsente"))
                   && got.totFattura == window.text(QStringLiteral("txtTotFattura")),
               before);

    // The same controls written, in the same order.
    QStringList written;
    // Only the names and their order are compared; the texts were checked above.
    for (const auto& [name, text] : got.scritture)
        written << name;
    FUZZ_CHECK(written == window.written, before + u'\n' + written.join(u' ') + QStringLiteral("\nnot\n")
                                              + window.written.join(u' '));
    return 0;
}
