#include "doubles.h"

#include <QApplication>

namespace varnelo::testing {

int FakeDialogs::exec(QDialog* dialog)
{
    ran << dialog->objectName();
    dialog->show(); // runs the window's show handler, as a real modal run would
    int r = QDialog::Rejected;
    if (handler)
        r = handler(dialog);
    if (dialog->isVisible())
        dialog->close();
    return r;
}

TestEnv::TestEnv()
    : folder(std::make_shared<TempFolder>())
    , clock(std::make_shared<FixedClock>())
    , messages(std::make_shared<FakeMessages>())
    , shell(std::make_shared<FakeShell>())
    , dialogs(std::make_shared<FakeDialogs>())
    , fileDialogs(std::make_shared<FakeFileDialogs>())
    , printer(std::make_shared<FakePrinter>())
    , preview(std::make_shared<FakePreview>())
{
    services::setFolder(folder);
    services::setClock(clock);
    services::setMessages(messages);
    services::setShell(shell);
    services::setDialogs(dialogs);
    services::setFileDialogs(fileDialogs);
    services::setPrinter(printer);
    services::setPreview(preview);
}

TestEnv::~TestEnv()
{
    services::setFolder(nullptr);
    services::setClock(nullptr);
    services::setMessages(nullptr);
    services::setShell(nullptr);
    services::setDialogs(nullptr);
    services::setFileDialogs(nullptr);
    services::setPrinter(nullptr);
    services::setPreview(nullptr);
}

} // namespace varnelo::testing
