#pragma once
// The window base and the cross-cutting behaviour every window shares: gradient
// background, yellow focus frames, Enter rings, digit-only fields, the character
// rule of text fields, status-line hints and picture commands that take no focus.
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "platform/picture.h"

class QKeyEvent;
class QLineEdit;

namespace varnelo {

namespace colors {
// The blue at the top of most windows' gradient.
inline const QColor steelBlue{70, 130, 180};
} // namespace colors

// The one way a window picks a font: the design's family, mapped to a font that is on
// every machine, at the design's size taken as pixels (96 per inch), exactly as written.
// Window layouts are drawn in the same pixels, so no window converts sizes on its own.
QFont uiFont(const QString& family, qreal size, bool bold = false, bool underline = false);

// Every text field of a Form (line edits, editable combo boxes, plain and rich
// text memos) takes from the user only characters Windows-1252 holds, which is
// what the archives, the settings and the documents store: typing, pasting,
// dropping and input methods lose the other characters, the rest goes in.
// Text set by the program, read-only fields and password fields are left alone,
// and a field can opt out with field::anyCharacter().
// Text the program writes into a one-line box is shown from its first character, however
// it was written and by whichever window; text the user types is left as the user left it.
class Form : public QDialog {
    Q_OBJECT
public:
    enum class Frame {
        Dialog,   // fixed single border, no title-bar buttons
        Sizeable  // ordinary frame with minimise, maximise and close
    };
    Form(const QString& formName, QWidget* parent = nullptr, Frame frame = Frame::Dialog);

    void setGradient(const QColor& top, const QColor& bottom);
    // Fixes the client area to the design size.
    void setClientSize(int w, int h);

    // The child named objectName, of type T (nullptr when missing).
    template <class T>
    T* control(const QString& name) const
    {
        return findChild<T*>(name);
    }

signals:
    void shown();
    void closed();

protected:
    // Run on every showing and every closing, as the window's own handlers.
    virtual void FormShow() {}
    virtual void FormClose() {}

    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QColor m_top{Qt::white};
    QColor m_bottom{Qt::white};
    bool m_gradient = false;
};

// A clickable picture or text with a hand cursor that never takes the focus.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    explicit PictureButton(const QString& name, QWidget* parent = nullptr);
signals:
    void clicked();
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A push button whose Enter key does not act as a dialog default.
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent);
QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent);
// A picture at its design place, and a picture command (a PictureButton) at its design place,
// drawn when first shown (setPicture).
QLabel* makePicture(const QString& name, QWidget* parent, const QRect& r, PictureDraw draw);
PictureButton* makeCommand(const QString& name, QWidget* parent, const QRect& r, PictureDraw draw);
// A hidden label that carries a value between windows (lblMemory, lblFile, ...).
QLabel* makeHiddenLabel(const QString& name, QWidget* parent);

namespace field {

// Yellow rectangle 4 units larger than the field on every side, shown while the
// field has the focus. Created beside the field, under it, with the given name.
QWidget* addFocusFrame(QWidget* fieldWidget, const QString& frameName);

// Enter (Return or keypad Enter, modifiers ignored) moves the focus along the ring,
// from the last field back to the first.
void enterRing(const QList<QWidget*>& ring);

// Only the digits 0-9, Backspace, Delete, Left and Right pass (after the Enter test);
// text set by the program is not filtered.
void digitsOnly(QWidget* fieldWidget);

// A key handler run before the ring and the digit filter; returning true consumes the key.
void onKeyDown(QWidget* fieldWidget, std::function<bool(QKeyEvent*)> handler);
// Entering and leaving the field, once each for every stay of the focus in it. Focus lost
// to another window or a popup is no leave (the frame stays lit, the rule waits); a focus
// moved on meanwhile inside the field's window is one, run when the window is active or
// shown again, so that only the frame of the field with the focus is ever lit.
void onEnter(QWidget* fieldWidget, std::function<void()> handler);
void onExit(QWidget* fieldWidget, std::function<void()> handler);

bool isEnter(const QKeyEvent* e);

// A text of the program's put into a one-line box (or an editable combo box's): a load,
// New, a clearing, a browse. What the box held before is no step the user can go back
// to, so its undo history starts afresh, also when the text equals what the box holds;
// an equal text changes nothing the window sees and sends no signal. The box's own
// typing and leaving rules are the user's editing: an equal text they write keeps it.
//
// The program's setters: this one for a box of its own; patients::setControlText for a
// record's box of a card window, which keeps the field's capacity and puts the text in
// through this one. A box forgets its history by itself when a text not the user's
// changes it, so what only a setter sees is a text equal to the box's: a command that
// may put in the text the box already holds (a load, New, a clearing) goes through one.
// A plain setText or clear() is enough where the box holds no step of the user's: a
// read-only box, or one written before its window is shown (a showing forgets them all).
void putText(QLineEdit* line, const QString& text);

// The field takes from the user any character, not only those Windows-1252 holds.
// For an editable combo box, marking the box is enough.
void anyCharacter(QWidget* fieldWidget);

} // namespace field

namespace hints {
// Moving the mouse over the control shows the hint in panInfo.
void set(QWidget* control, QLabel* panInfo, const QString& hint);
// Moving the mouse over a background control empties panInfo.
void clearOver(QWidget* background, QLabel* panInfo);
} // namespace hints

} // namespace varnelo
