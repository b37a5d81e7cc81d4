/*
 * Holds the general help as UTF-8 C strings and serves it in three forms: a title, a list of
 * paragraphs and one joined text. kDuplicateHelp is a named constant outside the anonymous
 * namespace and is reused as paragraph 10, so the duplicate explanation reads the same wherever it
 * is used. The remaining paragraphs live only in kParagraphs. generalHelpText builds on
 * generalHelpParagraphs, so both always carry the same paragraphs in the same order.
 */
#include "shell/generalHelp.h"

#include <iterator>

namespace varnelo {

// A duplicate keeps the fiscal code, the medical history, the tooth notes and the
// therapies, so it is a second card of the same patient, never a relative's card.
const char kDuplicateHelp[] =
    "Il comando Duplica serve quando le righe disponibili per le prestazioni di un Paziente sono esaurite: "
    "crea una seconda scheda dello stesso Paziente con gli stessi dati anagrafici, l'anamnesi, lo stato "
    "dentale e le terapie, ma con l'elenco delle prestazioni vuoto e senza allegati, sulla quale proseguire "
    "la registrazione delle cure. Per distinguere le due schede si consiglia di aggiungere il numero 2 dopo "
    "il nome del Paziente. Per duplicare una scheda occorre richiamarla dall'archivio, premere Duplica, "
    "apportare le eventuali modifiche e premere Salva.";

namespace {

// One entry per paragraph, in the order the help is read. The sentences that state
// rules, limits and defaults are kept word for word: other windows and the user
// guide repeat them, and users quote them back to us.
const char* const kParagraphs[] = {
    // 1 - what the program manages
    "Varnelo è il software pensato per la gestione dello studio odontoiatrico: raccoglie in un unico "
    "programma l'archivio dei Pazienti con la loro cartella clinica e le prestazioni eseguite, lo "
    "scadenzario degli appuntamenti, le prescrizioni di esami medici, l'archivio delle prestazioni e dei "
    "prodotti e l'emissione di preventivi e fatture proforma. Dal menu principale si accede a ciascuna "
    "sezione con un clic sulla relativa immagine; chiudendo una sezione si ritorna sempre al menu principale.",

    // 2 - personal data and the consent form
    "La scheda di ciascun Paziente è suddivisa in sei sezioni. Nella sezione Informazioni Anagrafiche si inseriscono "
    "cognome e nome, codice fiscale, data e luogo di nascita, indirizzo, recapiti telefonici, indirizzo "
    "e-mail, giorni e orari preferiti per gli appuntamenti, modalità di pagamento e le altre informazioni "
    "personali. Dalla stessa sezione, con il pulsante Modulo Privacy, è possibile compilare e stampare il modulo di consenso al trattamento "
    "dei dati personali e sensibili, già completo dei dati del Paziente e del titolare del trattamento, "
    "pronto per essere firmato.",

    // 3 - medical history
    "Nella sezione Anamnesi Medica si annotano le informazioni sullo stato di salute generale del Paziente: "
    "malattie pregresse o in corso, allergie, farmaci assunti abitualmente, interventi subiti, abitudini "
    "e raccomandazioni, e ogni altra notizia utile al dentista prima di eseguire un trattamento.",

    // 4 - dental state, tooth markers, long tooth field, "Ingrandisci campi"
    "La sezione Stato Dentale riporta lo schema delle due arcate e un campo di testo per ciascun dente, "
    "identificato dal suo numero. Quando si compila il campo di testo relativo ad un dente, compare un "
    "quadratino con un punto esclamativo in corrispondenza dell'immagine del dente interessato: facendo "
    "clic sul quadratino si apre una finestra in cui la nota del dente può essere letta e scritta per "
    "esteso. Il pulsante Ingrandisci campi mostra invece in un'unica finestra tutti i campi dei denti, più "
    "ampi, per facilitare la lettura e la scrittura delle note.",

    // 5 - treatments and their export
    "Nella sezione Prestazioni Eseguite si registrano le cure eseguite sul Paziente: per ciascuna "
    "prestazione si indicano la data e l'ora, la tipologia di prestazione con il dente interessato e "
    "l'importo. Le prestazioni sono distribuite su sei pagine, che si sfogliano con i pulsanti Avanti e "
    "Indietro, e il loro elenco può essere esportato con il pulsante Esporta in un foglio di lavoro di "
    "Microsoft Excel.",

    // 6 - dental therapies
    "Nella sezione Terapie Dentali si annotano le terapie prescritte al Paziente, ciascuna con la "
    "data di inizio, la data di fine, la descrizione della terapia e il relativo costo. L'elenco delle "
    "terapie può essere stampato con il pulsante Stampa e consegnato al Paziente.",

    // 7 - X-rays and pictures: the card's own folder
    "La sezione Lastre e Immagini permette di aprire, con il pulsante Apri cartella, una cartella "
    "riservata al Paziente, che il programma crea automaticamente all'interno della propria cartella. In "
    "essa è possibile copiare radiografie, fotografie, referti e qualsiasi altro file relativo al Paziente, "
    "che resterà così sempre a portata di mano.",

    // 8 - new card, save, update, browsing
    "Per inserire un nuovo Paziente in archivio bisogna fare clic sul pulsante Nuovo, compilare i campi "
    "che interessano e premere Salva. Per aggiornare una scheda già salvata è sufficiente visualizzarla, "
    "apportare le modifiche e premere di nuovo Salva. Le frecce poste ai lati del numero della scheda "
    "visualizzata consentono di scorrere l'archivio passando alla prima, alla precedente, alla successiva o "
    "all'ultima scheda. Si tenga presente che il campo relativo al "
    "cognome del Paziente è a compilazione obbligatoria.",

    // 9 - search
    "Il pulsante Trova apre la finestra di ricerca, nella quale è possibile cercare i Pazienti in base al "
    "cognome, al nome o ad altri dati della scheda, anche indicando solo una parte del testo. Facendo doppio "
    "clic su uno dei risultati, la scheda del Paziente viene caricata nella finestra dell'archivio.",

    // 10 - duplicate, in the card's own words
    kDuplicateHelp,

    // 11 - attached files
    "La funzione Allega file consente di abbinare alla scheda di ciascun Paziente fino a tre file di "
    "qualsiasi genere che potrebbero contenere, ad esempio, la copia digitale del tesserino sanitario o del "
    "documento di riconoscimento. Ciascun file allegato si apre con un clic sul relativo pulsante, con il "
    "programma associato al suo formato.",

    // 12 - check buttons and the e-mail button
    "Accanto ai campi del codice fiscale, della partita IVA, del numero della carta di pagamento e del "
    "codice IBAN si trovano i pulsanti di verifica, che controllano la correttezza formale del dato inserito "
    "e aiutano a scoprire eventuali errori di digitazione. Il pulsante posto accanto all'indirizzo e-mail "
    "apre un nuovo messaggio indirizzato al Paziente con il proprio programma di posta elettronica.",

    // 13 - preview, printout, export of the archive
    "La scheda del Paziente può essere visualizzata in anteprima con il pulsante Anteprima e stampata con "
    "il pulsante Stampa. Il pulsante Esporta consente invece di esportare i dati anagrafici di tutti i Pazienti in un foglio di lavoro di Microsoft "
    "Excel.",

    // 14 - the store: purpose
    "L'applicazione Prestazioni e Prodotti costituisce il magazzino dello studio: permette di catalogare le "
    "prestazioni odontoiatriche offerte e i prodotti utilizzati o venduti, che potranno poi essere richiamati "
    "nei preventivi e nelle fatture proforma, di controllare le scorte e di ottenere l'inventario, parziale o "
    "totale, con il valore complessivo della merce.",

    // 15 - the fields of a store card
    "Ogni scheda riporta il codice dell'articolo, la tipologia, la marca e il modello, la descrizione e gli "
    "accessori, la giacenza e la soglia di sottoscorta, il costo di acquisto e il valore, il prezzo di "
    "vendita con l'aliquota IVA e il prezzo comprensivo di IVA, oltre alle note. Il pulsante Altre "
    "informazioni consente di annotare ulteriori dati sull'articolo.",

    // 16 - stock, plus and minus, updates from quotes and invoices
    "Il campo Giacenza indica la quantità disponibile di un prodotto. I pulsanti + e - aprono la finestra "
    "di aggiornamento della giacenza, dove si indica la quantità da aggiungere o da sottrarre: Calcola totale "
    "mostra la nuova giacenza e Applica e chiudi la riporta nella scheda, che va poi salvata. Quando un "
    "articolo del magazzino viene importato in un preventivo o in una fattura proforma, il pulsante Importa "
    "articolo e aggiorna giacenza scarica dalla scheda la quantità indicata, mentre Importa articolo senza "
    "aggiornare giacenza la lascia com'è.",

    // 17 - Calcola, Calcola valore, Scorpora
    "Il pulsante Calcola determina il prezzo comprensivo di IVA partendo dal prezzo di vendita e "
    "dall'aliquota indicata; il pulsante Scorpora esegue l'operazione inversa, ricavando il prezzo al netto "
    "dell'IVA dal prezzo comprensivo. Il pulsante Calcola valore moltiplica la giacenza per il costo di "
    "acquisto e mostra il valore della merce presente in magazzino.",

    // 18 - minimum stock and the "Sottoscorta" list
    "Nel campo Avviso sottoscorta si indica la soglia di riordino di un prodotto. Il programma non avvisa da "
    "sé: il pulsante Sottoscorta mostra l'elenco dei prodotti la cui giacenza è pari o inferiore alla "
    "soglia, da consultare per i riordini.",

    // 19 - "Tipologia" and partial inventories
    "Il campo Tipologia consente di raggruppare prestazioni e prodotti per categoria (ad esempio, protesi, "
    "materiali di consumo, igiene orale). Indicando una tipologia si ottengono inventari parziali, limitati "
    "agli articoli della sola categoria scelta.",

    // 20 - notes
    "Il campo Note è a disposizione per qualsiasi annotazione sull'articolo, come il fornitore, le "
    "condizioni di acquisto o le modalità di conservazione; anche il suo contenuto può essere utilizzato "
    "nelle ricerche.",

    // 21 - searches
    "Le ricerche funzionano anche indicando solo una parte del testo da cercare e possono combinare più "
    "campi contemporaneamente, ad esempio la tipologia e la marca. L'elenco dei risultati può essere "
    "stampato e, con un doppio clic su una riga, la scheda corrispondente viene caricata nella finestra.",

    // 22 - web search
    "Il pulsante Cerca sul Web avvia una ricerca in Internet con la marca e il modello indicati nella "
    "scheda, utile per reperire schede tecniche, prezzi e fornitori di un prodotto.",

    // 23 - attached files of a store card
    "L'utente del software può abbinare a ciascuna scheda del magazzino fino a tre file di qualsiasi "
    "genere, ad esempio la scheda tecnica o di sicurezza di un prodotto o la fattura di acquisto.",

    // 24 - printout, PDF, export
    "La scheda di ogni singolo prodotto o prestazione può essere stampata su carta o salvata in formato "
    "PDF; l'intero archivio può essere esportato in un foglio di lavoro di Microsoft Excel.",

    // 25 - how to obtain the inventory
    "Per ottenere l'inventario della merce si apre la sezione Prestazioni e Prodotti dal menu principale, si "
    "scrive nel campo Tipologia la categoria che interessa, oppure lo si lascia vuoto per l'inventario "
    "completo, e si preme il pulsante Visualizza.",

    // 26 - what the inventory shows
    "La finestra dell'inventario elenca gli articoli selezionati con la giacenza e il valore di ciascuno e "
    "riporta il valore complessivo della merce in magazzino. All'interno dell'elenco è possibile effettuare "
    "ricerche, e l'inventario può essere stampato.",

    // 27 - prescriptions: purpose and contents
    "L'applicazione Prescrizioni Esami consente al dentista di prescrivere esami medici ai propri Pazienti. "
    "Dopo aver selezionato l'anno solare di interesse, si compila la prescrizione riportando nel modulo "
    "l'intestazione del proprio studio odontoiatrico, che resterà memorizzata per le compilazioni "
    "successive, i dati anagrafici del Paziente, l'elenco degli esami richiesti (ad esempio, ortopantomografia "
    "delle arcate mascellari o dental scan) e le eventuali note a margine di ciascuna prescrizione.",

    // 28 - the personal list of standard prescriptions
    "Ciascun dentista può crearsi un elenco personale delle prescrizioni più frequenti con il pulsante "
    "Gestisci elenco prescrizioni, scrivendo una prescrizione per riga e premendo Salva e chiudi. Le "
    "prescrizioni dell'elenco si inseriscono poi nel modulo con un clic sui pulsanti a forma di freccia "
    "verde, senza doverle digitare ogni volta.",

    // 29 - search
    "La funzione di ricerca consente di ritrovare tutte le prescrizioni rilasciate a un Paziente oppure "
    "tutti i Pazienti ai quali è stato prescritto un determinato esame.",

    // 30 - duplicate
    "Per rilasciare una prescrizione simile a una già presente in archivio, la si richiama con il pulsante "
    "Trova, si preme Duplica, si apportano le modifiche necessarie e si salva la nuova scheda.",

    // 31 - attachments, preview, printout, export
    "Anche a ciascuna prescrizione è possibile abbinare fino a tre file. Ogni prescrizione può essere "
    "visualizzata in anteprima e stampata, e l'intero archivio dell'anno può essere esportato in un foglio "
    "di lavoro di Microsoft Excel.",

    // 32 - appointments: purpose
    "L'applicazione Gestione Appuntamenti consente di annotare gli appuntamenti e le scadenze dei giorni, dei "
    "mesi o dell'intero anno e di esserne avvisati man mano che si avvicinano. Lo scadenzario può essere "
    "usato anche per ricordare altre scadenze dello studio, come il riordino dei prodotti o i pagamenti. Gli "
    "appuntamenti di ciascun anno solare sono conservati in un archivio a sé, che si apre indicando l'anno e "
    "premendo Apri.",

    // 33 - a new appointment card and its mandatory data
    "Una volta entrati nella schermata, per registrare un nuovo appuntamento si preme il pulsante Nuovo e "
    "si compilano i campi della scheda. Per salvare una scheda, è necessario indicare almeno la data e l'ora "
    "della scadenza o appuntamento, quanti giorni prima si desidera essere avvisati, il nome del Paziente, "
    "la tipologia di prestazione odontoiatrica e il dentista esecutore.",

    // 34 - repeating appointments with "Duplica"
    "Se si ha la necessità di inserire in archivio appuntamenti che si ripetono, ad esempio una serie di "
    "sedute dello stesso trattamento, si richiama una scheda già salvata e si utilizza il pulsante Duplica: "
    "la nuova scheda conserva tutti i dati di quella visualizzata tranne il giorno, il mese e l'orario, che "
    "vanno indicati prima di premere Salva.",

    // 35 - importing the patient's data
    "I dati anagrafici del Paziente non devono essere digitati ogni volta: il pulsante Importa dati apre la "
    "ricerca nell'archivio dei Pazienti e, con un doppio clic sul Paziente trovato, compila nella scheda "
    "cognome e nome, codice fiscale, recapito preferenziale, indirizzo e-mail, numeri di telefono e di fax e "
    "modalità di pagamento.",

    // 36 - notice days, reminder on opening, imminent list, calendar
    "Per ogni scadenza o appuntamento è possibile stabilire quanti giorni prima si desidera essere avvisati. "
    "All'apertura dello scadenzario, se ci sono appuntamenti imminenti, cioè appuntamenti il cui preavviso è "
    "già iniziato e la cui data non è ancora passata, il programma lo segnala con un'immagine e un avviso "
    "sonoro; il pulsante OK mostra l'elenco degli appuntamenti imminenti. Oltre all'archivio dell'anno in "
    "corso viene esaminato anche quello dell'anno successivo, se esiste già, così che negli ultimi giorni "
    "di dicembre siano segnalati anche gli appuntamenti dei primi giorni di gennaio. Selezionando una data "
    "sul calendario e premendo SCADENZE DEL GIORNO oppure SCADENZE DEL MESE si visualizzano gli appuntamenti "
    "di quel giorno o di quel mese; quando si cambia mese o anno sul calendario, la data selezionata si "
    "sposta nel mese visualizzato.",

    // 37 - "Appuntamento da confermare", the list to confirm, the e-mail reminder
    "La casella Appuntamento da confermare va spuntata quando l'appuntamento deve essere ancora confermato "
    "dal Paziente. L'elenco Da confermare riporta gli appuntamenti in attesa di conferma con il nome del "
    "Paziente da contattare, la data e l'ora, la tipologia di prestazione, il recapito preferenziale "
    "indicato nella scheda e le note; il pulsante Invia prepara un messaggio e-mail per ricordare "
    "l'appuntamento al Paziente.",

    // 38 - "Prestazione effettuata" and the list of services to perform
    "E' buona norma aggiornare lo scadenzario spuntando la casella Prestazione effettuata e salvando la "
    "scheda dopo ogni appuntamento. L'elenco Da effettuare mostra le prestazioni non ancora segnate come "
    "effettuate, sia scadute che non; un appuntamento può essere ritrovato con il pulsante Trova oppure negli "
    "elenchi Da confermare, Da effettuare ed Effettuate e caricato nella scheda con un doppio clic.",

    // 39 - unlimited appointments a day, the order of each list, services performed
    "E' possibile salvare un numero illimitato di scadenze o appuntamenti per ciascun giorno. Gli elenchi "
    "degli appuntamenti imminenti, del giorno e del mese sono in ordine cronologico, per data e ora; gli "
    "elenchi Da confermare, Da effettuare ed Effettuate, che riguardano l'anno aperto, sono invece in ordine "
    "alfabetico per nome del Paziente. L'elenco Effettuate conserva lo storico delle prestazioni eseguite.",

    // 40 - advanced search
    "Nello scadenzario è disponibile una funzione di ricerca avanzata, che consente di ritrovare gli "
    "appuntamenti dell'anno aperto utilizzando più criteri contemporaneamente: la data o una sua parte (ad "
    "esempio /03/ per gli appuntamenti di marzo), l'ora, il nome del Paziente, il codice fiscale, il numero "
    "di cellulare, il dentista esecutore, la tipologia di prestazione, i prodotti utilizzati, i dettagli "
    "dell'intervento e le note. Vengono elencati, in ordine alfabetico per nome del Paziente, gli "
    "appuntamenti che contengono tutti i dati indicati, anche solo in parte.",

    // 41 - export
    "Il pulsante Esporta archivio consente di esportare tutti gli appuntamenti dell'anno aperto in un foglio "
    "di lavoro di Microsoft Excel; allo stesso modo possono essere esportati gli elenchi degli appuntamenti "
    "imminenti, del giorno e del mese.",

    // 42 - quotes and proforma invoices: purpose, no fiscal value
    "Varnelo dispone di ambienti di lavoro per la compilazione e la stampa (su carta o su file PDF) di "
    "preventivi e fatture proforma. La compilazione dei documenti è facilitata dalla possibilità di "
    "importare i dati del Paziente e le voci presenti nel magazzino dei prodotti e delle prestazioni. Si "
    "ricorda che i preventivi e le fatture proforma non hanno valore fiscale e che, all'atto del pagamento "
    "dei corrispettivi da parte del cliente, è necessario emettere una fattura elettronica.",

    // 43 - logo, numbering start, automatic totals, exempt items, precision
    "E' possibile utilizzare un logo personalizzato da far apparire nei preventivi e nelle fatture proforma "
    "(così come nelle prescrizioni mediche) e si può stabilire da che numero far partire la numerazione "
    "automatica dei documenti. Il calcolo del totale e dell'ammontare dell'IVA in base all'aliquota "
    "specificata è un'operazione effettuata automaticamente dal programma. Se l'articolo o servizio "
    "preventivato o fatturato è esente da IVA, bisogna spuntare la relativa casella. Tutti gli importi sono "
    "calcolati in euro con supporto fino a quattro cifre dopo la virgola e arrotondamento del totale ai due "
    "centesimi.",

    // 44 - practice data kept on closing, import from a quote
    "Le informazioni riguardanti il proprio studio odontoiatrico sono salvate in automatico alla chiusura "
    "della schermata di lavoro. Un apposito pulsante presente negli ambienti per la compilazione delle "
    "fatture proforma consente di attingere i dati da un preventivo emesso precedentemente.",

    // 45 - new document and its number
    "Per inserire un nuovo documento in archivio bisogna fare clic sul pulsante Nuovo, compilare i campi "
    "che interessano e premere Salva. Quando si preme il pulsante Nuovo, il software attribuisce al "
    "documento un numero che tiene conto di quanti preventivi o fatture proforma sono già presenti in "
    "archivio, partendo da 1 se l'archivio è vuoto. Se si vuole far partire la numerazione da un numero "
    "superiore, è necessario utilizzare l'apposita funzione accessibile tramite il pulsante dedicato.",

    // 46 - numbering with or without the year
    "E' possibile numerare i preventivi e le fatture proforma adottando una numerazione progressiva annuale "
    "oppure indicando anche l'anno di emissione. Varnelo permette di adottare a piacimento la prima o la "
    "seconda soluzione; per impostare la tipologia di numerazione bisogna servirsi dell'apposito pulsante.",

    // 47 - VAT number and fiscal code, the footnote of the printout
    "I preventivi e le fatture proforma emesse con Varnelo consentono di indicare sia la partita IVA sia il "
    "codice fiscale. La stampa dei documenti riporta in calce l'annotazione che i dati del cliente saranno "
    "trattati esclusivamente per l'erogazione del servizio e non saranno forniti a terzi.",

    // 48 - totals, "Saldata", unpaid list, discounts
    "Il calcolo del totale del documento e dell'ammontare dell'IVA è effettuato automaticamente dal "
    "programma. Tutti gli importi sono calcolati in euro con supporto fino a quattro cifre dopo la virgola e "
    "arrotondamento del totale ai due centesimi. La casella Saldata va spuntata quando il Paziente provvede "
    "al pagamento dell'importo a cui il documento si riferisce; un apposito pulsante mostra l'elenco delle "
    "fatture proforma il cui pagamento è in sospeso. E' anche possibile applicare una percentuale di sconto "
    "ad ogni articolo riportato nel documento.",

    // 49 - search and the summaries
    "La funzione Trova permette di ottenere riepiloghi dei preventivi e delle fatture proforma utilizzando "
    "più criteri di ricerca contemporaneamente, ad esempio i documenti emessi in un preciso giorno o "
    "intestati a un determinato Paziente. E' inoltre possibile visualizzare e stampare il riepilogo mensile, "
    "trimestrale o annuale delle fatture proforma emesse.",

    // 50 - turnover chart
    "L'applicazione Statistiche fatture proforma emesse consente di visualizzare e stampare grafici "
    "statistici sulle entrate mensili in base alle fatture proforma emesse nell'anno solare selezionato, "
    "sotto forma di grafico a torta oppure di grafico a barre tridimensionali. Il grafico mostra le entrate "
    "al lordo dell'IVA relative a ciascun mese dell'anno arrotondando i totali all'euro.",

    // 51 - spreadsheet exports
    "Varnelo consente di esportare in un foglio di lavoro di Microsoft Excel gli archivi dei Pazienti, delle "
    "prestazioni e dei prodotti, degli appuntamenti, delle prescrizioni, dei preventivi e delle fatture "
    "proforma. Per effettuare l'esportazione degli archivi, è sufficiente che nel proprio computer sia "
    "installata una qualsiasi applicazione per la gestione dei file in formato XLS (ad esempio, Open Office, "
    "Libre Office o Microsoft Office). Dopo l'esportazione basta salvare il file sul disco del computer con "
    "il nome desiderato.",

    // 52 - password and first access (word for word)
    "Conformemente alla normativa sulla privacy, l'accesso al software è protetto da una password che deve "
    "essere costituita da almeno otto caratteri e che può essere cambiata dall'utente autorizzato tutte le "
    "volte che desidera. Per il primo accesso al programma e dopo ogni installazione, bisogna utilizzare la "
    "parola chiave \"gelsomarbitulp\" (scritta senza le virgolette).",

    // 53 - local network (word for word)
    "Il software può essere utilizzato anche in una rete locale se si ha necessità di condividere gli "
    "archivi fra più postazioni di lavoro.",

    // 54 - USB stick and backup
    "Varnelo può essere utilizzato anche da una chiavetta USB o da un altro dispositivo esterno: è "
    "sufficiente copiare l'intera cartella del programma, che contiene tutti gli archivi, e avviare il "
    "software da lì. La copia della cartella su dispositivo esterno è anche il metodo più veloce per "
    "effettuare il backup di tutti gli archivi. Si consiglia di eseguirlo con regolarità.",

    // 55 - closing remark
    "Varnelo è in continua evoluzione: suggerimenti e segnalazioni sono sempre graditi e possono essere "
    "inviati allo sviluppatore attraverso i recapiti riportati nella finestra delle informazioni. Buon "
    "lavoro!",
};

// Adding or removing a paragraph stops the build until this count is changed too. This keeps the
// array in step with the numbered comments above each entry.
static_assert(std::size(kParagraphs) == 55, "the general help has 55 paragraphs");

} // namespace

// The title comes from a fixed literal and never depends on the paragraphs.
QString generalHelpTitle()
{
    return QStringLiteral("Uno sguardo a Varnelo.");
}

QStringList generalHelpParagraphs()
{
    // A fresh list is built on each call; nothing is cached between calls.
    QStringList list;
    // std::size returns an unsigned size, so it is cast to qsizetype, the type reserve takes.
    // Reserving the exact count of 55 avoids regrowth while appending.
    list.reserve(qsizetype(std::size(kParagraphs)));
    // The literals contain accented letters, so they are decoded as UTF-8. The source file's
    // encoding must stay UTF-8 for these letters to come out right.
    for (const char* p : kParagraphs)
        list << QString::fromUtf8(p);
    // The list holds one entry per paragraph, in array order.
    return list;
}

QString generalHelpText()
{
    // Each pair of CR LF leaves a blank line between paragraphs. With 55 paragraphs there are 54
    // separators, and none is added after the last paragraph.
    return generalHelpParagraphs().join(QStringLiteral("\r\n\r\n"));
}

} // namespace varnelo
