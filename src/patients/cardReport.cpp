/*
 * Builds the one-page patient card printout and fills it from a window's controls.
 * cardReportTemplate lays out an A4 portrait report: a folder picture, an orange title, 24 teal
 * label boxes titCampoNN beside value boxes txtCampoNN, two rules and an orange footer.
 * fillCardReport then writes into those same object names, taking each label and control name from
 * kCardRows by position. The template and the fill agree only through these names built with
 * two(k), so a row added in one place needs the same number in the other. The folder picture is
 * drawn once and then reused.
 */
#include "patients/cardReport.h"

#include "common/dates.h"
#include "common/text.h"
#include "patients/patientRecord.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace varnelo::patients {

using namespace report;

namespace {

// The 24 rows of the sheet: the label, then the controls whose trimmed texts make
// the value, with the separator between the two.
struct CardRow {
    const char* label;
    const char* control;
    // When set, the value is the first control's text, then this separator, then the second
    // control's text. When null, the value is the first control alone.
    const char* separator = nullptr;
    const char* second = nullptr;
};

// Entry k-1 fills field k, so the order here is the printed order from top to bottom.
const CardRow kCardRows[24] = {
    {"Cognome Paziente:", "txtCognome"},
    {"Nome Paziente:", "txtNome"},
    {"Codice fiscale:", "txtCodFisc", "  -  Sesso: ", "txtSesso"},
    {"Data di nascita:", "txtDataNasc"},
    {"Comune di nascita:", "txtComuneNasc", "  -  Prov. ", "txtProvNasc"},
    {"Partita IVA:", "txtIva"},
    {"Via e numero civico:", "txtIndirizzo"},
    {"CAP:", "txtCap"},
    {"Comune di residenza:", "txtComuneRes", "  -  Prov. ", "txtProvRes"},
    {"Tel. casa:", "txtTelCasa"},
    {"Tel. ufficio:", "txtTelUff"},
    {"Tel. cellulare:", "txtTelCel"},
    {"Fax:", "txtFax"},
    {"Recapito preferenziale:", "txtRecapito"},
    {"E-mail:", "txtEmail"},
    {"Giorni e orari preferiti:", "txtOrari"},
    {"Tessera sanitaria n.", "txtTessera"},
    {"Modalità di pagamento:", "txtPagamento"},
    {"Note:", "txtNote"},
    {"Professione:", "txtProfessione"},
    {"IBAN:", "txtIban"},
    {"Intestatario C/C:", "txtIntestatario"},
    {"Medico:", "txtMedico"},
    {"Raccomandazioni mediche:", "txtRaccomandazioni"},
};

const QColor kDarkOrange(0xFF, 0x8C, 0x00);
const QColor kTeal(0x00, 0x80, 0x80);
const QString kArial = QStringLiteral("Arial");

// Pads to two digits so the names built here match on both sides: 7 gives "07" and 24 stays "24".
// Three-digit numbers are left unpadded.
QString two(int k) { return QString::number(k).rightJustified(2, QLatin1Char('0')); }

// The sheet's own picture: a yellow folder, drawn once at twice the print size.
QImage drawFolderIcon()
{
    // 340 x 260 keeps the 17 : 13 shape of the logo's 17 x 13 mm box, so centring the picture
    // there leaves no distortion.
    QImage img(340, 260, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge(0xB8, 0x86, 0x0B);
    p.setPen(QPen(edge, 6));
    // The back with its tab.
    QPainterPath back;
    back.moveTo(16, 40);
    back.lineTo(120, 40);
    back.lineTo(140, 64);
    back.lineTo(300, 64);
    back.lineTo(300, 236);
    back.lineTo(16, 236);
    back.closeSubpath();
    p.setBrush(QColor(0xE8, 0xB4, 0x20));
    p.drawPath(back);
    // A sheet of paper peeping out.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 4));
    p.drawRect(QRectF(44, 80, 230, 120));
    // The front, slanted open.
    QPainterPath front;
    front.moveTo(16, 236);
    front.lineTo(56, 108);
    front.lineTo(330, 108);
    front.lineTo(300, 236);
    front.closeSubpath();
    QLinearGradient g(0, 108, 0, 236);
    g.setColorAt(0, QColor(0xFF, 0xE0, 0x66));
    g.setColorAt(1, QColor(0xF5, 0xC2, 0x2E));
    p.setBrush(g);
    p.setPen(QPen(edge, 6));
    p.drawPath(front);
    return img;
}

// Drawn once and shared by every sheet the windows prepare.
QImage folderIcon()
{
    // A function-local static is built on the first call only. Later calls return the same
    // implicitly shared QImage.
    static const QImage icon = drawFolderIcon();
    return icon;
}

// Returns the same reference, so it can wrap r.add(...) and the result can still be bound to an
// Object&.
Object& whiteOn(Object& o, const QColor& fill)
{
    o.fill = fill;
    o.color = Qt::white;
    o.vAlign = VAlign::Center;
    return o;
}

// Searches every descendant of the window by object name. A control that is absent gives an empty
// value, so the row prints its label with a blank value instead of failing.
QString valueOf(const QWidget& window, const char* name)
{
    const QWidget* c = window.findChild<QWidget*>(QString::fromLatin1(name));
    return c ? text::trim(controlText(c)) : QString();
}

} // namespace

Report cardReportTemplate()
{
    // Places in millimetres inside the 10 mm margins of an A4 portrait page.
    Report r;
    r.name = QStringLiteral("Scheda informativa");
    r.page.paper = QSizeF(210, 297);
    r.page.orientation = Orientation::Portrait;
    r.page.margins = QMarginsF(10, 10, 10, 10);

    Object& logo = r.add(picture(QStringLiteral("imgLogo"), QRectF(3, 3, 17, 13), folderIcon()));
    logo.centerPicture = true;

    Object& title = whiteOn(r.add(memo(QStringLiteral("txtTitolo"), QRectF(23, 3, 165, 9),
                                       QStringLiteral("Titolo Scheda"), Font{kArial, 16})),
                            kDarkOrange);
    title.hAlign = HAlign::Center;
    r.add(line(QStringLiteral("linSepara01"), QPointF(23, 16), QPointF(188, 16)));

    // Rows are 10 mm apart from 24 mm. Row 1 sits at 24 and row 24 at 254, and its 6 mm box ends
    // at 260, above the rule at 265.
    for (int k = 1; k <= 24; ++k) {
        const qreal top = 24 + (k - 1) * 10;
        const QString design = QStringLiteral("Campo %1").arg(k);
        whiteOn(r.add(memo(QStringLiteral("titCampo") + two(k), QRectF(3, top, 52, 6), design, Font{kArial, 9})),
                kTeal);
        Object& value = r.add(memo(QStringLiteral("txtCampo") + two(k), QRectF(60, top, 128, 6), design,
                                   Font{kArial, 10}));
        // The labels get centred vertically through whiteOn; the values need it set here.
        value.vAlign = VAlign::Center;
    }

    r.add(line(QStringLiteral("linSepara02"), QPointF(3, 265), QPointF(188, 265)));
    // The 6 mm footer at 269 ends at 275, inside the 277 mm of printable height.
    Object& foot = whiteOn(r.add(memo(QStringLiteral("txtCalce"), QRectF(3, 269, 185, 6),
                                      QStringLiteral("Termine scheda"), Font{kArial, 10})),
                           kDarkOrange);
    foot.hAlign = HAlign::Center;
    return r;
}

void fillCardReport(Report& rep, const QWidget& window, const QDateTime& now)
{
    // Forces portrait on whatever report is passed in, before any text is written.
    rep.setOrientation(Orientation::Portrait);
    rep.setText(QStringLiteral("txtTitolo"), QStringLiteral("SCHEDA ANAGRAFICA PAZIENTE"));
    for (int k = 1; k <= 24; ++k) {
        const CardRow& row = kCardRows[k - 1];
        QString value = valueOf(window, row.control);
        // For row 3 the value is the fiscal-code text, then "  -  Sesso: ", then the sex text. If
        // the second control is missing, the separator still prints, followed by nothing.
        if (row.separator)
            value += QString::fromUtf8(row.separator) + valueOf(window, row.second);
        // Labels are read as UTF-8, which keeps the accented letter in "Modalità di pagamento:".
        rep.setText(QStringLiteral("titCampo") + two(k), QString::fromUtf8(row.label));
        rep.setText(QStringLiteral("txtCampo") + two(k), value);
    }
    // The time is in 24-hour form with seconds, for example 14:05:09.
    rep.setText(QStringLiteral("txtCalce"), QStringLiteral("Stampa eseguita in data ") + dates::toText(now.date()) +
                                                QStringLiteral(" alle ore ") +
                                                now.time().toString(QStringLiteral("HH:mm:ss")));
}

} // namespace varnelo::patients
