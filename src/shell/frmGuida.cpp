/*
 * Builds a dialog that shows one help topic as a title above read-only, word-wrapped text. A link
 * and an icon open the PDF guide found next to the program. showHelp creates the dialog for an
 * owner, fills it through setHelp, runs it modally and deletes it, so each call gets a fresh
 * dialog. The link and the icon share the press, release and click handlers, which recolour the
 * link text. Each showing requested by the program centres the window on its screen.
 */
#include "shell/frmGuida.h"

#include "platform/misc.h"
#include "platform/picture.h"
#include "platform/services.h"
#include "shell/helpPictures.h"
#include "shell/linkText.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>

namespace varnelo {
namespace {
// Design geometry: client 670 x 572, a centred panel of 642 x 540.
constexpr int kClientW = 670, kClientH = 572;
constexpr int kPanelW = 642, kPanelH = 540;
const QColor kWheat(245, 222, 179);
const QColor kCrimson(220, 20, 60);
} // namespace

TfrmGuida::TfrmGuida(QWidget* parent)
    : Form(QStringLiteral("frmGuida"), parent, Frame::Dialog)
{
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    setClientSize(kClientW, kClientH);
    setGradient(Qt::white, QColor(191, 216, 239));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panContainer"));
    // The panel is centred in the client area at (670 - 642) / 2 = 14 and (572 - 540) / 2 = 16.
    panel->setGeometry((kClientW - kPanelW) / 2, (kClientH - kPanelH) / 2, kPanelW, kPanelH);

    auto* shpLogo = new QLabel(panel);
    shpLogo->setObjectName(QStringLiteral("shpLogo"));
    shpLogo->setGeometry(8, 4, 625, 82);
    // This label draws only a white fill and a wheat-coloured border; the banner sits 3 pixels
    // inside it on each side (11, 7 and 619 x 76 within 8, 4 and 625 x 82).
    shpLogo->setStyleSheet(QStringLiteral("background: white; border: 1px solid rgb(%1,%2,%3);")
                               .arg(kWheat.red())
                               .arg(kWheat.green())
                               .arg(kWheat.blue()));
    imgLogo = makeLabel(QStringLiteral("imgLogo"), QString(), panel);
    imgLogo->setGeometry(11, 7, 619, 76);
    setPicture(imgLogo, [size = imgLogo->size()] {
        return helpPictures::banner(size, QStringLiteral("Guida all'utilizzo del software"));
    });

    lblTitolo = makeLabel(QStringLiteral("lblTitolo"), QStringLiteral("Argomento della guida."), panel);
    lblTitolo->setGeometry(8, 94, 625, 26);
    lblTitolo->setFont(uiFont(QStringLiteral("Arial"), 16, true));
    QPalette tp = lblTitolo->palette();
    tp.setColor(QPalette::WindowText, kCrimson);
    lblTitolo->setPalette(tp);

    txtGuida = new QPlainTextEdit(panel);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setGeometry(8, 126, 625, 350);
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setWordWrapMode(QTextOption::WordWrap);
    txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtGuida->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtGuida->setFont(uiFont(QStringLiteral("Verdana"), 12, true));

    imgPDF = new PictureButton(QStringLiteral("imgPDF"), panel);
    imgPDF->setGeometry(8, 488, 40, 40);
    setPicture(imgPDF, [] { return helpPictures::pdfIcon(40); });

    lnkWeb = new PictureButton(QStringLiteral("lnkWeb"), panel);
    lnkWeb->setText(QStringLiteral("Visualizza guida in formato PDF"));
    lnkWeb->setFont(uiFont(QStringLiteral("Tahoma"), 14, false, true));
    lnkWeb->adjustSize();
    // The link text is centred vertically on y 508, the middle of the 40-pixel PDF icon placed at
    // y 488.
    lnkWeb->move(54, 508 - lnkWeb->height() / 2);
    linkText::setColour(lnkWeb, linkText::kNormal);

    btnChiudi = makeButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), panel);
    btnChiudi->setFont(uiFont(QStringLiteral("Verdana"), 12));
    // The right edge at 633 lines up with the right edge of the text area, 8 + 625.
    btnChiudi->setGeometry(633 - 110, 492, 110, 32);

    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
    // The icon and the link act as one control: pressing either one recolours the link text, and
    // clicking either one opens the guide.
    for (PictureButton* b : {lnkWeb, imgPDF}) {
        connect(b, &PictureButton::pressed, this, &TfrmGuida::lnkWebMouseDown);
        connect(b, &PictureButton::released, this, &TfrmGuida::lnkWebMouseUp);
        connect(b, &PictureButton::clicked, this, &TfrmGuida::lnkWebClick);
    }
}

void TfrmGuida::showHelp(QWidget* owner, const QString& title, const QString& text)
{
    auto* dlg = new TfrmGuida(owner);
    dlg->setHelp(title, text);
    execModal(dlg);
    // The dialog is deleted as soon as execModal returns, so repeated calls leave no dialogs
    // parented to the owner.
    delete dlg;
}

void TfrmGuida::setHelp(const QString& title, const QString& text)
{
    lblTitolo->setText(title);
    txtGuida->setPlainText(text);
}

void TfrmGuida::btnChiudiClick() { close(); }

void TfrmGuida::lnkWebClick()
{
    linkText::setColour(lnkWeb, linkText::kNormal);
    // The path to Guida.pdf comes from programFile and is wrapped in double quotes before
    // TMisc::Open gets it; the dialog stays open.
    TMisc::Open(QLatin1Char('"') + programFile(QStringLiteral("Guida.pdf")) + QLatin1Char('"'));
}

void TfrmGuida::lnkWebMouseDown() { linkText::setColour(lnkWeb, linkText::kPressed); }

void TfrmGuida::lnkWebMouseUp() { linkText::setColour(lnkWeb, linkText::kNormal); }

// Spontaneous shows, which come from the window system, keep their current position; only shows
// requested by the program are recentred.
void TfrmGuida::showEvent(QShowEvent* e)
{
    // Centred on the screen, whoever owns the window.
    if (!e->spontaneous())
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    Form::showEvent(e);
}

} // namespace varnelo
