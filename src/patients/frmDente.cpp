/*
 * Builds and runs the single-tooth note window: a fixed-size client with a white panel holding the
 * logo, the title band, one note field and two buttons. The static titolo and paroleTitolo turn a
 * tooth index into its heading text through toothNumber, whose tens digit is the quadrant and
 * whose units digit is the place in the arch. The opener sets the heading, the note, the patient
 * and campoScheda before running it modally. Applica e chiudi writes the trimmed note back to
 * campoScheda, while Annulla only closes.
 */
#include "patients/frmDente.h"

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
const QSize kClient(994, 235);
const QRect kPanel(20, 12, 954, 156);
const QRect kLogo(8, 8, 120, 76);
const QRect kBand(136, 8, 810, 76);
const QRect kNote(8, 104, 938, 30);
const QRect kAnnulla(20, 190, 160, 30);
const QRect kChiudi(814, 190, 160, 30);
} // namespace look

const char* const kNomi[8] = {
    "INCISIVO CENTRALE", "INCISIVO LATERALE", "CANINO",         "PRIMO PREMOLARE",
    "SECONDO PREMOLARE", "PRIMO MOLARE",      "SECONDO MOLARE", "TERZO MOLARE",
};
} // namespace

QString TfrmDente::paroleTitolo(int index)
{
    // Worked example: a tooth number of 36 gives quadrant 3 and position 6, so kNomi[5] "PRIMO
    // MOLARE", side SX and arch INF.
    const int fdi = toothNumber(index);
    const int quadrant = fdi / 10;
    const int position = fdi % 10;
    // A units digit of 0 or 9 names no tooth, so the result is empty and titolo shows empty
    // parentheses.
    if (position < 1 || position > 8)
        return QString();
    // Quadrants 1 and 4 are the right side and 2 and 3 the left, while quadrants 1 and 2 form the
    // upper arch.
    const QString side = (quadrant == 1 || quadrant == 4) ? QStringLiteral("DX") : QStringLiteral("SX");
    const QString arch = quadrant <= 2 ? QStringLiteral("SUP.") : QStringLiteral("INF.");
    return QString::fromLatin1(kNomi[position - 1]) + QLatin1Char(' ') + side + QStringLiteral(" - ARCATA ") + arch;
}

QString TfrmDente::titolo(int index)
{
    return QStringLiteral("STATO DENTE N. ") + QString::number(toothNumber(index)) + QStringLiteral(" (")
        + paroleTitolo(index) + QStringLiteral(") DEL PAZIENTE");
}

TfrmDente::TfrmDente(QWidget* parent)
    : Form(QStringLiteral("frmDente"), parent)
{
    setWindowTitle(QStringLiteral(" Stato Dente Singolo"));
    setClientSize(look::kClient.width(), look::kClient.height());
    setGradient(colors::steelBlue, Qt::white);

    QWidget* panel = chart::whitePanel(this, look::kPanel);
    imgLogo = makeLabel(QStringLiteral("imgLogo"), QString(), panel);
    imgLogo->setGeometry(look::kLogo);
    setPicture(imgLogo, [] { return chart::logo(look::kLogo.size()); });
    const chart::TitleBand band = chart::titleBand(panel, look::kBand);
    infTitolo = band.infTitolo;
    lblPaziente = band.lblPaziente;
    txtDente = chart::noteField(panel, QStringLiteral("txtDente"), look::kNote);

    btnAnnulla = makeButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(look::kAnnulla);
    btnChiudi = makeButton(QStringLiteral("btnChiudi"), QStringLiteral("Applica e chiudi"), this);
    btnChiudi->setGeometry(look::kChiudi);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmDente::btnChiudiClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmDente::btnAnnullaClick);

    // Tab runs from the note to the apply button, then to cancel.
    setTabOrder(txtDente, btnChiudi);
    setTabOrder(btnChiudi, btnAnnulla);
    txtDente->setFocus(Qt::OtherFocusReason);
}

void TfrmDente::btnChiudiClick()
{
    // The card's field takes the note whole; its change shows or hides the marker.
    if (campoScheda)
        setControlText(campoScheda, text::trim(txtDente->text()));
    close();
}

void TfrmDente::showEvent(QShowEvent* e)
{
    // Only a show the program asks for centres the window, so a window-system show such as a
    // restore keeps its place.
    if (!e->spontaneous())
        chart::centreOnScreen(this);
    Form::showEvent(e);
}

void TfrmDente::btnAnnullaClick()
{
    close();
}

} // namespace varnelo
