/*
 * Shows a privacy consent form whose practice, patient and signing fields are written out as an
 * RTF document. FormShow fills the nine practice fields from section "Modulo Privacy" of
 * "Varnelo.ini" and passes the shown values to m_practiceShown.remember, so that storePractice
 * later hands the current values to writeChanged against them; storePractice runs on "Chiudi" and
 * after a successful export. btnRTFClick collects the trimmed text of every field by name,
 * buildDocument turns it into Windows-1252 RTF bytes, and the file is written atomically before
 * the user is offered to open it. The three province boxes are editable combos: their list
 * selection is cleared on entry, typing is limited to two characters, and the text is upper-cased
 * while typing and on exit.
 */
#include "patients/search/frmPrivacy.h"

#include "platform/atomicFile.h"
#include "common/ini.h"
#include "common/typedText.h"
#include "common/provinces.h"
#include "common/text.h"
#include "platform/cp1252.h"
#include "platform/misc.h"
#include "platform/picture.h"
#include "platform/services.h"
#include "shell/pictures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace varnelo {

namespace {

// Section name used for reading keys in FormShow and for both remember and writeChanged, so all
// three work on the same block.
const QString kSection = QStringLiteral("Modulo Privacy");
// Resolved with programFile in btnRTFClick; the same path is written and then opened.
const QString kFileName = QStringLiteral("Modulo_Privacy.rtf");
// Asked before anything is collected; answering no leaves the form and the disk untouched.
const QString kQuestionCreate = QStringLiteral(
    "Questa procedura esporterà il modulo per il consenso al trattamento dei dati personali in un documento in "
    "formato RTF.\r\n\r\nSi conferma la creazione del file?");
// Asked only after the document and the practice data have been written.
const QString kQuestionOpen = QStringLiteral(
    "Il file del modulo per il trattamento dei dati personali è stato creato con successo.\r\n\r\nSi vuole aprire "
    "il documento?");
// Shown both when the atomic write fails and when opening the written document fails.
const QString kWriteError = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il documento non sia già "
    "aperto.");
// Shown only when storePractice fails on "Chiudi"; answering yes closes without saving.
const QString kQuestionCloseUnsaved = QStringLiteral(
    "Attenzione: i dati dello studio non possono essere memorizzati.\n\r\n\rSi vuole chiudere ugualmente la "
    "finestra?");

// Typed limit of the province boxes: a printable key is refused while the text, less its
// selection, already has this many characters.
constexpr int kProvinceLength = 2;

// Tab and Enter order of all 21 fields added in the constructor; each name must be one of them, or
// m_fields.value puts a null widget in the ring.
const QStringList kRing = {
    "txtStudioDent", "txtTelDent",   "txtIvaDent",    "txtCodFiscDent", "txtCittaDent", "txtProvDent",
    "txtIndirizzoDent", "txtCapDent", "txtPaziente",  "txtComuneNasc",  "txtProvNasc",  "txtDataNasc",
    "txtCodFisc",    "txtComuneRes", "txtProvRes",    "txtIndirizzo",   "txtCapRes",    "txtRecapito",
    "txtPrivacy",    "txtData",      "txtLuogo"};

// The seven long paragraphs of the notice and of the rights, after their fixed opening words.
const char* const kFinalita =
    "\\par \\b0 I dati vengono trattati in relazione alle esigenze contrattuali ed ai conseguenti adempimenti degli "
    "obblighi legali, amministrativi e contabili che ne derivano (stipula dei contratti, fatturazione, gestione degli "
    "incassi e dei crediti, tenuta delle registrazioni obbligatorie). I dati sono raccolti, conservati e trattati su "
    "supporti cartacei, elettronici o telematici, con strumenti e modalit\\'e0 idonei a garantirne la sicurezza e la "
    "riservatezza, per tutta la durata del rapporto contrattuale e, successivamente, per l'adempimento degli "
    "obblighi di legge e fiscali che intercorrono tra lo Studio e il Paziente. Il trattamento avviene nel rispetto "
    "dei principi di liceit\\'e0, correttezza e trasparenza, limitando i dati a quanto strettamente necessario alle "
    "finalit\\'e0 indicate.";
