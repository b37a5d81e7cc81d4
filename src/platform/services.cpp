/*
 * Supplies the production implementations of the desktop seams and the registry that hands them
 * out. Each seam lives in a Slot that builds its default implementation on first request and
 * otherwise returns whatever the matching set function installed. Passing nullptr empties the
 * slot, so the next request builds the default again. Every message box passes its text through
 * displayText first. execModal sends dialogs through the current DialogRunner, so a replaced
 * runner sees each dialog run that way.
 */
#include "platform/services.h"

#include "platform/report/printing.h"
#include "platform/sound.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace varnelo {
namespace {

class AppFolder : public ProgramFolder {
public:
    QString path() const override
    {
        QString p = QCoreApplication::applicationDirPath();
        // Trailing slashes are cut, but a lone "/" is kept, so "/opt/app/" gives "/opt/app" while
        // the root folder stays "/".
        while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
            p.chop(1);
        return p;
    }
};

class SystemClock : public Clock {
public:
    QDate today() const override { return QDate::currentDate(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

QString captionOf(MsgKind k)
{
    switch (k) {
    case MsgKind::Warning: return QStringLiteral("Warning");
    case MsgKind::Error: return QStringLiteral("Error");
    case MsgKind::Information: return QStringLiteral("Information");
    case MsgKind::Confirmation: return QStringLiteral("Confirm");
    }
    // Reached only for a value outside the four kinds, which gets an empty caption.
    return {};
}

QMessageBox::Icon iconOf(MsgKind k)
{
    switch (k) {
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

class BoxMessages : public Messages {
public:
    void notice(MsgKind kind, const QString& text) override
    {
        // OK and Cancel are both offered, but which one was pressed is discarded.
        QMessageBox box(iconOf(kind), captionOf(kind), displayText(text),
                        QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
        box.exec();
    }
    bool question(MsgKind kind, const QString& text) override
    {
        QMessageBox box(iconOf(kind), captionOf(kind), displayText(text),
                        QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        // Any way of closing other than Yes, including No, counts as false.
        return box.exec() == QMessageBox::Yes;
    }
    void plain(const QString& text) override
    {
        // Qt puts the program's name in an empty title bar; a blank keeps it empty.
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral(" "), displayText(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }
};

class DesktopShell : public ShellOpener {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

class ExecRunner : public DialogRunner {
public:
    int exec(QDialog* dialog) override { return dialog->exec(); }
};

class QtFileDialogs : public FileDialogs {
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
};

// The seam is held in a shared_ptr. get builds Prod when the slot is empty. A reference returned
// by get can dangle once set replaces an object the slot alone owned.
template <class I, class Prod>
struct Slot {
    std::shared_ptr<I> current;
    I& get()
    {
        if (!current)
            current = std::make_shared<Prod>();
        return *current;
    }
    void set(std::shared_ptr<I> p) { current = std::move(p); }
};

// Each slot starts empty, and nothing is built until its seam is first requested.
Slot<ProgramFolder, AppFolder> gFolder;
Slot<Clock, SystemClock> gClock;
Slot<Messages, BoxMessages> gMessages;
Slot<ShellOpener, DesktopShell> gShell;
Slot<DialogRunner, ExecRunner> gDialogs;
Slot<FileDialogs, QtFileDialogs> gFileDialogs;
Slot<Printer, report::DialogPrinter> gPrinter;
Slot<Preview, report::DialogPreview> gPreview;
Slot<SoundPlayer, MediaSound> gSound;

} // namespace

namespace services {
ProgramFolder& folder() { return gFolder.get(); }
Clock& clock() { return gClock.get(); }
Messages& messages() { return gMessages.get(); }
ShellOpener& shell() { return gShell.get(); }
DialogRunner& dialogs() { return gDialogs.get(); }
FileDialogs& fileDialogs() { return gFileDialogs.get(); }
Printer& printer() { return gPrinter.get(); }
Preview& preview() { return gPreview.get(); }
SoundPlayer& sound() { return gSound.get(); }
void setFolder(std::shared_ptr<ProgramFolder> f) { gFolder.set(std::move(f)); }
void setClock(std::shared_ptr<Clock> c) { gClock.set(std::move(c)); }
void setMessages(std::shared_ptr<Messages> m) { gMessages.set(std::move(m)); }
void setShell(std::shared_ptr<ShellOpener> s) { gShell.set(std::move(s)); }
void setDialogs(std::shared_ptr<DialogRunner> d) { gDialogs.set(std::move(d)); }
void setFileDialogs(std::shared_ptr<FileDialogs> f) { gFileDialogs.set(std::move(f)); }
void setPrinter(std::shared_ptr<Printer> p) { gPrinter.set(std::move(p)); }
void setPreview(std::shared_ptr<Preview> p) { gPreview.set(std::move(p)); }
void setSound(std::shared_ptr<SoundPlayer> s) { gSound.set(std::move(s)); }
} // namespace services

int execModal(QDialog* dialog) { return services::dialogs().exec(dialog); }

QString displayText(const QString& text)
{
    QString s = text;
    // "\n\r" is handled before "\r\n" and lone "\r" is removed last. For example, "x\r\n\r\ny"
    // becomes "x\r\n\ny" and then "x\n\ny", which is two breaks.
    s.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.remove(QLatin1Char('\r'));
    return s;
}

} // namespace varnelo
