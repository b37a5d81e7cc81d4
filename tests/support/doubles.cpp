#include "doubles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace varnelo::testing {

// Records the dialog's object name and shows the dialog without blocking. The result is the
// handler's return value, or Rejected when no handler is set. A dialog still visible afterwards is
// closed, so no test leaves a window open.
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

// When the message text equals question, the file's current bytes are copied into the returned
// buffer. Then the path either becomes a folder (with a subfolder inside) or has its content
// replaced by a foreign text. Setting onShow replaces any hook already set.
std::shared_ptr<QByteArray> otherWorkstationWritesWhileAsked(FakeMessages& messages, const QString& question,
                                                             const QString& path, bool folder)
{
    auto ours = std::make_shared<QByteArray>();
    messages.onShow = [ours, question, path, folder](const FakeMessages::Shown& shown) {
        if (shown.text != question)
            return;
        QFile file(path);
        // The read comes before the overwrite, so the test can compare what was there with what
        // the window wrote afterwards.
        if (file.open(QIODevice::ReadOnly))
            *ours = file.readAll();
        file.close();
        if (folder) {
            QFile::remove(path);
            QDir().mkpath(path + QStringLiteral("/altra postazione"));
        } else if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write("documento di un'altra postazione");
        }
    };
    return ours;
}

// True only if the outside file still holds its original bytes and name is still a regular file,
// not a symbolic link.
bool OutsideFile::untouchedBy(const QString& name) const
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll() == bytes && !QFileInfo(name).isSymLink()
        && QFileInfo(name).isFile();
}

std::shared_ptr<OutsideFile> linkToOutside(FakeMessages& messages, const QString& question, const QString& name)
{
    auto outside = std::make_shared<OutsideFile>();
    QFile f(outside->path);
    if (f.open(QIODevice::WriteOnly))
        f.write(outside->bytes);
    f.close();
    // The hook keeps only a weak reference. Once the caller drops the OutsideFile, a later
    // question makes no link.
    const std::weak_ptr<OutsideFile> target = outside;
    const auto link = [target, name] {
        if (const auto t = target.lock()) {
            QFile::remove(name);
            QFile::link(t->path, name);
        }
    };
    // With no question, the link is put in place at once. Otherwise it is put in place when that
    // question is shown.
    if (question.isEmpty())
        link();
    else
        messages.onShow = [link, question](const FakeMessages::Shown& shown) {
            if (shown.text == question)
                link();
        };
    return outside;
}

// Adds the two rows that tests with link helpers share: a link that is there from the start, and
// one put there while the window is asking.
void addLinkMoments()
{
    QTest::addColumn<bool>("whileAsked");
    QTest::newRow("link there before") << false;
    QTest::newRow("link put there while asked") << true;
}

bool FakeSound::load(const QString& path)
{
    loads << path;
    const QFileInfo fi(path);
    // The loadable value, when set, overrides the file check. Without it, only a regular file
    // larger than zero bytes counts as loaded.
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
