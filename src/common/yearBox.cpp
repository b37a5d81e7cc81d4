#include "common/yearBox.h"

#include "common/text.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace varnelo::yearbox {

void install(QLineEdit* box)
{
    box->setMaxLength(4);
    // A paste holding anything but digits is refused whole, as a typed letter is.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), box));
}

bool isYear(const QString& text)
{
    return text.size() == 4 && text::isDigits(text);
}

} // namespace varnelo::yearbox