// Like the other paragraph constants it starts with its own \par and \b0, and its \'xx sequences
// are RTF hex escapes passed through untouched, since these texts skip rtfEscape.
const char* const kConferimento =
    "\\par \\b0 Il conferimento dei dati \\'e8 obbligatorio per tutto quanto richiesto dagli obblighi legali e "
    "contrattuali; l'eventuale rifiuto a fornirli, in tutto o in parte, pu\\'f2 dar luogo all'impossibilit\\'e0 per "
    "lo Studio di dare esecuzione al rapporto o di svolgere correttamente gli adempimenti connessi, comprese le "
    "prestazioni sanitarie richieste. Il mancato conferimento dei dati che non siano riconducibili ad obblighi "
    "legali o contrattuali verr\\'e0 valutato di volta in volta dallo Studio, che determiner\\'e0 le conseguenti "
    "decisioni in rapporto all'importanza dei dati richiesti.";
// Inserted between the heading of section 3 and the empty paragraph that follows it.
const char* const kSoggetti =
    "\\par \\b0 I soggetti o le categorie di soggetti ai quali i dati personali possono essere comunicati o che "
    "possono venirne a conoscenza sono: medici sostituti, laboratori di analisi e odontotecnici, medici specialisti, "
    "farmacisti, aziende ospedaliere, case di cura private e consulenti fiscali dello Studio. In adempimento di "
    "obblighi di legge i dati possono essere comunicati all'Agenzia delle Entrate, alle Aziende Sanitarie Locali, al "
    "Servizio Sanitario Nazionale, all'Istituto Nazionale della Previdenza Sociale e all'Istituto Nazionale per "
    "l'Assicurazione contro gli Infortuni sul Lavoro. I dati possono inoltre essere comunicati a soggetti terzi "
    "operanti sul territorio nazionale che forniscono allo Studio servizi strumentali alla sua attivit\\'e0, nei "
    "limiti strettamente necessari ai compiti loro affidati. I dati non sono trasferiti all'estero e non sono "
    "oggetto di diffusione senza l'autorizzazione dell'interessato. Possono venire a conoscenza dei dati, in "
    "qualit\\'e0 di incaricati del trattamento, il personale dello Studio, tenuto al segreto professionale e "
    "d'ufficio ai sensi degli articoli 622 del codice penale e 2105 del codice civile, i collaboratori esterni "
    "nominati per iscritto dal Titolare del trattamento e il personale addetto alla manutenzione delle "
    "apparecchiature e dei sistemi informatici, vincolato contrattualmente alla riservatezza. Ogni soggetto che "
    "accede ai dati \\'e8 autorizzato a trattarli soltanto per le finalit\\'e0 indicate nella presente informativa e "
    "con le modalit\\'e0 stabilite dal Titolare, che ne verifica periodicamente il rispetto.";
// Starts with \pard\qj because the heading before it is centred with \pard\qc; without the reset
// the paragraph would stay centred.
const char* const kConsenso =
    "\\par \\pard\\qj\\b0 Preso atto dell'informativa ricevuta ai sensi del Regolamento UE 2016/679, il Paziente "
    "acconsente al trattamento ed alla comunicazione dei propri dati personali nei limiti, per le finalit\\'e0 e per "
    "la durata precisati nell'informativa stessa, consapevole che il mancato consenso non consentir\\'e0 allo Studio "
    "di erogare le prestazioni richieste. Il trattamento dei dati particolari, idonei a rivelare lo stato di salute, "
    "richiede il consenso scritto dell'interessato, espresso con la sottoscrizione del presente modulo. I dati "
    "clinici sono conservati per tutta la durata delle cure e, successivamente, nei limiti previsti per la "
    "conservazione della documentazione clinica; i dati di natura fiscale e contabile sono conservati nei limiti "
    "previsti dalla normativa tributaria e dalle disposizioni del codice civile in materia di tenuta delle "
    "scritture.";
// Points 2 to 4 follow point 1, which is written inline in buildDocument, and each starts a
// paragraph with its bold number.
const char* const kIndicazione =
    "\\par \\b 2.\\b0  Il Paziente ha diritto di ottenere l'indicazione: \\b a)\\b0  dell'origine dei dati personali; "
    "\\b b)\\b0  delle finalit\\'e0 e modalit\\'e0 del trattamento; \\b c)\\b0  della logica applicata in caso di "
    "trattamento effettuato con l'ausilio di strumenti elettronici; \\b d)\\b0  degli estremi identificativi del "
    "Titolare, dei Responsabili e del rappresentante designato; \\b e)\\b0  dei soggetti o delle categorie di "
    "soggetti ai quali i dati personali possono essere comunicati o che possono venirne a conoscenza in qualit\\'e0 "
    "di responsabili o incaricati.";
