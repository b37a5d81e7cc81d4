/*
 * Builds the main menu, a fixed-size container kept centred in a maximised, sizeable window. It
 * holds a title area, six section commands laid out from a table, four corner signs and a strip
 * with the site address. Each section has two clickable pictures, an illustration and a caption
 * bar, that call one handler through a member-function pointer. A section handler opens its form
 * by name and hides the menu. The signs open help, information and splash dialogs modally or close
 * the menu, whose FormClose quits the application.
 */
#include "shell/frmAvvio.h"

#include "platform/misc.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "shell/frmGuida.h"
#include "shell/frmInfo.h"
#include "shell/frmSplash.h"
#include "shell/generalHelp.h"
#include "shell/maker.h"
#include "shell/pictures.h"

#include <QApplication>
#include <QResizeEvent>

namespace varnelo {

namespace {
constexpr QSize kDesignClient(1016, 713);
constexpr QSize kContainer(995, 692);
constexpr QSize kIllustration(218, 188);
constexpr QSize kCaptionBar(308, 38);
constexpr int kSign = 34;

// One entry of the section table. The img and btn widget names are built from name, column and row
// pick the grid cell, and both pictures of the section call handler.
struct SectionCommand {
    const char* name; // img + name and btn + name
    const char* caption;
    pictures::Section picture;
    void (TfrmAvvio::*handler)();
    int column;
    int row;
};

const SectionCommand kSections[] = {
    {"Pazienti", "ARCHIVIO PAZIENTI", pictures::Section::Pazienti, &TfrmAvvio::imgPazientiClick, 0, 0},
    {"Listino", "PRESTAZIONI E PRODOTTI", pictures::Section::Listino, &TfrmAvvio::imgListinoClick, 1, 0},
    {"Esami", "PRESCRIZIONI ESAMI", pictures::Section::Esami, &TfrmAvvio::imgEsamiClick, 2, 0},
    {"Appuntamenti", "GESTIONE APPUNTAMENTI", pictures::Section::Appuntamenti, &TfrmAvvio::imgAppuntamentiClick, 0,
     1},
    {"Preventivi", "EMISSIONE PREVENTIVI", pictures::Section::Preventivi, &TfrmAvvio::imgPreventiviClick, 1, 1},
    {"Fatture", "EMISSIONE FATTURE PROFORMA", pictures::Section::Fatture, &TfrmAvvio::imgFattureClick, 2, 1},
};

// Grid of the sheet: three columns of caption-bar width, two rows.
constexpr int kColumnX[] = {18, 343, 668};
// The first row ends at 118 + 188 + 4 + 38 = 348, leaving 22 pixels before the second row starts
// at 370.
constexpr int kRowY[] = {118, 370};

QString siteText()
{
    QString s = maker::kWebSite;
    for (const char* scheme : {"https://", "http://"})
        if (s.startsWith(QLatin1String(scheme)))
            s = s.mid(int(qstrlen(scheme)));
    return s;
}
} // namespace

TfrmAvvio::TfrmAvvio(QWidget* parent)
    : Form(QStringLiteral("frmAvvio"), parent, Frame::Sizeable)
{
    setWindowTitle(QStringLiteral(" Varnelo"));
    setGradient(colors::steelBlue, Qt::white);
    resize(kDesignClient);
    // The minimum is 995 + 8 by 692 + 8, which is 1003 x 700, so at least 4 pixels of background
    // show around the container.
    setMinimumSize(kContainer + QSize(8, 8));

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->resize(kContainer);

    shpSfondo = new QWidget(panContainer);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGeometry(QRect(QPoint(0, 0), kContainer));
    shpSfondo->setStyleSheet(
        QStringLiteral("#shpSfondo { background: white; border: 1px solid #b0c4de; border-radius: 10px; }"));

    // The pictures are drawn on the first showing, not at start-up, when the menu is still hidden.
    auto picture = [this](const QString& name, const QRect& geometry, PictureDraw draw) {
        return makePicture(name, panContainer, geometry, std::move(draw));
    };
    auto command = [this](const QString& name, const QRect& geometry, PictureDraw draw, void (TfrmAvvio::*h)()) {
        auto* b = makeCommand(name, panContainer, geometry, std::move(draw));
        // The lambda captures the member pointer and calls it on this form, so one helper wires
        // every command to its own handler.
        connect(b, &PictureButton::clicked, this, [this, h] { (this->*h)(); });
        return b;
    };

    picture(QStringLiteral("imgMeccanico"), QRect(46, 12, 58, 58), [] { return pictures::emblem(58); });
    picture(QStringLiteral("imgTitolo"), QRect(111, 12, 773, 55),
            [] { return pictures::title(QStringLiteral("Varnelo"), QSize(773, 55)); });
    picture(QStringLiteral("icoSottotitolo"), QRect(111, 74, 773, 26),
            [] {
                return pictures::strip(QStringLiteral("Gestione dei pazienti dello studio odontoiatrico: "
                                                      "appuntamenti, prescrizione esami, preventivi e fatture "
                                                      "proforma"),
                                       QSize(773, 26), false);
            });

    for (const SectionCommand& s : kSections) {
        const int x = kColumnX[s.column];
        const int y = kRowY[s.row];
        const QString name = QString::fromLatin1(s.name);
        // The illustration is centred over the caption bar: (308 - 218) / 2 = 45, so in the first
        // column it starts at x 18 + 45 = 63.
        command(QStringLiteral("img") + name,
                QRect(QPoint(x + (kCaptionBar.width() - kIllustration.width()) / 2, y), kIllustration),
                [section = s.picture] { return pictures::illustration(section, kIllustration); }, s.handler);
        // The caption bar sits 4 pixels below the illustration, at y 118 + 188 + 4 = 310 in the
        // first row.
        command(QStringLiteral("btn") + name, QRect(QPoint(x, y + kIllustration.height() + 4), kCaptionBar),
                [caption = s.caption] { return pictures::captionBar(QString::fromLatin1(caption), kCaptionBar); },
                s.handler);
    }

    // This works out to 995 - 34 - 8 = 953, which keeps an 8-pixel margin on the right to match
    // the 8 used on the left.
    const int right = kContainer.width() - kSign - 8;
    // The bottom signs end at 606 + 34 = 640, above the site strip that starts at 656.
    const int bottom = 606;
    command(QStringLiteral("imgInfo"), QRect(8, 8, kSign, kSign), [] { return pictures::sign(pictures::Sign::Info, kSign); },
            &TfrmAvvio::imgInfoClick);
    command(QStringLiteral("imgGuida"), QRect(right, 8, kSign, kSign), [] { return pictures::sign(pictures::Sign::Help, kSign); },
            &TfrmAvvio::imgGuidaClick);
    command(QStringLiteral("imgCopyright"), QRect(8, bottom, kSign, kSign),
            [] { return pictures::sign(pictures::Sign::Copyright, kSign); }, &TfrmAvvio::imgCopyrightClick);
    command(QStringLiteral("imgEsci"), QRect(right, bottom, kSign, kSign), [] { return pictures::sign(pictures::Sign::Exit, kSign); },
            &TfrmAvvio::imgEsciClick);
    command(QStringLiteral("icoSito"), QRect(17, 656, 961, 22), [] { return pictures::strip(siteText(), QSize(961, 22), true); },
            &TfrmAvvio::icoSitoClick);

    setWindowState(Qt::WindowMaximized);
    // The explicit call places the container for the size the window already has, before any
    // resize event arrives.
    centreContainer();
}

void TfrmAvvio::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    centreContainer();
}

