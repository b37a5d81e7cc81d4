/*
 * Holds the two rows of the document configuration table, one for proforma invoices and one for
 * quotes, as file-local constants, together with lookups by kind, by dialog caller tag and by
 * article tag. Command hints and the presence of each command come from kCommandHints, where a
 * null text for a configuration means the command is absent from it. Article tags are built as the
 * configuration's prefix plus a two-digit line number, and articleLine parses them back by trying
 * both prefixes.
 */
#include "documents/documentType.h"

#include "common/text.h"
#include "platform/form.h"

namespace varnelo::documents {

namespace {

// This invoice row turns on both the quote import and the summaries.
const DocumentType kFattura{
    tdFattura,
    "frmFatture",
    "TfrmFatture",
    "frmMenuFatture",
    ".fat",
    "Numerazione Fatture",
    "fatture",
    "fat_art_",
    "Fatt. n. ",
    " Varnelo - Archivio Fatture Proforma",
    " Varnelo - Archivio fatture proforma anno ",
    "Documento n.",
    "TOTALE:",
    "Saldata",
    "Contrassegna come fattura saldata.",
    " Impostazione inizio numerazione fatture proforma",
    "Attenzione: per salvare la scheda è necessario indicare il numero della fattura proforma.",
    "Attenzione: per salvare la scheda è necessario indicare la data della fattura proforma.",
    "Fattura.pdf",
    colors::steelBlue,
    {"TfrmTrovaFatture", "TfrmSospese", "TfrmAnteprimaFat", "TfrmStampaFat", "TfrmCrea_PDF_Fat", "TfrmExpFatture"},
    true,
    true,
};

// This quote row turns off both the quote import and the summaries.
const DocumentType kPreventivo{
    tdPreventivo,
    "frmPreventivi",
    "TfrmPreventivi",
    "frmMenuPreventivi",
    ".pre",
    "Numerazione Preventivi",
    "preventivi",
    "pre_art_",
    "Prev. n. ",
    " Varnelo - Archivio Preventivi",
    " Varnelo - Archivio preventivi anno ",
    "Preventivo n.",
    "TOTALE PREVENTIVO:",
    "In sospeso",
    "Contrassegna come preventivo in sospeso.",
    " Impostazione inizio numerazione preventivi",
    "Attenzione: per salvare la scheda è necessario indicare il numero del preventivo.",
    "Attenzione: per salvare la scheda è necessario indicare la data del preventivo.",
    "Preventivo.pdf",
    QColor(215, 209, 209),
    {"TfrmTrovaPreventivi", "TfrmSospesi", "TfrmAnteprimaPrev", "TfrmStampaPrev", "TfrmCrea_PDF_Prev",
     "TfrmExpPreventivi"},
    false,
    false,
};

const CommandHint* findHint(const QString& control)
{
    // A linear scan that returns the first entry whose control name matches.
    for (const CommandHint& h : kCommandHints)
        if (control == QLatin1String(h.control))
            return &h;
    return nullptr;
}

} // namespace

const DocumentType& documentType(TTipoDocumento tipo)
{
    // Any value other than tdFattura gives the quote row.
    return tipo == tdFattura ? kFattura : kPreventivo;
}

const DocumentType* documentTypeForTag(const QString& tag)
{
    for (const DocumentType* t : {&kFattura, &kPreventivo})
        if (tag == QLatin1String(t->callerTag))
            return t;
    return nullptr;
}

QString DocumentType::hint(const QString& control) const
{
    const CommandHint* h = findHint(control);
    if (!h)
        return QString();
    const char* text = tipo == tdFattura ? h->fattura : h->preventivo;
    // A null text gives an empty string, the same as for an unlisted control. For example,
    // cmdImporta in the quote configuration gives an empty string.
    return text ? QString::fromUtf8(text) : QString();
}

bool DocumentType::hasCommand(const QString& control) const
{
    const CommandHint* h = findHint(control);
    // True only when the control is listed and has a text for this configuration.
    return h && (tipo == tdFattura ? h->fattura : h->preventivo);
}

QString DocumentType::archiveFileName(const QString& year) const
{
    return year + QLatin1String(extension);
}

QString DocumentType::articleTag(int line) const
{
    // The field width of 2 is a minimum: 7 gives "fat_art_07", while a line of 100 or more would
    // give three digits.
    return QLatin1String(articleTagPrefix) + QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
}

int articleLine(const QString& tag, TTipoDocumento* tipo)
{
    const QString t = text::trim(tag);
    for (const DocumentType* d : {&kFattura, &kPreventivo}) {
        const QLatin1String prefix(d->articleTagPrefix);
        // The tag must be exactly the prefix plus two characters. "fat_art_07" is 8+2 characters
        // and passes; "fat_art_7" is rejected.
        if (t.size() != prefix.size() + 2 || !t.startsWith(prefix))
            continue;
        const QString digits = t.mid(prefix.size());
        if (!text::isDigits(digits))
            continue;
        const int line = digits.toInt();
        // Two-digit tags outside the item lines, such as "00" or "31", are rejected, and the other
        // prefix is then tried.
        if (line < 1 || line > 30)
            continue;
        // tipo is optional; it is written only when a line is found.
        if (tipo)
            *tipo = d->tipo;
        return line;
    }
    // Returns 0 when no prefix yields a valid line.
    return 0;
}

} // namespace varnelo::documents