// Holds accented characters written raw rather than as \'xx escapes; they reach the document
// through fromUtf8 and cp1252::encode like the rest.
const char* const kOttenere =
    "\\par \\b 3.\\b0  Il Paziente ha diritto di ottenere: \\b a)\\b0  l'aggiornamento, la rettifica ovvero, quando "
    "vi ha interesse, l'integrazione dei dati; \\b b)\\b0  la cancellazione, la trasformazione in forma anonima o il "
    "blocco dei dati trattati in violazione di legge, compresi quelli di cui non \\'e8 necessaria la conservazione "
    "in relazione agli scopi per i quali sono stati raccolti o successivamente trattati; \\b c)\\b0  l'attestazione "
    "che le operazioni di cui alle lettere a) e b) sono state portate a conoscenza di coloro ai quali i dati sono "
    "stati comunicati, eccettuato il caso in cui tale adempimento si riveli impossibile o comporti un impiego di "
    "mezzi manifestamente sproporzionato rispetto al diritto tutelato; \\b d)\\b0  la portabilità dei dati, così da "
    "riceverli in un formato strutturato, di uso comune e leggibile da dispositivo automatico e trasmetterli ad un "
    "altro titolare del trattamento.";
// The string is split right after the three UTF-8 bytes because a \x escape keeps reading hex
// digits, and the next letter "a" is one; joined, the escape would swallow it.
const char* const kOpporsi =
    "\\par \\b 4.\\b0  Il Paziente ha diritto di opporsi, in tutto o in parte: \\b a)\\b0  per motivi legittimi al "
    "trattamento dei dati personali che lo riguardano, ancorch\\'e9 pertinenti allo scopo della raccolta; \\b b)\\b0  "
    "al trattamento di dati personali che lo riguardano a fini di invio di materiale pubblicitario o di vendita "
    "diretta o per il compimento di ricerche di mercato o di comunicazione commerciale. Il Paziente ha inoltre il "
    "diritto di revocare il consenso in qualsiasi momento e di proporre reclamo all\xe2\x80\x99" "autorit\\'e0 di "
    "controllo; per l'esercizio di tutti i diritti elencati il Paziente pu\\'f2 rivolgersi al Titolare del "
    "trattamento presso la sede dello Studio.";

} // namespace

// Built once as a function-local static. Its order drives the ini reads in FormShow, the value
// list in practiceValues and the tidy and watch setup in the constructor. "Luogo" is kept here
// although its field sits in the signing group, so the place stays from one patient to the next
// while the date does not.
const QList<QPair<QString, QString>>& TfrmPrivacy::practiceKeys()
{
    static const QList<QPair<QString, QString>> keys = {
        {"Studio Odontoiatrico", "txtStudioDent"}, {"Comune Sede", "txtCittaDent"},
        {"Provincia Sede", "txtProvDent"},         {"Cap Sede", "txtCapDent"},
        {"Via Sede", "txtIndirizzoDent"},          {"Codice Fiscale Studio", "txtCodFiscDent"},
        {"Partita Iva Studio", "txtIvaDent"},      {"Recapiti Studio", "txtTelDent"},
        {"Luogo", "txtLuogo"}};
    return keys;
}

QString TfrmPrivacy::rtfEscape(const QString& value)
{
    QString out;
    // A lower bound only; every escape makes the result longer than the input.
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            out += QLatin1Char('\\');
            out += c;
            // Skips the code-page check, as these three characters are plain ASCII and already
            // escaped.
            continue;
        default:
            break;
        }
        if (cp1252::byteOf(c) >= 0)
            out += c;
        else // RTF takes each UTF-16 unit as a signed 16-bit number, with "?" for readers without Unicode.
            out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

