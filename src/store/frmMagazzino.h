#pragma once
// The store card window (services and products).
#include "shell/placeholder.h"

namespace varnelo {

class TfrmMagazzino : public SectionWindow {
    Q_OBJECT
public:
    explicit TfrmMagazzino(QWidget* parent = nullptr);

    // The card's three attachments: file names and descriptions.
    QLabel* lblFile01;
    QLabel* lblFile02;
    QLabel* lblFile03;
    QLabel* lblDesc01;
    QLabel* lblDesc02;
    QLabel* lblDesc03;

    // Opens the attachments dialog on the six labels above; no check that the card was saved.
    void cmdFileClick();
};

} // namespace varnelo
