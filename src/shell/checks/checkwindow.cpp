/*
 * Builds the shared frame of the check windows and the rules for their entry field.
 * buildCheckWindow sizes the window and lays a translucent panel over its gradient. It then places
 * the banner, prompt, field and two buttons from top to bottom and returns them, so each window
 * can wire its own handlers. bannerPicture paints the banner and calls drawIcon for one of four
 * white vector icons. limitTyping and trimUpperKeepingCursor act on the field after each user
 * edit; each window calls limitTyping once and passes trimUpperKeepingCursor as its typed step.
 */
#include "shell/checks/checkwindow.h"

#include "common/text.h"
#include "platform/picture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace varnelo::checks {

namespace {

constexpr int kMargin = 8;       // panel to window edge
constexpr int kBannerHeight = 64;
// The button width also caps the field width, because the field and Controlla share one row.
constexpr int kButtonWidth = 104;
constexpr int kFieldHeight = 40;
constexpr int kGap = 8;

// Draws inside r with a white 2-pixel pen; save and restore keep its pen, brush and font changes
// from reaching the title text drawn afterwards.
void drawIcon(QPainter& p, const QRectF& r, BannerIcon icon)
{
    p.save();
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    switch (icon) {
    case BannerIcon::Person: { // an identity card
        // The card takes the full width and the middle 64 percent of the height; u, a sixth of its
        // height, is the unit for the face and the three text lines.
        const QRectF card = r.adjusted(0, r.height() * 0.18, 0, -r.height() * 0.18);
        p.drawRoundedRect(card, 4, 4);
        const qreal u = card.height() / 6;
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(card.left() + 2.2 * u, card.top() + 2.2 * u), u * 0.9, u * 0.9);
        // Angles are in sixteenths of a degree, so 0 to 180 * 16 draws the upper half of the
        // ellipse, the shoulders under the head.
        p.drawChord(QRectF(card.left() + 0.8 * u, card.top() + 3.4 * u, 2.8 * u, 3.2 * u), 0, 180 * 16);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            const qreal y = card.top() + (1.6 + 1.3 * i) * u;
            p.drawLine(QPointF(card.left() + 4.4 * u, y), QPointF(card.right() - u, y));
        }
        break;
    }
    case BannerIcon::Office: { // a sheet with a percent sign
        // The sheet is centred in r, 0.68 of its height wide, and leaves 2 pixels above and below.
        const QRectF sheet(r.center().x() - r.height() * 0.34, r.top() + 2, r.height() * 0.68, r.height() - 4);
        p.drawRect(sheet);
        QFont f = uiFont(QStringLiteral("Arial"), sheet.height() * 0.5, true);
        p.setFont(f);
        p.drawText(sheet, Qt::AlignCenter, QStringLiteral("%"));
        break;
    }
    case BannerIcon::Cards: { // two cards, one over the other
        const qreal w = r.width() * 0.78, h = r.height() * 0.52;
        const QRectF back(r.left(), r.top() + r.height() * 0.12, w, h);
        const QRectF front(r.right() - w, r.bottom() - h - r.height() * 0.12, w, h);
        // The back card is drawn first so the front one overlaps it; the front is more opaque
        // (alpha 90 against 40), and each gets a white stripe.
        for (const QRectF& c : {back, front}) {
            p.setBrush(QColor(255, 255, 255, c == front ? 90 : 40));
            p.drawRoundedRect(c, 4, 4);
            p.fillRect(QRectF(c.left() + 1, c.top() + h * 0.22, w - 2, h * 0.18), Qt::white);
        }
        p.setBrush(QColor(255, 215, 0));
        p.drawRect(QRectF(front.left() + w * 0.1, front.top() + h * 0.52, w * 0.18, h * 0.26));
        break;
    }
    case BannerIcon::Bank: { // a building with columns
        const qreal left = r.left() + 2, right = r.right() - 2;
        QPolygonF roof;
        roof << QPointF(left, r.top() + r.height() * 0.36) << QPointF(r.center().x(), r.top() + 3)
             << QPointF(right, r.top() + r.height() * 0.36);
        p.setBrush(Qt::white);
        p.drawPolygon(roof);
        const qreal base = r.bottom() - 4;
        for (int i = 0; i < 4; ++i) {
            // Four columns spread evenly from left + 4 to right - 4, so the step is a third of
            // that span.
            const qreal x = left + 4 + i * (right - left - 8) / 3.0;
            p.drawLine(QPointF(x, r.top() + r.height() * 0.44), QPointF(x, base - 5));
        }
        p.drawRect(QRectF(left, base - 4, right - left, 4));
        break;
    }
    }
    p.restore();
}

} // namespace

