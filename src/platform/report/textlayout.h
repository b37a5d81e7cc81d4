#pragma once
// Fonts and the one text layout of the report layer. Lines are broken and placed
// here, once, when a report is prepared; the QPainter and PDF renderers only draw
// them, so print, preview and PDF show the same lines at the same places.
#include "platform/report/report.h"

#include <QFont>

namespace varnelo::report {

// Screen families for a design family (Arial → Liberation Sans, …), with fallbacks.
QStringList screenFamilies(const QString& family);

// The measuring and drawing font: 1000 pixels per em, unhinted, no kerning, so
// its advances are the font's design widths in thousandths of an em (the unit
// of PDF font metrics). Renderers scale it by emSize(font) / 1000.
QFont emFont(const Font& font);
inline constexpr qreal kEm = 1000;

// Vertical metrics in thousandths of an em.
struct EmMetrics {
    qreal ascent = 0;
    qreal descent = 0;
    qreal lineSpacing = 0;
    qreal underlinePos = 0; // below the baseline
    qreal lineWidth = 0;
};
EmMetrics emMetrics(const Font& font);

// The size of the em in millimetres.
inline qreal emSize(const Font& font) { return font.size * 25.4 / 72.0; }

// Width of a text in millimetres.
qreal textWidth(const Font& font, const QString& text);
// Height of one line in millimetres.
qreal lineHeight(const Font& font);
// Distance from one line of a memo to the next: the font's line height and the memo's spacing.
qreal lineStep(const Object& memo);

// The memo's paragraphs ("\r\n", "\r" and "\n" all break) broken into lines:
// wrapped at blanks (or inside a word longer than the box) when wordWrap is on.
QStringList breakLines(const Object& memo, qreal boxWidth);
// The height a memo needs to show all its lines, gaps included.
qreal neededHeight(const Object& memo, qreal boxWidth);
// The lines of a memo placed inside rect (coordinates as rect's).
QList<TextLine> layoutText(const Object& memo, const QRectF& rect);

} // namespace varnelo::report
