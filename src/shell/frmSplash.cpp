/*
 * Builds the opening window and answers its clicks. A white panel over a gradient holds the
 * product picture, a web icon with the maker's address, and a close button. The icon and the
 * address share the same press, release and click handlers, which recolour the address and open
 * the web site through TMisc::Open.
 */
#include "shell/frmSplash.h"

#include "platform/misc.h"
#include "platform/picture.h"
#include "shell/helpPictures.h"
#include "shell/linkText.h"
#include "shell/maker.h"

namespace varnelo {
namespace {
// The panel is centred with a 12 px margin on every side: (661 - 637) / 2 = 12 and (467 - 443) / 2
// = 12.
constexpr int kClientW = 661, kClientH = 467;
constexpr int kPanelW = 637, kPanelH = 443;

} // namespace

TfrmSplash::TfrmSplash(QWidget* parent)
    : Form(QStringLiteral("frmSplash"), parent, Frame::Dialog)
{
    // Centred on the owner: the default placement of an owned dialog.
    setWindowTitle(QStringLiteral(" Varnelo"));
    setClientSize(kClientW, kClientH);
    setGradient(Qt::white, QColor(53, 37, 37));

    // The panel is a white card over the gradient, so the link stays readable on
    // the dark foot of the window.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setGeometry((kClientW - kPanelW) / 2, (kClientH - kPanelH) / 2, kPanelW, kPanelH);
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pp);

    imgLogo = makeLabel(QStringLiteral("imgLogo"), QString(), panel);
    // The picture fills the panel's width less 6 px on each side: 6 + 625 + 6 = 637.
    imgLogo->setGeometry(6, 6, 625, 380);
    // The size is captured by value here, so the picture is always drawn at 625 by 380.
    setPicture(imgLogo, [size = imgLogo->size()] { return helpPictures::openingPicture(size); });

    imgWeb = new PictureButton(QStringLiteral("imgWeb"), panel);
    // The icon sits 10 px below the picture (6 + 380 = 386, plus 10 gives 396). Its middle is at
    // 396 + 18 = 414.
    imgWeb->setGeometry(8, 396, 36, 36);
    setPicture(imgWeb, [] { return helpPictures::webIcon(36); });

    lnkWeb = new PictureButton(QStringLiteral("lnkWeb"), panel);
    lnkWeb->setText(maker::kWebSite);
    lnkWeb->setFont(uiFont(QStringLiteral("Tahoma"), 14, false, true));
    lnkWeb->adjustSize();
    // The text starts at 8 + 36 + 8 = 52, after the icon and an 8 px gap, and is centred
    // vertically on the icon's middle at 414.
    lnkWeb->move(52, 414 - lnkWeb->height() / 2);
    linkText::setColour(lnkWeb, linkText::kNormal);

    btnChiudi = makeButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), panel);
    btnChiudi->setFont(uiFont(QStringLiteral("Verdana"), 12));
    // The right edge is at 631, 6 px inside the panel's 637 px width, which puts the button at x =
    // 521.
    btnChiudi->setGeometry(631 - 110, 398, 110, 32);

    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
    // The icon and the address fire the same three slots, so a click on the icon opens the site
    // just like a click on the address.
    for (PictureButton* b : {lnkWeb, imgWeb}) {
        connect(b, &PictureButton::pressed, this, &TfrmSplash::lnkWebMouseDown);
        connect(b, &PictureButton::released, this, &TfrmSplash::lnkWebMouseUp);
        connect(b, &PictureButton::clicked, this, &TfrmSplash::lnkWebClick);
    }
}

void TfrmSplash::btnChiudiClick() { close(); }

void TfrmSplash::lnkWebClick()
{
    // The address returns to its normal colour before the browser is opened.
    linkText::setColour(lnkWeb, linkText::kNormal);
    // A web address goes to the shell bare, without quotes.
    TMisc::Open(maker::kWebSite);
}

void TfrmSplash::lnkWebMouseDown() { linkText::setColour(lnkWeb, linkText::kPressed); }

void TfrmSplash::lnkWebMouseUp() { linkText::setColour(lnkWeb, linkText::kNormal); }

} // namespace varnelo
