/*
 * Builds the inventory window on the shared list window. A SearchDesign hands SearchWindow the
 * archive, the line of each card and the print texts, and the constructor then reshapes the result
 * panel with the category and total labels. Each time the window is shown, FormShow reads the
 * category typed in the menu and scans the archive. The scan keeps the cards whose stock and value
 * parse, filters them by category, and the value column of the listed lines is summed into the
 * total. resizeEvent stretches or moves the panel's controls from their design rectangles, which
 * the constructor records once.
 */
#include "store/frmRiepilogo.h"

#include "common/numbers.h"
#include "common/record.h"
#include "common/text.h"
#include "platform/picture.h"
#include "platform/registry.h"
#include "shell/frmGuida.h"
#include "shell/pictures.h"
#include "store/storeHelp.h"
#include "store/storeRecord.h"
#include "store/storeRules.h"

#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <atomic>

namespace varnelo {

namespace {
const QString kCaption = QStringLiteral(" Varnelo - Inventario Merce");
const QString kTitoloStampa = QStringLiteral("Inventario merce - Tipologia: ");
// Worked from RigaInventario: 30, plus 2, plus 40, plus 11 for "  Costo: € ", plus 12, plus 12 for
// "  Giacenza: ", plus 12, plus 12 for "  Valore: € " gives 131. Changing any width or label there
// means changing this number too.
const int kColonnaValore = 131; // where the value begins in an inventory line

// Text followed by blanks, cut to exactly n characters (the text itself is not trimmed).
QString pad(const QString& s, int n)
{
    // Padding first and cutting after keeps each column the same width: pad("AB", 4) is "AB  " and
    // pad("ABCDEF", 4) is "ABCD".
    return (s + QString(n, QLatin1Char(' '))).left(n);
}

struct Campo {
    int offset;
    int capacity;
};
// Offset and capacity of a named field in the store card layout, looked up by name.
Campo campo(const char* name)
{
    const QString f = QString::fromLatin1(name);
    return {store::schedaLayout().offset(f), store::schedaLayout().capacity(f)};
}
QString leggi(const char* record, const Campo& c)
{
    // The field is read as a short string within its capacity and then trimmed, so padding blanks
    // never reach the line.
    return text::trim(readShortString(record + c.offset, c.capacity));
}

// An empty stock or value counts as zero, as the card's save would store it.
bool numeroOVuoto(const QString& s)
{
    return s.isEmpty() || store::numero(s).has_value();
}

// Swallows the double click on the list: the inventory loads nothing.
class NoDoubleClick : public QObject {
public:
    using QObject::QObject;

protected:
    // Only the double click returns true, so only it is stopped before it reaches the list; every
    // other event goes on as usual.
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::MouseButtonDblClick; }
};

const QString kTestoMenu = QStringLiteral("frmMenuRiepilogo");

// The two pointers are the addresses of the fields, not their values. The labels are created later
// in the constructor body, and the print callbacks dereference them only when a print is asked
// for, by which time the fields hold the labels.
SearchDesign inventario(QLabel** titolo, QLabel** totale)
{
    SearchDesign d;
    d.formName = QStringLiteral("frmRiepilogo");
    d.caption = kCaption;
    d.archivePath = [] { return store::archivePath(); };
    d.recordSize = store::kRecordSize;
    // Each card is scanned only up to the byte offset where its Sottoscorta field starts.
    d.scanBytes = store::schedaLayout().offset(QStringLiteral("Sottoscorta"));
    d.line = [](const char* record) { return RigaInventario(record); };
    d.sorted = true;
    d.countText = [](int n) {
        return QStringLiteral("Il presente inventario contiene ") + QString::number(n) + QStringLiteral(" articoli.");
    };
    d.emptyNotice = EmptyListNotice::Information;
    d.maximised = true;
    d.printTitle = [titolo] { return kTitoloStampa + text::trim((*titolo)->text()); };
    d.printTrailer = [totale] { return QStringList{QStringLiteral("VALORE TOTALE: ") + text::trim((*totale)->text())}; };
    return d;
}
} // namespace

// Every column except the value is padded and cut to a fixed width, so the value always begins at
// kColonnaValore however long the code or names are.
QString RigaInventario(const QString& codice, const QString& marca, const QString& modello, const QString& costo,
                       const QString& giacenza, const QString& valore)
{
    return pad(codice, 30) + QStringLiteral("  ") + pad(marca + QLatin1Char(' ') + modello, 40)
        + QStringLiteral("  Costo: € ") + pad(costo, 12) + QStringLiteral("  Giacenza: ") + pad(giacenza, 12)
        + QStringLiteral("  Valore: € ") + valore;
}

