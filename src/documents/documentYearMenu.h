#pragma once
// The year menus of the invoice and quote archives: one design over the shared year
// menu, configured by the document type. "Apri" points the document window at the
// year's archive and closes the menu, whose routing then shows that window.
#include "documents/documentType.h"
#include "shell/yearMenu.h"

namespace varnelo {

class DocumentYearMenu : public YearMenu {
    Q_OBJECT
public:
    DocumentYearMenu(documents::TTipoDocumento tipo, QWidget* parent = nullptr);

    // btnApriFattureClick / btnApriPreventiviClick
    void btnApriClick();
    // The invoice menu's chart button.
    void btnApriRiepStatsClick();
    void imgGuidaClick();

    QPushButton* btnApri = nullptr;
    QPushButton* btnApriRiepStats = nullptr; // invoice menu only
    PictureButton* imgGuida = nullptr;

protected:
    void FormClose() override;

private:
    const documents::DocumentType& m_tipo;
};

} // namespace varnelo
