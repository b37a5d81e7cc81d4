#include "store/frmMagazzino.h"

#include "patients/frmAllegaCartella.h"

namespace varnelo {

TfrmMagazzino::TfrmMagazzino(QWidget* parent)
    : SectionWindow(QStringLiteral("frmMagazzino"), parent)
{
    lblFile01 = makeHiddenLabel(QStringLiteral("lblFile01"), this);
    lblFile02 = makeHiddenLabel(QStringLiteral("lblFile02"), this);
    lblFile03 = makeHiddenLabel(QStringLiteral("lblFile03"), this);
    lblDesc01 = makeHiddenLabel(QStringLiteral("lblDesc01"), this);
    lblDesc02 = makeHiddenLabel(QStringLiteral("lblDesc02"), this);
    lblDesc03 = makeHiddenLabel(QStringLiteral("lblDesc03"), this);

    auto* cmdFile = makeButton(QStringLiteral("cmdFile"), QStringLiteral("Allega"), this);
    cmdFile->setGeometry(10, 10, 90, 28);
    connect(cmdFile, &QPushButton::clicked, this, &TfrmMagazzino::cmdFileClick);
}

void TfrmMagazzino::cmdFileClick()
{
    TfrmAllegaCartella::Allega(this, QStringLiteral("magazzino"));
}

} // namespace varnelo
