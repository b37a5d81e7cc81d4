#pragma once
// The items to reorder: every card of "Magazzino.pro" whose stock has fallen to or
// below its minimum stock, sorted; a double click loads the card into the store card.
#include "common/searchWindow.h"

namespace varnelo {

// Whether a card belongs in the list: stock <= minimum, an empty text counting as
// zero. A stock or minimum that is not a number keeps the card out of the list.
bool sottoscorta(const QString& giacenza, const QString& minimo);

class TfrmSottoscorta : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmSottoscorta(QWidget* parent = nullptr);
};

} // namespace varnelo
