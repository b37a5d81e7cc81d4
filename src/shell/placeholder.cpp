#include "shell/placeholder.h"

#include "platform/registry.h"

namespace varnelo {

Placeholder::Placeholder(const QString& formName, QWidget* parent)
    : Form(formName, parent)
{
}

PlaceholderSection::PlaceholderSection(const QString& formName, QWidget* parent)
    : Form(formName, parent, Frame::Sizeable)
{
    setGradient(QColor(70, 130, 180), Qt::white);
    resize(800, 600);
}

void PlaceholderSection::FormClose()
{
    forms::show(QStringLiteral("frmAvvio"));
    hide();
}

} // namespace varnelo
