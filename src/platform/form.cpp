#include "platform/form.h"

#include "platform/cp1252.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWindow>

#include <optional>

namespace varnelo {

namespace field {
namespace {
void keepFramesInStep(QWidget* window);
} // namespace
} // namespace field

namespace {

const char* const kAnyCharacter = "varneloAnyCharacter";

QLineEdit* asLine(QObject* o) { return qobject_cast<QLineEdit*>(o); }
QPlainTextEdit* asPlain(QObject* o) { return qobject_cast<QPlainTextEdit*>(o); }
QTextEdit* asRich(QObject* o) { return qobject_cast<QTextEdit*>(o); }
bool isMemo(QObject* o) { return asPlain(o) || asRich(o); }

// The entry that keys and input-method text sent to o end up in: an editable
// combo box has the focus itself and hands them to its line edit directly,
// past the line edit's event filters.
QWidget* keyboardEntry(QObject* o)
{
    if (auto* box = qobject_cast<QComboBox*>(o))
        return box->isEditable() ? box->lineEdit() : nullptr;
    return asLine(o) || isMemo(o) ? static_cast<QWidget*>(o) : nullptr;
}

// The entry that mouse work and drops sent to o end up in: a memo receives them
// on its viewport.
QWidget* pointerEntry(QObject* o)
{
    if (auto* line = asLine(o))
        return line;
    auto* w = qobject_cast<QWidget*>(o);
    QWidget* area = w ? w->parentWidget() : nullptr;
    if (area && isMemo(area) && static_cast<QAbstractScrollArea*>(area)->viewport() == w)
        return area;
    return nullptr;
}

bool optedOut(const QWidget* w) { return w && w->property(kAnyCharacter).toBool(); }

// The entries whose text the user can change and whose text is stored. A window
// opened over this one (a file dialog, say) is not this window's business.
bool guarded(const QWidget* entry, const QWidget* form)
{
    if (!entry || entry->window() != form || optedOut(entry))
        return false;
    if (auto* line = qobject_cast<const QLineEdit*>(entry)) {
        if (line->isReadOnly() || line->echoMode() != QLineEdit::Normal)
            return false;
        auto* box = qobject_cast<const QComboBox*>(line->parentWidget());
        return !(box && box->lineEdit() == line && optedOut(box));
    }
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(entry))
        return plain->textInteractionFlags() & Qt::TextEditable;
    if (auto* rich = qobject_cast<const QTextEdit*>(entry))
        return rich->textInteractionFlags() & Qt::TextEditable;
    return false;
}

bool takesRichText(QWidget* entry, const QMimeData* data)
{
    auto* rich = asRich(entry);
    return rich && rich->acceptRichText()
        && (data->hasHtml() || data->hasFormat(QStringLiteral("application/x-qrichtext"))
            || data->hasFormat(QStringLiteral("application/x-qt-richtext")));
}

// What pasting or dropping data into entry must put in instead of what the entry
// itself would: its plain text without the characters the code page cannot hold.
// Nothing when the entry's own way already gives exactly that.
std::optional<QString> screened(QWidget* entry, const QMimeData* data)
{
    if (!data)
        return std::nullopt;
    const bool rich = takesRichText(entry, data);
    QString text = data->text();
    if (!rich && cp1252::canEncode(text))
        return std::nullopt;
    if (rich && !data->hasText())
        text = QTextDocumentFragment::fromHtml(data->html()).toPlainText();
    return cp1252::keepEncodable(text);
}

// A paste is an undo step of its own, as in the line edit's own paste; moving
// the cursor is the only public way to end the step that typing has open.
void closeUndoStep(QLineEdit* line)
{
    // An input mask moves the cursor to its own blanks; such a field keeps the step.
    if (line->hasSelectedText() || line->text().isEmpty() || !line->inputMask().isEmpty())
        return;
    const int at = line->cursorPosition();
    line->setCursorPosition(at > 0 ? at - 1 : at + 1);
    line->setCursorPosition(at);
}

// Inserts screened text where the entry's own paste would, through the entry's
// editing, so that the maximum length, validators and undo apply as to a paste.
void insertScreened(QWidget* entry, const QString& text)
{
    if (auto* line = asLine(entry)) {
        if (text.isEmpty() && !line->hasSelectedText())
            return;
        closeUndoStep(line);
        line->insert(text);
        closeUndoStep(line);
    } else if (auto* plain = asPlain(entry)) {
        plain->insertPlainText(text);
        plain->ensureCursorVisible();
    } else if (auto* rich = asRich(entry)) {
        rich->insertPlainText(text);
        rich->ensureCursorVisible();
    }
}

// The paste of the entry's context menu.
void pasteClipboard(QWidget* entry)
{
    if (const auto text = screened(entry, QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)))
        insertScreened(entry, *text);
    else if (auto* line = asLine(entry))
        line->paste();
    else if (auto* plain = asPlain(entry))
        plain->paste();
    else if (auto* rich = asRich(entry))
        rich->paste();
}

