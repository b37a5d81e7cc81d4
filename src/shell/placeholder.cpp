/*
 * Builds the placeholder windows. Placeholder only passes its name to Form. SectionWindow is a
 * sizeable window with a gradient; closing it shows "frmAvvio" and hides itself. Its helpers
 * create hidden, named controls owned by the given parent.
 */
#include "shell/placeholder.h"

#include "platform/registry.h"

#include <QComboBox>
#include <QLineEdit>

namespace varnelo {

Placeholder::Placeholder(const QString& formName, QWidget* parent)
    : Form(formName, parent)
{
}

SectionWindow::SectionWindow(const QString& formName, QWidget* parent)
    : Form(formName, parent, Frame::Sizeable)
{
    setGradient(colors::steelBlue, Qt::white);
    resize(1016, 713);
}

void SectionWindow::FormClose()
{
    forms::show(QStringLiteral("frmAvvio"));
    hide();
}

void SectionWindow::hiddenEdits(QWidget* parent, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        // Qt deletes each box along with its parent, and only the object name tells the boxes
        // apart.
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->hide();
    }
}

void SectionWindow::hiddenProvince(QWidget* parent, const QString& name)
{
    auto* prov = new QComboBox(parent);
    prov->setObjectName(name);
    prov->setEditable(true);
    prov->hide();
}

} // namespace varnelo