QPixmap bannerPicture(const QSize& size, const QString& title, BannerIcon icon, const QColor& colour)
{
    QPixmap pm(size);
    // The pixmap starts transparent, so the corners outside the rounded rectangle stay
    // see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs left to right, from a darker to a lighter shade of the given colour.
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, colour.darker(140));
    g.setColorAt(1, colour.lighter(150));
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 8, 8);
    p.fillPath(path, g);
    p.setPen(QPen(colour.darker(180), 1));
    p.drawPath(path);

    // The icon box is 8 pixels in from top and bottom and 1.3 times as wide as it is tall. With
    // the 64-pixel banner, side is 48 and the box is 62.4 wide from x = 14, so the title starts at
    // 86.4, 10 pixels past the box.
    const qreal side = size.height() - 16;
    drawIcon(p, QRectF(14, 8, side * 1.3, side), icon);

    p.setPen(Qt::white);
    p.setFont(uiFont(QStringLiteral("Verdana"), 22, true));
    p.drawText(QRectF(24 + side * 1.3, 0, size.width() - 36 - side * 1.3, size.height()),
               Qt::AlignVCenter | Qt::AlignLeft, title);
    return pm;
}

CheckControls buildCheckWindow(Form* window, const CheckLook& look)
{
    window->setWindowTitle(look.caption);
    window->setClientSize(look.client.width(), look.client.height());
    window->setGradient(look.top, Qt::white);

    // The panel sits kMargin in from each edge of the client area, and all the geometry below is
    // relative to it.
    auto* panel = new QFrame(window);
    panel->setObjectName(QStringLiteral("pnlCentrale"));
    const QRect pr(kMargin, kMargin, look.client.width() - 2 * kMargin, look.client.height() - 2 * kMargin);
    panel->setGeometry(pr);
    panel->setStyleSheet(QStringLiteral(
        "#pnlCentrale { background: rgba(255, 255, 255, 150); border: 1px solid rgba(0, 0, 0, 70);"
        " border-radius: 6px; }"));

    CheckControls c;
    const int inner = pr.width() - 2 * kGap;

    c.imgLogo = new QLabel(panel);
    c.imgLogo->setObjectName(QStringLiteral("imgLogo"));
    c.imgLogo->setGeometry(kGap, kGap, inner, kBannerHeight);
    // The lambda captures copies of the size, text, icon and colour rather than look itself, so it
    // does not depend on the CheckLook outliving this call.
    setPicture(c.imgLogo, [size = c.imgLogo->size(), banner = look.banner, icon = look.icon, top = look.top] {
        return bannerPicture(size, banner, icon, top);
    });

    c.lblTitolo = makeLabel(QStringLiteral("lblTitolo"), look.prompt, panel);
    c.lblTitolo->setFont(uiFont(QStringLiteral("Tahoma"), 13));
    c.lblTitolo->setAlignment(Qt::AlignCenter);
    c.lblTitolo->setGeometry(kGap, kGap + kBannerHeight + 10, inner, 22);

    c.field = new QLineEdit(panel);
    c.field->setObjectName(look.fieldName);
    c.field->setFont(uiFont(QStringLiteral("Courier New"), 20, true));
    // Wide enough for the longest code, but never wider than the panel allows.
    const QFontMetrics fm(c.field->font());
    const int wanted = fm.horizontalAdvance(QString(look.maxLength, QLatin1Char('W'))) + 24;
    // The cap leaves room for the gap and Controlla in the inner width. For frmCodFisc, a client
    // width of 478 gives a panel 462 wide and an inner width of 446, so the field is at most 446 -
    // 8 - 104 = 334.
    const int fieldWidth = qMin(wanted, inner - kGap - kButtonWidth);
    // Centres the row made of the field, the gap and the button in the panel.
    const int rowLeft = (pr.width() - (fieldWidth + kGap + kButtonWidth)) / 2;
    // geometry().bottom() is top + height - 1, so the row starts at 8 + 64 + 10 + 22 - 1 + 14 =
    // 117.
    const int rowTop = c.lblTitolo->geometry().bottom() + 14;
    c.field->setGeometry(rowLeft, rowTop, fieldWidth, kFieldHeight);

    c.btnControlla = makeButton(QStringLiteral("btnControlla"), QStringLiteral("Controlla"), panel);
    c.btnControlla->setGeometry(rowLeft + fieldWidth + kGap, rowTop, kButtonWidth, kFieldHeight);

    c.btnChiudi = makeButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), panel);
    c.btnChiudi->setGeometry((pr.width() - kButtonWidth) / 2, rowTop + kFieldHeight + 16, kButtonWidth, 32);

    for (QPushButton* b : {c.btnControlla, c.btnChiudi})
        b->setFont(uiFont(QStringLiteral("Tahoma"), 13));

    // Tab moves from the field to Controlla and then to Chiudi.
    QWidget::setTabOrder(c.field, c.btnControlla);
    QWidget::setTabOrder(c.btnControlla, c.btnChiudi);
    return c;
}

