#pragma once
// The quote import of the invoice window: the year of a quote archive, the search of
// its quotes, and the copy of the quote chosen with a double click into the invoice
// on screen, all but its number, date, pending flag and place in the archive.
#include "common/searchWindow.h"

#include <QByteArray>

class QLineEdit;

namespace varnelo {

class TfrmImportaPreventivi : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmImportaPreventivi(QWidget* parent = nullptr);

    QLineEdit* txtAnno = nullptr;
    QPushButton* btnApri = nullptr;
    QLabel* lblFile = nullptr;

    void btnApriClick();
    void btnCloseClick() { close(); }

    // One quote into the invoice window, by the caller tag "fatture"; any other tag
    // copies nothing.
    static void writeBack(const QByteArray& record, qint64 position, const QString& tag);

protected:
    void FormShow() override;

private:
    void buildYearPanel();
    QWidget* m_panAnno = nullptr;
};

} // namespace varnelo
