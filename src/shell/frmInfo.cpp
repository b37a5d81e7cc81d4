/*
 * Builds the about dialog and answers its clicks. A centred panel holds a drawn banner and the
 * close button, and below it sits a row with a mail icon and the maker's address. The icon and the
 * address share the same press, release and click handlers. Pressing either one recolours the
 * address, and a click hands the quoted mailto link from mailCommand to TMisc::Open. The window
 * recentres itself on its screen each time the program shows it.
 */
#include "shell/frmInfo.h"

#include "platform/misc.h"
#include "platform/picture.h"
#include "shell/helpPictures.h"
#include "shell/linkText.h"
#include "shell/maker.h"

#include <QScreen>
#include <QShowEvent>

namespace varnelo {
namespace {
// The panel is centred across the client area: (520 - 490) / 2 leaves a 15 px margin on each side,
// matching the 15 px top offset.
constexpr int kClientW = 520, kClientH = 350;
constexpr int kPanelW = 490, kPanelH = 262;
const QColor kWheat(245, 222, 179);
} // namespace

TfrmInfo::TfrmInfo(QWidget* parent)
    : Form(QStringLiteral("frmInfo"), parent, Frame::Dialog)
{
    setWindowTitle(QStringLiteral(" Informazioni su Varnelo"));
    setClientSize(kClientW, kClientH);
    setGradient(Qt::black, Qt::white);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setGeometry((kClientW - kPanelW) / 2, 15, kPanelW, kPanelH);

    auto* shpLogo = new QLabel(panel);
    shpLogo->setObjectName(QStringLiteral("shpLogo"));
    shpLogo->setGeometry(0, 0, kPanelW, 200);
    shpLogo->setStyleSheet(QStringLiteral("background: white; border: 1px solid rgb(%1,%2,%3);")
                               .arg(kWheat.red())
                               .arg(kWheat.green())
                               .arg(kWheat.blue()));
    imgLogo = makeLabel(QStringLiteral("imgLogo"), QString(), panel);
    imgLogo->setGeometry(5, 5, kPanelW - 10, 190);
    // The size is captured by value after setGeometry, so the lambda always draws the banner at
    // 480 by 190.
    setPicture(imgLogo, [size = imgLogo->size()] {
        return helpPictures::banner(size, QStringLiteral("Gestione dello studio odontoiatrico"),
                                    QStringLiteral("Versione 1.0"));
    });

    btnChiudi = makeButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), panel);
    btnChiudi->setFont(uiFont(QStringLiteral("Verdana"), 12));
    btnChiudi->setGeometry((kPanelW - 110) / 2, 220, 110, 32);

    // Under the panel: the mail icon and the maker's address.
    imgEmail = new PictureButton(QStringLiteral("imgEmail"), this);
    setPicture(imgEmail, [] { return helpPictures::mailIcon(36); });
    lnkWeb = new PictureButton(QStringLiteral("lnkWeb"), this);
    lnkWeb->setText(maker::kMail);
    lnkWeb->setFont(uiFont(QStringLiteral("Tahoma"), 14, false, true));
    // The label must be sized to its text before the row width is measured below.
    lnkWeb->adjustSize();
    // The row is a 36 px icon, an 8 px gap and the text, centred as one block. For text 200 px
    // wide, rowW is 244 and rowX is (520 - 244) / 2 = 138.
    const int rowW = 36 + 8 + lnkWeb->width();
    const int rowX = (kClientW - rowW) / 2;
    // This is the panel's 15 px top offset plus its 262 px height plus a 20 px gap, which gives
    // 297.
    const int rowY = 15 + kPanelH + 20;
    imgEmail->setGeometry(rowX, rowY, 36, 36);
    // The text starts after the icon and gap (36 + 8). It is centred vertically on the icon's
    // middle, rowY + 18.
    lnkWeb->move(rowX + 44, rowY + 18 - lnkWeb->height() / 2);
    linkText::setColour(lnkWeb, linkText::kNormal);

    connect(btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
    // The icon and the address fire the same three slots, so pressing or clicking the icon behaves
    // exactly like the address.
    for (PictureButton* b : {lnkWeb, imgEmail}) {
        connect(b, &PictureButton::pressed, this, &TfrmInfo::lnkWebMouseDown);
        connect(b, &PictureButton::released, this, &TfrmInfo::lnkWebMouseUp);
        connect(b, &PictureButton::clicked, this, &TfrmInfo::lnkWebClick);
    }
}

QString TfrmInfo::mailCommand()
{
    const QString link = QStringLiteral("mailto:") + maker::kMail + QStringLiteral("?subject=")
        + QStringLiteral("Software Varnelo") + QStringLiteral("&body=")
        + QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:");
    // The whole link is wrapped in double quotes before it goes to the shell, unlike the splash
    // window's bare web address.
    return QLatin1Char('"') + link + QLatin1Char('"');
}

void TfrmInfo::btnChiudiClick() { close(); }

void TfrmInfo::lnkWebClick()
{
    // The address returns to its normal colour before the mail client is opened.
    linkText::setColour(lnkWeb, linkText::kNormal);
    TMisc::Open(mailCommand());
}

void TfrmInfo::lnkWebMouseDown() { linkText::setColour(lnkWeb, linkText::kPressed); }

void TfrmInfo::lnkWebMouseUp() { linkText::setColour(lnkWeb, linkText::kNormal); }

void TfrmInfo::showEvent(QShowEvent* e)
{
    // A non-spontaneous show comes from the program calling show(), not from the window system
    // restoring the window. Only then is the window centred on the available area of its screen,
    // which excludes panels such as a taskbar.
    if (!e->spontaneous())
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    // The base handler runs after the move, so it sees the final position.
    Form::showEvent(e);
}

} // namespace varnelo
