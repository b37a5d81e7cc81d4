/*
 * Builds and runs the logo window. PictureBox holds one unscaled image, given directly or made on
 * first request by a stored draw function, and paints it centred with its proportions kept.
 * TfrmLogo shows and saves imgLogo. The hidden imgTemp and imgBianco only hold the default and the
 * blank picture, which the euro and eraser buttons copy into imgLogo. FormShow must run before
 * Applica, since it records in m_shown the logo read from disk, which saveLogoIfChanged compares
 * against.
 */
#include "shell/settings/frmLogo.h"
#include "shell/settings/band.h"

#include "platform/picture.h"
#include "platform/services.h"
#include "shell/settings/logo.h"

#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <utility>

namespace varnelo {

// Shown by btnApplicaClick when saveLogoIfChanged returns false.
const QString TfrmLogo::kSaveFailed = QStringLiteral(
    "Attenzione: il sistema non permette di salvare il logo.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
const QString TfrmLogo::kDialogTitle =
    QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap.");
// The JPEG entry first, as the user is asked for a JPEG or a bitmap in that order.
const QString TfrmLogo::kDialogFilter =
    QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)");

namespace {

// Geometry and colours of the window, in one place.
constexpr int kClientW = 362;
constexpr int kClientH = 371;
const QRect kTitleBand(0, 0, kClientW, 72);
const QRect kTitle(32, 8, 298, 56);
const QRect kLogoBand(16, 84, 330, 224);
const QRect kLogo(32, 92, 297, 184);
const QRect kEuro(22, 280, 22, 22);     // lower left corner of the logo band
const QRect kEraser(318, 280, 22, 22);  // lower right corner
// Two by two, the size of blankLogo; the box stays hidden, so its place never shows.
const QRect kBianco(0, 0, 2, 2);
const QRect kAnnulla(16, 324, 104, 30);
const QRect kSfoglia(129, 324, 104, 30);
const QRect kApplica(242, 324, 104, 30);

// The pixmap has exactly kTitle's size, 298 by 56: the heading fills the first 20 rows, and the
// body starts at row 22 and wraps within the full width.
QPixmap titlePicture()
{
    QPixmap pm(kTitle.size());
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0x1F, 0x4E, 0x9C));
    p.setFont(uiFont(QStringLiteral("Verdana"), 15, true));
    p.drawText(QRect(0, 0, pm.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Impostazione logo"));
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.setFont(uiFont(QStringLiteral("Verdana"), 10));
    p.drawText(QRect(0, 22, pm.width(), pm.height() - 22), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Scegliere il logo della Ditta, un'immagine in formato Jpeg o Bitmap "
                              "di 297 x 184 pixel."));
    return pm;
}

// The circle is offset by half a pixel with a diameter of 21, so the one-pixel pen stays inside
// the 22-pixel square. As in defaultLogo, the sign is centred on 11,11 by its path bounds.
QPixmap euroIcon()
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1F, 0x4E, 0x9C), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(0.5, 0.5, 21, 21));
    QPainterPath sign;
    sign.addText(0, 0, uiFont(QStringLiteral("Arial"), 15, true), QString(QChar(0x20AC)));
    const QRectF b = sign.boundingRect();
    sign.translate(11 - b.center().x(), 11 - b.center().y());
    p.fillPath(sign, QColor(0x1F, 0x4E, 0x9C));
    return pm;
}

// The origin moves to the centre before rotating, so the 35-degree turn is about the middle. The
// pink part spans x -9 to 2 and the grey tip spans 2 to 9, together 18 wide around the centre.
QPixmap eraserIcon()
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(11, 11);
    p.rotate(-35);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
    p.setBrush(QColor(0xE8, 0x5A, 0x6B));
    p.drawRoundedRect(QRectF(-9, -5, 11, 10), 2, 2);
    p.setBrush(QColor(0xF2, 0xF2, 0xF2));
    p.drawRoundedRect(QRectF(2, -5, 7, 10), 2, 2);
    return pm;
}

} // namespace

PictureBox::PictureBox(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
}

// std::exchange empties m_draw before calling it, so the function runs once and later calls return
// the cached image; both members are mutable so this const getter can do so.
const QImage& PictureBox::picture() const
{
    if (m_draw)
        m_picture = std::exchange(m_draw, {})();
    return m_picture;
}

void PictureBox::setPicture(const QImage& picture)
{
    // Without this, a pending draw function would replace the image on the next picture() call.
    m_draw = {};
    m_picture = picture;
    update();
}