// Appends the document in fixed order as RTF chunks, joins them with no separator and encodes the
// result to Windows-1252. Only field values go through rtfEscape, since the literal parts are
// already RTF. A field name missing from the hash yields an empty QString from QHash::value,
// leaving an empty bold run.
QByteArray TfrmPrivacy::buildDocument(const QHash<QString, QString>& values)
{
    // Looks up a field by name and escapes its value.
    auto v = [&values](const char* name) { return rtfEscape(values.value(QString::fromLatin1(name))); };
    // Reads literals as UTF-8, keeping the characters written raw in the source, such as those in
    // "nonché".
    auto s = [](const char* utf8) { return QString::fromUtf8(utf8); };
    QStringList chunks;
    chunks << s("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New "
                "Roman;}{\\f1\\fnil Verdana;}}")
           << s("{\\colortbl ;\\red0\\green0\\blue0;}")
           << s("\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs40 Consenso al trattamento dei dati personali e sensibili")
           << s("\\par \\b0\\fs28 (Informativa ai sensi del Regolamento UE 2016/679)")
           << s("\\par ") + QString(54, QLatin1Char('_')) << s("\\par");
    // A single chunk although it is built from many + parts; it is the practice-and-patient
    // paragraph that opens the notice.
    chunks << s("\\par \\pard\\qj\\fs24 Ai sensi del Regolamento UE 2016/679 (Regolamento Generale sulla Protezione "
                "dei Dati - General Data Protection Regulation - GDPR), il presente Studio odontoiatrico \\b ")
            + v("txtStudioDent") + s("\\b0 , con") + s(" sede a \\b ") + v("txtCittaDent") + s("\\b0  (\\b ")
            + v("txtProvDent") + s("\\b0 ), CAP: \\b ") + v("txtCapDent") + s("\\b0 , in \\b ")
            + v("txtIndirizzoDent") + s("\\b0 , codice fiscale: \\b ") + v("txtCodFiscDent") + s("\\b0 , partita")
            + s(" IVA: \\b ") + v("txtIvaDent") + s("\\b0 , recapiti telefonici: \\b ") + v("txtTelDent")
            + s("\\b0 , informa che i dati anagrafici e sanitari qualificati come personali dalla legge (ivi "
                "compresi dati personali inerenti allo stato di salute,")
            + s(" alla vita sessuale e all'origine razziale ed etnica), ad esso forniti dal Paziente Sig. \\b ")
            + v("txtPaziente") + s("\\b0 , nato a \\b ") + v("txtComuneNasc") + s("\\b0  (\\b ") + v("txtProvNasc")
            + s("\\b0 ) il \\b ") + v("txtDataNasc") + s("\\b0 , residente") + s(" a \\b ") + v("txtComuneRes")
            + s("\\b0  (\\b ") + v("txtProvRes") + s("\\b0 ), CAP: \\b ") + v("txtCapRes") + s("\\b0  in \\b ")
            + v("txtIndirizzo") + s("\\b0 , codice") + s(" fiscale: \\b ") + v("txtCodFisc")
            + s("\\b0 , recapito telefonico: \\b ") + v("txtRecapito")
            + s("\\b0 , saranno trattati come di seguito descritto:");
    // Headings 1 to 5 are bold, and each body paragraph turns bold off with \b0.
    chunks << s("\\par") << s("\\par \\b 1. Finalit\\'e0 e modalit\\'e0 del trattamento cui sono destinati i dati.")
           << s(kFinalita) << s("\\par")
           << s("\\par \\b 2. Natura obbligatoria o facoltativa del conferimento e conseguenze al rifiuto del "
                "consenso.")
           << s(kConferimento) << s("\\par") << s("\\par \\b 3. Soggetti che possono venire a conoscenza dei dati.")
           << s(kSoggetti) << s("\\par") << s("\\par \\b 4. Diritti degli interessati.")
           << s("\\par \\b0 Relativamente ai propri dati, gli interessati possono esercitare i diritti previsti dal "
                "Regolamento Generale sulla Protezione dei Dati (General Data Protection Regulation - GDPR) nei "
                "limiti ed alle condizioni previste dagli articoli dal medesimo Regolamento.")
           << s("\\par") << s("\\par \\b 5. Titolare del trattamento dati.");
    // The holder named here is txtPrivacy, the same value used in the closing consent sentence.
    chunks << s("\\par \\b0 Titolare del trattamento dei dati, nonché Responsabile del trattamento e Responsabile "
                "protezione dati (RPD) o Data Protection Officer (DPO) è lo Studio odontoiatrico, rappresentato dal "
                "Dott. \\b ")
            + v("txtPrivacy") + s("\\b0 , domiciliato per la carica nella sede dello stesso Studio.");
    // Headings are centred with \pard\qc, and the next paragraph restores justification. Point 1
    // of the rights is written inline, and the three constants supply points 2 to 4.
    chunks << s("\\par") << s("\\par \\pard\\qc\\b Consenso dell'interessato") << s(kConsenso) << s("\\par")
           << s("\\par \\pard\\qc\\b Diritto di accesso ai dati personali ed altri diritti")
           << s("\\par \\pard\\qj 1.\\b0  Il Paziente ha diritto di ottenere la conferma dell'esistenza o meno di "
                "dati personali che lo riguardano, anche se non ancora registrati, e la loro comunicazione in forma "
                "intelligibile.")
           << s(kIndicazione) << s(kOttenere) << s(kOpporsi) << s("\\par")
           << s("\\par \\pard\\qc\\b DICHIARAZIONE DEL PAZIENTE") << s("\\par");
    // Repeats the patient fields of the opening paragraph, except txtRecapito.
    chunks << s("\\par \\pard\\qj\\b0 Io sottoscritto \\b ") + v("txtPaziente") + s("\\b0 , nato a \\b ")
            + v("txtComuneNasc") + s("\\b0  (\\b ") + v("txtProvNasc") + s("\\b0 ) il") + s(" \\b ")
            + v("txtDataNasc") + s("\\b0 , residente a \\b ") + v("txtComuneRes") + s("\\b0  (\\b ")
            + v("txtProvRes") + s("\\b0 ), CAP: \\b ") + v("txtCapRes") + s("\\b0  in \\b ") + v("txtIndirizzo")
            + s("\\b0 , codice") + s(" fiscale: \\b ") + v("txtCodFisc")
            + s("\\b0 , esprimo il mio libero consenso al trattamento dei dati personali e particolari. A tal fine "
                "dichiaro di essere stato informato su:");
    chunks << s("\\par \\b 1)\\b0  le finalit\\'e0 e le modalit\\'e0 del trattamento cui sono destinati i dati, "
                "connesse con le attivit\\'e0 di prevenzione, diagnosi, cura e riabilitazione, svolte dal medico a "
                "tutela della mia salute;")
           << s("\\par \\b 2)\\b0  i soggetti o le categorie di soggetti ai quali i dati personali possono essere "
                "comunicati (medici sostituti, laboratorio analisi, medici specialisti, farmacisti, aziende "
                "ospedaliere, case di cura private e fiscalisti) o che possono venirne a conoscenza in qualit\\'e0 "
                "di incaricati;")
           << s("\\par \\b 3)\\b0  il diritto di accesso ai dati personali, la facolt\\'e0 di chiederne "
                "l'aggiornamento, la rettifica, l'integrazione e la cancellazione nonch\\'e9 di oppormi all'invio di "
                "comunicazioni commerciali;")
           << s("\\par \\b 4)\\b0  il nome del medico che sar\\'e0 titolare del trattamento dei dati personali "
                "domiciliato per la carica nella sede di questo Studio odontoiatrico;")
           << s("\\par \\b 5)\\b0  la necessit\\'e0 di fornire i dati richiesti per poter ottenere l'erogazione di "
                "prestazioni mediche adeguate.");
    // Uses txtPrivacy again as the doctor who receives the consent.
    chunks << s("\\par Con la presente, esprimo il mio consenso al trattamento dei dati personali e sensibili al "
                "Dottor \\b ")
            + v("txtPrivacy") + s("\\b0  esclusivamente per le attivit\\'e0 di prevenzione,")
            + s(" diagnosi, cura e riabilitazione svolte a tutela della mia salute.");
    // The place and date line is built with + and counts as one chunk, as does the signature rule
    // of 31 underscores. \pard\qr right-aligns the signature caption, and the last chunk closes
    // the group opened by "{\rtf1".
    chunks << s("\\par") << s("\\par \\b ") + v("txtLuogo") + s("\\b0 , \\b ") + v("txtData") + s("\\b0 .")
           << s("\\par") << s("\\par \\pard\\qr\\b Firma del Paziente per accettazione") << s("\\par")
           << s("\\par ") + QString(31, QLatin1Char('_')) << s("\\par \\b0") << s("\\par \\pard\\cf1\\b\\f1")
           << s("\\par }");
    // Counts chunks, not characters: 6 + 1 + 14 + 1 + 12 + 1 + 5 + 1 + 9 = 50. Adding a << chunk
    // requires changing this figure, while a + inside a chunk does not. Q_ASSERT is checked in
    // debug builds only.
    Q_ASSERT(chunks.size() == 50);
    // Joined with an empty separator, because each chunk carries its own leading \par.
    return cp1252::encode(chunks.join(QString()));
}

