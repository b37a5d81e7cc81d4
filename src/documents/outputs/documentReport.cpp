/*
 * Describes the one-page document layout as a report template and fills it from the document
 * window's controls. documentTemplate places every object at fixed coordinates, and the two kinds
 * differ only through PageTexts. Objects named like controls keep that name, so StampaDocumento
 * can set each one's text by name. StampaDocumento gathers the window's named widgets once, reads
 * each trimmed text, adds the printed prefixes and composes the address lines before writing them
 * into the report. documentPdfInfo supplies the PDF metadata.
 */
#include "documents/outputs/documentReport.h"

#include "common/text.h"
#include "patients/patientRecord.h"
#include "platform/registry.h"

#include <QHash>
#include <QWidget>

namespace varnelo::documents {

using namespace report;

namespace {

// What the printed page says differently in the two configurations.
struct PageTexts {
    const char* reportName;
    const char* numberPrefix;
    // Head of the last, orange column of the totals table.
    const char* totalHead;
    // Printed at the foot as titConai.
    const char* fiscalNote;
    // Whether the customer's VAT number and tax code print in bold; true only for the invoice.
    bool boldCustomerCodes;
    // Title and subject of the PDF metadata.
    const char* pdfTitle;
};

const PageTexts kFattura{
    "Fattura Proforma",
    "Fattura Proforma n. ",
    "TOT. DOCUMENTO",
    "La presente fattura proforma non ha valore fiscale. La fattura fiscale sarà emessa contestualmente al "
    "pagamento dei corrispettivi.",
    true,
    "Fattura",
};

const PageTexts kPreventivo{
    "Preventivo",
    "Preventivo n. ",
    "TOT. PREVENTIVO",
    "Il presente preventivo non ha valore fiscale. La fattura fiscale sarà emessa contestualmente al pagamento "
    "dei corrispettivi.",
    false,
    "Preventivo",
};

// Any kind other than tdFattura uses the quote texts.
const PageTexts& texts(TTipoDocumento tipo) { return tipo == tdFattura ? kFattura : kPreventivo; }

const QColor kLavender(0xE6, 0xE6, 0xFA);
const QColor kOrange(0xFF, 0xA5, 0x00);

// Two digits with a leading zero: 7 gives "07" and 30 gives "30".
QString two(int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); }

// Row NN of the item table.
qreal rowTop(int line) { return 88 + 5 * (line - 1); }

// A one-line Arial text, cut at its edges; filled objects start from their own name
// as placeholder, which every fill overwrites.
Object& text(Report& r, const char* name, const QRectF& rect, qreal points, const char* content = nullptr,
             bool bold = false, HAlign align = HAlign::Left)
{
    const QString n = QString::fromLatin1(name);
    // With no content, the placeholder is the name without its first three letters, so
    // "txtCliente" shows "Cliente" until it is filled.
    Object& m = r.add(memo(n, rect, content ? QString::fromUtf8(content) : n.mid(3), Font{QStringLiteral("Arial"),
                                                                                          points, bold}));
    m.hAlign = align;
    return m;
}

// A head of the totals table: bold, centred, on its colour.
void head(Report& r, const char* name, const QRectF& rect, const char* content, const QColor& fill)
{
    // Draws an eight-point, bold, centred text, then sets the fill on the returned object.
    text(r, name, rect, 8, content, true, HAlign::Center).fill = fill;
}

void hline(Report& r, const char* name, qreal x, qreal y, qreal length)
{
    r.add(line(QString::fromLatin1(name), QPointF(x, y), QPointF(x + length, y)));
}

void vline(Report& r, const char* name, qreal x, qreal y, qreal length)
{
    r.add(line(QString::fromLatin1(name), QPointF(x, y), QPointF(x, y + length)));
}

} // namespace