QMenu* standardMenu(QWidget* entry)
{
    if (auto* line = asLine(entry))
        return line->createStandardContextMenu();
    if (auto* plain = asPlain(entry))
        return plain->createStandardContextMenu();
    if (auto* rich = asRich(entry))
        return rich->createStandardContextMenu();
    return nullptr;
}

// Where the user's last key, click or drop went, until that widget loses the focus. One
// filter on the application sees each such event before the filters of its receiver and
// before the receiver itself, so the handlers that run for a keystroke (key rules, typing
// rules, key-release rules) all find their own field here; and it sees the loss of focus
// before the field's leaving rules run.
class LastInput : public QObject {
public:
    static void watch()
    {
        if (!s_filter && qApp) {
            s_filter = new LastInput(qApp);
            qApp->installEventFilter(s_filter);
        }
    }
    static QWidget* target() { return s_target; }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (!o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        switch (ev->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            // A key its receiver leaves goes on to the parents: it stays the receiver's.
            if (ev == s_event && s_target && w->isAncestorOf(s_target))
                break;
            s_event = ev;
            s_target = w;
            break;
        case QEvent::FocusOut:
            if (s_target && (s_target == w || w->isAncestorOf(s_target)))
                s_target = nullptr;
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;
    static inline QPointer<LastInput> s_filter;
    static inline QPointer<QWidget> s_target;
    static inline const QEvent* s_event = nullptr; // compared, never read
};

// The field a line edit is: itself, or the editable combo box it belongs to.
QWidget* fieldOf(QLineEdit* line)
{
    if (auto* box = qobject_cast<QComboBox*>(line->parentWidget()); box && box->lineEdit() == line)
        return box;
    return line;
}

// The user is at work in a line edit from a key, click or drop on it (or on the combo box
// it belongs to) until it loses the focus: whatever its text and cursor do meanwhile,
// typing rules included, is the user's typing.
bool userAtWork(QLineEdit* line)
{
    QWidget* owner = fieldOf(line);
    QWidget* last = LastInput::target();
    return last && (last == owner || owner->isAncestorOf(last));
}

// The field whose leaving rule is running. What that rule writes into its own field (an
// amount normalised on leaving) still belongs to the user's editing of it.
QPointer<QWidget> s_leaving;

// Text the program puts into a line edit is shown from its first character: QLineEdit
// leaves the cursor, and with it the view, at the end, so a long text would show only
// its tail. Loaders, pickers, imports, browse commands and leaving rules each write their
// boxes their own way (setText, a combo box's item, a new maximum length, which sets the
// text again), so the rule sits on the box, not on a setter: when the text changes, or
// the cursor jumps to the end as QLineEdit's own setting of a text puts it, while the user
// is not at work in the box and the text is not one the user typed (setText clears the
// modified flag), the cursor goes home. A selection (a box entered with Tab) is left alone.
void showFromStart(QLineEdit* line)
{
    if (line->cursorPosition() == 0 || line->isModified() || line->hasSelectedText() || userAtWork(line))
        return;
    line->setCursorPosition(0);
}

const char* const kFromStart = "varneloFromStart";
const char* const kOwnMenuOpen = "varneloOwnMenuOpen";

bool hasHistory(const QLineEdit* line) { return line->isUndoAvailable() || line->isRedoAvailable(); }

// Ctrl+Z takes back only what the user typed since the program last put a text into the
// box: what the box held before that (a card since replaced, a text typed in an earlier
// showing) is no step to go back to, and undoing into it would store it again unseen.
// QLineEdit forgets its history when its text is set, but not when it is cleared or
// written in other ways, and it has no call that only forgets: the text is set to itself,
// with cursor, selection and modified flag kept and no signal sent, since nothing the
// window sees has changed.
void forgetUndo(QLineEdit* line)
{
    if (!hasHistory(line))
        return;
    const QSignalBlocker quiet(line);
    const bool modified = line->isModified();
    const int cursor = line->cursorPosition();
    const int selectionStart = line->selectionStart();
    const int selectionEnd = line->selectionEnd();
    line->setText(line->text());
    if (selectionStart >= 0)
        line->setSelection(cursor == selectionStart ? selectionEnd : selectionStart,
                           cursor == selectionStart ? selectionStart - selectionEnd : selectionEnd - selectionStart);
    else
        line->setCursorPosition(cursor);
    line->setModified(modified);
}

// The same for every box of a window: on a showing, what the boxes hold is where the
// user's undo starts.
void forgetUndo(QWidget* window)
{
    for (QLineEdit* line : window->findChildren<QLineEdit*>())
        forgetUndo(line);
    for (QPlainTextEdit* plain : window->findChildren<QPlainTextEdit*>())
        plain->document()->clearUndoRedoStacks();
    for (QTextEdit* rich : window->findChildren<QTextEdit*>())
        rich->document()->clearUndoRedoStacks();
}

// A change of the text that is not the user's typing, undoing or pasting (their key,
// click or drop on the box, or an item of its own menu) is the program's.
bool programText(QLineEdit* line) { return !userAtWork(line) && !line->property(kOwnMenuOpen).toBool(); }

// From polish on, which comes before the box is first shown; what was written earlier is
// brought home then.
void followProgramText(QLineEdit* line)
{
    if (line->property(kFromStart).toBool())
        return;
    line->setProperty(kFromStart, true);
    // A handler of an edit that writes the box again is answered at once; the edit's own
    // change, announced after it with the text it had before, is stale by then.
    QObject::connect(line, &QLineEdit::textChanged, line, [line](const QString& now) {
        if (now != line->text())
            return;
        if (programText(line))
            forgetUndo(line);
        showFromStart(line);
    });
    QObject::connect(line, &QLineEdit::cursorPositionChanged, line, [line](int, int now) {
        if (now == line->text().size())
            showFromStart(line);
    });
    showFromStart(line);
}

// Keeps out of a window's text fields the characters the code page cannot hold.
//
// Why at the doors (key presses, input-method text, drops, the three ways of
// pasting) rather than by mending the text after textEdited: the line edit hands
// textEdited and then textChanged the same copy of the new text, so a mended text
// would reach the window's own handlers after, or beside, the unmended one. Stopped
// at the door, the characters never enter, and the window's textEdited and
// textChanged handlers, the maximum length, validators and undo all see only what
// the field keeps. Text set by the program passes no door.
//
// Why installed as each widget joins the window (ChildAdded), on every widget: the
// windows build their fields in their constructors and give them their own key
// rules right away (digits only, Enter rings, key handlers). Qt runs the filter
// installed last first, so a gate installed before all of them runs after them,
// and a paste that a field's own key rule refuses stays refused. A joining widget
// is not built yet, so its kind is unknown then: the gate sits on every widget and
// looks at the receiver's kind when an event comes, which costs one switch per
// event. A widget that joins later, alone or with its children, is covered the
// same way. The one exception is a memo's viewport, where the memo's own filter
// consumes drops and clicks: there the gate moves ahead of it when the viewport
// is polished, before it can be shown.
class CharacterGate : public QObject {
public:
    explicit CharacterGate(Form* form)
        : QObject(form)
        , m_form(form)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev == m_replacement)
            return false;
        switch (ev->type()) {
        case QEvent::ChildAdded:
            watch(static_cast<QChildEvent*>(ev)->child());
            return false;
        case QEvent::Polish:
            if (auto* line = asLine(o)) {
                if (line->window() == m_form)
                    followProgramText(line);
            } else if (pointerEntry(o)) {
                o->removeEventFilter(this);
                o->installEventFilter(this);
            }
            return false;
        case QEvent::KeyPress:
            return key(o, static_cast<QKeyEvent*>(ev));
        case QEvent::InputMethod:
            return inputMethod(o, static_cast<QInputMethodEvent*>(ev));
        case QEvent::Drop:
            return drop(o, static_cast<QDropEvent*>(ev));
        case QEvent::MouseButtonRelease:
            return middleClick(o, static_cast<QMouseEvent*>(ev));
        case QEvent::ContextMenu:
            return contextMenu(o, static_cast<QContextMenuEvent*>(ev));
        default:
            return false;
        }
    }

private:
    void watch(QObject* child)
    {
        if (!child->isWidgetType())
            return;
        child->installEventFilter(this);
        // Children of a widget that was built elsewhere and joins complete.
        for (QWidget* w : child->findChildren<QWidget*>())
            w->installEventFilter(this);
    }

