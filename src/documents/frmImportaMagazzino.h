#pragma once
// The article import from the store, as far as the document window hands it its
// work: the caller tag naming the window and line, and the quantity to take off the
// stock. Its search and write-back come with the store import itself.
#include "platform/form.h"

class QLineEdit;

namespace varnelo {

class TfrmImportaMagazzino : public Form {
    Q_OBJECT
public:
    explicit TfrmImportaMagazzino(QWidget* parent = nullptr);

    QLabel* lblMemory = nullptr;
    QLineEdit* txtQuant = nullptr;
};

} // namespace varnelo
