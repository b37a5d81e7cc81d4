/*
 * Keeps one process-wide list of window pointers keyed by form name, in registration order,
 * searched linearly. show and hide act on whatever find returns and do nothing for an unknown
 * name.
 */
#include "platform/registry.h"

namespace varnelo::forms {
namespace {
QList<QPair<QString, QWidget*>>& table()
{
    static QList<QPair<QString, QWidget*>> t;
    return t;
}
} // namespace

void add(const QString& formName, QWidget* window)
{
    // A name registered again keeps its place in the list and points at the new window.
    for (auto& e : table())
        if (e.first == formName) {
            e.second = window;
            return;
        }
    table().append({formName, window});
}

QWidget* find(const QString& formName)
{
    for (const auto& e : table())
        if (e.first == formName)
            return e.second;
    return nullptr;
}

const QList<QPair<QString, QWidget*>>& all() { return table(); }
void clear() { table().clear(); }

void show(const QString& formName)
{
    if (QWidget* w = find(formName)) {
        if (w->windowState() & Qt::WindowMaximized)
            w->showMaximized();
        else
            w->show();
        w->raise();
        w->activateWindow();
    }
}

void hide(const QString& formName)
{
    if (QWidget* w = find(formName))
        w->hide();
}

} // namespace varnelo::forms
