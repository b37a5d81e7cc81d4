/*
 * The store summary menu: a fixed-size panel kept centred on a maximized gradient window. Here the
 * user types a type of item and presses Visualizza to open the summary dialog modally, or opens
 * the store archive, or leaves. Pressing Visualizza shows a wait label on mouse-down, before the
 * dialog opens on click. The next window is kept as text in the hidden lblMemory: FormShow sets it
 * to "avvio", the archive button and icon set "magazzino", and FormClose reads it to show that
 * window and hide this one.
 */
#include "store/frmMenuRiepilogo.h"

#include "common/text.h"
#include "platform/picture.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "shell/frmGuida.h"
#include "shell/pictures.h"
#include "store/frmRiepilogo.h"
#include "store/storeHelp.h"
#include "platform/ink.h"

#include <QLineEdit>
#include <QResizeEvent>

namespace varnelo {

namespace {
const QString kCaption = QStringLiteral(" Varnelo - Magazzino e Inventario Merce");
// Size of the centred panel; everything on it is placed in panel coordinates, so moving the panel
// moves the whole layout.
const QSize kSheet(560, 400);
const QColor kInk(40, 40, 90);
} // namespace

TfrmMenuRiepilogo::TfrmMenuRiepilogo(QWidget* parent)
    : Form(QStringLiteral("frmMenuRiepilogo"), parent, Frame::Sizeable)
{
    setWindowTitle(kCaption);
    setGradient(colors::steelBlue, Qt::white);
    // The window's own size is the panel plus 20 pixels on each side, set before the window is
    // maximized.
    resize(kSheet + QSize(40, 40));
    setWindowState(Qt::WindowMaximized);

    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("panContainer"));
    m_container->resize(kSheet);
    m_container->setAttribute(Qt::WA_StyledBackground, true);
    m_container->setStyleSheet(
        QStringLiteral("#panContainer { background: rgba(255,255,255,215); border: 1px solid #96aac8; "
                       "border-radius: 8px; }"));
    QWidget* pan = m_container;

    QLabel* titolo = makeLabel(QStringLiteral("imgTitolo"), QString(), pan);
    titolo->setGeometry(20, 16, 520, 40);
    setPicture(titolo,
               [] { return pictures::captionBar(QStringLiteral("Magazzino e Inventario Merce"), QSize(520, 40)); });

    // Each text line spans the panel's inner width (24 to 536) and word-wraps, so the height
    // passed in decides how many rows of text are visible.
    auto riga = [&](const QString& name, const QString& text, int y, int h) {
        QLabel* l = makeLabel(name, text, pan);
        l->setGeometry(24, y, 512, h);
        l->setWordWrap(true);
        l->setFont(uiFont(QStringLiteral("Verdana"), 12));
        setInk(l, QColor(QStringLiteral("#28285a")));
        return l;
    };
    riga(QStringLiteral("lblRigo01"),
         QStringLiteral("Indicare una tipologia di articoli e premere il pulsante Visualizza."), 72, 20);
    riga(QStringLiteral("lblRigo02"),
         QStringLiteral("Per ottenere l'inventario di tutti gli articoli in magazzino, premere il pulsante "
                        "Visualizza senza indicare alcuna tipologia."),
         96, 40);

    txtTipologia = new QLineEdit(pan);
    txtTipologia->setObjectName(QStringLiteral("txtTipologia"));
    txtTipologia->setGeometry(24, 146, 360, 30);
    txtTipologia->setFont(uiFont(QStringLiteral("Verdana"), 14));
    QPushButton* visualizza = makeButton(QStringLiteral("btnVisualizza"), QStringLiteral("Visualizza"), pan);
    visualizza->setGeometry(396, 144, 140, 34);
    visualizza->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    lblAttendere = makeLabel(QStringLiteral("lblAttendere"),
                             QStringLiteral("Caricamento inventario in corso. Attendere..."), pan);
    lblAttendere->setGeometry(24, 186, 512, 20);
    lblAttendere->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    setInk(lblAttendere, QColor(QStringLiteral("#dc143c")));
    lblAttendere->hide();

