/*
 * Provides the help page as a title and a list of paragraphs that are stored as UTF-8 C string
 * literals. documentHelpParagraphs decodes each literal in array order into a new list, and
 * documentHelpText joins that list into one block of text. None of the functions keeps state, so
 * each call builds fresh strings and they can be called in any order.
 */
#include "documents/documentHelp.h"

namespace varnelo::documents {

namespace {

// Shown as written, the invoice wording included, in both configurations.
const char* const kParagraphs[] = {
    "Varnelo dispone di ambienti di lavoro per la compilazione e la stampa (su carta o su file PDF) di "
    "preventivi e fatture proforma. La compilazione dei documenti è facilitata dalla possibilità di "
    "importare i dati del Paziente e le voci presenti nel magazzino dei prodotti e delle prestazioni. Si "
    "ricorda che i preventivi e le fatture proforma non hanno valore fiscale e che, all'atto del "
    "pagamento dei corrispettivi da parte del cliente, è necessario emettere una fattura elettronica.",
    "E' possibile utilizzare un logo personalizzato da far apparire nei preventivi e nelle fatture "
    "proforma (così come nelle prescrizioni mediche) e si può stabilire da che numero far partire la "
    "numerazione automatica dei documenti. Il calcolo del totale e dell'ammontare dell'IVA in base "
    "all'aliquota specificata è un'operazione effettuata automaticamente dal programma. Se l'articolo o "
    "servizio preventivato o fatturato è esente da IVA, bisogna spuntare la relativa casella. Tutti gli "
    "importi sono calcolati in euro con supporto fino a quattro cifre dopo la virgola e arrotondamento "
    "del totale ai due centesimi.",
    "Le informazioni riguardanti il proprio studio odontoiatrico sono salvate in automatico alla chiusura "
    "della schermata di lavoro. Un apposito pulsante presente negli ambienti per la compilazione delle "
    "fatture proforma consente di attingere i dati da un preventivo emesso precedentemente.",
    "Per inserire un nuovo documento in archivio bisogna fare clic sul pulsante Nuovo, compilare i campi "
    "che interessano e premere Salva. Quando si preme il pulsante Nuovo, il software attribuisce al "
    "documento un numero che tiene conto di quanti preventivi o fatture proforma sono già presenti in "
    "archivio, partendo da 1 se l'archivio è vuoto. Se si vuole far partire la numerazione automatica dei "
    "documenti da un numero superiore, è necessario utilizzare l'apposita funzione accessibile tramite il "
    "pulsante dedicato. Per modificare un documento in archivio, bisogna visualizzarlo nella finestra di "
    "lavoro, apportare le modifiche e premere Salva.",
    "E' possibile numerare i preventivi e le fatture proforma o adottando una numerazione progressiva "
    "annuale oppure indicando anche l'anno di emissione. Varnelo permette di adottare a piacimento, la "
    "prima o la seconda soluzione. Per impostare la tipologia di numerazione bisogna servirsi "
    "dell'apposito pulsante messo a disposizione dal software.",
    "I preventivi e le fatture proforma emesse con Varnelo consentono di indicare sia la partita IVA sia "
    "il codice fiscale. La stampa dei preventivi e delle fatture proforma riporta in calce l'annotazione "
    "che i dati del cliente saranno trattati esclusivamente per l'erogazione del servizio e non saranno "
    "forniti a terzi. Inoltre si ricorda che il documento emesso non ha valore fiscale.",
    "Il calcolo del totale del documento e dell'ammontare dell'IVA in base all'aliquota specificata è "
    "un'operazione effettuata automaticamente dal programma. Tutti gli importi sono calcolati in euro con "
    "supporto fino a quattro cifre dopo la virgola e arrotondamento del totale ai due centesimi. La "
    "casella Saldata va spuntata quando il Paziente provvede al pagamento dell'importo a cui il documento "
    "si riferisce. Un apposito pulsante permette di visualizzare l'elenco di tutte le fatture proforma il "
    "cui pagamento è in sospeso. E' anche possibile applicare una percentuale di sconto ad ogni articolo "
    "riportato nel documento.",
    "La funzione Trova permette di ottenere riepiloghi dei preventivi e delle fatture proforma "
    "utilizzando più criteri di ricerca contemporaneamente. Ad esempio, è possibile ottenere il riepilogo "
    "delle fatture proforma emesse in un preciso giorno dell'anno, intestate a un determinato Paziente o "
    "a più Pazienti che vivono in una stessa città, eccetera. L'applicazione consente anche di "
    "visualizzare e stampare il riepilogo mensile, trimestrale o annuale delle fatture proforma emesse.",
    "L'applicazione Statistiche fatture proforma emesse consente di visualizzare e stampare grafici "
    "statistici sulle entrate mensili in base alle fatture proforma emesse nell'anno solare selezionato. "
    "L'utente può scegliere se visualizzare i dati sotto forma di grafico a torta oppure di grafico a "
    "barre tridimensionali. Il grafico mostra le entrate al lordo dell'IVA relative a ciascun mese "
    "dell'anno arrotondando i totali all'euro.",
};

} // namespace

// The help page title is fixed text and is the same for both kinds of document.
QString documentHelpTitle()
{
    // QStringLiteral builds the string at compile time, so returning it needs no runtime
    // conversion.
    return QStringLiteral("Emissione preventivi e fatture proforma.");
}

// Builds a new list on every call, so callers may change the list they get without touching any
// shared copy.
QStringList documentHelpParagraphs()
{
    // Starts empty, so an empty paragraph table would give an empty list.
    QStringList out;
    // The range-for visits the array in declaration order, so the list follows reading order, and
    // the count follows the array length with no separate constant. Each literal's bytes are
    // decoded as UTF-8, so accented letters such as è in the literals must be stored as UTF-8
    // bytes to come out whole.
    for (const char* p : kParagraphs)
        out << QString::fromUtf8(p);
    // Returns the list by value.
    return out;
}

// Used where the page is wanted as one text rather than as separate paragraphs.
QString documentHelpText()
{
    // Two CR LF pairs leave one empty line between paragraphs. join places the separator only
    // between elements, so nine paragraphs give eight separators and none at the ends. A single
    // paragraph comes back unchanged, and an empty list gives an empty string.
    return documentHelpParagraphs().join(QStringLiteral("\r\n\r\n"));
}

} // namespace varnelo::documents
