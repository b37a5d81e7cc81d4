#include "patients/search/frmTrovaPazienti.h"

#include "common/record.h"
#include "common/text.h"
#include "patients/frmPazienti.h"
#include "patients/patientRecord.h"
#include "platform/registry.h"

#include <QLabel>

namespace varnelo {

QString RigaElencoPaziente(const QString& cognome, const QString& nome, const QString& recapito,
                           const QString& codFisc, const QString& note)
{
    return fixedColumn(text::trim(cognome) + QLatin1Char(' ') + text::trim(nome), 30) + QStringLiteral("  Tel. ")
        + fixedColumn(recapito, 15) + QStringLiteral("  C.F. ") + fixedColumn(codFisc, 16)
        + QStringLiteral("  Note: ") + text::trim(note);
}

namespace {

const RecordLayout& layout() { return patients::schedaLayout(); }

QString fieldOf(const char* record, const QString& name)
{
    const RecordLayout& l = layout();
    const int i = l.indexOf(name);
    return readShortString(record + l.offset(i), l.capacity(i));
}

// The bytes of a card that the search reads: every criterion and every piece of the line.
int scanBytes() { return layout().offset(QStringLiteral("Privacy")); }

SearchCriterion criterion(const char* edit, const char* caption, const char* highlight, const char* fieldName)
{
    const RecordLayout& l = layout();
    const QString f = QString::fromLatin1(fieldName);
    return {QString::fromLatin1(edit), QString::fromUtf8(caption), QString::fromLatin1(highlight), l.offset(f),
            l.capacity(f)};
}

SearchDesign patientSearch()
{
    SearchDesign d;
    d.formName = QStringLiteral("frmTrovaPazienti");
    d.caption = QStringLiteral(" Trova Pazienti in archivio");
    d.archivePath = [] { return patients::archivePath(); };
    d.recordSize = patients::kRecordSize;
    d.scanBytes = scanBytes();
    d.criteria = {
        criterion("txtCognome", "Cognome:", "effCampo01", "Cognome"),
        criterion("txtNome", "Nome:", "effCampo02", "Nome"),
        criterion("txtCodFisc", "Codice fiscale:", "effCampo09", "CodFisc"),
        criterion("txtIva", "Partita IVA:", "effCampo10", "Iva"),
        criterion("txtDataNasc", "Data di nascita:", "effCampo05", "DataNasc"),
        criterion("txtComuneNasc", "Comune di nascita:", "effCampo06", "ComuneNasc"),
        criterion("txtComuneRes", "Comune di residenza:", "effCampo07", "ComuneRes"),
        criterion("txtTessera", "Tessera sanitaria n.", "effCampo08", "Tessera"),
        criterion("txtOrari", "Giorni e orari preferiti per appuntamenti:", "effCampo03", "Orari"),
        criterion("txtNote", "Note:", "effCampo04", "Note"),
    };
    d.line = [](const char* record) { return RigaElencoPaziente(record); };
    d.printTitle = [] { return QStringLiteral("Riepilogo Pazienti in archivio"); };
    d.load = &TfrmTrovaPazienti::writeBack;
    return d;
}

void setIn(QWidget* window, const char* control, const QString& value)
{
    if (!window)
        return;
    if (QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(control)))
        patients::setControlText(w, value);
}

// The whole card into the patient card, as the card loads a record itself.
void loadCard(const Record& card, qint64 position)
{
    QWidget* window = forms::find(QStringLiteral("frmPazienti"));
    if (auto* pazienti = qobject_cast<TfrmPazienti*>(window)) {
        pazienti->CaricaPaziente(card, position);
        return;
    }
    if (!window)
        return;
    const QStringList values = patients::decodePaziente(card);
    const QStringList& names = card.layout().fieldNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (QWidget* w = window->findChild<QWidget*>(patients::controlName(names[i])))
            patients::setControlText(w, values.value(i));
    if (auto* pos = window->findChild<QLabel*>(QStringLiteral("lblPosizione")))
        pos->setText(QString::number(position));
}

} // namespace

QString RigaElencoPaziente(const char* record)
{
    return RigaElencoPaziente(fieldOf(record, QStringLiteral("Cognome")), fieldOf(record, QStringLiteral("Nome")),
                              fieldOf(record, QStringLiteral("Recapito")), fieldOf(record, QStringLiteral("CodFisc")),
                              fieldOf(record, QStringLiteral("Note")));
}

TfrmTrovaPazienti::TfrmTrovaPazienti(QWidget* parent)
    : SearchWindow(patientSearch(), parent)
{
}

void TfrmTrovaPazienti::writeBack(const QByteArray& bytes, qint64 position, const QString& tag)
{
    const Record card(patients::schedaLayout(), bytes);
    auto v = [&card](const char* name) { return text::trim(card.get(QString::fromLatin1(name))); };
    const QString joined = v("Cognome") + QLatin1Char(' ') + v("Nome");

    if (tag == QLatin1String("pazienti")) {
        loadCard(card, position);
    } else if (tag == QLatin1String("scadenzario")) {
        QWidget* w = forms::find(QStringLiteral("frmScadenzario"));
        setIn(w, "txtConducente", joined);
        setIn(w, "txtCodFisc", v("CodFisc"));
        setIn(w, "txtRecapito", v("Recapito"));
        setIn(w, "txtVeicolo", v("Email"));
        setIn(w, "txtMarca", v("TelCasa"));
        setIn(w, "txtModello", v("TelUff"));
        setIn(w, "txtColore", v("TelCel"));
        setIn(w, "txtAlimentazione", v("Fax"));
        setIn(w, "txtTarga", v("Pagamento"));
    } else if (tag == QLatin1String("preventivi") || tag == QLatin1String("fatture")) {
        QWidget* w = forms::find(tag == QLatin1String("preventivi") ? QStringLiteral("frmPreventivi")
                                                                     : QStringLiteral("frmFatture"));
        setIn(w, "txtCliente", joined);
        setIn(w, "txtCodFiscCliente", v("CodFisc"));
        setIn(w, "txtIvaCliente", v("Iva"));
        setIn(w, "txtViaCliente", v("Indirizzo"));
        setIn(w, "txtCapCliente", v("Cap"));
        setIn(w, "txtCittaCliente", v("ComuneRes"));
        setIn(w, "txtProvCliente", v("ProvRes"));
    } else if (tag == QLatin1String("prescrizioni")) {
        QWidget* w = forms::find(QStringLiteral("frmPrescrizioni"));
        setIn(w, "txtPaziente", joined);
        setIn(w, "txtCodFisc", v("CodFisc"));
        setIn(w, "txtTessera", v("Tessera"));
        setIn(w, "txtAsl", v("Asl"));
        setIn(w, "txtRecapito", v("Recapito"));
        setIn(w, "txtIndirizzo", v("Indirizzo"));
        setIn(w, "txtCap", v("Cap"));
        setIn(w, "txtComuneRes", v("ComuneRes"));
        setIn(w, "txtProvRes", v("ProvRes"));
    }
}

} // namespace varnelo
