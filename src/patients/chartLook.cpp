/*
 * Builds the pieces that the tooth-chart windows share. These are a logo pixmap, a white bordered
 * panel, a royal-blue title band with two labels over it, on-screen centring and the tooth note
 * field. Every widget is created as a child of the parent it is given, so the parent owns it.
 * Style sheets are scoped by object name so they do not spread to child widgets.
 */
#include "patients/chartLook.h"

#include "patients/patientRecord.h"
#include "platform/form.h"
#include "shell/pictures.h"
#include "platform/ink.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

namespace varnelo::patients::chart {

namespace {
const QColor kRoyalBlue(65, 105, 225);
const QColor kInk(40, 40, 90);
} // namespace

QPixmap logo(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The emblem is square: no taller than the height less 6 px and no wider than half the width.
    // For 89 x 71 this gives side = min(65, 44) = 44 and textWidth = 39.
    const int side = qMin(size.height() - 6, size.width() / 2);
    const QPixmap emblem = pictures::emblem(side);
    const int textWidth = size.width() - side - 6;
    // Below 30 px of text room, only the emblem is drawn, centred.
    if (textWidth < 30) {
        p.drawPixmap((size.width() - side) / 2, (size.height() - side) / 2, emblem);
        return pm;
    }
    p.drawPixmap(3, (size.height() - side) / 2, emblem);
    p.setPen(kInk);
    // The font is a quarter of the text room, capped at 13. For textWidth 39 that is 9.
    p.setFont(uiFont(QStringLiteral("Verdana"), qMin(13, textWidth / 4), true));
    p.drawText(QRect(side + 6, 0, textWidth, size.height()), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Stato\ndentale"));
    return pm;
}

QWidget* whitePanel(QWidget* parent, const QRect& r)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("shpSfondo"));
    w->setGeometry(r);
    // Without this attribute a plain QWidget does not paint its style-sheet background.
    w->setAttribute(Qt::WA_StyledBackground, true);
    // The #shpSfondo selector limits the white fill and the border to the panel itself, not the
    // fields placed on it.
    w->setStyleSheet(QStringLiteral("#shpSfondo { background-color: white; border: 1px solid #96aac8; }"));
    return w;
}

TitleBand titleBand(QWidget* parent, const QRect& r)
{
    auto* band = new QWidget(parent);
    band->setObjectName(QStringLiteral("shpTitolo"));
    band->setGeometry(r);
    band->setAttribute(Qt::WA_StyledBackground, true);
    band->setStyleSheet(QStringLiteral("#shpTitolo { background-color: %1; }").arg(kRoyalBlue.name()));

    TitleBand t;
    // The upper two fifths hold the title. For a band 71 high, upper = 28: the title label is 24
    // high from y+4, and the name label is 39 high from y+28.
    const int upper = r.height() * 2 / 5;
    // The labels are siblings of the band in parent coordinates, offset by r. Being created later,
    // they are stacked above it.
    t.infTitolo = makeLabel(QStringLiteral("infTitolo"), QString(), parent);
    t.infTitolo->setGeometry(r.x() + 6, r.y() + 4, r.width() - 12, upper - 4);
    t.infTitolo->setAlignment(Qt::AlignCenter);
    t.infTitolo->setFont(uiFont(QStringLiteral("Verdana"), 14));
    setInk(t.infTitolo, QColor(QStringLiteral("yellow")));
    // Plain text, so a name containing "<" or "&" shows as typed.
    t.infTitolo->setTextFormat(Qt::PlainText);

    t.lblPaziente = makeLabel(QStringLiteral("lblPaziente"), QString(), parent);
    t.lblPaziente->setGeometry(r.x() + 6, r.y() + upper, r.width() - 12, r.height() - upper - 4);
    t.lblPaziente->setAlignment(Qt::AlignCenter);
    t.lblPaziente->setFont(uiFont(QStringLiteral("Verdana"), 24));
    setInk(t.lblPaziente, QColor(QStringLiteral("white")));
    t.lblPaziente->setTextFormat(Qt::PlainText);
    return t;
}

void centreOnScreen(QWidget* window)
{
    // With no screen known, the window is left where it is. The frame geometry is centred so the
    // title bar counts too.
    if (QScreen* s = window->screen()) {
        QRect r = window->frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        window->move(r.topLeft());
    }
}

QLineEdit* noteField(QWidget* parent, const QString& name, const QRect& r)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(r);
    e->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    // Program text is still shown whole (setControlText widens the limit for it).
    setCapacity(e, kNoteCapacity);
    return e;
}

} // namespace varnelo::patients::chart
