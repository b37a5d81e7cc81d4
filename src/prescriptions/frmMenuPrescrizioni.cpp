/*
 * The year menu of the prescription archive, built on YearMenu. It reads a four-digit year and, if
 * the year is valid, points the prescriptions window at that year's archive, then closes. The base
 * class gets the form's name, the year field's name and the pairing of "prescrizioni" with
 * "frmPrescrizioni", and its yearBox becomes txtAnnoPreventivi. Pressing Enter in the year field
 * only moves the focus to "Apri". The click does all the work: it checks the year, sets the target
 * window's file label and title, and writes "prescrizioni" into lblMemory before close().
 */
#include "prescriptions/frmMenuPrescrizioni.h"

#include "common/yearBox.h"
#include "platform/picture.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "prescriptions/frmPrescrizioni.h"
#include "prescriptions/prescriptionArchive.h"
#include "prescriptions/prescriptionHelp.h"
#include "shell/frmGuida.h"
#include "shell/pictures.h"
#include "platform/ink.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace varnelo {

namespace {
const QString kCaption = QStringLiteral(" Varnelo - Prescrizioni esami");
const QString kMsgAnno = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
} // namespace

TfrmMenuPrescrizioni::TfrmMenuPrescrizioni(QWidget* parent)
    : YearMenu(QStringLiteral("frmMenuPrescrizioni"), QStringLiteral("txtAnnoPreventivi"),
               {{QStringLiteral("prescrizioni"), QStringLiteral("frmPrescrizioni")}}, parent)
    , txtAnnoPreventivi(yearBox)
{
    setWindowTitle(kCaption);
    auto* testo = makeLabel(QStringLiteral("lblTesto"),
                            QStringLiteral("In questo ambiente è possibile prescrivere esami medici ai propri "
                                           "Pazienti."),
                            this);
    testo->setGeometry(16, 12, 388, 44);
    testo->setWordWrap(true);
    testo->setFont(uiFont(QStringLiteral("Verdana"), 12));
    setInk(testo, QColor(QStringLiteral("white")));

    auto* titolo = makeLabel(QStringLiteral("lblTitolo"), QStringLiteral("Archivio prescrizioni esami:"), this);
    titolo->setGeometry(16, 68, 388, 22);
    titolo->setFont(uiFont(QStringLiteral("Verdana"), 13, true));

    auto* anno = makeLabel(QStringLiteral("lblAnno"), QStringLiteral("Anno:"), this);
    anno->setGeometry(80, 100, 64, 30);
    anno->setFont(uiFont(QStringLiteral("Verdana"), 12, true));

    // Four characters is exactly the length that kMsgAnno asks for.
    txtAnnoPreventivi->setMaxLength(4);
    txtAnnoPreventivi->setFont(uiFont(QStringLiteral("Verdana"), 14, true));
    txtAnnoPreventivi->setAlignment(Qt::AlignCenter);

    btnApriPreventivi = makeButton(QStringLiteral("btnApriPreventivi"), QStringLiteral("Apri"), this);
    btnApriPreventivi->setGeometry(280, 100, 80, 30);
    btnApriPreventivi->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    connect(btnApriPreventivi, &QPushButton::clicked, this, &TfrmMenuPrescrizioni::btnApriPreventiviClick);

    imgGuida = new PictureButton(QStringLiteral("imgGuida"), this);
    imgGuida->setGeometry(330, 212, 34, 34);
    setPicture(imgGuida, [] { return pictures::sign(pictures::Sign::Help, 34); });
    connect(imgGuida, &PictureButton::clicked, this, &TfrmMenuPrescrizioni::imgGuidaClick);

    // Enter only moves to "Apri"; it does not open the year.
    field::onKeyDown(txtAnnoPreventivi, [this](QKeyEvent* e) {
        // Any other key returns false, so the field goes on handling it.
        if (!field::isEnter(e))
            return false;
        btnApriPreventivi->setFocus(Qt::TabFocusReason);
        return true;
    });
}

void TfrmMenuPrescrizioni::btnApriPreventiviClick()
{
    const QString year = txtAnnoPreventivi->text();
    // A rejected year shows the warning and puts the focus back in the field; nothing else changes
    // and the menu stays open.
    if (!yearbox::isYear(year)) {
        services::messages().notice(MsgKind::Warning, kMsgAnno);
        txtAnnoPreventivi->setFocus(Qt::OtherFocusReason);
        return;
    }
    // If no "frmPrescrizioni" window is found, nothing is set on it, but lblMemory is still set
    // and the menu still closes.
    if (auto* w = forms::get<TfrmPrescrizioni>(QStringLiteral("frmPrescrizioni"))) {
        // The target window keeps the year's archive path in its hidden lblFile label and uses it
        // for every save and browse.
        w->lblFile->setText(prescriptions::archivioAnno(year));
        w->setWindowTitle(kCaption + QStringLiteral(" anno ") + year);
    }
    // This is set after the target window is prepared and on both branches of the lookup above.
    lblMemory->setText(QStringLiteral("prescrizioni"));
    close();
}

void TfrmMenuPrescrizioni::imgGuidaClick()
{
    TfrmGuida::showHelp(this, prescriptions::helpTitle(), prescriptions::helpText());
}

} // namespace varnelo