// The fields must all be added before the ring, typing and province loops below, since those look
// them up by name and editOf returns null for an unknown name.
TfrmPrivacy::TfrmPrivacy(QWidget* parent)
    : Form(QStringLiteral("frmPrivacy"), parent)
{
    setWindowTitle(QStringLiteral(" Esporta e stampa Modulo Privacy"));
    setClientSize(800, 690);
    setGradient(QColor(0xdc, 0xe6, 0xf0), Qt::white);

    auto* imgLogo = makeLabel(QStringLiteral("imgLogo"), QString(), this);
    imgLogo->setGeometry(12, 8, 776, 92);
    // Captured by value before setPicture, so the picture callback draws at the label's 776×92
    // size.
    const QSize logoSize = imgLogo->size();
    setPicture(imgLogo, [=] {
        return pictures::padlockLogo(
            logoSize, QStringLiteral("Modulo Privacy"),
            {QStringLiteral("Consenso al trattamento dei dati personali e sensibili (Regolamento UE 2016/679).")});
    });

    // Each group spans the form width at the given top and height, with a bold 9-point Verdana
    // title.
    auto group = [this](const char* name, const char* title, int y, int h) {
        auto* g = new QGroupBox(QString::fromUtf8(title), this);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(12, y, 776, h);
        g->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
        return g;
    };
    QGroupBox* studio = group("grpStudio", "Dati dello Studio odontoiatrico", 104, 192);
    addField(studio, "txtStudioDent", "Studio odontoiatrico:", 12, 24, 752);
    addField(studio, "txtTelDent", "Recapiti telefonici:", 12, 80, 300);
    addField(studio, "txtIvaDent", "Partita IVA:", 324, 80, 180);
    addField(studio, "txtCodFiscDent", "C.F.", 516, 80, 248);
    addField(studio, "txtCittaDent", "Comune sede legale:", 12, 136, 240);
    // An empty caption adds no label; the province box sits beside its comune field under that
    // field's caption.
    addField(studio, "txtProvDent", "", 260, 136, 64, true);
    addField(studio, "txtIndirizzoDent", "Via e numero civico:", 336, 136, 320);
    addField(studio, "txtCapDent", "CAP:", 668, 136, 96);

    QGroupBox* paziente = group("grpPaziente", "Dati del Paziente", 302, 248);
    addField(paziente, "txtPaziente", "Cognome e nome Paziente:", 12, 24, 752);
    addField(paziente, "txtComuneNasc", "Comune di nascita:", 12, 80, 240);
    addField(paziente, "txtProvNasc", "", 260, 80, 64, true);
    addField(paziente, "txtDataNasc", "Data di nascita:", 336, 80, 160);
    addField(paziente, "txtCodFisc", "C.F.", 508, 80, 256);
    addField(paziente, "txtComuneRes", "Comune di residenza:", 12, 136, 240);
    addField(paziente, "txtProvRes", "", 260, 136, 64, true);
    addField(paziente, "txtIndirizzo", "Via e numero civico:", 336, 136, 320);
    addField(paziente, "txtCapRes", "CAP:", 668, 136, 96);
    addField(paziente, "txtRecapito", "Tel.", 12, 192, 300);
    addField(paziente, "txtPrivacy", "Titolare Privacy:", 324, 192, 440);

    QGroupBox* firma = group("grpFirma", "Luogo e data della firma", 556, 80);
    addField(firma, "txtLuogo", "Luogo:", 12, 24, 500);
    addField(firma, "txtData", "Data:", 524, 24, 240);
    // Centres the text of the two date fields.
    for (const char* centred : {"txtDataNasc", "txtData"})
        editOf(QString::fromLatin1(centred))->setAlignment(Qt::AlignCenter);

    QPushButton* chiudi = makeButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), this);
    QPushButton* rtf = makeButton(QStringLiteral("btnRTF"), QStringLiteral("Crea file .RTF"), this);
    connect(chiudi, &QPushButton::clicked, this, &TfrmPrivacy::btnChiudiClick);
    connect(rtf, &QPushButton::clicked, this, &TfrmPrivacy::btnRTFClick);
    chiudi->setGeometry(12, 644, 160, 36);
    rtf->setGeometry(628, 644, 160, 36);

    // Kept in kRing order, which gives both the Enter ring and the tab chain below.
    QList<QWidget*> ring;
    for (const QString& name : kRing)
        ring << m_fields.value(name);
    field::enterRing(ring);
    for (qsizetype i = 1; i < ring.size(); ++i)
        setTabOrder(ring[i - 1], ring[i]);
    // ring.last() is txtLuogo, so tabbing leaves the fields for "Chiudi" and then for the RTF
    // button.
    setTabOrder(ring.last(), chiudi);
    setTabOrder(chiudi, rtf);

    field::digitsOnly(m_fields.value(QStringLiteral("txtIvaDent")));
    // Each of these fields is upper-cased as it is typed (the provinces on leaving too).
    // A practice value read as "pi" and upper-cased so is no change of the user's.
    auto typing = [this](const char* name, void (TfrmPrivacy::*handler)()) {
        connect(editOf(QString::fromLatin1(name)), &QLineEdit::textEdited, this, handler);
        for (const auto& [key, control] : practiceKeys())
            if (control == QLatin1String(name))
                m_practiceShown.setTidy(key, [](const QString& t) { return typedForm(t, true); });
    };
    typing("txtCodFiscDent", &TfrmPrivacy::txtCodFiscDentTyping);
    typing("txtCodFisc", &TfrmPrivacy::txtCodFiscTyping);
    typing("txtProvDent", &TfrmPrivacy::txtProvDentTyping);
    typing("txtProvNasc", &TfrmPrivacy::txtProvNascTyping);
    typing("txtProvRes", &TfrmPrivacy::txtProvResTyping);
    // What the user edits in the practice block is the user's, even when it comes out as
    // the settings had it once tidied ("pi" typed again as "PI").
    for (const auto& [key, name] : practiceKeys())
        m_practiceShown.watch(key, m_fields.value(name));
    // Each province box gets an entry handler (unselect), an exit handler (upperTrimmed) and the
    // key filter below.
    const QList<std::tuple<const char*, void (TfrmPrivacy::*)(), void (TfrmPrivacy::*)()>> provinces = {
        {"txtProvDent", &TfrmPrivacy::txtProvDentCanFocus, &TfrmPrivacy::txtProvDentExit},
        {"txtProvNasc", &TfrmPrivacy::txtProvNascCanFocus, &TfrmPrivacy::txtProvNascExit},
        {"txtProvRes", &TfrmPrivacy::txtProvResCanFocus, &TfrmPrivacy::txtProvResExit}};
    for (const auto& [name, canFocus, exit] : provinces) {
        QWidget* box = m_fields.value(QString::fromLatin1(name));
        field::onEnter(box, [this, canFocus] { (this->*canFocus)(); });
        field::onExit(box, [this, exit] { (this->*exit)(); });
        // The limit holds for typing only: a longer province handed over by the card stays whole.
        field::onKeyDown(box, [this, name](QKeyEvent* e) {
            // The key counts as printable when it produces text whose first character is at least
            // 32, which excludes Backspace and Enter, and when Ctrl and Alt are not held, so
            // shortcuts such as Ctrl+C pass. The filter returns true only for a printable key with
            // two characters already left after removing the selection. With "MI" and no
            // selection, 2 - 0 ≥ 2 gives true; with "I" selected, 2 - 1 = 1 gives false, so the
            // key replaces it.
            QLineEdit* edit = editOf(QString::fromLatin1(name));
            const bool printable = !e->text().isEmpty() && e->text().at(0).unicode() >= 32
                && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            return printable && edit->text().size() - edit->selectedText().size() >= kProvinceLength;
        });
    }
}