    // Sends replacement in place of original, to the same receiver.
    bool deliverInstead(QObject* o, QEvent* original, QEvent* replacement)
    {
        m_replacement = replacement;
        QCoreApplication::sendEvent(o, replacement);
        m_replacement = nullptr;
        original->setAccepted(replacement->isAccepted());
        return true;
    }

    bool key(QObject* o, QKeyEvent* k)
    {
        QWidget* entry = keyboardEntry(o);
        if (!guarded(entry, m_form))
            return false;
        if (k->matches(QKeySequence::Paste)) {
            QClipboard* clipboard = QGuiApplication::clipboard();
            const bool selection = clipboard->supportsSelection()
                && k->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && k->key() == Qt::Key_Insert;
            const auto text
                = screened(entry, clipboard->mimeData(selection ? QClipboard::Selection : QClipboard::Clipboard));
            if (!text)
                return false;
            insertScreened(entry, *text);
            k->accept();
            return true;
        }
        if (cp1252::canEncode(k->text()))
            return false;
        const QString kept = cp1252::keepEncodable(k->text());
        if (kept.isEmpty()) {
            k->accept();
            return true;
        }
        QKeyEvent replacement(k->type(), k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                              k->nativeModifiers(), kept, k->isAutoRepeat(), k->count(), k->device());
        return deliverInstead(o, k, &replacement);
    }