void TfrmAvvio::centreContainer()
{
    // qMax pins the container to the top-left corner when the window is smaller than it. For
    // example, a width of 1203 gives x = (1203 - 995) / 2 = 104.
    panContainer->move(qMax(0, (width() - kContainer.width()) / 2), qMax(0, (height() - kContainer.height()) / 2));
}

void TfrmAvvio::FormClose() { QApplication::quit(); }

void TfrmAvvio::showSection(const QString& formName)
{
    // The section appears before the menu hides. Hiding, rather than closing, keeps the menu
    // alive, because closing it runs FormClose and quits.
    forms::show(formName);
    hide();
}

void TfrmAvvio::imgPazientiClick() { showSection(QStringLiteral("frmPazienti")); }
void TfrmAvvio::imgAppuntamentiClick() { showSection(QStringLiteral("frmScadenzario")); }
void TfrmAvvio::imgListinoClick() { showSection(QStringLiteral("frmMenuRiepilogo")); }
void TfrmAvvio::imgEsamiClick() { showSection(QStringLiteral("frmMenuPrescrizioni")); }
void TfrmAvvio::imgPreventiviClick() { showSection(QStringLiteral("frmMenuPreventivi")); }
void TfrmAvvio::imgFattureClick() { showSection(QStringLiteral("frmMenuFatture")); }

void TfrmAvvio::imgGuidaClick() { TfrmGuida::showHelp(this, generalHelpTitle(), generalHelpText()); }

void TfrmAvvio::imgInfoClick()
{
    // The dialogs live on the stack and are destroyed when execModal returns and the handler ends.
    TfrmInfo info(this);
    execModal(&info);
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash splash(this);
    execModal(&splash);
}

void TfrmAvvio::icoSitoClick() { TMisc::Open(maker::kWebSite); }

// Runs the close handler, which ends the program, as the title-bar close does.
void TfrmAvvio::imgEsciClick() { close(); }

} // namespace varnelo
