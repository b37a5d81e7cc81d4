#pragma once
// The design sheet of a maximised window and its background parts.
#include <QSize>

#include <functional>
#include <span>

class QLabel;
class QString;
class QWidget;

namespace varnelo {

// Places the design sheet (of its design size) in the middle of the window, never
// past the window's top-left corner when the window is smaller.
void centreSheet(QWidget* sheet, const QWidget* window, QSize design);

namespace hints {
// Moving the mouse over any of the named background parts empties panInfo.
// Every name must be one the window holds.
void clearOverAll(std::span<const char* const> names, const std::function<QWidget*(const QString&)>& named,
                  QLabel* panInfo);
} // namespace hints

} // namespace varnelo