Report documentTemplate(TTipoDocumento tipo)
{
    const PageTexts& t = texts(tipo);
    Report r;
    r.name = QString::fromUtf8(t.reportName);
    r.page = PageSettings{}; // A4 portrait, 10 mm margins

    r.add(rectangle(QStringLiteral("shpGabbia"), QRectF(1, 1, 188, 275)));
    r.add(picture(QStringLiteral("imgLogo"), QRectF(3, 3, 77, 38))); // fitted, proportions kept, top-left

    // Number, date and customer.
    r.add(rectangle(QStringLiteral("shpNumFatt"), QRectF(84, 3, 103, 12), kLavender));
    // Objects whose names begin with txt get their text in StampaDocumento; tit objects keep the
    // fixed text given here.
    text(r, "txtNumFatt", QRectF(87, 4.5, 97, 4), 9, nullptr, true);
    text(r, "txtData", QRectF(87, 9.5, 97, 4), 9);
    text(r, "titSpettabile", QRectF(84, 17, 77, 5), 8, "Spettabile");
    text(r, "txtCliente", QRectF(84, 23, 103, 5), 9, nullptr, true);
    text(r, "txtViaCliente", QRectF(84, 27.5, 103, 5), 9, nullptr, true);
    text(r, "txtCittaCliente", QRectF(84, 32, 103, 5), 9, nullptr, true);
    // These two print in bold only when the kind's boldCustomerCodes is set.
    text(r, "txtIvaCliente", QRectF(84, 38, 103, 5), 8, nullptr, t.boldCustomerCodes);
    text(r, "txtCodFiscCliente", QRectF(84, 42.5, 103, 5), 8, nullptr, t.boldCustomerCodes);
    text(r, "titRiferimenti", QRectF(84, 48, 100, 5), 8, "Riferimenti:");
    text(r, "txtRiferimenti", QRectF(84, 52.5, 103, 5), 8);
    r.add(rectangle(QStringLiteral("shpBanca"), QRectF(84, 58, 103, 17), kLavender));
    text(r, "txtPagamento", QRectF(86, 60, 98, 5), 8);
    text(r, "txtBanca", QRectF(86, 65, 98, 5), 8);
    text(r, "txtIban", QRectF(86, 70, 98, 5), 8);

    // Issuer.
    text(r, "txtDitta", QRectF(3, 46, 77, 5), 9, nullptr, true);
    text(r, "txtViaDitta", QRectF(3, 50.5, 77, 5), 9);
    text(r, "txtCittaDitta", QRectF(3, 55, 77, 5), 9);
    text(r, "txtIvaDitta", QRectF(3, 59.5, 77, 5), 8);
    text(r, "txtLibero01", QRectF(3, 65, 77, 4), 8);
    text(r, "txtLibero02", QRectF(3, 69.5, 77, 4), 8);
    hline(r, "linNote", 3, 75, 81);
    // The notes line is the only text centred vertically in its box.
    text(r, "txtNote", QRectF(3, 76, 184, 4), 8).vAlign = VAlign::Center;

    // Item table: heads, rules, thirty fixed rows.
    r.add(rectangle(QStringLiteral("shpArticoli"), QRectF(3, 81.5, 184, 157)));
    text(r, "titQuant", QRectF(4, 82.5, 13, 4), 8, "Quant.", true, HAlign::Center);
    text(r, "titCodice", QRectF(19, 82.5, 39, 4), 8, "Codice art.", true, HAlign::Center);
    text(r, "titDesc", QRectF(60, 82.5, 75, 4), 8, "Descrizione", true, HAlign::Center);
    text(r, "titPrezzo", QRectF(137, 82.5, 17, 4), 8, "Prezzo", true, HAlign::Center);
    text(r, "titPercSconto", QRectF(156, 82.5, 11, 4), 8, "% Sc.", true, HAlign::Center);
    text(r, "titImporto", QRectF(169, 82.5, 17.2, 4), 8, "Imp. tot.", true, HAlign::Center);
    hline(r, "linSepara01", 3, 87, 184);
    vline(r, "linSepara06", 18, 81.5, 157);
    vline(r, "linSepara05", 59, 81.5, 157);
    vline(r, "linSepara07", 136, 81.5, 157);
    vline(r, "linSepara09", 155, 81.5, 157);
    vline(r, "linSepara08", 168, 81.5, 157);
    struct Column {
        const char* family;
        qreal x, w;
        HAlign align;
    };
    // Each column family gets thirty memos, txtQuant01 to txtQuant30 and so on. The row top is 88
    // + 5 × (k − 1), so row 1 starts at 88 and row 30 starts at 233 and ends at 237.5, inside the
    // table box that runs from 81.5 to 238.5.
    static const Column columns[] = {
        {"txtQuant", 4, 13, HAlign::Center},      {"txtCodice", 19, 39, HAlign::Left},
        {"txtDesc", 60, 75, HAlign::Left},        {"txtPrezzo", 137, 17, HAlign::Right},
        {"txtPercSconto", 156, 11, HAlign::Center}, {"txtImporto", 169, 17.2, HAlign::Right},
    };
    for (const Column& c : columns)
        for (int k = 1; k <= 30; ++k) {
            const QString name = QLatin1String(c.family) + two(k);
            // The placeholder is the name without "txt", for example "Quant07".
            Object& m = r.add(memo(name, QRectF(c.x, rowTop(k), c.w, 4.5), name.mid(3), Font{QStringLiteral("Arial"), 8}));
            m.hAlign = c.align;
        }

    // Totals.
    r.add(rectangle(QStringLiteral("shpRiepilogo"), QRectF(3, 240, 184, 9.5)));
    hline(r, "linSepara02", 3, 244.5, 184);
    vline(r, "linSepara10", 35, 240, 9.6);
    vline(r, "linSepara11", 57.2, 240, 9.6);
    vline(r, "linSepara12", 89.6, 240, 9.6);
    vline(r, "linSepara13", 122.6, 240, 9.6);
    vline(r, "linSepara14", 155, 240, 9.6);
    head(r, "titTotImponibile", QRectF(3.2, 240.1, 31.6, 4.2), "TOT. IMPONIBILE", kLavender);
    head(r, "titPercIva", QRectF(35.2, 240.1, 21.6, 4.2), "% IVA", kLavender);
    head(r, "titTotImposta", QRectF(57.4, 240.1, 31.8, 4.2), "TOT. IMPOSTA", kLavender);
    head(r, "titTotIva", QRectF(89.8, 240.1, 32.4, 4.2), "TOT. IVA INCLUSA", kLavender);
    head(r, "titTotEsente", QRectF(122.8, 240.1, 31.8, 4.2), "TOT. ESENTE", kLavender);
    // Only the document-total head changes with the kind, and it is orange; the other heads are
    // lavender.
    head(r, "titTotFattura", QRectF(155.2, 240.1, 31.8, 4.2), t.totalHead, kOrange);
    text(r, "txtTotImponibile", QRectF(4, 245.4, 29.6, 3.8), 8, nullptr, false, HAlign::Right);
    text(r, "txtPercIva", QRectF(35.8, 245, 20.5, 3.8), 8, nullptr, false, HAlign::Center);
    text(r, "txtTotImposta", QRectF(58.2, 245.4, 29.6, 3.8), 8, nullptr, false, HAlign::Right);
    text(r, "txtTotIva", QRectF(91, 245.4, 29.6, 3.8), 8, nullptr, false, HAlign::Right);
    text(r, "txtTotEsente", QRectF(123.8, 245.4, 29.6, 3.8), 8, nullptr, false, HAlign::Right);
    text(r, "txtTotFattura", QRectF(156, 245.4, 29.6, 3.8), 8, nullptr, true, HAlign::Right);

    // Other information.
    r.add(rectangle(QStringLiteral("shpDatiVeicolo"), QRectF(3, 251, 184, 17)));
    hline(r, "linSepara03", 3, 257, 184);
    hline(r, "linSepara04", 3, 262.5, 184);
    vline(r, "linSepara15", 95, 251, 17);
    text(r, "txtVeicolo", QRectF(5, 252, 88, 4), 8);
    text(r, "txtColore", QRectF(5, 258, 88, 4), 8);
    text(r, "txtAlimentazione", QRectF(5, 263.4, 88, 4), 8);
    text(r, "txtMarca", QRectF(97, 252, 88, 4), 8);
    text(r, "txtImmatricolazione", QRectF(97, 258, 88, 4), 8);
    text(r, "txtTarga", QRectF(97, 263.4, 88, 4), 8);

    // Notes at the foot.
    text(r, "titPrivacy", QRectF(3, 269, 191, 3.5), 6,
         "I dati personali del Cliente saranno trattati ai sensi della normativa vigente sulla privacy "
         "esclusivamente per l'erogazione del servizio e non saranno forniti a terzi.");
    // The closing note changes with the kind through fiscalNote.
    text(r, "titConai", QRectF(3, 272.5, 191, 3.2), 6, t.fiscalNote);
    return r;
}

