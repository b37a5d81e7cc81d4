#pragma once
// The small dialog that prints (or previews) a one-page printout of the card on
// screen: a decorative picture, "Annulla" and the command button, the hidden
// logo pictures and the report. The card opens one for each command; the window
// reads the card's controls when its command is pressed, then closes.
#include "platform/form.h"
#include "platform/report/report.h"

#include <QImage>

namespace varnelo::patients {

// The printouts' own picture, used when "Logo.bmp" cannot be loaded: the program's
// tooth emblem on white, at the proportions of the logo box.
QImage toothLogo();

class PrintoutWindow : public Form {
    Q_OBJECT
public:
    enum class Picture { Teeth, Preview, Therapies };

    PrintoutWindow(const QString& formName, const QString& caption, const QString& command, Picture look,
                   report::Report document, QWidget* parent);

    report::Report repDocumento;

    // The logo loaded on showing ("Logo.bmp", or the built-in picture), and the built-in picture
    // (drawn when first asked for, and shared by every printout window).
    const QImage& logo() const { return m_logo.isNull() ? builtInLogo() : m_logo; }
    static const QImage& builtInLogo();

    // Fills the report from the card, prints or previews it and closes, printed or not.
    virtual void btnStampaClick();
    void btnAnnullaClick() { close(); }

protected:
    void FormShow() override;
    // The patient card window whose controls are read (null when there is none).
    static const QWidget* card();
    virtual void fill() = 0;
    virtual void output() = 0;

private:
    QLabel* m_imgLogo = nullptr;
    QLabel* m_imgTemp = nullptr;
    QImage m_logo;
};

} // namespace varnelo::patients
