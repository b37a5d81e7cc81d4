/*
 * Supplies the title and body of the prescription window's help. The body is six fixed paragraphs
 * joined into one string.
 */
#include "prescriptions/prescriptionHelp.h"

#include <QStringList>

namespace varnelo::prescriptions {

QString helpTitle()
{
    // A fixed title that does not depend on the year chosen.
    return QStringLiteral("Prescrizioni Esami.");
}

QString helpText()
{
    // Each paragraph has no line ends of its own. The only breaks in the help come from the
    // separator that join inserts, so paragraphs can be added, removed or reordered here without
    // touching the spacing.
    const QStringList paragraphs = {
        QStringLiteral(
            "L'applicazione Zidivazivedu Redoz consente al dentista di prescrivere esami medici ai propri Pazienti. "
            "Dopo aver selezionato l'anno solare di interesse, si potrà compilare la prescrizione riportando nel "
            "modulo l'intestazione del proprio studio odontoiatrico (che resterà memorizzata per le compilazioni "
            "successive), i dati anagrafici del Paziente, l'elenco degli esami richiesti (ad esempio, "
            "teleradiografia latero-laterale del cranio, ortopantomografia delle arcate mascellari, dental scan o "
            "cone beam dell'arcata mascellare superiore o inferiore, eccetera) e le eventuali note a margine di "
            "ciascuna prescrizione."),
        QStringLiteral(
            "Per creare una nuova scheda si preme il pulsante Nuovo, si compilano i campi e si preme Salva. Per "
            "salvare una scheda sono obbligatori il nome del Paziente e la prima prescrizione. Per aggiornare una "
            "scheda la si richiama, si apportano le modifiche e si preme Salva. Le schede in archivio si "
            "richiamano con la funzione di ricerca oppure con le frecce di scorrimento."),
        QStringLiteral(
            "Ciascun dentista può crearsi un elenco personale delle prescrizioni più frequenti con il pulsante "
            "Gestisci elenco prescrizioni, scrivendo una prescrizione per riga e premendo Salva e chiudi. Le "
            "prescrizioni dell'elenco si inseriscono poi nel modulo con un clic sui pulsanti a forma di freccia "
            "verde, senza doverle digitare ogni volta."),
        QStringLiteral(
            "La funzione di ricerca consente di ritrovare tutte le prescrizioni rilasciate a un Paziente oppure "
            "tutti i Pazienti ai quali è stato prescritto un determinato esame."),
        QStringLiteral(
            "Per rilasciare una prescrizione simile a una già presente in archivio, la si richiama con il pulsante "
            "Trova, si preme Duplica, si apportano le modifiche necessarie e si salva la nuova scheda."),
        QStringLiteral(
            "A ciascuna prescrizione è possibile abbinare fino a tre file con il pulsante Allega. Ogni "
            "prescrizione può essere visualizzata in anteprima e stampata, e l'intero archivio dell'anno può "
            "essere esportato in un file di Microsoft Excel."),
    };
    // CR LF CR LF leaves one empty line between paragraphs. join puts nothing before the first or
    // after the last, so the six paragraphs get five separators and the text starts and ends with
    // words.
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

} // namespace varnelo::prescriptions
