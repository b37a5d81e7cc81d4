#pragma once
// The help window: shows a title and a help text chosen by its caller and opens
// the user guide "Guida.pdf".
#include "platform/form.h"

class QPlainTextEdit;

namespace varnelo {

class TfrmGuida : public Form {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget* parent = nullptr);

    // The caller's contract: a fresh window owned by the caller, given its title
    // and text, shown modally and destroyed when it closes.
    static void showHelp(QWidget* owner, const QString& title, const QString& text);
    // Sets lblTitolo and txtGuida; the window itself never changes them.
    void setHelp(const QString& title, const QString& text);

    QLabel* imgLogo = nullptr;
    QLabel* lblTitolo = nullptr;
    QPlainTextEdit* txtGuida = nullptr;
    PictureButton* imgPDF = nullptr;
    PictureButton* lnkWeb = nullptr;
    QPushButton* btnChiudi = nullptr;

public slots:
    void btnChiudiClick();
    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace varnelo
