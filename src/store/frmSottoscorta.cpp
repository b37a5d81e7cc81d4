/*
 * Lists the cards at or below their minimum stock through the shared list window. The design picks
 * each card by passing its Giacenza and Sottoscorta texts to sottoscorta, formats the kept cards
 * with the store search's line, and loads a double-clicked card into the store card window.
 */
#include "store/frmSottoscorta.h"

#include "common/record.h"
#include "common/text.h"
#include "store/frmTrovaMagazzino.h"
#include "store/storeRecord.h"
#include "store/storeRules.h"

namespace varnelo {

namespace {

const QString kTitolo = QStringLiteral("Materiali in esaurimento");

std::optional<double> quantita(const QString& testo)
{
    const QString t = text::trim(testo);
    // Blank text counts as zero; any other text gives the parse result, which is empty when the
    // text is not a number.
    return t.isEmpty() ? std::optional<double>(0.0) : store::numero(t);
}

SearchDesign materialiInEsaurimento()
{
    SearchDesign d;
    d.formName = QStringLiteral("frmSottoscorta");
    d.caption = QLatin1Char(' ') + kTitolo;
    d.archivePath = [] { return store::archivePath(); };
    d.recordSize = store::kRecordSize;
    d.scanBytes = bytesRigaArticolo();
    const RecordLayout& l = store::schedaLayout();
    const int giacenza = l.indexOf(QStringLiteral("Giacenza"));
    const int minimo = l.indexOf(QStringLiteral("Sottoscorta"));
    // The offsets and capacities are captured once, when the design is built, rather than looked
    // up for each card.
    d.listRule = [og = l.offset(giacenza), cg = l.capacity(giacenza), om = l.offset(minimo),
                  cm = l.capacity(minimo)](const char* record) {
        return sottoscorta(readShortString(record + og, cg), readShortString(record + om, cm));
    };
    d.line = [](const char* record) { return RigaArticolo(record); };
    d.sorted = true;
    d.countText = {};
    d.emptyNotice = EmptyListNotice::Plain;
    d.printTitle = [] { return kTitolo; };
    // The record behind the line is loaded while it still gives its line and is still
    // at or below its minimum.
    d.load = [](const QByteArray& record, qint64 position, const QString&) { caricaInMagazzino(record, position); };
    return d;
}

} // namespace

bool sottoscorta(const QString& giacenza, const QString& minimo)
{
    const auto g = quantita(giacenza);
    const auto m = quantita(minimo);
    // Both texts must parse. Stock "3" with minimum "5" lists the card, "" with "0" lists it
    // because 0 <= 0, and "x" with "5" does not.
    return g && m && *g <= *m;
}

TfrmSottoscorta::TfrmSottoscorta(QWidget* parent)
    : SearchWindow(materialiInEsaurimento(), parent)
{
}

} // namespace varnelo
