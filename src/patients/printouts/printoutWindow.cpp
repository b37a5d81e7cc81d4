/*
 * Builds the small print dialog: a decorative banner, two hidden labels holding the tooth picture,
 * the "Annulla" button and a command button whose text the caller supplies. The banner shows a
 * printer with a sheet coming out; the sheet carries a tooth, or rows of a table for the
 * therapies, and a magnifying glass is added for the preview. On showing, the window loads the
 * practice logo and falls back to the built-in tooth image. Pressing the command runs the
 * subclass's fill() and then output(), and closes the window; "Annulla" only closes it.
 */
#include "patients/printouts/printoutWindow.h"

#include "platform/picture.h"
#include "platform/sharedPicture.h"
#include "platform/registry.h"
#include "shell/pictures.h"
#include "shell/settings/logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace varnelo::patients {

namespace {

// Dark slate: the bottom colour of the printer's gradient and the rim of the magnifying glass.
const QColor kInk(0x33, 0x3F, 0x4F);

// Every point is a fraction of `r`, so the molar scales to any rectangle. The control points at y
// - 0.02h let the cusps bulge slightly above `r`. The outline starts and ends at the dip between
// the cusps, at (0.5w, 0.12h).
void drawTooth(QPainter& p, const QRectF& r)
{
    // A molar: a rounded crown over two roots.
    QPainterPath t;
    const qreal w = r.width(), h = r.height(), x = r.left(), y = r.top();
    t.moveTo(x + 0.5 * w, y + 0.12 * h);
    t.cubicTo(x + 0.72 * w, y - 0.02 * h, x + 1.0 * w, y + 0.02 * h, x + 0.98 * w, y + 0.3 * h);
    // The outline runs clockwise: right cusp, right root, the notch between the roots at 0.62h,
    // left root, left cusp.
    t.cubicTo(x + 0.97 * w, y + 0.5 * h, x + 0.86 * w, y + 0.55 * h, x + 0.82 * w, y + 0.75 * h);
    t.cubicTo(x + 0.78 * w, y + 0.98 * h, x + 0.66 * w, y + 1.0 * h, x + 0.63 * w, y + 0.8 * h);
    t.cubicTo(x + 0.6 * w, y + 0.62 * h, x + 0.4 * w, y + 0.62 * h, x + 0.37 * w, y + 0.8 * h);
    t.cubicTo(x + 0.34 * w, y + 1.0 * h, x + 0.22 * w, y + 0.98 * h, x + 0.18 * w, y + 0.75 * h);
    t.cubicTo(x + 0.14 * w, y + 0.55 * h, x + 0.03 * w, y + 0.5 * h, x + 0.02 * w, y + 0.3 * h);
    t.cubicTo(x + 0.0 * w, y + 0.02 * h, x + 0.28 * w, y - 0.02 * h, x + 0.5 * w, y + 0.12 * h);
    p.setPen(QPen(colors::steelBlue, 2.5));
    p.setBrush(Qt::white);
    p.drawPath(t);
}

// A printer with its sheet coming out; on the sheet a tooth, or the rows of a table;
// for the preview a magnifying glass over it.
QPixmap banner(QSize size, PrintoutWindow::Picture look)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();

    // The sheet.
    const QRectF sheet(w * 0.3, h * 0.06, w * 0.4, h * 0.62);
    // The sheet fills the middle 40% of the width, from 6% to 68% of the height. For the 320x188
    // picture that is x 96..224 and y 11.3..127.8.
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    // A light blue title band, inset 6 px from the sheet's edges.
    p.fillRect(QRectF(sheet.left() + 6, sheet.top() + 6, sheet.width() - 12, 8), QColor(0xB0, 0xC4, 0xDE));
    if (look == PrintoutWindow::Picture::Therapies) {
        p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
        for (int i = 0; i < 8; ++i) {
            const qreal y = sheet.top() + 22 + i * 9;
            p.drawRect(QRectF(sheet.left() + 6, y, sheet.width() - 12, 7));
        }
        p.drawLine(QPointF(sheet.left() + 26, sheet.top() + 22), QPointF(sheet.left() + 26, sheet.top() + 94));
        p.drawLine(QPointF(sheet.right() - 26, sheet.top() + 22), QPointF(sheet.right() - 26, sheet.top() + 94));
    } else {
        // The Teeth and Preview looks both take this branch: a 52x56 tooth centred on the sheet,
        // then three text lines under it.
        drawTooth(p, QRectF(sheet.center().x() - 26, sheet.top() + 24, 52, 56));
        p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(sheet.left() + 10, sheet.top() + 90 + i * 7),
                       QPointF(sheet.right() - 10, sheet.top() + 90 + i * 7));
    }

    // The printer over the lower half of the sheet.
    const QRectF body(w * 0.18, h * 0.5, w * 0.64, h * 0.34);
    // The body spans 18%..82% of the width and 50%..84% of the height (x 57.6..262.4, y 94..157.9
    // at 320x188). It is shaded from grey-blue at its top to kInk at its bottom.
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor(0x6E, 0x7B, 0x8B));
    g.setColorAt(1, kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(body, 10, 10);
    p.setBrush(QColor(0x22, 0x2A, 0x35));
    // A dark paper slot across the middle 70% of the body, then a small green lamp 18 px from the
    // right and 16 px from the bottom.
    p.drawRoundedRect(QRectF(body.left() + body.width() * 0.15, body.top() + 10, body.width() * 0.7, 8), 3, 3);
    p.setBrush(QColor(0x7C, 0xFC, 0x00));
    p.drawEllipse(QPointF(body.right() - 18, body.bottom() - 16), 4, 4);
    // The tray with the printed sheet's edge.
    p.setBrush(QColor(0xE8, 0xE8, 0xE8));
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1.5));
    // The tray starts 4 px above the body's bottom edge, so it appears to stick out of the
    // printer.
    p.drawRect(QRectF(body.left() + body.width() * 0.2, body.bottom() - 4, body.width() * 0.6, h * 0.1));

    // The lens centre is (0.72w, 0.34h) with radius 0.16h, about 30 px at a height of 188. The
    // handle runs diagonally from 0.72r to 1.6r and is drawn first, so the lens covers its inner
    // end. Alpha 170 lets the sheet show through the glass.
    if (look == PrintoutWindow::Picture::Preview) {
        const QPointF c(w * 0.72, h * 0.34);
        const qreal rad = h * 0.16;
        p.setPen(QPen(QColor(0x8B, 0x45, 0x13), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(rad * 0.72, rad * 0.72), c + QPointF(rad * 1.6, rad * 1.6));
        p.setPen(QPen(kInk, 5));
        p.setBrush(QColor(0xE0, 0xF0, 0xFF, 170));
        p.drawEllipse(c, rad, rad);
    }
    return pm;
}

