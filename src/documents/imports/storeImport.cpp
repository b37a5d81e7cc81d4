/*
 * Formats store cards as list lines and works out the stock left after an article is taken off.
 * ScaricaScheda checks a raw card's size, reads its stock and cost, and hands them to
 * ScaricaGiacenza. ScaricaGiacenza compares the quantity with the stock and derives the new stock
 * and its value.
 */
#include "documents/imports/storeImport.h"

#include "common/numbers.h"
#include "common/record.h"
#include "common/searchWindow.h"
#include "common/text.h"
#include "store/storeRecord.h"
#include "store/storeRules.h"

namespace varnelo::documents {

namespace {

struct Slot {
    int offset;
    int capacity;
};

// Looks a field up once by index and returns where it starts and how many characters it can hold.
Slot slotOf(const char* name)
{
    const RecordLayout& l = store::schedaLayout();
    const int i = l.indexOf(QString::fromLatin1(name));
    return {l.offset(i), l.capacity(i)};
}

} // namespace

QString RigaArticoloMagazzino(const QString& codice, const QString& descrizione, const QString& prezzo,
                              const QString& giacenza)
{
    // Code, description and price are padded to 30, 45 and 15 columns so lines align; the stock
    // comes last, only trimmed.
    return fixedColumn(codice, 30) + QStringLiteral("  ") + fixedColumn(descrizione, 45) + QStringLiteral("  Prezzo: ")
        + fixedColumn(prezzo, 15) + QStringLiteral("  Giacenza: ") + text::trim(giacenza);
}

QString RigaArticoloMagazzino(const char* record)
{
    static const Slot codice = slotOf("Codice"), descrizione = slotOf("Descrizione"), prezzo = slotOf("Prezzo"),
                      giacenza = slotOf("Giacenza");
    auto field = [record](Slot s) { return readShortString(record + s.offset, s.capacity); };
    return RigaArticoloMagazzino(field(codice), field(descrizione), field(prezzo), field(giacenza));
}

int bytesArticoloMagazzino()
{
    static const int bytes = [] {
        const Slot note = slotOf("Note");
        // The scan runs to the end of Note: a Note offset of 400 with capacity 100 gives 501
        // bytes.
        return note.offset + 1 + note.capacity;
    }();
    return bytes;
}

QString QuantitaDaScaricare(const QString& text)
{
    // Blank input is returned untouched; text that is no number becomes "0".
    if (text::trim(text).isEmpty())
        return text;
    const std::optional<double> v = store::numero(text);
    return v ? num::toText(num::Arrotonda(*v, 4)) : QStringLiteral("0");
}

Scarico ScaricaGiacenza(const QString& giacenza, const QString& costo, const QString& quantita)
{
    Scarico s;
    const std::optional<double> q = store::numero(quantita);
    const std::optional<double> g = store::numero(giacenza);
    if (!q || !g)
        return s;
    // A quantity above the stock gives Eccede with no new values. An equal quantity is allowed and
    // leaves stock 0.
    if (*q > *g) {
        s.esito = Scarico::Eccede;
        return s;
    }
    s.esito = Scarico::Fatto;
    s.quantita = num::toText(*q);
    s.giacenza = num::toText(*g - *q);
    // The value of the new stock by the store card's own rule; a cost that is no
    // number leaves "0,00" as value beside the new stock.
    store::Prezzi p;
    p.costo = text::trim(costo);
    p.giacenza = s.giacenza;
    store::CalcolaValore(p);
    s.valore = p.valore;
    return s;
}

Scarico ScaricaScheda(const QByteArray& scheda, const QString& quantita)
{
    // A card of the wrong size is treated as changed elsewhere.
    if (scheda.size() != store::kRecordSize) {
        Scarico s;
        s.esito = Scarico::Modificata;
        return s;
    }
    const Record r(store::schedaLayout(), scheda);
    return ScaricaGiacenza(store::Giacenza(r), store::Costo(r), quantita);
}

} // namespace varnelo::documents
