/*
 * Holds the help texts of the store card, the store menu and the inventory window as UTF-8
 * paragraphs. The store card's help is its 13 paragraphs. The menu and inventory helps are built
 * by join from four-entry tables that share the two inventory paragraphs, and the menu table
 * borrows the store card's first paragraph through a null entry. Every text separates its
 * paragraphs with an empty line in CRLF form.
 */
#include "store/storeHelp.h"

#include <iterator>

namespace varnelo::store {

namespace {
const char* const kParagraphs[] = {
    "L'applicazione Prestazioni e Prodotti prevede l'archiviazione delle prestazioni offerte dallo studio e dei "
    "prodotti acquistati o venduti, che potranno poi essere richiamati nei preventivi e nelle fatture. Consente "
    "inoltre di visualizzare l'elenco dei materiali in esaurimento e di ottenere l'inventario, parziale o totale, "
    "con il valore complessivo della merce.",
    "Per inserire una nuova scheda premere il pulsante Nuovo, compilare i campi e premere Salva. Il codice "
    "articolo è obbligatorio. Per aggiornare una scheda già archiviata è sufficiente modificarne i dati e premere "
    "di nuovo Salva. Le schede in archivio si richiamano con la funzione di ricerca o con le frecce di "
    "scorrimento.",
    "Il pulsante Duplica prepara una nuova scheda che riporta i dati della scheda corrente, già inserita in "
    "archivio: dopo le modifiche desiderate premere Salva per archiviarla come nuova scheda.",
    "La catalogazione della merce avviene indicando per ciascun articolo la tipologia, la marca, il modello, la "
    "descrizione, gli accessori, il fornitore con il suo recapito, la data e gli estremi del documento di "
    "acquisto, la modalità di ordine e la collocazione in magazzino.",
    "Il campo Giacenza riporta il numero di pezzi presenti in magazzino. I pulsanti + e - aggiornano la giacenza "
    "aggiungendo o sottraendo una certa quantità. La giacenza diminuisce anche quando un articolo viene importato "
    "in un preventivo o in una fattura con il pulsante che ne aggiorna la giacenza.",
    "Il pulsante Calcola determina il prezzo IVA inclusa in base al prezzo e all'aliquota indicati; il pulsante "
    "Calcola valore moltiplica il costo per la giacenza. Il pulsante Scorpora ricava invece il prezzo senza IVA "
    "dal prezzo IVA inclusa. Al salvataggio il prezzo IVA inclusa e il valore vengono sempre ricalcolati.",
    "Il campo Avviso sottoscorta indica la soglia di riordino: l'articolo la cui giacenza è pari o inferiore a "
    "questo numero compare nell'elenco dei materiali in esaurimento.",
    "Il campo Tipologia permette di raggruppare gli articoli per ottenere inventari parziali, limitati a una "
    "sola tipologia.",
    "Il campo Note accoglie qualsiasi annotazione utile, che potrà anche essere usata come chiave di ricerca.",
    "Le ricerche funzionano anche con chiavi parziali e su più campi contemporaneamente; l'elenco dei risultati "
    "può essere stampato.",
    "Il pulsante Cerca sul Web avvia una ricerca su Internet con la marca e il modello dell'articolo corrente.",
    "L'utente del software può abbinare a ciascuna scheda fino a tre file di qualsiasi tipo, ciascuno con una "
    "breve descrizione, con il pulsante Allega.",
    "La scheda di ogni singolo prodotto può essere stampata o esportata in formato PDF; l'intero archivio può "
    "essere esportato in un foglio di lavoro di Microsoft Excel.",
};
// Checks the paragraph count at compile time, so adding or removing a paragraph means changing
// this number too.
static_assert(std::size(kParagraphs) == 13, "the store help has 13 paragraphs");

// Shared by the menu and the inventory helps, so one change reaches both.
const char* const kInventario =
    "Per visualizzare l'inventario di tutti i prodotti in magazzino è sufficiente premere il pulsante Visualizza "
    "senza indicare alcuna tipologia; per un inventario parziale indicare prima la tipologia degli articoli "
    "desiderati, anche solo in parte.";
const char* const kFinestra =
    "La finestra dell'inventario mostra in apertura, per ogni articolo, il codice, la marca e il modello, il "
    "costo, la giacenza e il valore; in fondo alla finestra è riportato il valore totale della merce elencata.";

// join replaces the null entry with the first store card paragraph, so that text is kept in one
// place only.
const char* const kMenu[] = {
    "Varnelo mette a disposizione due ambienti di lavoro: l'archivio delle prestazioni e dei prodotti, dove si "
    "cataloga ogni articolo in una scheda, e l'inventario della merce presente in magazzino.",
    nullptr, // the store card's first paragraph
    kInventario,
    kFinestra,
};
const char* const kRiepilogo[] = {
    kInventario,
    kFinestra,
    "Il campo Tipologia presente nella schermata di ogni scheda deve riportare la stessa tipologia per tutti gli "
    "articoli che devono comparire in un inventario parziale.",
    "Il pulsante Stampa inventario permette di stampare l'elenco degli articoli con il valore totale in fondo.",
};

// The parameter accepts only arrays of exactly four entries, so a table of any other size fails to
// compile. Each null entry becomes kParagraphs[0], and the paragraphs are separated by "\r\n\r\n",
// an empty line between them.
QString join(const char* const (&paragraphs)[4])
{
    QStringList list;
    for (const char* p : paragraphs)
        list << (p ? QString::fromUtf8(p) : QString::fromUtf8(kParagraphs[0]));
    return list.join(QStringLiteral("\r\n\r\n"));
}
} // namespace

QString storeHelpTitle()
{
    return QStringLiteral("Prestazioni e Prodotti.");
}

// Each paragraph is decoded as UTF-8 and kept in table order.
QStringList storeHelpParagraphs()
{
    QStringList list;
    for (const char* p : kParagraphs)
        list << QString::fromUtf8(p);
    return list;
}

QString storeHelpText()
{
    // Uses the same separator as join, so all help texts are laid out alike.
    return storeHelpParagraphs().join(QStringLiteral("\r\n\r\n"));
}

} // namespace varnelo::store

namespace varnelo::store {

QString menuHelpTitle() { return QStringLiteral("Magazzino e Inventario Merce."); }
// Menu help: the introduction, the store card's first paragraph, then the two inventory
// paragraphs.
QString menuHelpText() { return join(kMenu); }
QString inventoryHelpTitle() { return QStringLiteral("Inventario Merce."); }
// Inventory help: the two shared paragraphs, then the notes on the category field and on printing.
QString inventoryHelpText() { return join(kRiepilogo); }

} // namespace varnelo::store
