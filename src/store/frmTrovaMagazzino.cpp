/*
 * Builds the store search on the shared list window. It also supplies the line format, scan size
 * and loading step that the below-minimum list reuses. Each criterion ties an edit box and its
 * highlight to a card field's offset and capacity. The scan reads each card up to the File01
 * field, the kept cards become sorted RigaArticolo lines, and a double click passes the card's
 * bytes and position to caricaInMagazzino.
 */
#include "store/frmTrovaMagazzino.h"

#include "common/record.h"
#include "common/text.h"
#include "platform/registry.h"
#include "store/frmMagazzino.h"
#include "store/storeRecord.h"

namespace varnelo {

namespace {

struct Campo {
    int offset;
    int capacity;
};

// Offset and capacity of the named field in the store card layout.
Campo campo(const char* name)
{
    const QString f = QString::fromLatin1(name);
    return {store::schedaLayout().offset(f), store::schedaLayout().capacity(f)};
}

QString leggi(const char* record, const Campo& c)
{
    return text::trim(readShortString(record + c.offset, c.capacity));
}

// Control names are decoded as Latin-1 and the caption as UTF-8. The field's offset and capacity
// travel with the criterion, so it carries where its field lies in a card.
SearchCriterion criterio(const char* edit, const char* caption, const char* highlight, const char* field)
{
    const Campo c = campo(field);
    return {QString::fromLatin1(edit), QString::fromUtf8(caption), QString::fromLatin1(highlight), c.offset,
            c.capacity};
}

SearchDesign ricercaArticoli()
{
    SearchDesign d;
    d.formName = QStringLiteral("frmTrovaMagazzino");
    d.caption = QStringLiteral(" Trova articoli in magazzino");
    d.archivePath = [] { return store::archivePath(); };
    d.recordSize = store::kRecordSize;
    d.scanBytes = bytesRigaArticolo();
    d.criteria = {
        criterio("txtCodice", "Codice articolo:", "effCodice", "Codice"),
        criterio("txtTipologia", "Tipologia:", "effTipologia", "Tipologia"),
        criterio("txtMarca", "Marca:", "effMarca", "Marca"),
        criterio("txtModello", "Modello:", "effModello", "Modello"),
        criterio("txtDescrizione", "Descrizione:", "effDescrizione", "Descrizione"),
        criterio("txtAccessori", "Accessori:", "effAccessori", "Accessori"),
        criterio("txtFornitore", "Fornitore:", "effFornitore", "Fornitore"),
        criterio("txtDocumento", "Estremi documento di acquisto:", "effDocumento", "Documento"),
        criterio("txtCollocazione", "Collocazione in magazzino:", "effCollocazione", "Collocazione"),
        criterio("txtNote", "Note:", "effNote", "Note"),
    };
    d.line = [](const char* record) { return RigaArticolo(record); };
    d.sorted = true;
    d.countText = [](int n) {
        return QStringLiteral("Il presente elenco contiene ") + QString::number(n) + QStringLiteral(" schede.");
    };
    d.emptyNotice = EmptyListNotice::Plain;
    d.printTitle = [] { return QStringLiteral("Riepilogo articoli in magazzino"); };
    // Only a load tagged "magazzino" reaches the store card; any other tag does nothing.
    d.load = [](const QByteArray& record, qint64 position, const QString& tag) {
        if (tag == QLatin1String("magazzino"))
            caricaInMagazzino(record, position);
    };
    return d;
}

} // namespace

QString RigaArticolo(const QString& codice, const QString& marca, const QString& modello, const QString& costo,
                     const QString& giacenza, const QString& note)
{
    // Brand and model are joined first and the join is padded as it is.
    const QString marcaModello = text::trim(marca) + QLatin1Char(' ') + text::trim(modello);
    // The joined brand and model is padded and cut to 40 here, after each part is trimmed. With
    // both parts empty, the column is a single blank followed by padding.
    return fixedColumn(codice, 30) + QStringLiteral("  ")
        + (marcaModello + QString(40, QLatin1Char(' '))).left(40) + QStringLiteral("  Costo: ")
        + fixedColumn(costo, 12) + QStringLiteral("  Giacenza: ") + fixedColumn(giacenza, 12)
        + QStringLiteral("  Note: ") + text::trim(note);
}

QString RigaArticolo(const char* record)
{
    // The field places are looked up once, on the first call.
    static const Campo codice = campo("Codice"), marca = campo("Marca"), modello = campo("Modello"),
                       costo = campo("Costo"), giacenza = campo("Giacenza"), note = campo("Note");
    return RigaArticolo(leggi(record, codice), leggi(record, marca), leggi(record, modello), leggi(record, costo),
                        leggi(record, giacenza), leggi(record, note));
}

int bytesRigaArticolo()
{
    // The scan size is the offset of File01, so every field before it is read.
    return store::schedaLayout().offset(QStringLiteral("File01"));
}

void caricaInMagazzino(const QByteArray& record, qint64 position)
{
    // With no store card window open, or with one of another type, nothing is loaded.
    if (auto* scheda = qobject_cast<TfrmMagazzino*>(forms::find(QStringLiteral("frmMagazzino"))))
        scheda->CaricaArticolo(Record(store::schedaLayout(), record), position);
}

TfrmTrovaMagazzino::TfrmTrovaMagazzino(QWidget* parent)
    : SearchWindow(ricercaArticoli(), parent)
{
}

} // namespace varnelo
