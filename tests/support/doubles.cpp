#include "doubles.h"

#include <QApplication>
#include <QFileInfo>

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

bool FakeSound::load(const QString& path)
{
    loads << path;
    const QFileInfo fi(path);
    loaded = loadable.value_or(fi.isFile() && fi.size() > 0);
    return loaded;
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
    , sound(std::make_shared<FakeSound>())
{
    services::setFolder(folder);
    services::setClock(clock);
    services::setMessages(messages);
    services::setShell(shell);
    services::setDialogs(dialogs);
    services::setFileDialogs(fileDialogs);
    services::setPrinter(printer);
    services::setPreview(preview);
    services::setSound(sound);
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
    services::setSound(nullptr);
}

} // namespace varnelo::testing
