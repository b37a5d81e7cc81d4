/*
 * A window for choosing a year, built in code: a year box preset to the current year and an exit
 * picture button. Closing it opens the window picked by the routing word in lblMemory.
 */
#include "shell/yearMenu.h"

#include "common/text.h"
#include "common/yearBox.h"
#include "platform/picture.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "shell/pictures.h"

#include <QLineEdit>

namespace varnelo {

YearMenu::YearMenu(const QString& formName, const QString& yearBoxName, QList<QPair<QString, QString>> routes,
                   QWidget* parent)
    : Form(formName, parent)
    , m_routes(std::move(routes))
{
    setGradient(colors::steelBlue, Qt::white);
    setClientSize(420, 260);
    yearBox = new QLineEdit(this);
    yearBox->setObjectName(yearBoxName);
    yearbox::install(yearBox);
    yearBox->setGeometry(150, 100, 120, 30);
    imgEsci = new PictureButton(QStringLiteral("imgEsci"), this);
    imgEsci->setGeometry(372, 212, 34, 34);
    setPicture(imgEsci, [] { return pictures::sign(pictures::Sign::Exit, 34); });
    lblMemory = makeLabel(QStringLiteral("lblMemory"), QString(), this);
    lblMemory->setTextFormat(Qt::PlainText);
    lblMemory->hide();
    connect(imgEsci, &PictureButton::clicked, this, [this] { imgEsciClick(); });
}

void YearMenu::FormShow()
{
    // Width 4, base 10, padded with '0', so a year always shows four digits: a year of 987 would
    // read 0987.
    yearBox->setText(QStringLiteral("%1").arg(services::clock().today().year(), 4, 10, QLatin1Char('0')));
    // Each show resets the routing word, so a close with no other word set in lblMemory returns to
    // frmAvvio.
    lblMemory->setText(QStringLiteral("avvio"));
    yearBox->setFocus(Qt::OtherFocusReason);
}

void YearMenu::FormClose()
{
    // Any word without a route leads nowhere.
    const QString to = text::trim(lblMemory->text());
    // "avvio" is tested before the routes, so a route using that word is never taken.
    if (to == QLatin1String("avvio")) {
        forms::show(QStringLiteral("frmAvvio"));
        hide();
        return;
    }
    // Routes are tried in the order given; the first matching word wins and any later duplicate is
    // never reached.
    for (const auto& [word, form] : m_routes)
        if (to == word) {
            forms::show(form);
            hide();
            return;
        }
}

void YearMenu::imgEsciClick() { close(); }

} // namespace varnelo
