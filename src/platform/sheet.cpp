/*
 * Positions a window's design sheet and wires the background parts that clear the info label.
 */
#include "platform/sheet.h"

#include "platform/form.h"

#include <QString>
#include <QWidget>

namespace varnelo {

void centreSheet(QWidget* sheet, const QWidget* window, QSize design)
{
    // Negative offsets clamp to 0. A window 800 wide with a sheet 1000 wide gives -100, so x
    // becomes 0.
    sheet->move(qMax(0, (window->width() - design.width()) / 2), qMax(0, (window->height() - design.height()) / 2));
}

namespace hints {

void clearOverAll(std::span<const char* const> names, const std::function<QWidget*(const QString&)>& named,
                  QLabel* panInfo)
{
    for (const char* name : names) {
        QWidget* w = named(QString::fromLatin1(name));
        Q_ASSERT_X(w, "hints::clearOverAll", name);
        clearOver(w, panInfo);
    }
}

} // namespace hints

} // namespace varnelo
