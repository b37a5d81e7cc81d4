#pragma once
// The logo window: shows the practice's logo, lets the user pick a JPEG or
// bitmap picture, clear it or return to the built-in picture, and saves what
// is shown as "Logo.bmp" in the program folder.
#include "platform/form.h"

#include <QImage>

class QPushButton;

namespace varnelo {

// A picture shown whole inside its box, scaled to fit with its proportions kept.
// The picture itself is kept unscaled: it is what gets saved.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const QString& name, QWidget* parent = nullptr);
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage m_picture;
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
};

} // namespace varnelo
