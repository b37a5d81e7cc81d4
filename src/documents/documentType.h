#pragma once
// The two configurations of the document window: proforma invoices and quotes.
// One window design serves both; everything that differs between them lives in
// this table, so the window, its dialogs and its archive code never test the kind
// themselves beyond picking the row.
#include <QColor>
#include <QString>

namespace varnelo::documents {

enum TTipoDocumento { tdFattura, tdPreventivo };

// A command of the window's command bar with its status-line hint in each
// configuration; a null hint means the command is absent from that configuration.
struct CommandHint {
    const char* control;
    const char* fattura;
    const char* preventivo;
};

// The status-line hints of the commands and pictures of the document window, in the
// order of the command bar followed by the pictures of the header blocks.
inline constexpr CommandHint kCommandHints[] = {
    {"cmdNuovo", "Predispone la schermata per l'emissione di una nuova fattura proforma.",
     "Predispone la schermata per l'emissione di un nuovo preventivo."},
    {"cmdSalva", "Salva o aggiorna la fattura proforma corrente.", "Salva o aggiorna il preventivo corrente."},
    {"cmdTrova", "Trova una fattura proforma in archivio.", "Trova un preventivo in archivio."},
    {"cmdSospese", "Visualizza il riepilogo delle fatture proforma non saldate.",
     "Visualizza il riepilogo dei preventivi in sospeso."},
    {"cmdImporta", "Importa dati da preventivo.", nullptr},
    {"cmdAnteprima", "Visualizza l'anteprima di stampa della fattura proforma corrente.",
     "Visualizza l'anteprima di stampa del preventivo corrente."},
    {"cmdStampa", "Stampa la fattura proforma corrente.", "Stampa il preventivo corrente."},
    {"cmdPDF", "Esporta la fattura proforma corrente in formato PDF.", "Esporta il preventivo corrente in formato PDF."},
    {"cmdPrimo", "Visualizza la prima fattura proforma in archivio.", "Visualizza il primo preventivo in archivio."},
    {"cmdIndietro", "Visualizza la fattura proforma precedente in archivio.",
     "Visualizza il preventivo precedente in archivio."},
    {"cmdAvanti", "Visualizza la fattura proforma successiva in archivio.",
     "Visualizza il preventivo successivo in archivio."},
    {"cmdUltimo", "Visualizza l'ultima fattura proforma in archivio.", "Visualizza l'ultimo preventivo in archivio."},
    {"cmdNumerazione", "Imposta il numero iniziale per la numerazione delle fatture proforma.",
     "Imposta il numero iniziale per la numerazione dei preventivi."},
    {"cmdEsporta", "Esporta le fatture proforma in archivio in un file di Microsoft Excel.",
     "Esporta i preventivi in archivio in un file di Microsoft Excel."},
    {"cmdRiepMensile", "Visualizza il riepilogo mensile delle fatture proforma emesse.", nullptr},
    {"cmdRiepTrimestrale", "Visualizza il riepilogo trimestrale delle fatture proforma emesse.", nullptr},
    {"cmdRiepAnnuale", "Visualizza il riepilogo annuale delle fatture proforma emesse.", nullptr},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto.",
     "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questa schermata di lavoro.", "Esci da questa schermata di lavoro."},
    {"btnLogo", "Carica il logo della Ditta emittente.", "Carica il logo della Ditta emittente."},
    {"btnCancDitta", "Cancella i dati della Ditta emittente.", "Cancella i dati della Ditta emittente."},
    {"btnIvaDitta", "Controlla il numero di partita IVA.", "Controlla il numero di partita IVA."},
    {"btnIvaCliente", "Controlla il numero di partita IVA.", "Controlla il numero di partita IVA."},
    {"btnCodFiscDitta", "Controlla il codice fiscale.", "Controlla il codice fiscale."},
    {"btnCodFiscCliente", "Controlla il codice fiscale.", "Controlla il codice fiscale."},
    {"impCliente", "Importa i dati del Paziente dall'archivio anagrafico.",
     "Importa i dati dall'archivio anagrafico dei Pazienti."},
    {"cmdDatiComputer", "Apri la finestra per l'inserimento dei dati del veicolo.",
     "Apri la finestra per l'inserimento dei dati del veicolo."},
    {"impOggi", "Inserisci la data corrente.", "Inserisci la data corrente."},
    {"cmdCalcola", "Effettua il calcolo dei totali.", "Effettua il calcolo dei totali."},
};

// The dialogs that the commands of the window open, by configuration.
struct DocumentDialogs {
    const char* trova;     // cmdTrova
    const char* sospese;   // cmdSospese
    const char* anteprima; // cmdAnteprima
    const char* stampa;    // cmdStampa
    const char* pdf;       // cmdPDF
    const char* esporta;   // cmdEsporta
};

// Texts are UTF-8 (QString::fromUtf8); names and tags are ASCII.
struct DocumentType {
    TTipoDocumento tipo;
    // The document window and its year menu.
    const char* formName;  // "frmFatture"
    const char* className; // "TfrmFatture"
    const char* yearMenuForm;
    // Archive: four-digit year + extension, in the program folder.
    const char* extension;
    // Settings file section read by New and written by the numbering dialog.
    const char* numberingSection;
    // Caller tag given to the dialogs of the window (picker, numbering, further
    // information, search) and the prefix of the item lines' store-import tags.
    const char* callerTag;
    const char* articleTagPrefix; // + two-digit line number
    // Prefix of the fixed-width list line of a document.
    const char* listPrefix;
    // Texts of the window.
    const char* designCaption;
    const char* captionPrefix; // + year, written by the year menu
    const char* titNumFatt;
    const char* titTotFattura;
    const char* saldataCaption;
    const char* saldataHint;
    const char* numberingCaption;
    const char* missingNumberWarning;
    const char* missingDateWarning;
    const char* pdfFileName;
    QColor containerTop; // the frame's gradient runs from this colour to white
    DocumentDialogs dialogs;
    // Commands present only in the invoice window.
    bool hasQuoteImport;
    bool hasSummaries;

    // The status-line hint of a command or picture; empty when the control is absent
    // from this configuration (or is not in the hint table).
    QString hint(const QString& control) const;
    bool hasCommand(const QString& control) const;
    // "2024" -> "2024.fat"
    QString archiveFileName(const QString& year) const;
    // Store-import tag of item line 1..30: "fat_art_07".
    QString articleTag(int line) const;
};

const DocumentType& documentType(TTipoDocumento tipo);
// The configuration whose dialog caller tag is `tag` (compared exactly); nullptr for none.
const DocumentType* documentTypeForTag(const QString& tag);
// The item line (1..30) a store-import tag addresses in its configuration, with the
// configuration; 0 when the tag addresses no line. The tag is compared trimmed.
int articleLine(const QString& tag, TTipoDocumento* tipo = nullptr);

} // namespace varnelo::documents
