#pragma once
// A year menu: takes the year of an archive and, when it closes, shows the window
// its routing word in lblMemory names ("avvio" leads back to the main menu).
#include "platform/form.h"

#include <QList>
#include <QPair>

class QLineEdit;

namespace varnelo {

class YearMenu : public Form {
    Q_OBJECT
public:
    // routes: routing word -> form name of the window to show.
    YearMenu(const QString& formName, const QString& yearBoxName, QList<QPair<QString, QString>> routes,
             QWidget* parent = nullptr);

    void imgEsciClick();

    QLineEdit* yearBox;
    QLabel* lblMemory;
    PictureButton* imgEsci;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    QList<QPair<QString, QString>> m_routes;
};

} // namespace varnelo