QString RigaInventario(const char* record)
{
    // The field places are looked up once, on the first call, and reused for every card after
    // that.
    static const Campo codice = campo("Codice"), marca = campo("Marca"), modello = campo("Modello"),
                       costo = campo("Costo"), giacenza = campo("Giacenza"), valore = campo("Valore");
    return RigaInventario(leggi(record, codice), leggi(record, marca), leggi(record, modello), leggi(record, costo),
                          leggi(record, giacenza), leggi(record, valore));
}

QString TfrmRiepilogo::tutti()
{
    return QStringLiteral("Tutti gli articoli in magazzino.");
}

TfrmRiepilogo::TfrmRiepilogo(QWidget* parent)
    : SearchWindow(inventario(&titTipologia, &lblTotale), parent)
{
    // The panel's children come from SearchWindow's design. The ones used here without a null
    // check are dereferenced at once and must exist.
    QWidget* pan = findChild<QWidget*>(QStringLiteral("panContainer"));
    // The shared result panel, dressed as the inventory: no loading line, the count
    // on the status line, the category and the total under the list.
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblRigo03")))
        l->hide();
    // The shared panel's count label is reused as the status line, under a new name.
    panInfo = findChild<QLabel*>(QStringLiteral("lblTrovate"));
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setText(QStringLiteral("Il presente inventario contiene 0 articoli."));
    panInfo->setGeometry(10, 466, 500, 18);
    // The button is renamed before the layout table below looks it up as btnEsci. Swapping the
    // order would put a null control in that table.
    if (auto* b = findChild<QPushButton*>(QStringLiteral("btnChiudi"))) {
        b->setObjectName(QStringLiteral("btnEsci"));
        b->setText(QStringLiteral("Esci"));
    }
    auto* btnStampa = findChild<QPushButton*>(QStringLiteral("btnStampa"));
    btnStampa->setText(QStringLiteral("Stampa inventario"));
    btnStampa->setGeometry(653, 486, 170, 36);
    const QFont caption = uiFont(QStringLiteral("Verdana"), 12, true);
    QLabel* c1 = makeLabel(QString(), QStringLiteral("Tipologia selezionata:"), pan);
    c1->setGeometry(10, 444, 190, 20);
    c1->setFont(caption);
    titTipologia = makeLabel(QStringLiteral("titTipologia"), tutti(), pan);
    titTipologia->setGeometry(200, 444, 360, 20);
    titTipologia->setFont(uiFont(QStringLiteral("Verdana"), 12));
    titTipologia->setTextFormat(Qt::PlainText);
    QLabel* c2 = makeLabel(QString(), QStringLiteral("Valore totale:"), pan);
    c2->setGeometry(560, 444, 120, 20);
    c2->setFont(caption);
    lblTotale = makeLabel(QStringLiteral("lblTotale"), QStringLiteral("0,00"), pan);
    lblTotale->setGeometry(680, 444, 143, 20);
    lblTotale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotale->setFont(caption);
    // The filter is installed on the viewport, where the list's mouse events arrive.
    list()->viewport()->installEventFilter(new NoDoubleClick(this));
    // Enter in the find box does nothing here: only the button finds.
    if (auto* trova = findChild<QLineEdit*>(QStringLiteral("txtTrova")))
        field::onKeyDown(trova, [](QKeyEvent*) { return false; });
    auto* imgGuida = new PictureButton(QStringLiteral("imgGuida"), pan);
    imgGuida->setGeometry(609, 487, 34, 34);
    setPicture(imgGuida, [] { return pictures::sign(pictures::Sign::Help, 34); });
    connect(imgGuida, &PictureButton::clicked, this, &TfrmRiepilogo::imgGuidaClick);

    // The lines are about 140 characters long: the list takes all the room the window
    // gives beyond the design size, the find row widens with it, and what lies under
    // the list keeps to the bottom edge, the total and the commands to the corner.
    m_pan = pan;
    // m_posti keeps each control's design rectangle, so every resize is computed from the design
    // and offsets never pile up.
    m_panDesign = pan->size();
    const std::pair<QWidget*, int> posti[] = {
        {findChild<QWidget*>(QStringLiteral("shpIstruzioniElenco")), Largo},
        {findChild<QWidget*>(QStringLiteral("txtTrova")), Largo},
        {findChild<QWidget*>(QStringLiteral("btnTrova")), Destra},
        {list(), Largo | Alto},
        {findChild<QWidget*>(QStringLiteral("lblRigo03")), Basso},
        {c1, Basso},
        {titTipologia, Basso},
        {panInfo, Basso},
        {findChild<QWidget*>(QStringLiteral("btnEsci")), Basso},
        {c2, Basso | Destra},
        {lblTotale, Basso | Destra},
        {imgGuida, Basso | Destra},
        {btnStampa, Basso | Destra},
    };
    // Every listed control must exist: a missing one fails the assertion in debug builds and would
    // be dereferenced in resizeEvent.
    for (const auto& [control, aggancio] : posti) {
        Q_ASSERT(control);
        m_posti.append({control, control->geometry(), aggancio});
    }
}

