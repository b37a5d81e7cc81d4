#pragma once
// The logo window: shows the practice's logo, lets the user pick a JPEG or
// bitmap picture, clear it or return to the built-in picture, and saves what
// is shown as "Logo.bmp" in the program folder.
#include "platform/form.h"
#include "shell/settings/logo.h"

#include <QImage>
#include <functional>

class QPushButton;

namespace varnelo {

// A picture shown whole inside its box, scaled to fit with its proportions kept.
// The picture itself is kept unscaled: it is what gets saved.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const QString& name, QWidget* parent = nullptr);
    // The picture, drawn first if it was given as a way to draw it.
    const QImage& picture() const;
    void setPicture(const QImage& picture);
    // The picture is drawn only when first painted or asked for: the window is
    // created at start-up and most sessions never open it.
    void setPicture(std::function<QImage()> draw);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    mutable QImage m_picture;
    mutable std::function<QImage()> m_draw;
};

class TfrmLogo : public Form {
    Q_OBJECT
public:
    explicit TfrmLogo(QWidget* parent = nullptr);

    void btnSfogliaClick();
    void btnCancLogoClick();
    void imgEuroClick();
    void btnApplicaClick();
    void btnAnnullaClick();

    PictureBox* imgLogo() const { return m_imgLogo; }

    static const QString kSaveFailed;
    static const QString kDialogTitle;
    static const QString kDialogFilter;

protected:
    void FormShow() override;

private:
    PictureBox* m_imgLogo = nullptr;
    PictureBox* m_imgTemp = nullptr;
    PictureBox* m_imgBianco = nullptr;
    ShownLogo m_shown; // the logo as read when the window was shown
};

} // namespace varnelo
