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

// A section window whose own layout is not built yet: it carries the controls its
// neighbours write into, hidden, and closing it shows the main menu again.
class SectionWindow : public Form {
    Q_OBJECT
public:
    explicit SectionWindow(const QString& formName, QWidget* parent = nullptr);

protected:
    void FormClose() override;
    // Hidden entry boxes with these names, and an editable province box.
    void hiddenEdits(QWidget* parent, std::initializer_list<const char*> names);
    void hiddenProvince(QWidget* parent, const QString& name);
};

} // namespace varnelo
