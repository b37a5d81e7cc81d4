#include "platform/picture.h"

#include <QEvent>
#include <QLabel>
#include <utility>

namespace varnelo {

namespace {

// Runs its action once, just before its widget is first shown or painted.
class FirstSight : public QObject {
    Q_OBJECT
public:
    FirstSight(QWidget* widget, std::function<void()> action)
        : QObject(widget)
        , m_widget(widget)
        , m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

    bool waiting() const { return bool(m_action); }
    void setAction(std::function<void()> action) { m_action = std::move(action); }

    void run()
    {
        if (!m_action)
            return;
        const auto action = std::exchange(m_action, {});
        m_widget->removeEventFilter(this);
        action();
        deleteLater();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_widget && (e->type() == QEvent::Show || e->type() == QEvent::Paint))
            run();
        return false;
    }

private:
    QWidget* m_widget;
    std::function<void()> m_action;
};

// A label's picture still to be drawn: a kind of its own, so that a second picture
// for the label replaces it.
class PendingPicture : public FirstSight {
    Q_OBJECT
public:
    using FirstSight::FirstSight;
};

std::function<void()> drawOn(QLabel* label, PictureDraw draw)
{
    return [label, draw = std::move(draw)] {
        // Something shown on the label since then is the program's choice.
        if (label->pixmap().isNull() && label->text().isEmpty())
            label->setPixmap(draw());
    };
}

} // namespace

void setPicture(QLabel* label, PictureDraw draw)
{
    const auto pending = label->findChildren<PendingPicture*>(QString(), Qt::FindDirectChildrenOnly);
    for (PendingPicture* p : pending) {
        if (p->waiting()) {
            p->setAction(drawOn(label, std::move(draw)));
            return;
        }
    }
    if (label->isVisible()) {
        label->setPixmap(draw());
        return;
    }
    label->clear();
    new PendingPicture(label, drawOn(label, std::move(draw)));
}

void drawPictures(QWidget* root)
{
    const QList<FirstSight*> pending = root->findChildren<FirstSight*>();
    for (FirstSight* p : pending)
        p->run();
}

void whenFirstSeen(QWidget* widget, std::function<void()> action)
{
    new FirstSight(widget, std::move(action));
}

} // namespace varnelo

#include "picture.moc"