void TfrmRiepilogo::resizeEvent(QResizeEvent* e)
{
    SearchWindow::resizeEvent(e);
    // Only growth beyond the minimum size counts, never a negative amount. A window 200 pixels
    // wider than its minimum gives dw = 200: the list widens by 200 and the print button moves 200
    // to the right. A window at or below its minimum keeps the design layout.
    const int dw = qMax(0, width() - minimumWidth());
    const int dh = qMax(0, height() - minimumHeight());
    m_pan->resize(m_panDesign + QSize(dw, dh));
    for (const Posto& p : std::as_const(m_posti)) {
        QRect r = p.design;
        if (p.aggancio & Largo)
            r.setWidth(r.width() + dw);
        if (p.aggancio & Alto)
            r.setHeight(r.height() + dh);
        if (p.aggancio & Destra)
            r.translate(dw, 0);
        if (p.aggancio & Basso)
            r.translate(0, dh);
        p.control->setGeometry(r);
    }
}

void TfrmRiepilogo::imgGuidaClick()
{
    TfrmGuida::showHelp(this, store::inventoryHelpTitle(), store::inventoryHelpText());
}

void TfrmRiepilogo::FormShow()
{
    // The base show runs first, then the labels are reset, so a reopened window starts from "0,00"
    // and all categories before the new scan.
    SearchWindow::FormShow();
    lblTotale->setText(QStringLiteral("0,00"));
    titTipologia->setText(tutti());
    // The category is typed in the menu window. When no window of that name is found, the parent
    // is tried; with neither, the filter is empty and every card is listed.
    QWidget* menu = forms::find(kTestoMenu);
    if (!menu)
        menu = parentWidget();
    auto* box = menu ? menu->findChild<QLineEdit*>(QStringLiteral("txtTipologia")) : nullptr;
    const QString filtro = box ? box->text() : QString();
    const QString piegato = text::foldLower(filtro);
    // A filter of blanks alone counts as no filter; the match itself uses the filter case-folded
    // but not trimmed.
    const bool tutto = text::trim(filtro).isEmpty();

    static const Campo tipologia = campo("Tipologia"), giacenza = campo("Giacenza"), valore = campo("Valore");
    // Set once any scanned card has a non-empty category, whether or not that category matches.
    std::atomic<bool> conTipologia{false};
    const bool ok = scan([&](const char* record) {
        // A card whose stock or value is damaged text is left out; the others are listed.
        if (!numeroOVuoto(leggi(record, giacenza)) || !numeroOVuoto(leggi(record, valore)))
            return false;
        if (tutto)
            return true;
        // With a filter, a card with a blank category is left out. Otherwise it matches when its
        // folded category contains the folded filter, so "cav" finds both "Cavi" and "CAVO".
        const QString t = readShortString(record + tipologia.offset, tipologia.capacity);
        if (text::trim(t).isEmpty())
            return false;
        conTipologia = true;
        return text::foldLower(t).contains(piegato);
    });
    // The filter becomes the title only if at least one card carries a category; otherwise the
    // label keeps the all-items text.
    if (!tutto && conTipologia)
        titTipologia->setText(text::trim(filtro));
    double totale = 0;
    // The total is summed from the listed lines, reading each from the value column onward; a
    // value that does not parse adds zero.
    for (const QString& riga : list()->lines())
        totale += store::numero(riga.mid(kColonnaValore)).value_or(0);
    // A failed scan leaves the total at "0,00", but the results are shown either way.
    if (ok)
        lblTotale->setText(QStringLiteral("€ ") + num::NormalizzaImporto(num::toText(num::Arrotonda(totale, 4))));
    showResults();
}

void TfrmRiepilogo::FormClose()
{
    // The menu's waiting label is hidden when this window closes.
    SearchWindow::FormClose();
    if (QWidget* menu = forms::find(kTestoMenu))
        if (auto* l = menu->findChild<QLabel*>(QStringLiteral("lblAttendere")))
            l->hide();
}

} // namespace varnelo