// Creates a hidden label whose picture is the built-in tooth under one shared key, so every window
// asks for the same picture.
QLabel* hiddenPicture(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Until the practice's logo is read, every window shows the same tooth.
    setPicture(l, [] {
        return sharedPicture(QStringLiteral("printout/tooth"),
                             [] { return QPixmap::fromImage(PrintoutWindow::builtInLogo()); });
    });
    l->hide();
    return l;
}

} // namespace

// Output is 297x184 with the 160-px emblem centred, at offsets (297-160)/2 = 68 and (184-160)/2 =
// 12.
QImage toothLogo()
{
    // Same size as the logo window's pictures, so it sits in the printout's logo box
    // as a practice's logo would.
    QImage img(297, 184, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const int side = 160;
    p.drawPixmap((img.width() - side) / 2, (img.height() - side) / 2, pictures::emblem(side));
    return img;
}

// The report passed in is moved into repDocumento, which the subclass fills and outputs.
PrintoutWindow::PrintoutWindow(const QString& formName, const QString& caption, const QString& command,
                               Picture look, report::Report document, QWidget* parent)
    : Form(formName, parent)
    , repDocumento(std::move(document))
{
    setWindowTitle(caption);
    setClientSize(364, 287);
    setGradient(colors::steelBlue, Qt::white);

    auto* shpSfondo = new QLabel(this);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGeometry(12, 12, 340, 208);
    shpSfondo->setAutoFillBackground(true);
    QPalette white = shpSfondo->palette();
    white.setColor(QPalette::Window, Qt::white);
    shpSfondo->setPalette(white);
    auto* img = makeLabel(QStringLiteral("imgStampa"), QString(), this);
    img->setGeometry(22, 22, 320, 188);
    const QSize size = img->size();
    // The key holds the size and the look's enum value, for example "printout/320x188/1" for the
    // preview. Windows of the same size and look therefore ask for the same picture.
    setPicture(img, [=] {
        return sharedPicture(
            QStringLiteral("printout/%1x%2/%3").arg(size.width()).arg(size.height()).arg(static_cast<int>(look)),
            [&] { return banner(size, look); });
    });

    // imgLogo's pixmap is replaced in FormShow; imgTemp keeps the tooth.
    m_imgTemp = hiddenPicture(QStringLiteral("imgTemp"), this);
    m_imgLogo = hiddenPicture(QStringLiteral("imgLogo"), this);

    QPushButton* annulla = makeButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), this);
    annulla->setGeometry(12, 234, 150, 40);
    QPushButton* stampa = makeButton(QStringLiteral("btnStampa"), command, this);
    stampa->setGeometry(182, 234, 170, 40);
    for (QPushButton* b : {annulla, stampa}) {
        b->setFont(uiFont(QStringLiteral("Verdana"), 13));
        b->setCursor(Qt::PointingHandCursor);
    }
    connect(annulla, &QPushButton::clicked, this, &PrintoutWindow::btnAnnullaClick);
    connect(stampa, &QPushButton::clicked, this, &PrintoutWindow::btnStampaClick);
}

// Runs on every showing, so a logo that changes between printouts is picked up the next time.
void PrintoutWindow::FormShow()
{
    // Any logo that cannot be read gives way to the built-in picture, silently.
    m_logo = loadLogo();
    if (m_logo.isNull())
        m_logo = builtInLogo();
    m_imgLogo->setPixmap(QPixmap::fromImage(m_logo));
}

// The function-local static is built on the first call, and every later call returns the same
// image.
const QImage& PrintoutWindow::builtInLogo()
{
    static const QImage tooth = toothLogo();
    return tooth;
}

// Looked up by name on each call; the result is null when that window is not open.
const QWidget* PrintoutWindow::card() { return forms::find(QStringLiteral("frmPazienti")); }

// fill() must come before output(), so the report carries the card's current values. close()
// follows whatever output() did.
void PrintoutWindow::btnStampaClick()
{
    fill();
    output();
    close();
}

} // namespace varnelo::patients
