/*
 * Builds the prescription page as a report of named memos, lines, bands and one picture, then
 * fills it from the prescription window's controls and hands it to the printer or to preview. The
 * template fixes the name of every memo. StampaPrescrizione looks up the window control with the
 * same name and writes its trimmed text behind a fixed prefix; the issuer's city line is the
 * exception and joins three controls. The two dialogs differ only in caption, button, picture and
 * output. Both build the same template and fill it in the same way.
 */
#include "prescriptions/prescriptionPrint.h"

#include "common/text.h"
#include "patients/patientRecord.h"
#include "platform/registry.h"

namespace varnelo {

namespace prescriptions {

using namespace report;

namespace {

// Every memo of the template uses this family; only the size and the weight vary.
const QString kArial = QStringLiteral("Arial");
// Fill of the heading bands that band() draws.
const QColor kLightSteelBlue(0xB0, 0xC4, 0xDE);

// Zero-padded two-digit suffix of the line memos: 7 gives "07", 10 gives "10", so "txtPresc" +
// two(7) is "txtPresc07".
QString two(int k)
{
    return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

// Adds one Arial memo and returns it so the caller can still change it. With no content, the memo
// shows its own name without the first three letters, so "txtData" shows "Data" until it is
// filled; given text such as a title stays as written.
Object& text(Report& r, const QString& name, const QRectF& rect, qreal points, const QString& content = {},
             bool bold = false, HAlign align = HAlign::Left)
{
    Font f{kArial, points};
    f.bold = bold;
    // The test is isNull, not isEmpty: the default {} is null and yields the placeholder, while a
    // non-null empty string would show nothing.
    Object& m = r.add(memo(name, rect, content.isNull() ? name.mid(3) : content, f));
    m.hAlign = align;
    return m;
}

void band(Report& r, const QString& name, const QRectF& rect)
{
    // A borderless light steel blue rectangle, the background behind a heading.
    Object& b = r.add(rectangle(name, rect, kLightSteelBlue));
    b.frameWidth = 0;
}

// Horizontal line from (x, y) to the right by length; vline below goes downward from the same kind
// of start point.
void hline(Report& r, const QString& name, qreal x, qreal y, qreal length)
{
    r.add(line(name, QPointF(x, y), QPointF(x + length, y)));
}

void vline(Report& r, const QString& name, qreal x, qreal y, qreal length)
{
    r.add(line(name, QPointF(x, y), QPointF(x, y + length)));
}

} // namespace

Report prescrizioneTemplate()
{
    Report r;
    r.name = QStringLiteral("Zidivazivedu Redoz");
    // Header
    r.add(picture(QStringLiteral("imgLogo"), QRectF(1, 1, 79, 39)));
    band(r, QStringLiteral("shpNumFatt"), QRectF(83, 1, 106, 8));
    text(r, QStringLiteral("txtData"), QRectF(86, 3, 101, 4), 9, {}, true);
    text(r, QStringLiteral("txtDitta"), QRectF(82, 11, 107, 5), 11);
    text(r, QStringLiteral("txtViaDitta"), QRectF(82, 17, 107, 4), 9);
    text(r, QStringLiteral("txtCittaDitta"), QRectF(82, 22, 107, 4), 9);
    text(r, QStringLiteral("txtCodFiscDitta"), QRectF(82, 27.5, 53, 3.5), 8);
    text(r, QStringLiteral("txtIvaDitta"), QRectF(136, 27.5, 53, 3.5), 8);
    text(r, QStringLiteral("txtLibero01"), QRectF(82, 32, 107, 3.5), 8);
    text(r, QStringLiteral("txtLibero02"), QRectF(82, 36.5, 107, 3.5), 8);
    // Patient
    band(r, QStringLiteral("Shape1"), QRectF(1, 43, 188, 5.8));
    text(r, QStringLiteral("titCliente"), QRectF(2, 44, 185.8, 4.2), 9, QStringLiteral("DATI PAZIENTE"), true,
         HAlign::Center);
    r.add(rectangle(QStringLiteral("Shape2"), QRectF(1, 49, 188, 12)));
    hline(r, QStringLiteral("Line1"), 1, 55, 188);
    vline(r, QStringLiteral("Line2"), 116.5, 49, 12);
    text(r, QStringLiteral("txtPaziente"), QRectF(2, 50, 113, 4), 8);
    text(r, QStringLiteral("txtCodFisc"), QRectF(118.5, 50, 69, 4), 8);
    text(r, QStringLiteral("txtIndirizzo"), QRectF(2, 56, 113, 4), 8);
    text(r, QStringLiteral("txtRecapito"), QRectF(118.5, 56, 69, 4), 8);
    r.add(rectangle(QStringLiteral("shpDatiVeicolo"), QRectF(1, 61, 188, 11.4)));
    hline(r, QStringLiteral("linSepara03"), 1, 67, 188);
    vline(r, QStringLiteral("Line3"), 30, 61.5, 5.5);
    vline(r, QStringLiteral("linSepara15"), 160.5, 61, 6);
    vline(r, QStringLiteral("Line6"), 95, 67, 5.4);
    text(r, QStringLiteral("txtCap"), QRectF(2, 62, 27, 4), 8);
    text(r, QStringLiteral("txtComuneRes"), QRectF(31.5, 62, 128, 4), 8);
    text(r, QStringLiteral("txtProvRes"), QRectF(161.5, 62, 26, 4), 8);
    text(r, QStringLiteral("txtTessera"), QRectF(2, 67.7, 92, 4), 8);
    text(r, QStringLiteral("txtAsl"), QRectF(96.5, 67.7, 91, 4), 8);
    // Request and lines
    text(r, QStringLiteral("titRichiesta"), QRectF(1, 79, 144, 5), 8,
         QStringLiteral("Si richiedono gli esami di seguito indicati:"));
    band(r, QStringLiteral("Shape5"), QRectF(1, 86, 188, 5.8));
    r.add(rectangle(QStringLiteral("Shape6"), QRectF(1, 92, 188, 71)));
    vline(r, QStringLiteral("Line7"), 23.2, 86, 77);
    vline(r, QStringLiteral("Line8"), 113, 86, 77);
    text(r, QStringLiteral("titQuant"), QRectF(2, 87, 20, 4), 8, QStringLiteral("Quantità"), true, HAlign::Center);
    text(r, QStringLiteral("titPresc"), QRectF(24.5, 87, 87, 4), 8, QStringLiteral("Prescrizione"), true,
         HAlign::Center);
    text(r, QStringLiteral("titNote"), QRectF(114, 87, 74, 4), 8, QStringLiteral("Note"), true, HAlign::Center);
    // Ten rows 7 units apart. Row 1 has top 94 and row 10 has 94 + 63 = 157, so with height 4 the
    // last row ends at 161, inside Shape6 (92 to 163). The three columns sit between the
    // separators Line7 at 23.2 and Line8 at 113.
    for (int k = 1; k <= 10; ++k) {
        const qreal top = 94 + 7 * (k - 1);
        text(r, QStringLiteral("txtQuant") + two(k), QRectF(2, top, 20, 4), 8, {}, false, HAlign::Center);
        text(r, QStringLiteral("txtPresc") + two(k), QRectF(24.5, top, 87, 4), 8);
        text(r, QStringLiteral("txtNote") + two(k), QRectF(114, top, 74, 4), 8);
    }
    // Signature and footer
    text(r, QStringLiteral("titFirmaCliente"), QRectF(100, 182, 89, 5), 9,
         QStringLiteral("TIMBRO E FIRMA DEL PRESCRITTORE:"));
    hline(r, QStringLiteral("Line11"), 100, 203, 78);
    hline(r, QStringLiteral("Line10"), 1, 271, 188);
    text(r, QStringLiteral("titPrivacy"), QRectF(2, 273, 193, 3.5), 6,
         QStringLiteral("I dati personali del Paziente saranno trattati ai sensi della normativa vigente sulla "
                        "privacy esclusivamente per l'erogazione del servizio e non saranno forniti a terzi."));
    return r;
}

void StampaPrescrizione(Report& rep, const QWidget* window, const QImage& logo)
{
    // Trimmed text of the window control with this object name. It is empty when there is no
    // window or no such control, so the page still fills, with blanks.
    auto v = [window](const QString& control) {
        const QWidget* w = window ? window->findChild<QWidget*>(control) : nullptr;
        return w ? text::trim(patients::controlText(w)) : QString();
    };
    rep.setOrientation(Orientation::Portrait);
    rep.setPicture(QStringLiteral("imgLogo"), logo);
    struct Riga {
        const char* memo;
        const char* prefix;
    };
    // Memo names paired with the prefixes written before their values. A prefix is written even
    // when the control is empty, so an empty tax code prints "C.F.  ". Prefixes are read as UTF-8
    // because of "Città".
    static const Riga righe[] = {
        {"txtData", "Data prescrizione:  "}, {"txtDitta", ""}, {"txtViaDitta", ""},
        {"txtCodFiscDitta", "C.F.  "}, {"txtIvaDitta", "P.IVA:  "}, {"txtLibero01", ""}, {"txtLibero02", ""},
        {"txtPaziente", "Cognome e nome:  "}, {"txtCodFisc", "C.F.  "}, {"txtIndirizzo", "Indirizzo:  "},
        {"txtRecapito", "Tel.  "}, {"txtCap", "CAP:  "}, {"txtComuneRes", "Città:  "}, {"txtProvRes", "Prov.  "},
        {"txtTessera", "Tessera sanitaria n.  "}, {"txtAsl", "ASL:  "},
    };
    for (const Riga& r : righe) {
        const QString name = QString::fromLatin1(r.memo);
        // The memo name doubles as the control name looked up in the window.
        rep.setText(name, QString::fromUtf8(r.prefix) + v(name));
    }
    // The issuer's city line has no single control. It joins postal code, city and province with
    // two blanks each, and an empty part still leaves its blanks.
    rep.setText(QStringLiteral("txtCittaDitta"), v(QStringLiteral("txtCapDitta")) + QStringLiteral("  ")
                                                     + v(QStringLiteral("txtCittaDitta")) + QStringLiteral("  ")
                                                     + v(QStringLiteral("txtProvDitta")));
    // All thirty line memos, from txtQuant01 to txtNote10, each copied from the control of the
    // same name with no prefix.
    for (int k = 1; k <= 10; ++k)
        for (const char* family : {"txtQuant", "txtPresc", "txtNote"}) {
            const QString name = QLatin1String(family) + two(k);
            rep.setText(name, v(name));
        }
}

} // namespace prescriptions

namespace {
// The prescription window, looked up by form name, whose controls both printouts read.
const QWidget* prescrizioni()
{
    return forms::find(QStringLiteral("frmPrescrizioni"));
}
} // namespace

TfrmStampaPresc::TfrmStampaPresc(QWidget* parent)
    : PrintoutWindow(QStringLiteral("frmStampaPresc"), QStringLiteral(" Stampa prescrizione"), QStringLiteral("Stampa"),
                     Picture::Teeth, prescriptions::prescrizioneTemplate(), parent)
{
}

// Fills from the prescription window as it stands at that moment; output then sends the report to
// the printer.
void TfrmStampaPresc::fill() { prescriptions::StampaPrescrizione(repDocumento, prescrizioni(), logo()); }
void TfrmStampaPresc::output() { report::print(repDocumento); }

TfrmAnteprimaPresc::TfrmAnteprimaPresc(QWidget* parent)
    : PrintoutWindow(QStringLiteral("frmAnteprimaPresc"), QStringLiteral(" Anteprima di stampa"),
                     QStringLiteral("Mostra anteprima"), Picture::Preview, prescriptions::prescrizioneTemplate(), parent)
{
}

// Same fill as the print dialog; output opens the preview instead.
void TfrmAnteprimaPresc::fill() { prescriptions::StampaPrescrizione(repDocumento, prescrizioni(), logo()); }
void TfrmAnteprimaPresc::output() { report::preview(repDocumento); }

} // namespace varnelo
