#include "shell/placeholder.h"

namespace varnelo {

Placeholder::Placeholder(const QString& formName, QWidget* parent)
    : Form(formName, parent)
{
}

} // namespace varnelo