    auto* icoMagazzino = new PictureButton(QStringLiteral("icoMagazzino"), pan);
    icoMagazzino->setGeometry(24, 236, 104, 90);
    setPicture(icoMagazzino, [] {
        return pictures::illustration(pictures::Section::Listino, QSize(218, 188))
            .scaled(104, 90, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    });
    QPushButton* magazzino = makeButton(QStringLiteral("btnMagazzino"), QStringLiteral("Apri archivio"), pan);
    magazzino->setGeometry(142, 264, 180, 34);
    magazzino->setFont(uiFont(QStringLiteral("Verdana"), 12, true));

    auto* imgGuida = new PictureButton(QStringLiteral("imgGuida"), pan);
    imgGuida->setGeometry(456, 346, 34, 34);
    setPicture(imgGuida, [] { return pictures::sign(pictures::Sign::Help, 34); });
    imgEsci = new PictureButton(QStringLiteral("imgEsci"), pan);
    imgEsci->setGeometry(502, 346, 34, 34);
    setPicture(imgEsci, [] { return pictures::sign(pictures::Sign::Exit, 34); });
    lblMemory = makeHiddenLabel(QStringLiteral("lblMemory"), pan);

    // pressed comes before clicked, so the wait label is up before the modal summary dialog opens
    // in the click handler.
    connect(visualizza, &QPushButton::pressed, this, &TfrmMenuRiepilogo::btnVisualizzaMouseDown);
    connect(visualizza, &QPushButton::clicked, this, &TfrmMenuRiepilogo::btnVisualizzaClick);
    connect(magazzino, &QPushButton::clicked, this, &TfrmMenuRiepilogo::btnMagazzinoClick);
    // The picture and the button beside it lead to the same handler, so both open the archive.
    connect(icoMagazzino, &PictureButton::clicked, this, &TfrmMenuRiepilogo::btnMagazzinoClick);
    connect(imgEsci, &PictureButton::clicked, this, &TfrmMenuRiepilogo::imgEsciClick);
    connect(imgGuida, &PictureButton::clicked, this, &TfrmMenuRiepilogo::imgGuidaClick);
}

void TfrmMenuRiepilogo::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    // Centres the panel and clamps at zero. A 1000x700 window puts it at (220, 150). A window
    // narrower than 560 keeps it at x 0, so its left edge stays visible.
    m_container->move(qMax(0, (width() - kSheet.width()) / 2), qMax(0, (height() - kSheet.height()) / 2));
}

void TfrmMenuRiepilogo::FormShow()
{
    // Each showing starts with an empty type and resets the target to "avvio", so a close with no
    // button pressed goes back to the start window.
    field::putText(txtTipologia, QString());
    txtTipologia->setFocus(Qt::OtherFocusReason);
    lblMemory->setText(QStringLiteral("avvio"));
}

void TfrmMenuRiepilogo::FormClose()
{
    // Only the two known values lead anywhere. Any other text shows no window and does not hide
    // this one.
    const QString to = text::trim(lblMemory->text());
    if (to == QLatin1String("avvio")) {
        forms::show(QStringLiteral("frmAvvio"));
        hide();
    } else if (to == QLatin1String("magazzino")) {
        forms::show(QStringLiteral("frmMagazzino"));
        hide();
    }
}

void TfrmMenuRiepilogo::btnVisualizzaMouseDown()
{
    lblAttendere->show();
    // repaint paints the label at once instead of waiting for the next pass of the event loop.
    lblAttendere->repaint();
}

void TfrmMenuRiepilogo::btnVisualizzaClick()
{
    // The dialog is built anew on each press and destroyed when execModal returns.
    TfrmRiepilogo dlg(this);
    execModal(&dlg);
}

void TfrmMenuRiepilogo::btnMagazzinoClick()
{
    // The target is written before close, because FormClose reads it to choose the next window.
    lblMemory->setText(QStringLiteral("magazzino"));
    close();
}

void TfrmMenuRiepilogo::imgEsciClick()
{
    lblMemory->setText(QStringLiteral("avvio"));
    close();
}

void TfrmMenuRiepilogo::imgGuidaClick()
{
    TfrmGuida::showHelp(this, store::menuHelpTitle(), store::menuHelpText());
}

} // namespace varnelo
