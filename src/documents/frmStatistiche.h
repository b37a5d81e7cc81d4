#pragma once
// The monthly turnover chart of a year: the year page takes the year, the chart page
// shows the takings of its twelve months from the invoice archive as bars or as a
// pie, and prints them.
#include "documents/chart/turnoverChart.h"
#include "platform/form.h"

#include <array>

class QLineEdit;

namespace varnelo {

class TfrmStatistiche : public Form {
    Q_OBJECT
public:
    explicit TfrmStatistiche(QWidget* parent = nullptr);

    // Year page
    QWidget* panAvvio = nullptr;
    QLineEdit* txtAnno = nullptr;
    QLabel* lblApri = nullptr;
    QPushButton* btnApri = nullptr;
    PictureButton* imgGuida = nullptr;
    PictureButton* imgEsci = nullptr;
    QLabel* lblFile = nullptr;
    // memGennaio ... memDicembre
    std::array<QLabel*, 12> mem{};

    // Chart page
    QWidget* panContainer = nullptr;
    QLabel* lblTitolo = nullptr;
    QLabel* lblRigo04 = nullptr;
    QLabel* lblRigo05 = nullptr;
    PictureButton* cmdGuida = nullptr;
    chart::ChartView* ChartStats = nullptr;
    QPushButton* btnTorta = nullptr;
    QPushButton* btnBarre = nullptr;
    QPushButton* btnStampa = nullptr;
    QPushButton* btnEsci = nullptr;
    QLabel* panInfo = nullptr;

    void btnApriClick();
    void IncassiMensili();
    void btnBarreClick();
    void btnTortaClick();
    void btnStampaClick();
    void btnEsciClick();
    void imgEsciClick();
    void imgGuidaClick();

    // The month table: label name, point label and colour, January first.
    struct Mese {
        const char* label;
        const char* name;
        QRgb color;
    };
    static const std::array<Mese, 12>& mesi();
    static QString helpTitle();
    static QStringList helpParagraphs();

protected:
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildYearPage();
    void buildChartPage();
};

} // namespace varnelo
