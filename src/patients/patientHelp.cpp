/*
 * Holds the help of the patient card as twelve fixed paragraphs and hands them out three ways: the
 * window title, the paragraphs as a list, and one text with a blank line between paragraphs.
 * Eleven paragraphs are written here; the ninth is kDuplicateHelp, shared with the general help,
 * so changing that one changes both. The list is rebuilt from the array on every call, and
 * patientHelpText goes through patientHelpParagraphs rather than reading the array itself. The
 * list and the joined text therefore always agree in order and count.
 */
#include "patients/patientHelp.h"

#include "shell/generalHelp.h"

namespace varnelo::patients {

namespace {

// The sentences that name buttons and rules are kept word for word: the user guide
// and the other windows' help repeat them.
const char* const kParagraphs[] = {
    // 1 - personal data and the consent form
    "Questa schermata consente di archiviare le schede dei propri Pazienti. Nella sezione Informazioni "
    "Anagrafiche si registrano, oltre ai dati anagrafici, il codice fiscale e la partita IVA, i numeri di "
    "telefono, l'indirizzo e-mail, i giorni e gli orari preferiti per gli appuntamenti, la professione, la "
    "modalità di pagamento, le coordinate bancarie, il medico di famiglia e il numero della tessera "
    "sanitaria. Dalla stessa sezione, con il pulsante Modulo Privacy, è possibile compilare e stampare il "
    "modulo per il consenso al trattamento dei dati personali e sensibili.",

    // 2 - medical history
    "La sezione Anamnesi Medica raccoglie le informazioni sullo stato di salute del Paziente: peso, altezza, "
    "gruppo sanguigno, ASL di appartenenza, disfunzioni articolari, protesi, handicap psicomotori, "
    "interventi subiti, vaccinazioni, malattie infettive, altre patologie, terapie seguite, farmaci assunti, "
    "allergie accertate e raccomandazioni mediche.",

    // 3 - dental state, markers, single tooth, "Ingrandisci campi"
    "La sezione Stato Dentale presenta un campo di testo per ciascun dente e lo schema delle due arcate. "
    "Quando si compila il campo di testo relativo ad un dente, compare un quadratino con un punto "
    "esclamativo in corrispondenza dell'immagine del dente interessato. Facendo clic sul quadratino si apre "
    "un campo di testo più ampio, in cui la descrizione del dente può essere letta e modificata per intero. "
    "Il pulsante Ingrandisci campi ingrandisce invece tutti i campi di testo contemporaneamente.",

    // 4 - treatments and their export
    "Nella sezione Prestazioni Eseguite si annotano, per ogni prestazione, la data e l'ora, la tipologia "
    "della prestazione, il dente interessato e l'importo pagato; le prestazioni si distribuiscono su sei "
    "pagine, che si sfogliano con i pulsanti Avanti e Indietro. L'elenco delle prestazioni può essere "
    "esportato in un foglio di Excel.",

    // 5 - therapies
    "La sezione Terapie Dentali permette di registrare le terapie del Paziente, indicando per ciascuna la "
    "data di inizio, la data di completamento, la tipologia della terapia e il suo costo complessivo; "
    "l'elenco delle terapie può essere stampato.",

    // 6 - X-rays and pictures
    "La sezione Lastre e Immagini dà accesso ad una cartella abbinata alla scheda corrente, pensata per "
    "conservare le fotografie delle radiografie o qualsiasi altro documento del Paziente. Una volta aperta "
    "la cartella tramite l'apposito pulsante, si può provvedere a posizionare i file al suo interno "
    "copiandoli o trascinandoli dalla cartella di origine.",

    // 7 - new card, update, recall
    "Per inserire una nuova scheda premere Nuovo, compilare i campi desiderati e premere Salva; il campo "
    "Cognome è a compilazione obbligatoria. Per aggiornare una scheda già archiviata è sufficiente "
    "richiamarla, apportare le modifiche e premere nuovamente Salva. Una scheda salvata si richiama tramite "
    "la funzione di ricerca oppure scorrendo l'archivio con le frecce (scheda precedente, successiva, prima "
    "e ultima).",

    // 8 - search
    "La funzione Trova permette di cercare le schede in archivio anche con chiavi parziali, ad esempio "
    "soltanto le prime lettere del cognome, e di combinare uno o più filtri contemporaneamente; l'elenco "
    "dei risultati può essere stampato e, con un doppio clic, la scheda scelta viene visualizzata.",

    // 9 - duplicate: shared with the general help
    kDuplicateHelp,

    // 10 - attachments
    "Con il comando Allega è possibile abbinare ad ogni scheda fino a tre file di qualsiasi genere, ad "
    "esempio la scansione della tessera sanitaria o di un documento di identità. Ad ogni file si può "
    "associare una descrizione e ciascun allegato si apre con il pulsante Apri.",

    // 11 - check buttons and mail
    "I pulsanti posti accanto ai campi consentono di controllare la correttezza del codice fiscale, del "
    "numero di carta di credito, dell'IBAN e della partita IVA; per una partita IVA corretta il software "
    "indicherà quale Ufficio provinciale lo ha rilasciato. Il pulsante accanto all'indirizzo e-mail avvia "
    "il programma di posta elettronica con il destinatario già compilato.",

    // 12 - print, preview, export
    "La scheda corrente può essere visualizzata in anteprima o stampata con i comandi Anteprima e Stampa, "
    "mentre il comando Esporta trasferisce l'intero archivio dei Pazienti in un file di Microsoft Excel.",
};

} // namespace

QString patientHelpTitle()
{
    // The title is a fixed literal with its closing full stop, returned as is with no translation
    // step.
    return QStringLiteral("Applicazione Archivio Pazienti.");
}

QStringList patientHelpParagraphs()
{
    // A new list is built on each call, so a caller may change the returned list without touching
    // the help.
    QStringList out;
    // The range-for takes its bound from the array itself, so a paragraph added to kParagraphs
    // appears here with no count to change. Each paragraph is decoded as UTF-8 so that accented
    // letters such as à, è and ù come through as one character each rather than as two.
    for (const char* p : kParagraphs)
        out << QString::fromUtf8(p);
    return out;
}

QString patientHelpText()
{
    // join puts the separator only between items: nothing comes before the first paragraph or
    // after the last, and an empty list would give an empty string. CR LF twice leaves one blank
    // line between paragraphs.
    return patientHelpParagraphs().join(QStringLiteral("\r\n\r\n"));
}

} // namespace varnelo::patients
