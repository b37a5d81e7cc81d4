/*
 * A stock dialog: the current stock, a quantity and a read-only total. Its mode, add or subtract,
 * exists only as the caption of lblAggiunta, which the opener sets to aggiungere() or sottrarre().
 * btnTotaleClick compares that caption to choose and asks store::CalcolaTotale for the new stock.
 * btnAggiornaClick computes again, writes the total into the store card's txtGiacenza and closes.
 * Both entry boxes filter keys through tastoQuantita and are normalised by
 * store::NormalizzaQuantita when focus leaves them.
 */
#include "store/frmGiacenza.h"

#include "common/text.h"
#include "patients/patientRecord.h"
#include "platform/registry.h"
#include "store/storeRules.h"
#include "platform/ink.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>

namespace varnelo {

namespace {
const QString kCaption = QStringLiteral(" Aggiornamento giacenza");
constexpr int kLunghezza = 15; // a longer box is emptied by the next character typed

namespace look {
const QSize kClient(380, 250);
const QColor kCaption(40, 40, 90);
} // namespace look

// Digits only; Enter, Backspace, Delete, Left, Right and Tab pass to their own
// handling. Every character key then empties a box that has grown past 15 characters,
// so a digit typed there becomes its whole content.
bool tastoQuantita(QLineEdit* box, QKeyEvent* k)
{
    if (field::isEnter(k))
        return false;
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // A key with no text, such as Shift alone or a function key, passes untouched.
    if (k->text().isEmpty())
        return false;
    const QChar c = k->text().at(0);
    // A digit is exactly one character from '0' to '9' with neither Ctrl nor Alt held; a Ctrl or
    // Alt combination that carries text counts as a non-digit and is held back.
    const bool digit = k->text().size() == 1 && c >= QLatin1Char('0') && c <= QLatin1Char('9')
        && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Trace: box "1234567890123456" (16 characters) and key "7": the box is emptied, the digit
    // passes and the box reads "7". Key "a" on the same box also empties it and is then held back,
    // leaving the box empty.
    if (!text::trim(box->text()).isEmpty() && box->text().size() > kLunghezza)
        box->clear();
    // True holds the key back: anything that is not a digit.
    return !digit;
}

// Every quantity box starts at "0" and is right-aligned.
QLineEdit* casella(const QString& name, QWidget* parent, const QRect& r)
{
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(name);
    e->setGeometry(r);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFont(uiFont(QStringLiteral("Verdana"), 12));
    return e;
}

// Bold captions 190 wide at x 24, which leaves room before the boxes at x 224.
QLabel* didascalia(const QString& name, const QString& text, QWidget* parent, int x, int y)
{
    QLabel* l = makeLabel(name, text, parent);
    l->setGeometry(x, y, 190, 22);
    l->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    setInk(l, QColor(QStringLiteral("#28285a")));
    return l;
}
} // namespace

// These exact strings are the mode: btnTotaleClick trims lblAggiunta and compares it with them, so
// changing one here changes the test as well.
QString TfrmGiacenza::aggiungere() { return QStringLiteral("Quantità da aggiungere:"); }
QString TfrmGiacenza::sottrarre() { return QStringLiteral("Quantità da sottrarre:"); }

TfrmGiacenza::TfrmGiacenza(QWidget* parent)
    : Form(QStringLiteral("frmGiacenza"), parent)
{
    setWindowTitle(kCaption);
    setGradient(QColor(226, 235, 247), Qt::white);
    setClientSize(look::kClient.width(), look::kClient.height());

    didascalia(QStringLiteral("lblGiacenza"), QStringLiteral("Giacenza attuale:"), this, 24, 26);
    // The current stock is editable here, not only shown.
    txtGiacenza = casella(QStringLiteral("txtGiacenza"), this, QRect(224, 26, 130, 24));
    lblAggiunta = didascalia(QStringLiteral("lblAggiunta"), aggiungere(), this, 24, 70);
    txtAggiunta = casella(QStringLiteral("txtAggiunta"), this, QRect(224, 70, 130, 24));
    btnTotale = makeButton(QStringLiteral("btnTotale"), QStringLiteral("Calcola totale"), this);
    btnTotale->setGeometry(24, 118, 180, 28);
    txtTotale = casella(QStringLiteral("txtTotale"), this, QRect(224, 120, 130, 24));
    // Only a computation writes the total; the user cannot type into it.
    txtTotale->setReadOnly(true);
    txtTotale->setStyleSheet(QStringLiteral("color: red;"));
    btnAggiorna = makeButton(QStringLiteral("btnAggiorna"), QStringLiteral("Applica e chiudi"), this);
    btnAggiorna->setGeometry(24, 196, 180, 30);
    btnChiudi = makeButton(QStringLiteral("btnChiudi"), QStringLiteral("Annulla"), this);
    btnChiudi->setGeometry(224, 196, 130, 30);
    for (QPushButton* b : {btnTotale, btnAggiorna, btnChiudi})
        b->setFont(uiFont(QStringLiteral("Verdana"), 11));

    // Enter moves between the two quantity boxes, except that txtAggiunta's own handler below
    // sends it to btnTotale and reports it as taken.
    field::enterRing({txtGiacenza, txtAggiunta});
    // tastoQuantita returns false for Enter, so on this box Enter is left to the ring.
    field::onKeyDown(txtGiacenza, [this](QKeyEvent* k) { return tastoQuantita(txtGiacenza, k); });
    field::onKeyDown(txtAggiunta, [this](QKeyEvent* k) {
        if (field::isEnter(k)) {
            btnTotale->setFocus(Qt::TabFocusReason);
            return true;
        }
        return tastoQuantita(txtAggiunta, k);
    });
    // On leaving either box its text becomes what store::NormalizzaQuantita makes of it.
    field::onExit(txtGiacenza, [this] { txtGiacenzaExit(); });
    field::onExit(txtAggiunta, [this] { txtAggiuntaExit(); });

    connect(btnTotale, &QPushButton::clicked, this, &TfrmGiacenza::btnTotaleClick);
    connect(btnAggiorna, &QPushButton::clicked, this, &TfrmGiacenza::btnAggiornaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGiacenza::btnChiudiClick);
}

void TfrmGiacenza::showEvent(QShowEvent* e)
{
    // Centred on the screen's available area, not on the card, and only when the program shows the
    // dialog rather than the window system.
    if (!e->spontaneous())
        if (QScreen* s = screen()) {
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    Form::showEvent(e);
}

void TfrmGiacenza::txtGiacenzaExit() { txtGiacenza->setText(store::NormalizzaQuantita(txtGiacenza->text())); }
void TfrmGiacenza::txtAggiuntaExit() { txtAggiunta->setText(store::NormalizzaQuantita(txtAggiunta->text())); }

void TfrmGiacenza::btnTotaleClick()
{
    // Blank boxes count as zero and are written back, so the user sees the values that were used.
    for (QLineEdit* e : {txtGiacenza, txtAggiunta})
        if (text::trim(e->text()).isEmpty())
            e->setText(QStringLiteral("0"));
    const QString modo = text::trim(lblAggiunta->text());
    // A caption that matches neither string leaves all three boxes as they were, so txtTotale
    // keeps the stock the opener put there.
    const bool aggiunta = modo == aggiungere();
    if (!aggiunta && modo != sottrarre())
        return; // an unknown mode computes nothing
    // The third argument chooses adding (true) or subtracting; the result is an optional text,
    // empty on failure.
    const auto totale = store::CalcolaTotale(txtGiacenza->text(), txtAggiunta->text(), aggiunta);
    // On failure all three boxes go back to "0", so an apply right afterwards writes "0" into the
    // card.
    if (!totale) {
        for (QLineEdit* e : {txtGiacenza, txtAggiunta, txtTotale})
            e->setText(QStringLiteral("0"));
        return;
    }
    txtTotale->setText(*totale);
}

void TfrmGiacenza::btnAggiornaClick()
{
    // click() runs btnTotaleClick right away, so the total written below always matches the two
    // boxes as they are now, even if the user never pressed "Calcola totale".
    btnTotale->click();
    // Same lookup as the further-information dialog: the store card by form name, then the parent.
    QWidget* card = forms::find(QStringLiteral("frmMagazzino"));
    if (!card)
        card = parentWidget();
    // No card, or a card without txtGiacenza, means nothing is written; the dialog still closes.
    if (auto* stock = card ? card->findChild<QLineEdit*>(QStringLiteral("txtGiacenza")) : nullptr)
        patients::setControlText(stock, text::trim(txtTotale->text()));
    close();
}

void TfrmGiacenza::btnChiudiClick()
{
    // Closes without writing anything to the card.
    close();
}

} // namespace varnelo