// Adds a caption label 18 pixels high at y and the field 28 pixels high at y + 20, both w wide.
// The label and focus frame names drop the first three letters of the field name, so "txtCapRes"
// gives "lblCapRes" and "effCapRes". A repeated name replaces the earlier entry in m_fields.
QWidget* TfrmPrivacy::addField(QWidget* group, const QString& name, const QString& caption, int x, int y, int w,
                               bool province)
{
    if (!caption.isEmpty()) {
        QLabel* l = makeLabel(QStringLiteral("lbl") + name.mid(3), caption, group);
        l->setFont(uiFont(QStringLiteral("Verdana"), 9));
        l->setGeometry(x, y, w, 18);
    }
    QWidget* f = nullptr;
    // The combo is editable with NoInsert and no completer, so typed text never joins the province
    // list. Index -1 makes it start blank.
    if (province) {
        auto* box = new QComboBox(group);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->addItems(provinces::codes());
        box->setCurrentIndex(-1);
        f = box;
    } else {
        f = new QLineEdit(group);
    }
    f->setObjectName(name);
    f->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    f->setGeometry(x, y + 20, w, 28);
    field::addFocusFrame(f, QStringLiteral("eff") + name.mid(3));
    m_fields.insert(name, f);
    return f;
}

// For a province combo returns its inner line edit, for a line edit returns the edit itself, and
// returns null for an unknown name.
QLineEdit* TfrmPrivacy::editOf(const QString& name) const
{
    QWidget* w = m_fields.value(name);
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

// Gives an empty string for an unknown name.
QString TfrmPrivacy::fieldText(const QString& name) const
{
    const QLineEdit* e = editOf(name);
    return e ? e->text() : QString();
}

// Does nothing for an unknown name.
void TfrmPrivacy::setFieldText(const QString& name, const QString& value)
{
    if (QLineEdit* e = editOf(name))
        e->setText(value);
}

// The field must exist, since the edit is used without a null check. Returning when typedForm
// changes nothing avoids resetting the cursor on every key. setText does not emit textEdited, so
// the typing handler is not re-entered. The cursor is clamped to the new length; for "mi" with the
// cursor at 2, the result "MI" keeps it at 2.
void TfrmPrivacy::upperTrimmed(const QString& name)
{
    QLineEdit* e = editOf(name);
    const QString t = typedForm(e->text(), true);
    if (t == e->text())
        return;
    const int cursor = e->cursorPosition();
    e->setText(t);
    e->setCursorPosition(qMin(cursor, int(t.size())));
}

// Setting the index to -1 clears an editable combo's text, so the text is saved first and put
// back. The box then shows the same code with no list entry selected. A non-combo field or a box
// with nothing selected is left alone.
void TfrmPrivacy::unselect(const QString& name)
{
    auto* box = qobject_cast<QComboBox*>(m_fields.value(name));
    if (!box || box->currentIndex() < 0)
        return;
    const QString keep = box->currentText();
    box->setCurrentIndex(-1);
    box->setEditText(keep);
}

// Selections are cleared before the practice fields are filled from the ini file. remember runs
// only after the fill, so it records what the user is actually shown.
void TfrmPrivacy::FormShow()
{
    for (const char* p : {"txtProvDent", "txtProvNasc", "txtProvRes"})
        unselect(QString::fromLatin1(p));
    const QString ini = programFile(QStringLiteral("Varnelo.ini"));
    for (const auto& [key, name] : practiceKeys())
        setFieldText(name, ini::read(ini, kSection, key));
    m_practiceShown.remember(kSection, practiceValues());
    m_fields.value(QStringLiteral("txtStudioDent"))->setFocus(Qt::OtherFocusReason);
}

// One pair per practice key, in practiceKeys order, with the field text trimmed.
ini::ShownSection::Values TfrmPrivacy::practiceValues() const
{
    ini::ShownSection::Values values;
    for (const auto& [key, name] : practiceKeys())
        values.append({key, text::trim(fieldText(name))});
    return values;
}

// Shows the ini write error itself and returns false, leaving the choice of what to do next to the
// caller.
bool TfrmPrivacy::storePractice()
{
    const QString ini = programFile(QStringLiteral("Varnelo.ini"));
    if (!m_practiceShown.writeChanged(ini, kSection, practiceValues())) {
        services::messages().notice(MsgKind::Error, ini::writeFailedMessage(ini));
        return false;
    }
    return true;
}

// The question is asked only when storing fails, because || stops at the first true.
void TfrmPrivacy::btnChiudiClick()
{
    // "Chiudi" is one of the window's two ways out: a settings file that cannot be
    // written must not hold the user in it.
    if (storePractice() || services::messages().question(MsgKind::Confirmation, kQuestionCloseUnsaved))
        close();
}

// The document is written before the practice data are stored, and the storePractice result is
// ignored. Declining to open the document leaves the window open; a failure to open it shows
// kWriteError; the window closes only after the document opens.
void TfrmPrivacy::btnRTFClick()
{
    auto& msg = services::messages();
    if (!msg.question(MsgKind::Confirmation, kQuestionCreate))
        return;
    QHash<QString, QString> values;
    // Every field added in the constructor goes in, keyed by its name, which is the name
    // buildDocument looks up; the iteration order of the QHash does not matter.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        values.insert(it.key(), text::trim(fieldText(it.key())));
    const QString path = programFile(kFileName);
    const QByteArray document = buildDocument(values);
    if (!writeFileAtomically(path, document, AtALink::Replace)) {
        msg.plain(kWriteError);
        return;
    }
    // The document carries the practice data: keep them for the next patient as "Chiudi"
    // does. The document stands whatever the settings file does; a settings error is
    // shown here, before the offer to open the document.
    storePractice();
    if (!msg.question(MsgKind::Confirmation, kQuestionOpen))
        return;
    if (!TMisc::OpenWritten(path, document)) {
        msg.plain(kWriteError);
        return;
    }
    close();
}

} // namespace varnelo
