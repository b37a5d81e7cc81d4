#pragma once
// Pictures drawn at run time, given to their labels only when first needed.
//
// Every window is created at start-up, and most are never opened in a session; their
// drawn pictures (banners, tiles, command faces) were most of the memory the hidden
// windows held. A label given a picture this way keeps only the way to draw it, and
// draws it just before it is first shown or painted (a grab of a hidden window
// included).
#include <QPixmap>
#include <functional>

class QLabel;
class QWidget;

namespace varnelo {

using PictureDraw = std::function<QPixmap()>;

// Replaces any picture still waiting for the label. A picture or text the program
// sets on the label directly before the drawing is kept: the waiting one is dropped.
void setPicture(QLabel* label, PictureDraw draw);

// Draws now every picture still waiting under root (root included).
void drawPictures(QWidget* root);

// Runs action once, just before widget is first shown or painted (a grab of a hidden
// window included), or earlier from drawPictures: for pictures that are not a label's,
// such as a button's icon.
void whenFirstSeen(QWidget* widget, std::function<void()> action);

} // namespace varnelo
