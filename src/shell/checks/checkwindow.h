#pragma once
// What the four check windows share: one frame and layout (a title banner, a prompt,
// a wide entry field with "Controlla" beside it and "Chiudi" under them, all on a
// centred panel) and the way their entry field limits what the user types.
#include "platform/form.h"

#include <QLineEdit>
#include <functional>

namespace varnelo::checks {

enum class BannerIcon { Person, Office, Cards, Bank };

struct CheckLook {
    QString caption;   // window caption
    QSize client;      // client area
    QColor top;        // top colour of the vertical gradient (bottom is white)
    QString banner;    // text of the title picture
    BannerIcon icon;
    QString prompt;    // lblTitolo
    QString fieldName; // objectName of the entry field
    int maxLength;     // characters the field is sized for
};

struct CheckControls {
    QLabel* imgLogo = nullptr;
    QLabel* lblTitolo = nullptr;
    QLineEdit* field = nullptr;
    QPushButton* btnControlla = nullptr;
    QPushButton* btnChiudi = nullptr;
};

CheckControls buildCheckWindow(Form* window, const CheckLook& look);

// The title picture: the window's title beside a small drawing.
QPixmap bannerPicture(const QSize& size, const QString& title, BannerIcon icon, const QColor& colour);

// Limits what the user types, pastes or drops into the field to maxLength characters
// and, with keep, to the characters keep accepts; then runs typed. Text set by the
// program is never cut or filtered, and a longer text can still be shortened.
void limitTyping(QLineEdit* field, int maxLength, std::function<bool(QChar)> keep,
                 std::function<void()> typed);

// Replaces the field's text with its trimmed, upper-cased form, keeping the cursor
// beside the character it was next to.
void trimUpperKeepingCursor(QLineEdit* field);

} // namespace varnelo::checks
