#include "documents/frmStatistiche.h"

namespace varnelo {

TfrmStatistiche::TfrmStatistiche(QWidget* parent)
    : SectionWindow(QStringLiteral("frmStatistiche"), parent)
{
}

} // namespace varnelo
