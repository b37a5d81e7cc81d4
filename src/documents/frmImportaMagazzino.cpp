/*
 * Builds the quantity dialog of the store import: a caption, a quantity box that starts at 0, and
 * the hidden lblMemory label that carries the caller tag.
 */
#include "documents/frmImportaMagazzino.h"

#include "patients/patientRecord.h"

#include <QLineEdit>

namespace varnelo {

TfrmImportaMagazzino::TfrmImportaMagazzino(QWidget* parent)
    : Form(QStringLiteral("frmImportaMagazzino"), parent)
{
    setGradient(colors::steelBlue, Qt::white);
    setClientSize(420, 160);
    auto* caption = makeLabel(QStringLiteral("lblQuant"), QStringLiteral("Quantità da scaricare:"), this);
    caption->setGeometry(20, 20, 200, 20);
    txtQuant = new QLineEdit(QStringLiteral("0"), this);
    txtQuant->setObjectName(QStringLiteral("txtQuant"));
    txtQuant->setGeometry(20, 44, 80, 22);
    // The quantity box is sized through patients::setCapacity with a capacity of 6.
    patients::setCapacity(txtQuant, 6);
    lblMemory = makeHiddenLabel(QStringLiteral("lblMemory"), this);
}

} // namespace varnelo
