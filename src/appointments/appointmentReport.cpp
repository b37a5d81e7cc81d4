/*
 * Builds the appointment printout from the patient card sheet under its own name, then fills it
 * from the live card window. Each of the 24 pairs names up to three controls, which are looked up
 * by object name and read as trimmed text, or as "Sì"/"No" for a check box. Their parts are joined
 * into the value of txtCampoNN beside the label in titCampoNN. A footer then stamps the moment of
 * printing.
 */
#include "appointments/appointmentReport.h"

#include "common/dates.h"
#include "common/text.h"
#include "patients/cardReport.h"
#include "patients/patientRecord.h"

#include <QCheckBox>
#include <QWidget>

namespace varnelo::appointments {

using namespace report;

namespace {

// A pair: its label and the controls whose trimmed texts, joined by `separator`,
// make the value. A check box gives "Sì" or "No".
struct Coppia {
    const char* label;
    // Slots left out of an initializer are null pointers, and the fill loop skips them. A pair
    // with {} has no controls at all.
    const char* controls[3];
    const char* separator = " ";
};

// Pair k (1..24) fills titCampo/txtCampo with the two-digit k. The last four entries have no
// controls, so they print a blank label and a value of " ".
const Coppia kCoppie[24] = {
    {"Data appuntamento:", {"txtGiorno", "txtMese", "lblAnno"}},
    {"Ora appuntamento:", {"txtOreApp", "txtMinutiApp"}, ":"},
    {"Giorni preavviso:", {"txtAvviso"}},
    {"Cognome e nome Paziente:", {"txtConducente"}},
    {"Codice fiscale:", {"txtCodFisc"}},
    {"Recapito preferenziale:", {"txtRecapito"}},
    {"E-mail:", {"txtVeicolo"}},
    {"Tel. casa:", {"txtMarca"}},
    {"Tel. ufficio:", {"txtModello"}},
    {"Tel. cellulare:", {"txtColore"}},
    {"Fax:", {"txtAlimentazione"}},
    {"Modalità di pagamento:", {"txtTarga"}},
    {"Tipologia prestazione:", {"txtManutenzione"}},
    {"Dettagli intervento:", {"txtDettagli"}},
    {"Prodotti utilizzati:", {"txtOfficina"}},
    {"Importo totale:", {"txtCosto"}},
    {"Dentista esecutore:", {"txtContatto"}},
    {"Note:", {"txtNote"}},
    {"Appuntamento da confermare:", {"chkDaConfermare"}},
    {"Prestazione effettuata:", {"chkEffettuata"}},
    {" ", {}},
    {" ", {}},
    {" ", {}},
    {" ", {}},
};

QString two(int k) { return QString::number(k).rightJustified(2, QLatin1Char('0')); }

QString valueOf(const QWidget& window, const char* name)
{
    const QWidget* c = window.findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* box = qobject_cast<const QCheckBox*>(c))
        return box->isChecked() ? QStringLiteral("Sì") : QStringLiteral("No");
    // A control missing from the window gives an empty part. The pair still prints, with its
    // separator around the gap.
    return c ? text::trim(patients::controlText(c)) : QString();
}

} // namespace

Report appointmentReportTemplate()
{
    // The template is the patient card sheet; only the name changes.
    Report r = patients::cardReportTemplate();
    r.name = QStringLiteral("Scheda appuntamento");
    return r;
}

void fillAppointmentReport(Report& rep, const QWidget& window, const QDateTime& now)
{
    rep.setOrientation(Orientation::Portrait);
    rep.setText(QStringLiteral("txtTitolo"), QStringLiteral("SCHEDA APPUNTAMENTO"));
    for (int k = 1; k <= 24; ++k) {
        const Coppia& c = kCoppie[k - 1];
        QStringList parts;
        for (const char* control : c.controls)
            if (control)
                parts << valueOf(window, control);
        // The date pair gives "07 Marzo 2024"-style text through the default space separator, and
        // the time pair gives "09:30" through ":". A pair with no controls gets a single space
        // instead of an empty value.
        const QString value = parts.isEmpty() ? QStringLiteral(" ") : parts.join(QString::fromLatin1(c.separator));
        rep.setText(QStringLiteral("titCampo") + two(k), QString::fromUtf8(c.label));
        rep.setText(QStringLiteral("txtCampo") + two(k), value);
    }
    // Only the date of `now` goes through dates::toText; the time is formatted as HH:mm:ss.
    rep.setText(QStringLiteral("txtCalce"), QStringLiteral("Stampa eseguita in data ") + dates::toText(now.date())
                                                + QStringLiteral(" alle ore ")
                                                + now.time().toString(QStringLiteral("HH:mm:ss")));
}

} // namespace varnelo::appointments