void limitTyping(QLineEdit* field, int maxLength, std::function<bool(QChar)> keep,
                 std::function<void()> typed)
{
    // The text before each user edit: textEdited comes before textChanged, so the
    // copy kept on every change still holds the old text when an edit arrives.
    auto before = std::make_shared<QString>(field->text());
    // Text set by the program also arrives here, so such text, including the setText below, only
    // refreshes the copy and is never filtered.
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [field, before](const QString&) { *before = field->text(); });
    QObject::connect(field, &QLineEdit::textEdited, field, [=](const QString& now) {
        const QString& old = *before;
        // head counts the unchanged leading characters and tail the unchanged trailing ones. tail
        // is bounded by size - head so the two never overlap, and what lies between them in now is
        // what the user added.
        qsizetype head = 0;
        while (head < old.size() && head < now.size() && old.at(head) == now.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < old.size() - head && tail < now.size() - head
               && old.at(old.size() - 1 - tail) == now.at(now.size() - 1 - tail))
            ++tail;
        QString inserted = now.mid(head, now.size() - head - tail);
        if (keep)
            inserted.removeIf([&](QChar ch) { return !keep(ch); });
        // room is what maxLength leaves beside the untouched characters, never below 0, so an
        // over-long text accepts no additions but can still shrink. Example: old "ABC", maxLength
        // 4, "XY" pasted after B gives now "ABXYC", head 2, tail 1, room 1, result "ABXC" and
        // cursor 3.
        const qsizetype room = qMax<qsizetype>(0, maxLength - (head + tail));
        inserted.truncate(qMin(room, inserted.size()));
        const QString result = now.left(head) + inserted + now.right(tail);
        // A deletion, or an addition that passes the filter and fits, leaves result equal to now,
        // so no setText runs and the cursor stays where the user left it.
        if (result != now) {
            field->setText(result);
            field->setCursorPosition(int(head + inserted.size()));
        }
        // A keystroke that was refused changed nothing, so nothing was typed.
        if (typed && result != old)
            typed();
    });
}

void trimUpperKeepingCursor(QLineEdit* field)
{
    const QString now = field->text();
    const QString trimmed = text::trim(now);
    const QString result = text::upper(trimmed);
    // Returning early avoids a setText that would emit textChanged and move the cursor for
    // nothing.
    if (result == now)
        return;
    // lead counts the leading characters with code 32 or below, which sit before the cursor and
    // are gone from result.
    qsizetype lead = 0;
    while (lead < now.size() && now.at(lead).unicode() <= 32)
        ++lead;
    // The cursor moves left by lead and is clamped to the new length: " ab" with the cursor at 3
    // becomes "AB" with the cursor at 2.
    const int cursor = int(qBound<qsizetype>(0, field->cursorPosition() - lead, result.size()));
    field->setText(result);
    field->setCursorPosition(cursor);
}

} // namespace varnelo::checks
