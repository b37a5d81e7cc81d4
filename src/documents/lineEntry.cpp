/*
 * Decides which keys reach the item-line number boxes and what text each box keeps when it is
 * left. Box names are parsed by lineOf, which accepts only a family prefix plus exactly two digits
 * for a line from 1 to kRighe; both etichetteSvuotate and prossimoControllo rest on it. The two
 * leave rules share arrotondato, so quantities and prices round alike to four decimals.
 */
#include "documents/lineEntry.h"

#include "common/numbers.h"
#include "common/text.h"
#include "documents/documentRecord.h"

#include <cmath>
#include <optional>

namespace varnelo::documents {

namespace {

const QStringList kTotali{QStringLiteral("txtTotImponibile"), QStringLiteral("txtTotImposta"),
                          QStringLiteral("txtTotIva"), QStringLiteral("txtTotEsente"),
                          QStringLiteral("txtTotFattura")};

// "txtQuant07" -> 7 when the box belongs to `family`; 0 otherwise.
int lineOf(const QString& box, const char* family)
{
    const QLatin1String prefix(family);
    // Exactly two digits must follow the prefix, so "txtQuant7" and "txtQuant007" both give 0.
    if (box.size() != prefix.size() + 2 || !box.startsWith(prefix))
        return 0;
    const QString digits = box.mid(prefix.size());
    if (!text::isDigits(digits))
        return 0;
    const int n = digits.toInt();
    return n >= 1 && n <= kRighe ? n : 0;
}

// The text rounded to four decimals, as a number text; nullopt when it is no number.
std::optional<QString> arrotondato(const QString& text)
{
    const std::optional<long double> v = num::toNumber(text);
    if (!v)
        return std::nullopt;
    const double d = static_cast<double>(*v);
    // A value of infinity or NaN counts as no number.
    if (!std::isfinite(d))
        return std::nullopt;
    return num::toText(static_cast<long double>(num::Arrotonda(d, 4)));
}

} // namespace

Tasto FiltraTastoNumerico(int key, const QString& typed)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Tasto::Avanti;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return Tasto::Passa;
    default:
        break;
    }
    // Past the keys above, empty typed text or text of more than one character is discarded.
    if (typed.size() == 1) {
        const char16_t c = typed.at(0).unicode();
        if (c == u',' || (c >= u'0' && c <= u'9'))
            return Tasto::Passa;
    }
    return Tasto::Scarta;
}

QStringList etichetteSvuotate(const QString& box)
{
    for (const char* family : {"txtQuant", "txtPrezzo", "txtPercSconto"})
        if (const int n = lineOf(box, family))
            return QStringList{lineControl("txtImporto", n)} + kTotali;
    if (box == QLatin1String("txtPercIva") || lineOf(box, "chkEs"))
        return kTotali;
    return {};
}

QString prossimoControllo(const QString& box)
{
    if (const int n = lineOf(box, "txtQuant"))
        return lineControl("txtCodice", n);
    if (const int n = lineOf(box, "txtPrezzo"))
        return lineControl("txtPercSconto", n);
    if (const int n = lineOf(box, "txtPercSconto"))
        return lineControl("chkEs", n);
    if (box == QLatin1String("txtPercIva"))
        return QStringLiteral("txtNote");
    return {};
}

QString NormalizzaNumero(const QString& text)
{
    // A box holding only spaces keeps them as typed.
    if (text::trim(text).isEmpty())
        return text;
    // A text that is no number leaves the box empty, not "0".
    return arrotondato(text).value_or(QString());
}

QString NormalizzaPrezzo(const QString& text)
{
    if (text::trim(text).isEmpty())
        return QString();
    const std::optional<QString> t = arrotondato(text);
    return t ? num::NormalizzaImporto(*t) : QStringLiteral("0,00");
}

} // namespace varnelo::documents
