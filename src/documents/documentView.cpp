/*
 * Every function here works on a DocumentView, the window's controls copied into maps of texts and
 * ticks, so the rules can run away from the widgets. Clearing walks the shared bindings() list by
 * index and writes through view.write, which marks each field as written for the window to copy
 * back. The save check returns the first refusal it meets. The issuer block runs through ini in
 * three steps: it is read into the view, its shown values are remembered in an ini::ShownSection,
 * and later only the keys that differ from those values are written.
 */
#include "documents/documentView.h"

#include "common/ini.h"
#include "common/text.h"
#include "documents/documentArchive.h"
#include "platform/services.h"

#include <QSet>

namespace varnelo::documents {

namespace {

// The set of issuer control names is built from kIssuerKeys on the first call only. A
// function-local static is initialised once even across threads, and every later call is a hashed
// lookup.
bool keptInSettings(const QString& control)
{
    static const QSet<QString> kept = [] {
        QSet<QString> s;
        for (const auto& [key, ctl] : kIssuerKeys)
            s.insert(QLatin1String(ctl));
        return s;
    }();
    return kept.contains(control);
}

} // namespace

void PulisciScheda(DocumentView& view)
{
    const QList<FieldBinding>& all = bindings();
    // The index i matters as well as the binding: view.write(i, ...) marks position i as written,
    // and TfrmDocumento::applica copies back only positions whose written bit is set.
    for (int i = 0; i < all.size(); ++i) {
        const FieldBinding& b = all.at(i);
        if (keptInSettings(b.control))
            continue;
        // Flags are not written through write; they go into ticks, which applica sets on every
        // check box it finds.
        if (b.binding == Binding::Flag)
            view.ticks.insert(b.control, false);
        else
            view.write(i, b.control, QString());
    }
    // lblPosizione is not in bindings(), so it is written by name only and carries no written bit;
    // the window copies its hidden labels back regardless.
    view.write(QStringLiteral("lblPosizione"), QString());
    view.scheda.ricomincia();
}

std::optional<SaveRefusal> controlloSalvataggio(const DocumentType& tipo, const DocumentView& view,
                                                const Calcolo& calcolo)
{
    // Trimming first makes a field of spaces count as blank; a control missing from texts reads as
    // an empty QString and is blank too.
    auto blank = [&](const char* control) { return text::trim(view.texts.value(QLatin1String(control))).isEmpty(); };
    if (blank("txtCliente"))
        return SaveRefusal{QString::fromUtf8(messages::kMancaCliente), QStringLiteral("txtCliente")};
    if (blank("txtNumFatt"))
        return SaveRefusal{QString::fromUtf8(tipo.missingNumberWarning), QStringLiteral("txtNumFatt")};
    if (blank("txtData"))
        return SaveRefusal{QString::fromUtf8(tipo.missingDateWarning), QStringLiteral("txtData")};
    // The date is known to be non-blank here, but DataValida receives the untrimmed text, so it
    // alone decides whether surrounding spaces are accepted.
    if (!DataValida(view.texts.value(QStringLiteral("txtData"))))
        return SaveRefusal{QString::fromUtf8(messages::kDataNonEsiste), QStringLiteral("txtData")};
    // A refusal on totals carries an empty focus, so the window moves the focus nowhere.
    if (salvataggioRifiutato(calcolo))
        return SaveRefusal{QString::fromUtf8(messages::kTotaliNonCalcolabili), QString()};
    return std::nullopt;
}

Verifica verificaCodiceFiscale(const QString& fieldText, QString* prefill)
{
    const QString t = text::trim(fieldText);
    if (prefill)
        *prefill = t;
    // Worked cases: " 01234567890 " trims to digits only and gives PartitaIva; "" gives
    // CodiceFiscale because isEmpty is tested first; digits mixed with letters give CodiceFiscale.
    // The prefill is set in all three cases.
    return !t.isEmpty() && SoloCifre(t) ? Verifica::PartitaIva : Verifica::CodiceFiscale;
}

QString settingsPath()
{
    return programFile(QLatin1String(kSettingsFile));
}

void leggiDittaEmittente(DocumentView& view)
{
    // The path and section are computed once and reused for every key of the loop.
    const QString path = settingsPath();
    const QString section = QLatin1String(kDittaEmittente);
    for (const auto& [key, control] : kIssuerKeys)
        view.write(QLatin1String(control), ini::read(path, section, QLatin1String(key)));
}

namespace {

ini::ShownSection::Values valoriDittaEmittente(const DocumentView& view)
{
    // The same builder feeds both remember and writeChanged, so the two compare trimmed values in
    // kIssuerKeys order, like for like.
    ini::ShownSection::Values values;
    for (const auto& [key, control] : kIssuerKeys)
        values.append({QLatin1String(key), text::trim(view.texts.value(QLatin1String(control)))});
    return values;
}

} // namespace

void ricordaDittaEmittente(const DocumentView& view, ini::ShownSection& shown)
{
    shown.remember(QLatin1String(kDittaEmittente), valoriDittaEmittente(view));
}

bool scriviDittaEmittente(const DocumentView& view, ini::ShownSection& shown)
{
    // False comes straight from writeChanged; the window's closeEvent turns it into an error
    // message and a question.
    return shown.writeChanged(settingsPath(), QLatin1String(kDittaEmittente), valoriDittaEmittente(view));
}

} // namespace varnelo::documents