    bool inputMethod(QObject* o, QInputMethodEvent* im)
    {
        if (!guarded(keyboardEntry(o), m_form) || cp1252::canEncode(im->commitString()))
            return false;
        QInputMethodEvent replacement(im->preeditString(), im->attributes());
        replacement.setCommitString(cp1252::keepEncodable(im->commitString()), im->replacementStart(),
                                    im->replacementLength());
        return deliverInstead(o, im, &replacement);
    }

    bool drop(QObject* o, QDropEvent* d)
    {
        QWidget* entry = pointerEntry(o);
        // Moving text within the field brings nothing new in.
        if (!guarded(entry, m_form) || d->source() == o || d->source() == entry)
            return false;
        const auto text = screened(entry, d->mimeData());
        if (!text)
            return false;
        QMimeData plain;
        plain.setText(*text);
        QDropEvent replacement(d->position(), d->possibleActions(), &plain, d->buttons(), d->modifiers());
        replacement.setDropAction(d->dropAction());
        deliverInstead(o, d, &replacement);
        d->setDropAction(replacement.dropAction());
        return true;
    }

    // Pasting the selection with the middle button, where the system has one.
    bool middleClick(QObject* o, QMouseEvent* m)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (m->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        QWidget* entry = pointerEntry(o);
        if (!guarded(entry, m_form))
            return false;
        const auto text = screened(entry, clipboard->mimeData(QClipboard::Selection));
        if (!text)
            return false;
        // The press already placed a line edit's cursor; a memo places it on release.
        if (auto* line = asLine(entry))
            line->deselect();
        else if (auto* plain = asPlain(entry))
            plain->setTextCursor(plain->cursorForPosition(m->position().toPoint()));
        else if (auto* rich = asRich(entry))
            rich->setTextCursor(rich->cursorForPosition(m->position().toPoint()));
        insertScreened(entry, *text);
        m->accept();
        return true;
    }

