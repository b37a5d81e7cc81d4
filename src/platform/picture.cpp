#include "platform/picture.h"

#include <QEvent>
#include <QLabel>
#include <utility>

namespace varnelo {

namespace {

class PendingPicture : public QObject {
    Q_OBJECT
public:
    PendingPicture(QLabel* label, PictureDraw draw)
        : QObject(label)
        , m_label(label)
        , m_draw(std::move(draw))
    {
        label->installEventFilter(this);
    }

    bool waiting() const { return bool(m_draw); }
    void setDraw(PictureDraw draw) { m_draw = std::move(draw); }

    void draw()
    {
        if (!m_draw)
            return;
        const PictureDraw draw = std::exchange(m_draw, {});
        m_label->removeEventFilter(this);
        // Something shown on the label since then is the program's choice.
        if (m_label->pixmap().isNull() && m_label->text().isEmpty())
            m_label->setPixmap(draw());
        deleteLater();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_label && (e->type() == QEvent::Show || e->type() == QEvent::Paint))
            draw();
        return false;
    }

private:
    QLabel* m_label;
    PictureDraw m_draw;
};

PendingPicture* pendingOf(QLabel* label)
{
    const auto all = label->findChildren<PendingPicture*>(QString(), Qt::FindDirectChildrenOnly);
    for (PendingPicture* p : all)
        if (p->waiting())
            return p;
    return nullptr;
}

} // namespace

void setPicture(QLabel* label, PictureDraw draw)
{
    PendingPicture* p = pendingOf(label);
    if (p && p->waiting()) {
        p->setDraw(std::move(draw));
        return;
    }
    if (label->isVisible()) {
        label->setPixmap(draw());
        return;
    }
    label->clear();
    new PendingPicture(label, std::move(draw));
}

void drawPictures(QWidget* root)
{
    const QList<PendingPicture*> pending = root->findChildren<PendingPicture*>();
    for (PendingPicture* p : pending)
        p->draw();
}

} // namespace varnelo

#include "picture.moc"
