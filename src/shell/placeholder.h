#pragma once
// Stand-ins for windows whose section is not built yet: they keep the register's
// order and names complete, so every caller finds the window it expects.
#include "platform/form.h"

namespace varnelo {

// A window that is never shown: only its name is used.
class Placeholder : public Form {
    Q_OBJECT
public:
    explicit Placeholder(const QString& formName, QWidget* parent = nullptr);
};

} // namespace varnelo