    // The entry's own menu, whose Paste goes through the gate.
    bool contextMenu(QObject* o, QContextMenuEvent* c)
    {
        QWidget* entry = keyboardEntry(o);
        if (!entry)
            entry = pointerEntry(o);
        // A memo's menu follows the memo's policy, also when asked on its viewport.
        QWidget* owner = isMemo(entry) ? entry : static_cast<QWidget*>(o);
        if (!guarded(entry, m_form) || owner->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu* menu = standardMenu(entry);
        if (!menu)
            return false;
        // The memos name their Paste; the line edit's is the one wired to its paste(),
        // and gets the memos' name.
        const QString pasteName = QStringLiteral("edit-paste");
        auto* line = asLine(entry);
        for (QAction* a : menu->actions()) {
            const bool paste = a->objectName() == pasteName
                ? QObject::disconnect(a, &QAction::triggered, nullptr, nullptr)
                : line
                    && (QObject::disconnect(a, &QAction::triggered, line, &QLineEdit::paste)
                        || QObject::disconnect(a, SIGNAL(triggered()), line, SLOT(paste())));
            if (paste) {
                a->setObjectName(pasteName);
                QObject::connect(a, &QAction::triggered, entry, [entry] { pasteClipboard(entry); });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (line) {
            // The menu takes the focus away, yet what its items do is the user's editing.
            line->setProperty(kOwnMenuOpen, true);
            QObject::connect(menu, &QObject::destroyed, line, [line] { line->setProperty(kOwnMenuOpen, false); });
        }
        menu->popup(c->globalPos());
        c->accept();
        return true;
    }

    Form* m_form;
    QEvent* m_replacement = nullptr;
};

} // namespace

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
    LastInput::watch();
    new CharacterGate(this);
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
        forgetUndo(static_cast<QWidget*>(this));
        emit shown();
    }
    // The show handler, or whoever hid the window, may have moved the focus while the
    // window could not be told.
    field::keepFramesInStep(this);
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

QLabel* makePicture(const QString& name, QWidget* parent, const QRect& r, PictureDraw draw)
{
    auto* l = makeLabel(name, QString(), parent);
    l->setGeometry(r);
    setPicture(l, std::move(draw));
    return l;
}

PictureButton* makeCommand(const QString& name, QWidget* parent, const QRect& r, PictureDraw draw)
{
    auto* b = new PictureButton(name, parent);
    b->setGeometry(r);
    setPicture(b, std::move(draw));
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

// A field holds its window's focus, as far as its frame and its rules know, from the
// moment it gains the focus until the focus goes to something else in the same window.
// Focus lost to another window (a message box, a dialog, a popup list) is not a leave:
// the field keeps its frame meanwhile and its leaving rule does not run. Qt sends the
// field no focus event when the focus moves on while its window is not active (the
// program moving it after a message box has closed, or while the window is hidden), so
// the frames are put back in step with the window's own focus widget whenever that
// moves, whenever the application's focus moves and whenever a window shows.
class Behaviour : public QObject {
public:
    explicit Behaviour(QWidget* w)
        : QObject(w)
        , m_field(w)
    {
        w->installEventFilter(this);
        watchFocus();
        // Rules given to a field that has the focus already apply from its leaving on.
        if (w->isVisible() && w->window()->focusWidget() == w) {
            m_holding = true;
            s_holding.append(this);
            watchWindow(w->window());
        }
    }
    ~Behaviour() override { s_holding.removeAll(this); }

    QPointer<QWidget> frame;
    QPointer<QWidget> next;
    bool digits = false;
    std::function<bool(QKeyEvent*)> keyDown;
    std::function<void()> enter;
    std::function<void()> exit;

    bool holding() const { return m_holding; }

    // The field of window that holds the focus: the focus widget itself, or the editable
    // combo box whose line edit has it. Nothing when the focus is on anything else or on
    // a field that is not on show (a page hidden while the window was not active).
    static Behaviour* holderIn(QWidget* window)
    {
        QWidget* focus = window ? window->focusWidget() : nullptr;
        if (!focus || !focus->isVisible())
            return nullptr;
        if (Behaviour* b = of(focus))
            return b;
        auto* box = qobject_cast<QComboBox*>(focus->parentWidget());
        return box && box->lineEdit() == focus ? of(box) : nullptr;
    }

    static Behaviour* of(QWidget* w)
    {
        for (QObject* c : w->children())
            if (auto* b = dynamic_cast<Behaviour*>(c))
                return b;
        return nullptr;
    }

    // Each field of window leaves unless it is holder, and then holder takes the focus:
    // at most one frame of a window is lit, that of the field with the focus.
    static void keepInStep(QWidget* window, Behaviour* holder)
    {
        const auto holding = s_holding;
        for (const QPointer<Behaviour>& b : holding)
            if (b && b != holder && b->m_field->window() == window)
                b->leave();
        if (holder)
            holder->take();
    }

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
            keepInStep(m_field->window(), this);
            return false;
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(ev)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                leave();
            return false;
        }
        default:
            return false;
        }
    }

