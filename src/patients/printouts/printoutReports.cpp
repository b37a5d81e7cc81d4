/*
 * Builds the two patient printouts, the dental state and the therapies, as A4 portrait report
 * templates made of named objects, and fills their memos from the card window's controls. A
 * template function lays out every object once by name, and a fill function later sets each memo's
 * text under that same name, so a name changed in one must be changed in the other. Values come
 * from the card through CardValues, which finds a child widget by name and trims its text. Both
 * printouts share the header, the contact rows, the closing block and the footer.
 */
#include "patients/printouts/printoutReports.h"

#include "common/dates.h"
#include "common/text.h"
#include "patients/patientRecord.h"

#include <QWidget>

namespace varnelo::patients {

using namespace report;

// Printed in 6-point type above the footer bar of both printouts by closing.
const QString kPrivacySentence = QStringLiteral(
    "I dati personali del Paziente saranno trattati ai sensi della normativa vigente sulla privacy esclusivamente "
    "per l'erogazione del servizio e non saranno forniti a terzi.");

namespace {

// Fill of the heading bars and the patient box; kLavender fills the residence box and kGold the
// footer bar.
const QColor kLightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor kLavender(0xE6, 0xE6, 0xFA);
const QColor kGold(0xFF, 0xD7, 0x00);
const QString kArial = QStringLiteral("Arial");

// Two-digit suffix of the numbered names: two(3) gives "03" and two(18) gives "18". A number of
// three digits is left whole, because rightJustified does not cut unless its truncate flag is set.
QString two(int k) { return QString::number(k).rightJustified(2, QLatin1Char('0')); }

// Labels indexed by tooth index 1..32, in the order of toothNumber: upper right 18..11, upper left
// 21..28, lower left 38..31, lower right 41..48. Each label ends in two spaces so that the tooth's
// text follows after a gap.
const char* const kToothLabels[kTeeth] = {
    "TERZO MOLARE DX:  ",         "SECONDO MOLARE DX:  ",       "PRIMO MOLARE DX:  ",
    "SECONDO PREMOLARE DX:  ",    "PRIMO PREMOLARE DX:  ",      "CANINO DX:  ",
    "INCISIVO LATERALE DX:  ",    "INCISIVO CENTRALE DX:  ",    "INCISIVO CENTRALE SX:  ",
    "INCISIVO LATERALE SX:  ",    "CANINO SX:  ",               "PRIMO PREMOLARE SX:  ",
    "SECONDO PREMOLARE SX:  ",    "PRIMO MOLARE SX:  ",         "SECONDO MOLARE SX:  ",
    "TERZO MOLARE SX:  ",         "TERZO MOLARE SX:  ",         "SECONDO MOLARE SX:  ",
    "PRIMO MOLARE SX:  ",         "SECONDO PREMOLARE SX:  ",    "PRIMO PREMOLARE SX:  ",
    "CANINO SX:  ",               "INCISIVO LATERALE SX:  ",    "INCISIVO CENTRALE SX:  ",
    "INCISIVO CENTRALE DX:  ",    "INCISIVO LATERALE DX:  ",    "CANINO DX:  ",
    "PRIMO PREMOLARE DX:  ",      "SECONDO PREMOLARE DX:  ",    "PRIMO MOLARE DX:  ",
    "SECONDO MOLARE DX:  ",       "TERZO MOLARE DX:  ",
};

// A memo as every memo of these printouts is: one line, black Arial, printed literally.
Object& text(Report& r, const QString& name, const QRectF& rect, qreal points, const QString& content = {})
{
    // When no content is given (a null QString, not merely an empty one), the memo shows its own
    // name minus the three-letter prefix, so "txtDente01" shows "Dente01" until a fill function
    // overwrites it. Passing an empty but non-null text would leave the memo blank instead.
    Object& m = r.add(memo(name, rect, content.isNull() ? name.mid(3) : content, Font{kArial, points}));
    m.vAlign = VAlign::Center;
    return m;
}

void box(Report& r, const QString& name, const QRectF& rect, const QColor& fill)
{
    // A filled rectangle with its frame width set to zero, used as a coloured background behind
    // the header memos.
    Object& b = r.add(rectangle(name, rect, fill));
    b.frameWidth = 0;
}

void bar(Report& r, const QString& name, qreal top, const QString& heading, const QColor& fill = kLightSteelBlue,
         qreal points = 9)
{
    // The band runs across 1 to 189, the same span as the frames of full and pair. It is 5.8 tall,
    // with its heading centred on the fill.
    Object& m = text(r, name, QRectF(1, top, 188, 5.8), points, heading);
    m.fill = fill;
    m.hAlign = HAlign::Center;
}

// A memo in a thin frame that starts one millimetre left of it and `above` over it.
Object& framed(Report& r, const QString& name, qreal top, qreal left, qreal width, qreal frameWidth,
               qreal height = 3.5, qreal frameHeight = 4.6, qreal above = 0.5, qreal points = 7)
{
    // The frame takes the memo's name with "shp" in place of its three-letter prefix: "txtEmail"
    // gets "shpEmail". With the defaults the frame starts at left - 1 and top - 0.5 and is 4.6
    // tall, enclosing the 3.5-tall memo with 0.6 to spare below.
    r.add(rectangle(QStringLiteral("shp") + name.mid(3), QRectF(left - 1, top - above, frameWidth, frameHeight)));
    return text(r, name, QRectF(left, top, width, height), points);
}

// Two framed memos side by side, each half of the width.
void pair(Report& r, qreal top, const QString& left, const QString& right)
{
    // The left frame spans 1..94 and the right frame 96..189. That leaves a 2 gap between them,
    // and both end at the bar's right edge.
    framed(r, left, top, 2, 91, 93);
    framed(r, right, top, 97, 91, 93);
}

// A single framed memo whose frame spans 1..189, the whole width of the bars.
void full(Report& r, qreal top, const QString& name) { framed(r, name, top, 2, 186, 188); }

void header(Report& r)
{
    // Logo on the left, centred in its 79 by 39 box. On the right, the patient box (name and tax
    // code) sits above the residence box. All three end at 40, so the first bar at 43 clears them.
    Object& logo = r.add(picture(QStringLiteral("imgLogo"), QRectF(1, 1, 79, 39)));
    logo.centerPicture = true;
    box(r, QStringLiteral("shpPaziente"), QRectF(83, 1, 106, 14), kLightSteelBlue);
    text(r, QStringLiteral("txtPaziente"), QRectF(86, 3.5, 101, 4), 9);
    text(r, QStringLiteral("txtCodFisc"), QRectF(86, 9, 101, 4), 9);
    box(r, QStringLiteral("shpResidenza"), QRectF(83, 18, 106, 22), kLavender);
    text(r, QStringLiteral("titIndirizzo"), QRectF(86, 20.5, 101, 3.5), 8, QStringLiteral("Indirizzo di residenza:"));
    text(r, QStringLiteral("txtIndirizzo"), QRectF(91, 25, 96, 4), 9);
    text(r, QStringLiteral("titRecapito"), QRectF(86, 30, 101, 3.5), 8,
         QStringLiteral("Recapito telefonico preferenziale:"));
    text(r, QStringLiteral("txtRecapito"), QRectF(91, 34.5, 96, 4), 9);
}

void closing(Report& r, const QString& barName, const QString& heading, const QString& noteMemo)
{
    // Closing block shared by both printouts, at fixed heights. The heading bar is at 250, a
    // taller note frame spans 256..262, the privacy line is at 264, and the footer bar is at 270.
    // The block ends at 275.8, inside the 277 left between the top and bottom margins.
    bar(r, barName, 250, heading);
    framed(r, noteMemo, 257, 2, 186, 188, 4, 6, 1, 8);
    text(r, QStringLiteral("lblPrivacy"), QRectF(1, 264, 193, 3.5), 6, kPrivacySentence);
    bar(r, QStringLiteral("txtCalce"), 270, QStringLiteral("Calce"), kGold, 8);
}

Report page(const QString& name)
{
    Report r;
    r.name = name;
    // A4 size in millimetres, portrait, with a 10 margin on each side.
    r.page.paper = QSizeF(210, 297);
    r.page.orientation = Orientation::Portrait;
    r.page.margins = QMarginsF(10, 10, 10, 10);
    return r;
}

// The card's values, each trimmed; an empty text for a control the card lacks.
class CardValues {
public:
    explicit CardValues(const QWidget* card)
        : m_card(card)
    {
    }
    QString operator()(const QString& name) const
    {
        // A null card gives an empty text for every name. findChild searches the whole tree below
        // the card, recursively by default, and returns the first match, so two controls sharing a
        // name would yield whichever is found first.
        const QWidget* c = m_card ? m_card->findChild<QWidget*>(name) : nullptr;
        return c ? text::trim(controlText(c)) : QString();
    }

private:
    const QWidget* m_card;
};

void fillHeader(Report& rep, const CardValues& v, const QImage& logo)
{
    // Sets portrait again on the report being filled, whatever the report was set to after the
    // template built it.
    rep.setOrientation(Orientation::Portrait);
    rep.setPicture(QStringLiteral("imgLogo"), logo);
    // The name line is built even when both names are empty, giving the label followed by a single
    // space. Likewise, the address line keeps " - " when the address is empty.
    rep.setText(QStringLiteral("txtPaziente"),
                QStringLiteral("Paziente:  ") + v(QStringLiteral("txtCognome")) + QLatin1Char(' ') + v(QStringLiteral("txtNome")));
    rep.setText(QStringLiteral("txtCodFisc"), QStringLiteral("Codice fiscale:  ") + v(QStringLiteral("txtCodFisc")));
    rep.setText(QStringLiteral("txtIndirizzo"), v(QStringLiteral("txtIndirizzo")) + QStringLiteral(" - ") +
                                                    v(QStringLiteral("txtComuneRes")) + QLatin1Char(' ') +
                                                    v(QStringLiteral("txtProvRes")));
    rep.setText(QStringLiteral("txtRecapito"), v(QStringLiteral("txtRecapito")));
}

// Labelled values: memo name, label; the value is the card control of the same name.
void fillLabelled(Report& rep, const CardValues& v, std::initializer_list<std::pair<const char*, const char*>> rows)
{
    // Each memo gets its label followed by the card value under the same name. The label is
    // printed even when the value is empty, so "Fax:  " can appear with nothing after it. Labels
    // are decoded as UTF-8 because of the à in "Modalità".
    for (const auto& [name, label] : rows) {
        const QString memoName = QString::fromLatin1(name);
        rep.setText(memoName, QString::fromUtf8(label) + v(memoName));
    }
}

void fillContacts(Report& rep, const CardValues& v)
{
    fillLabelled(rep, v,
                 {{"txtTelCasa", "Tel. casa:  "},
                  {"txtTelUff", "Tel. ufficio:  "},
                  {"txtTelCel", "Tel. cellulare:  "},
                  {"txtFax", "Fax:  "},
                  {"txtEmail", "E-mail:  "},
                  {"txtIva", "Partita IVA:  "},
                  {"txtTessera", "Tessera sanitaria n.  "},
                  {"txtPagamento", "Modalità di pagamento:  "}});
    // The txtGiorni memo takes its value from txtOrari. It is the one contact row whose memo name
    // differs from the card control's name, which is why it cannot go through fillLabelled.
    rep.setText(QStringLiteral("txtGiorni"), QStringLiteral("Giorni e orari preferiti:  ") + v(QStringLiteral("txtOrari")));
}

void fillFooter(Report& rep, const QDateTime& now)
{
    // The date goes through dates::toText and the time is formatted as HH:mm:ss in 24-hour form,
    // so five past nine in the morning, seven seconds, prints as "09:05:07".
    rep.setText(QStringLiteral("txtCalce"), QStringLiteral("Stampa eseguita in data ") + dates::toText(now.date()) +
                                                QStringLiteral(" alle ore ") +
                                                now.time().toString(QStringLiteral("HH:mm:ss")));
}

} // namespace

QString toothLabel(int row)
{
    // Rows 1..32 map to kToothLabels[row - 1]. Any other row gives an empty text, so such a row
    // prints its value with no label rather than reading outside the table.
    return row >= 1 && row <= kTeeth ? QString::fromLatin1(kToothLabels[row - 1]) : QString();
}

Report statoDentaleTemplate()
{
    Report r = page(QStringLiteral("Stato Dentale"));
    header(r);
    // Upper arch: 16 rows starting at 49.5, each 5 below the last, so the last row is at 124.5.
    // Its frame ends at 128.6, before the lower bar at 134.
    bar(r, QStringLiteral("titArcataSuperiore"), 43, QStringLiteral("ARCATA SUPERIORE"));
    // Rows are named by tooth index, not by FDI number: txtDente01 is tooth 18 and txtDente17 is
    // tooth 38, which matches kToothLabels and the fill loop.
    for (int n = 1; n <= 16; ++n)
        full(r, 49.5 + 5 * (n - 1), QStringLiteral("txtDente") + two(n));
    bar(r, QStringLiteral("titArcataInferiore"), 134, QStringLiteral("ARCATA INFERIORE"));
    // Lower arch: rows from 140.5 to 215.5, the last frame ending at 219.6, before the contact
    // rows at 223.5.
    for (int n = 17; n <= 32; ++n)
        full(r, 140.5 + 5 * (n - 17), QStringLiteral("txtDente") + two(n));
    // The memo names here are the ones fillContacts sets. The full row at 243.5 has a frame ending
    // at 247.6, just above the closing bar at 250.
    pair(r, 223.5, QStringLiteral("txtTelCasa"), QStringLiteral("txtTelUff"));
    pair(r, 228.5, QStringLiteral("txtTelCel"), QStringLiteral("txtFax"));
    pair(r, 233.5, QStringLiteral("txtEmail"), QStringLiteral("txtIva"));
    pair(r, 238.5, QStringLiteral("txtTessera"), QStringLiteral("txtPagamento"));
    full(r, 243.5, QStringLiteral("txtGiorni"));
    closing(r, QStringLiteral("titAnnotazioni"), QStringLiteral("ANNOTAZIONI"), QStringLiteral("txtNote"));
    return r;
}

Report terapieTemplate()
{
    Report r = page(QStringLiteral("Terapie Dentali"));
    header(r);
    bar(r, QStringLiteral("titTerapieDentali"), 43, QStringLiteral("TERAPIE DENTALI"));
    // Dates and cost are 21 wide and the therapy text is 115 wide. The cost column starts at 166.5
    // and ends at 187.5, and its rows are right-aligned below.
    const qreal lefts[4] = {2.0, 25.5, 49.0, 166.5};
    const qreal widths[4] = {21, 21, 115, 21};
    const char* const titles[4] = {"Data inizio:", "Data fine:", "Terapia:", "Costo:"};
    const char* const columns[4] = {"txtInizioTerap", "txtFineTerap", "txtTerapia", "txtCosto"};
    const char* const titleNames[4] = {"titInizioTerap", "titFineTerap", "titTerapia", "titCosto"};
    for (int c = 0; c < 4; ++c)
        text(r, QString::fromLatin1(titleNames[c]), QRectF(lefts[c], 50, 21, 3.5), 8, QString::fromLatin1(titles[c]));
    for (int n = 1; n <= kTherapies; ++n) {
        // 18 rows starting at 54.5, each 5 below the last. Each row frame spans 1..189 and is 4.6
        // tall, so the row frames together cover 54 to 143.6.
        const qreal top = 54.5 + 5 * (n - 1);
        r.add(rectangle(QStringLiteral("shpTerapia") + two(n), QRectF(1, top - 0.5, 188, 4.6)));
        for (int c = 0; c < 4; ++c) {
            Object& m = text(r, QString::fromLatin1(columns[c]) + two(n), QRectF(lefts[c], top, widths[c], 3.5), 7);
            if (c == 3)
                m.hAlign = HAlign::Right;
        }
    }
    // Each separator sits 1 left of the next column's start (25.5, 49.0, 166.5). It runs from 54
    // to 143.8, the full height of the row frames.
    const qreal separators[3] = {24.5, 48.0, 165.5};
    for (int c = 0; c < 3; ++c)
        r.add(line(QStringLiteral("linColonna%1").arg(c + 1), QPointF(separators[c], 54),
                   QPointF(separators[c], 54 + 89.8)));
    // Second block, under its bar at 147: contacts, body data, and then ten history rows from
    // 193.5 to 238.5. The last history frame ends at 242.6, before the closing bar at 250.
    bar(r, QStringLiteral("titAltreInformazioni"), 147, QStringLiteral("ALTRE INFORMAZIONI"));
    pair(r, 153.5, QStringLiteral("txtTelCasa"), QStringLiteral("txtTelUff"));
    pair(r, 158.5, QStringLiteral("txtTelCel"), QStringLiteral("txtFax"));
    pair(r, 163.5, QStringLiteral("txtEmail"), QStringLiteral("txtIva"));
    // Unlike the dental printout, the physician sits beside the card number here, and payment
    // moves to its own full row at 178.5.
    pair(r, 168.5, QStringLiteral("txtTessera"), QStringLiteral("txtMedico"));
    full(r, 173.5, QStringLiteral("txtGiorni"));
    full(r, 178.5, QStringLiteral("txtPagamento"));
    pair(r, 183.5, QStringLiteral("txtPeso"), QStringLiteral("txtAltezza"));
    pair(r, 188.5, QStringLiteral("txtGruppo"), QStringLiteral("txtAsl"));
    const char* const history[10] = {"txtDisfunzioni", "txtProtesi",  "txtHandicap", "txtInterventi", "txtVaccinazioni",
                                     "txtMalattie",    "txtPatologie", "txtTerapie",  "txtFarmaci",    "txtAllergie"};
    for (int i = 0; i < 10; ++i)
        full(r, 193.5 + 5 * i, QString::fromLatin1(history[i]));
    closing(r, QStringLiteral("titRaccomandazioni"), QStringLiteral("RACCOMANDAZIONI MEDICHE"),
            QStringLiteral("txtRaccomandazioni"));
    return r;
}

void fillStatoDentale(Report& rep, const QWidget* card, const QImage& logo, const QDateTime& now)
{
    const CardValues v(card);
    fillHeader(rep, v, logo);
    for (int n = 1; n <= kTeeth; ++n) {
        const QString name = QStringLiteral("txtDente") + two(n);
        // Each tooth memo gets its label followed by the text of the card control with the same
        // name. With no card, only the labels print.
        rep.setText(name, toothLabel(n) + v(name));
    }
    fillContacts(rep, v);
    // The note is written with no label, because its heading bar already names it.
    rep.setText(QStringLiteral("txtNote"), v(QStringLiteral("txtNote")));
    fillFooter(rep, now);
}

void fillTerapie(Report& rep, const QWidget* card, const QImage& logo, const QDateTime& now)
{
    const CardValues v(card);
    fillHeader(rep, v, logo);
    // Filled column by column, as the record stores these families: 4 columns by 18 rows, 72 memos
    // in all, each taking the card text under its own name with no label. Empty therapy rows
    // therefore print blank inside their frames.
    for (const char* column : {"txtInizioTerap", "txtFineTerap", "txtTerapia", "txtCosto"}) {
        for (int n = 1; n <= kTherapies; ++n) {
            const QString name = QString::fromLatin1(column) + two(n);
            rep.setText(name, v(name));
        }
    }
    fillContacts(rep, v);
    // The physician, body data and history rows carry labels. Raccomandazioni below has none,
    // because its heading bar names it.
    fillLabelled(rep, v,
                 {{"txtMedico", "Medico:  "},
                  {"txtPeso", "Peso:  "},
                  {"txtAltezza", "Altezza:  "},
                  {"txtGruppo", "Gruppo sanguigno:  "},
                  {"txtAsl", "ASL:  "},
                  {"txtDisfunzioni", "Disfunzioni articolari:  "},
                  {"txtProtesi", "Protesi:  "},
                  {"txtHandicap", "Handicap psicomotori:  "},
                  {"txtInterventi", "Interventi subiti:  "},
                  {"txtVaccinazioni", "Vaccinazioni:  "},
                  {"txtMalattie", "Malattie infettive:  "},
                  {"txtPatologie", "Altre patologie:  "},
                  {"txtTerapie", "Terapie seguite:  "},
                  {"txtFarmaci", "Farmaci assunti:  "},
                  {"txtAllergie", "Allergie accertate:  "}});
    rep.setText(QStringLiteral("txtRaccomandazioni"), v(QStringLiteral("txtRaccomandazioni")));
    fillFooter(rep, now);
}

} // namespace varnelo::patients
