/*
 * Builds the tooth-status dialog. It shows four blocks of eight tooth notes on a white panel, each
 * labelled with its FDI number, under the shared logo and title band. Each field is stored in
 * m_denti and named by toothIndex(fdi), not by its place on screen, so the index order differs
 * from the tab order. Apply copies every trimmed note into the matching entry of campiScheda and
 * closes; Cancel closes without writing. A show that the program starts centres the window on its
 * screen.
 */
#include "patients/frmDentale.h"

#include "common/text.h"
#include "patients/chartLook.h"
#include "patients/patientRecord.h"
#include "platform/picture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace varnelo {

using namespace patients;

namespace {
namespace look {
const QSize kClient(994, 607);
const QRect kPanel(10, 10, 974, 520);
const QRect kLogo(8, 8, 89, 71);
const QRect kBand(105, 8, 861, 71);
// Upper rows run from 92 to 92 + 7 x 24 = 260, and their fields end at 282, above the bar at
// 292–298.
const int kUpper = 92;      // first row of the upper blocks
// Lower rows run from 306 to 474, and their fields end at 496, inside the 520-high panel.
const int kLower = 306;     // first row of the lower blocks
const int kPitch = 24;
const QRect kBar(8, 292, 958, 6);
const int kLeftLabel = 10;
const int kRightLabel = 494;
const int kLabelWidth = 30;
const int kFieldWidth = 440;
const int kFieldHeight = 22;
const QRect kAnnulla(10, 563, 160, 30);
const QRect kChiudi(824, 563, 160, 30);
const QColor kRoyalBlue(65, 105, 225);
} // namespace look
} // namespace

TfrmDentale::TfrmDentale(QWidget* parent)
    : Form(QStringLiteral("frmDentale"), parent)
{
    setWindowTitle(QStringLiteral(" Stato Dentale"));
    setClientSize(look::kClient.width(), look::kClient.height());
    setGradient(Qt::black, Qt::white);

    QWidget* panel = chart::whitePanel(this, look::kPanel);
    imgLogo = makeLabel(QStringLiteral("imgLogo"), QString(), panel);
    imgLogo->setGeometry(look::kLogo);
    // The logo is drawn for the label's own 89 x 71 size, which leaves room for text beside the
    // emblem.
    setPicture(imgLogo, [] { return chart::logo(look::kLogo.size()); });
    const chart::TitleBand band = chart::titleBand(panel, look::kBand);
    infTitolo = band.infTitolo;
    infTitolo->setText(QStringLiteral("STATO DENTALE DEL PAZIENTE"));
    lblPaziente = band.lblPaziente;

    auto* bar = new QWidget(panel);
    bar->setObjectName(QStringLiteral("shpArcate"));
    bar->setGeometry(look::kBar);
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(QStringLiteral("#shpArcate { background-color: %1; }").arg(look::kRoyalBlue.name()));

    // Sized before the loop because fields are stored by index, not appended in creation order.
    m_denti.resize(kTeeth);
    // Blocks in tab order: 11..18 upper left, 21..28 upper right, 48..41 lower left, 38..31 lower right.
    struct Blocco {
        int quadrant;
        bool right;
        bool lower;
    };
    // The block order sets the tab order: quadrant 1, 2, 4, then 3.
    const Blocco blocchi[] = {{1, false, false}, {2, true, false}, {4, false, true}, {3, true, true}};
    QWidget* previous = nullptr;
    for (const Blocco& b : blocchi) {
        for (int row = 0; row < 8; ++row) {
            // Upper blocks run from the midline outwards, lower blocks from the back to the midline.
            const int position = b.lower ? 8 - row : row + 1;
            const int fdi = b.quadrant * 10 + position;
            // A 1-based slot, used for both the field name and the m_denti entry.
            const int index = toothIndex(fdi);
            const int y = (b.lower ? look::kLower : look::kUpper) + row * look::kPitch;
            const int labelX = b.right ? look::kRightLabel : look::kLeftLabel;
            auto* cap = makeLabel(QStringLiteral("lblDente%1").arg(fdi), QStringLiteral("%1.").arg(fdi), panel);
            cap->setGeometry(labelX, y, look::kLabelWidth, look::kFieldHeight);
            cap->setFont(uiFont(QStringLiteral("Verdana"), 11, true));
            QLineEdit* e = chart::noteField(
                panel, QStringLiteral("txtDente%1").arg(index, 2, 10, QLatin1Char('0')),
                QRect(labelX + look::kLabelWidth, y, look::kFieldWidth, look::kFieldHeight));
            m_denti[index - 1] = e;
            // Each field is chained after the one before, so Tab walks the blocks in creation
            // order, then goes to Apply and then Cancel.
            if (previous)
                setTabOrder(previous, e);
            previous = e;
        }
    }

    btnAnnulla = makeButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(look::kAnnulla);
    btnChiudi = makeButton(QStringLiteral("btnChiudi"), QStringLiteral("Applica e chiudi"), this);
    btnChiudi->setGeometry(look::kChiudi);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmDentale::btnChiudiClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmDentale::btnAnnullaClick);
    setTabOrder(previous, btnChiudi);
    setTabOrder(btnChiudi, btnAnnulla);
    // Tooth 11 is first in the tab order, so typing starts there.
    txtDente(toothIndex(11))->setFocus(Qt::OtherFocusReason);
}

void TfrmDentale::btnChiudiClick()
{
    // In index order; each changed card field shows or hides its own marker.
    for (int k = 1; k <= kTeeth && k <= campiScheda.size(); ++k)
        if (QWidget* campo = campiScheda.at(k - 1))
            setControlText(campo, text::trim(txtDente(k)->text()));
    close();
}

void TfrmDentale::showEvent(QShowEvent* e)
{
    // Spontaneous shows come from the window system, such as a restore, and leave the window where
    // the user put it.
    if (!e->spontaneous())
        chart::centreOnScreen(this);
    Form::showEvent(e);
}

void TfrmDentale::btnAnnullaClick()
{
    close();
}

} // namespace varnelo