private:
    // Entering runs once for each stay: coming back to the window does not enter again.
    void take()
    {
        if (frame)
            frame->show();
        if (m_holding)
            return;
        m_holding = true;
        s_holding.append(this);
        watchWindow(m_field->window());
        if (enter)
            enter();
    }

    // The frame goes out before the leaving rule runs, and the rule runs once for each stay.
    void leave()
    {
        if (!m_holding)
            return;
        m_holding = false;
        s_holding.removeAll(this);
        if (frame)
            frame->hide();
        if (exit) {
            const QPointer<QWidget> outer = s_leaving;
            s_leaving = m_field;
            exit();
            s_leaving = outer;
        }
    }

    // Every change of the application's focus widget, window activations included, comes
    // after Qt's own focus events: by then the window's focus widget is the one to follow.
    static void watchFocus()
    {
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (!app || s_watching == app)
            return;
        s_watching = app;
        QObject::connect(app, &QApplication::focusChanged, app, [](QWidget*, QWidget* now) {
            if (now)
                keepInStep(now->window(), holderIn(now->window()));
        });
    }

    // A window that is not active gets no focus events, but tells of every move of its
    // focus: its frames follow at once, whether it becomes active again or not. In an
    // active window the focus events do it, in their own order.
    static void watchWindow(QWidget* window)
    {
        QWindow* handle = window->windowHandle();
        const QString name = QStringLiteral("varneloFocusFrames");
        if (!handle || handle->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
            return;
        auto* watch = new QObject(handle);
        watch->setObjectName(name);
        QObject::connect(handle, &QWindow::focusObjectChanged, watch, [](QObject* now) {
            auto* w = qobject_cast<QWidget*>(now);
            if (w && !w->isActiveWindow())
                keepInStep(w->window(), holderIn(w->window()));
        });
    }

    QWidget* m_field;
    bool m_holding = false;
    static inline QList<QPointer<Behaviour>> s_holding;
    static inline QPointer<QApplication> s_watching;
};

Behaviour* behaviour(QWidget* w)
{
    if (Behaviour* b = Behaviour::of(w))
        return b;
    return new Behaviour(w);
}

void keepFramesInStep(QWidget* window) { Behaviour::keepInStep(window, Behaviour::holderIn(window)); }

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
    Behaviour* b = behaviour(fieldWidget);
    frame->setVisible(b->holding());
    b->frame = frame;
    return frame;
}

void enterRing(const QList<QWidget*>& ring)
{
    for (qsizetype i = 0; i < ring.size(); ++i)
        behaviour(ring[i])->next = ring[(i + 1) % ring.size()];
}

void digitsOnly(QWidget* fieldWidget) { behaviour(fieldWidget)->digits = true; }

void anyCharacter(QWidget* fieldWidget) { fieldWidget->setProperty(kAnyCharacter, true); }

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

void putText(QLineEdit* line, const QString& text)
{
    if (line->text() != text)
        line->setText(text); // which forgets the history by itself
    // An equal text announces nothing, so the rule on textChanged never sees it.
    else if (hasHistory(line) && programText(line) && s_leaving != fieldOf(line))
        forgetUndo(line);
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
