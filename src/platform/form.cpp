#include "platform/form.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

namespace varnelo {

QFont uiFont(const QString& family, qreal size, bool bold, bool underline)
{
    static const QHash<QString, QStringList> map = {
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")}},
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")}},
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana")}},
        {QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Tahoma")}},
    };
    QFont f;
    f.setFamilies(map.value(family, {family}));
    f.setPixelSize(qMax(1, qRound(size)));
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

Form::Form(const QString& formName, QWidget* parent, Frame frame)
    : QDialog(parent)
{
    setObjectName(formName);
    if (frame == Frame::Dialog)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    else
        setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

void Form::setGradient(const QColor& top, const QColor& bottom)
{
    m_top = top;
    m_bottom = bottom;
    m_gradient = true;
    update();
}

void Form::setClientSize(int w, int h)
{
    setFixedSize(w, h);
}

void Form::paintEvent(QPaintEvent* e)
{
    if (m_gradient) {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, m_top);
        g.setColorAt(1, m_bottom);
        p.fillRect(rect(), g);
    }
    QDialog::paintEvent(e);
}

void Form::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous()) {
        FormShow();
        emit shown();
    }
}

void Form::closeEvent(QCloseEvent* e)
{
    QDialog::closeEvent(e);
    if (e->isAccepted()) {
        FormClose();
        emit closed();
    }
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // Escape does not dismiss our windows; Enter acts only on a focused button.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    if (field::isEnter(e)) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled())
            b->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

PictureButton::PictureButton(const QString& name, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::mousePressEvent(QMouseEvent* e)
{
    emit pressed();
    QLabel::mousePressEvent(e);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* e)
{
    emit released();
    if (rect().contains(e->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLabel* makeHiddenLabel(const QString& name, QWidget* parent)
{
    QLabel* l = makeLabel(name, QString(), parent);
    l->setTextFormat(Qt::PlainText);
    l->hide();
    return l;
}

namespace field {

bool isEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

namespace {

class Behaviour : public QObject {
public:
    explicit Behaviour(QWidget* w)
        : QObject(w)
        , m_field(w)
    {
        w->installEventFilter(this);
    }

    QPointer<QWidget> frame;
    QPointer<QWidget> next;
    bool digits = false;
    std::function<bool(QKeyEvent*)> keyDown;
    std::function<void()> enter;
    std::function<void()> exit;

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (o != m_field)
            return false;
        switch (ev->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(ev);
            if (keyDown && keyDown(k))
                return true;
            if (isEnter(k)) {
                if (next && next->isEnabled())
                    next->setFocus(Qt::TabFocusReason);
                return true; // fields outside a ring keep the focus on Enter
            }
            if (digits) {
                if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
                    return false;
                const bool allowed = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete
                    || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right
                    || (k->text().size() == 1 && k->text().at(0) >= QLatin1Char('0')
                        && k->text().at(0) <= QLatin1Char('9')
                        && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
                return !allowed;
            }
            return false;
        }
        case QEvent::FocusIn:
            if (frame)
                frame->show();
            if (enter)
                enter();
            return false;
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(ev)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            if (frame)
                frame->hide();
            if (exit)
                exit();
            return false;
        }
        default:
            return false;
        }
    }

private:
    QWidget* m_field;
};

Behaviour* behaviour(QWidget* w)
{
    for (QObject* c : w->children())
        if (auto* b = dynamic_cast<Behaviour*>(c))
            return b;
    return new Behaviour(w);
}

} // namespace

namespace {

// Yellow fill whose 4-unit rim fades to white from the inside out, so the
// frame reads as a glow around the field rather than a hard box.
class FocusFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor yellow(Qt::yellow);
        const QColor white(Qt::white);
        constexpr int rim = 4;
        for (int i = 0; i < rim; ++i) {
            const qreal t = qreal(rim - i) / (rim + 1);
            QColor c;
            c.setRgbF(yellow.redF() + (white.redF() - yellow.redF()) * t,
                      yellow.greenF() + (white.greenF() - yellow.greenF()) * t,
                      yellow.blueF() + (white.blueF() - yellow.blueF()) * t);
            p.fillRect(rect().adjusted(i, i, -i, -i), c);
        }
        p.fillRect(rect().adjusted(rim, rim, -rim, -rim), yellow);
    }
};

} // namespace

QWidget* addFocusFrame(QWidget* fieldWidget, const QString& frameName)
{
    auto* frame = new FocusFrame(fieldWidget->parentWidget());
    frame->setObjectName(frameName);
    frame->setGeometry(fieldWidget->geometry().adjusted(-4, -4, 4, 4));
    frame->stackUnder(fieldWidget);
    frame->hide();
    behaviour(fieldWidget)->frame = frame;
    return frame;
}

void enterRing(const QList<QWidget*>& ring)
{
    for (qsizetype i = 0; i < ring.size(); ++i)
        behaviour(ring[i])->next = ring[(i + 1) % ring.size()];
}

void digitsOnly(QWidget* fieldWidget) { behaviour(fieldWidget)->digits = true; }

void onKeyDown(QWidget* fieldWidget, std::function<bool(QKeyEvent*)> handler)
{
    behaviour(fieldWidget)->keyDown = std::move(handler);
}

void onEnter(QWidget* fieldWidget, std::function<void()> handler)
{
    behaviour(fieldWidget)->enter = std::move(handler);
}

void onExit(QWidget* fieldWidget, std::function<void()> handler)
{
    behaviour(fieldWidget)->exit = std::move(handler);
}

} // namespace field

namespace hints {
namespace {
class HintFilter : public QObject {
public:
    HintFilter(QObject* parent, QLabel* pan, QString text, bool clear)
        : QObject(parent)
        , m_pan(pan)
        , m_text(std::move(text))
        , m_clear(clear)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (!m_pan)
            return false;
        if (!m_clear && ev->type() == QEvent::Enter)
            m_pan->setText(m_text);
        else if (m_clear && ev->type() == QEvent::MouseMove)
            m_pan->clear();
        return false;
    }

private:
    QPointer<QLabel> m_pan;
    QString m_text;
    bool m_clear;
};
} // namespace

void set(QWidget* control, QLabel* panInfo, const QString& hint)
{
    control->installEventFilter(new HintFilter(control, panInfo, hint, false));
}

void clearOver(QWidget* background, QLabel* panInfo)
{
    background->setMouseTracking(true);
    background->installEventFilter(new HintFilter(background, panInfo, QString(), true));
}
} // namespace hints

} // namespace varnelo
