/*
 * A small dialog that edits four short texts of the store card. The constructor lays out four
 * captioned boxes and two buttons from kCaselle. The store card's btnPneumaticiClick fills the
 * boxes from its hidden labels before showing the dialog modally. "Applica e chiudi" copies the
 * trimmed texts back into those labels by name; "Annulla" closes without copying. The dialog keeps
 * no state beyond its boxes.
 */
#include "store/frmDatiPneumatici.h"

#include "common/text.h"
#include "patients/patientRecord.h"
#include "platform/registry.h"
#include "platform/ink.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>

namespace varnelo {

namespace {
const QString kCaption = QStringLiteral(" Altre informazioni");
const QString kIstruzioni = QStringLiteral(
    "Inserire i dati, fare clic su Applica e chiudi e poi sul pulsante Salva per salvare le modifiche.");

// The four boxes, two rows of two, and the card's hidden label each one edits.
struct Casella {
    const char* box;
    const char* frame;
    const char* label; // of the card
    const char* caption;
    int x;
    int y;
};
// Entry i must describe box i: the constructor and btnApplicaClick walk this table in step with
// their own lists of txtConsumo, txtAderenza, txtRumore, txtOnde. Each caption sits 20 units above
// its box, for example the first caption at y 58 over its box at y 78.
const Casella kCaselle[] = {
    {"txtConsumo", "effConsumo", "memConsumo", "Altezza:", 24, 78},
    {"txtAderenza", "effAderenza", "memAderenza", "Larghezza:", 254, 78},
    {"txtRumore", "effRumore", "memRumore", "Lunghezza:", 24, 138},
    {"txtOnde", "effOnde", "memOnde", "Scadenza:", 254, 138},
};

namespace look {
const QSize kClient(480, 250);
const int kBoxWidth = 202;
const int kBoxHeight = 24;
} // namespace look
} // namespace

TfrmDatiPneumatici::TfrmDatiPneumatici(QWidget* parent)
    : Form(QStringLiteral("frmDatiPneumatici"), parent)
{
    setWindowTitle(kCaption);
    setGradient(QColor(226, 235, 247), Qt::white);
    setClientSize(look::kClient.width(), look::kClient.height());

    QLabel* istruzioni = makeLabel(QStringLiteral("lblIstruzioni"), kIstruzioni, this);
    istruzioni->setGeometry(24, 14, 432, 40);
    istruzioni->setWordWrap(true);
    istruzioni->setFont(uiFont(QStringLiteral("Verdana"), 11));
    setInk(istruzioni, QColor(QStringLiteral("#28285a")));

    // Addresses of the member pointers, so the loop can store each new box in its named field.
    QLineEdit** boxes[] = {&txtConsumo, &txtAderenza, &txtRumore, &txtOnde};
    for (int i = 0; i < 4; ++i) {
        const Casella& c = kCaselle[i];
        QLabel* l = makeLabel(QString(), QString::fromUtf8(c.caption), this);
        l->setGeometry(c.x, c.y - 20, look::kBoxWidth, 18);
        l->setFont(uiFont(QStringLiteral("Verdana"), 11, true));
        setInk(l, QColor(QStringLiteral("#28285a")));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(c.box));
        e->setGeometry(c.x, c.y, look::kBoxWidth, look::kBoxHeight);
        e->setFont(uiFont(QStringLiteral("Verdana"), 12));
        // Every box is limited through patients::setCapacity to kLunghezza, 30 characters.
        patients::setCapacity(e, kLunghezza);
        field::addFocusFrame(e, QString::fromLatin1(c.frame));
        *boxes[i] = e;
    }
    btnApplica = makeButton(QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), this);
    btnApplica->setGeometry(24, 196, 202, 32);
    btnAnnulla = makeButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(254, 196, 202, 32);
    for (QPushButton* b : {btnApplica, btnAnnulla})
        b->setFont(uiFont(QStringLiteral("Verdana"), 11));

    // Enter: along the four boxes, then to "Applica e chiudi" (never round again).
    field::enterRing({txtConsumo, txtAderenza, txtRumore, txtOnde});
    // Enter on the last box is taken (true) and moves focus to the apply button; any other key
    // returns false and keeps its usual handling.
    field::onKeyDown(txtOnde, [this](QKeyEvent* k) {
        if (!field::isEnter(k))
            return false;
        btnApplica->setFocus(Qt::TabFocusReason);
        return true;
    });
    connect(btnApplica, &QPushButton::clicked, this, &TfrmDatiPneumatici::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmDatiPneumatici::btnAnnullaClick);
}

void TfrmDatiPneumatici::showEvent(QShowEvent* e)
{
    // Centred on the card that opened it.
    if (!e->spontaneous())
        if (QWidget* owner = parentWidget()) {
            QRect r = frameGeometry();
            // Centre over centre: a dialog about 480 x 250 over an owner centred at (600, 400)
            // gets its top-left near (360, 275), less whatever its frame adds.
            r.moveCenter(owner->frameGeometry().center());
            move(r.topLeft());
        }
    Form::showEvent(e);
}

void TfrmDatiPneumatici::FormShow()
{
    // Each show starts in the first box.
    txtConsumo->setFocus(Qt::OtherFocusReason);
}

void TfrmDatiPneumatici::btnApplicaClick()
{
    // The store card is looked up by its form name first; the parent is used only when no such
    // form is found.
    QWidget* card = forms::find(QStringLiteral("frmMagazzino"));
    if (!card)
        card = parentWidget();
    if (card) {
        const QLineEdit* boxes[] = {txtConsumo, txtAderenza, txtRumore, txtOnde};
        // A label missing from the card is skipped without a message and the dialog still closes;
        // a box of spaces clears its label because the text is trimmed.
        for (int i = 0; i < 4; ++i)
            if (auto* l = card->findChild<QLabel*>(QString::fromLatin1(kCaselle[i].label)))
                l->setText(text::trim(boxes[i]->text()));
    }
    close();
}

void TfrmDatiPneumatici::btnAnnullaClick()
{
    // Closes without touching the card's labels, whatever was typed.
    close();
}

} // namespace varnelo
