#include "common/userEdits.h"
#include "platform/fault.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace varnelo {
namespace {

// A combo box reports "activated" both for the user's choice and for the item it takes
// on its own when the focus leaves it (or Enter ends the typing) with a text that
// matches that item but for the case. This follows the input that came before: a key,
// the wheel or a press on the box, or a key or a click in its list, makes the next
// activation a choice; leaving the box makes it none. Opening the list also takes the
// focus from the box, so the choice made in the list counts only through the list's
// own input.
class ComboChoice : public QObject {
public:
    explicit ComboChoice(QComboBox* combo)
        : QObject(combo)
    {
        m_box = {combo, combo->lineEdit()};
        m_list = {combo->view(), combo->view()->viewport()};
        for (QObject* o : m_box + m_list)
            if (o)
                o->installEventFilter(this);
    }

    bool choosing() const { return m_choosing; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const bool inList = m_list.contains(watched);
        switch (e->type()) {
        case QEvent::FocusOut:
            if (!inList)
                m_choosing = false;
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(e)->key();
            m_choosing = inList || (key != Qt::Key_Return && key != Qt::Key_Enter);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            m_choosing = true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QList<QObject*> m_box;
    QList<QObject*> m_list;
    bool m_choosing = false;
};

} // namespace

void onUserEdit(QWidget* box, std::function<void()> edited)
{
    // textEdited comes with every change the user makes to the text and never with one
    // the program makes: typing, paste, cut, undo, redo and drop alike.
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        auto* choice = new ComboChoice(combo);
        QObject::connect(combo, &QComboBox::activated, combo, [choice, edited] {
            if (choice->choosing())
                edited();
        });
        if (QLineEdit* e = combo->lineEdit())
            QObject::connect(e, &QLineEdit::textEdited, combo, edited);
    } else if (auto* e = qobject_cast<QLineEdit*>(box)) {
        QObject::connect(e, &QLineEdit::textEdited, e, edited);
    } else if (auto* button = qobject_cast<QAbstractButton*>(box)) {
        QObject::connect(button, &QAbstractButton::clicked, button, edited);
    } else {
        // A box watched for nothing would let its user's edits go unnoticed.
        programFault("onUserEdit", QStringLiteral("the user's edits of a %1 are not known")
                                       .arg(QLatin1String(box ? box->metaObject()->className() : "null")));
    }
}

} // namespace varnelo