void StampaDocumento(TTipoDocumento tipo, Report& rep, const QImage& logo)
{
    // The window is looked up by the kind's form name. When forms::find gives null, every control
    // reads as empty, so only the prefixes and spaces print.
    StampaDocumento(tipo, rep, logo, forms::find(QString::fromLatin1(documentType(tipo).formName)));
}

void StampaDocumento(TTipoDocumento tipo, Report& rep, const QImage& logo, const QWidget* window)
{
    // The window's controls by name, gathered in one walk.
    QHash<QString, const QWidget*> controls;
    // For an object name shared by several widgets, only the first one that findChildren returns
    // is kept.
    if (window)
        for (const QWidget* w : window->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !controls.contains(w->objectName()))
                controls.insert(w->objectName(), w);
    auto v = [&controls](const QString& name) {
        const QWidget* w = controls.value(name);
        // A missing control reads as an empty text; a present one is trimmed after
        // patients::controlText.
        return w ? text::trim(patients::controlText(w)) : QString();
    };
    auto set = [&rep](const QString& name, const QString& value) { rep.setText(name, value); };
    auto same = [&](const char* name) {
        const QString n = QString::fromLatin1(name);
        set(n, v(n));
    };
    // prefixed always prints the prefix, even before an empty value; an empty IBAN prints "IBAN: "
    // alone.
    auto prefixed = [&](const char* object, const char* prefix, const char* control) {
        set(QString::fromLatin1(object), QString::fromUtf8(prefix) + v(QString::fromLatin1(control)));
    };
    // Postal code "20100", town "Milano" and province "MI" give "20100 Milano MI"; with all three
    // empty the result is two spaces.
    auto place = [&](const char* cap, const char* town, const char* province) {
        return v(QString::fromLatin1(cap)) + QLatin1Char(' ') + v(QString::fromLatin1(town)) + QLatin1Char(' ')
               + v(QString::fromLatin1(province));
    };
    // Unlike prefixed, this drops the prefix when the control is empty, so a customer without a
    // tax code prints nothing rather than a bare "C.F. ".
    auto onlyIf = [&](const char* object, const char* prefix) {
        const QString value = v(QString::fromLatin1(object));
        set(QString::fromLatin1(object), value.isEmpty() ? QString() : QString::fromUtf8(prefix) + value);
    };

    rep.setOrientation(Orientation::Portrait);
    rep.setPicture(QStringLiteral("imgLogo"), logo);
    // The number object takes the control of the same name behind the kind's prefix, such as
    // "Preventivo n. ".
    prefixed("txtNumFatt", texts(tipo).numberPrefix, "txtNumFatt");
    prefixed("txtData", "Data emissione:  ", "txtData");
    same("txtDitta");
    same("txtViaDitta");
    set(QStringLiteral("txtCittaDitta"), place("txtCapDitta", "txtCittaDitta", "txtProvDitta"));
    set(QStringLiteral("txtIvaDitta"), QStringLiteral("P.IVA: ") + v(QStringLiteral("txtIvaDitta"))
                                           + QStringLiteral("  C.F. ") + v(QStringLiteral("txtCodFiscDitta")));
    same("txtLibero01");
    same("txtLibero02");
    same("txtCliente");
    same("txtViaCliente");
    set(QStringLiteral("txtCittaCliente"), place("txtCapCliente", "txtCittaCliente", "txtProvCliente"));
    onlyIf("txtCodFiscCliente", "C.F. ");
    onlyIf("txtIvaCliente", "P.IVA: ");
    same("txtRiferimenti");
    prefixed("txtPagamento", "Pagamento: ", "txtPagamento");
    prefixed("txtBanca", "Banca d'appoggio: ", "txtBanca");
    prefixed("txtIban", "IBAN: ", "txtIban");
    prefixed("txtNote", "Note: ", "txtNote");
    // Column by column; row NN always shows line NN, empty or not.
    for (const char* family : {"txtQuant", "txtCodice", "txtDesc", "txtPrezzo", "txtPercSconto", "txtImporto"})
        for (int k = 1; k <= 30; ++k) {
            // Every row is written, empty lines included, so no row keeps its placeholder.
            const QString name = QLatin1String(family) + two(k);
            set(name, v(name));
        }
    for (const char* total : {"txtTotImponibile", "txtPercIva", "txtTotImposta", "txtTotIva", "txtTotEsente",
                              "txtTotFattura"})
        same(total);
    // The lower boxes take their texts from the mem controls with the same suffix: txtVeicolo
    // prints memVeicolo after "Esenzioni:  ", and so on.
    prefixed("txtVeicolo", "Esenzioni:  ", "memVeicolo");
    prefixed("txtMarca", "Sconti applicati:  ", "memMarca");
    prefixed("txtColore", "Totale terapia:  ", "memColore");
    prefixed("txtImmatricolazione", "Rateazione:  ", "memImmatricolazione");
    prefixed("txtAlimentazione", "Stato pagamenti:  ", "memAlimentazione");
    prefixed("txtTarga", "Interessi di mora:  ", "memTarga");
}

PdfInfo documentPdfInfo(TTipoDocumento tipo)
{
    PdfInfo info;
    // Title and subject both get the kind's pdfTitle; the other PdfInfo fields keep their
    // defaults.
    info.title = info.subject = QString::fromUtf8(texts(tipo).pdfTitle);
    return info;
}

} // namespace varnelo::documents
