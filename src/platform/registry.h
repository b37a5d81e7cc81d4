#pragma once
// The windows created at start-up, by form name, in creation order.
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

namespace varnelo::forms {

void add(const QString& formName, QWidget* window);
QWidget* find(const QString& formName);
template <class T>
T* get(const QString& formName)
{
    return qobject_cast<T*>(find(formName));
}
const QList<QPair<QString, QWidget*>>& all();
// Forgets every registration (the windows are not destroyed).
void clear();

// Shows a registered window non-modally, as a section is shown, or hides it.
void show(const QString& formName);
void hide(const QString& formName);

} // namespace varnelo::forms
