#pragma once
// QPainter rendering of prepared pages: printing, preview and pictures of pages.
#include "platform/report/report.h"

class QPainter;
class QPagedPaintDevice;

namespace varnelo::report {

// Draws the page so that its paper fills target (device coordinates).
void renderPage(QPainter& painter, const PreparedPage& page, const QRectF& target);
// The page as a white picture at the given resolution.
QImage renderImage(const PreparedPage& page, qreal dpi);
// Every page on a paged device (a printer) whose coordinates start at the paper's
// corner; false when the device could not be painted on.
bool renderReport(QPagedPaintDevice& device, const PreparedReport& report);

} // namespace varnelo::report