void PictureBox::setPicture(std::function<QImage()> draw)
{
    m_picture = QImage();
    m_draw = std::move(draw);
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    // On the first paint, this runs any deferred draw.
    const QImage& shown = picture();
    if (shown.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 100 by 100 image in the 297 by 184 box scales to 184 by 184 and is drawn from x 56, since
    // (297 - 184) / 2 rounds down.
    const QSize s = shown.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    p.drawImage(target, shown);
}

TfrmLogo::TfrmLogo(QWidget* parent)
    : Form(QStringLiteral("frmLogo"), parent)
{
    setWindowTitle(QStringLiteral(" Impostazione logo"));
    setClientSize(kClientW, kClientH);
    setGradient(colors::steelBlue, Qt::white);
    setFont(uiFont(QStringLiteral("Tahoma"), 12));

    settings::band(this, kTitleBand, false);
    auto* imgTitolo = makeLabel(QStringLiteral("imgTitolo"), QString(), this);
    imgTitolo->setGeometry(kTitle);
    setPicture(imgTitolo, [] { return titlePicture(); });

    settings::band(this, kLogoBand, true);
    m_imgTemp = new PictureBox(QStringLiteral("imgTemp"), this);
    m_imgTemp->setGeometry(kLogo);
    // The default is drawn only when the euro button or a failed load first asks for it.
    m_imgTemp->setPicture([] { return defaultLogo(); });
    m_imgTemp->hide();
    m_imgBianco = new PictureBox(QStringLiteral("imgBianco"), this);
    m_imgBianco->setGeometry(kBianco);
    m_imgBianco->setPicture([] { return blankLogo(); });
    m_imgBianco->hide();
    m_imgLogo = new PictureBox(QStringLiteral("imgLogo"), this);
    // Left empty until FormShow sets the logo read from disk.
    m_imgLogo->setGeometry(kLogo);

    auto* imgEuro = new PictureButton(QStringLiteral("imgEuro"), this);
    imgEuro->setGeometry(kEuro);
    setPicture(imgEuro, [] { return euroIcon(); });
    imgEuro->setToolTip(QStringLiteral("Logo predefinito"));
    connect(imgEuro, &PictureButton::clicked, this, &TfrmLogo::imgEuroClick);

    auto* btnCancLogo = new PictureButton(QStringLiteral("btnCancLogo"), this);
    btnCancLogo->setGeometry(kEraser);
    setPicture(btnCancLogo, [] { return eraserIcon(); });
    btnCancLogo->setToolTip(QStringLiteral("Nessun logo"));
    connect(btnCancLogo, &PictureButton::clicked, this, &TfrmLogo::btnCancLogoClick);

    // Created in tab order: "Applica e chiudi", "Annulla", "Sfoglia...".
    auto* btnApplica = makeButton(QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), this);
    btnApplica->setGeometry(kApplica);
    auto* btnAnnulla = makeButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(kAnnulla);
    auto* btnSfoglia = makeButton(QStringLiteral("btnSfoglia"), QStringLiteral("Sfoglia..."), this);
    btnSfoglia->setGeometry(kSfoglia);
    setTabOrder(btnApplica, btnAnnulla);
    setTabOrder(btnAnnulla, btnSfoglia);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmLogo::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmLogo::btnAnnullaClick);
    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmLogo::btnSfogliaClick);
}

void TfrmLogo::FormShow()
{
    // Must run before Applica: m_shown is the reference that saveLogoIfChanged compares against.
    m_shown = readShownLogo();
    m_imgLogo->setPicture(m_shown.picture);
}

void TfrmLogo::btnSfogliaClick()
{
    const QString name = services::fileDialogs().openFileName(this, kDialogTitle, QString(), kDialogFilter);
    // An empty name means the dialog was cancelled, and the current logo stays.
    if (name.isEmpty())
        return;
    QImage img;
    // A file that does not load gives the default picture, not the one shown before.
    if (img.load(name) && !img.isNull())
        m_imgLogo->setPicture(img);
    else
        m_imgLogo->setPicture(m_imgTemp->picture());
}

// The blank is a white 2 by 2 image, and Applica saves it as such.
void TfrmLogo::btnCancLogoClick() { m_imgLogo->setPicture(m_imgBianco->picture()); }

void TfrmLogo::imgEuroClick() { m_imgLogo->setPicture(m_imgTemp->picture()); }

void TfrmLogo::btnApplicaClick()
{
    // A logo that could not be saved must not look saved: the user is told and
    // keeps the window, with the chosen picture, to try again or cancel.
    if (!saveLogoIfChanged(m_imgLogo->picture(), m_shown)) {
        // Reached only when the write failed. An unchanged picture read from Logo.bmp is not
        // rewritten, but a default shown because no file existed is written out.
        services::messages().notice(MsgKind::Error, kSaveFailed);
        return;
    }
    // Closes only after the save succeeded or was not needed.
    close();
}

void TfrmLogo::btnAnnullaClick() { close(); }

} // namespace varnelo
