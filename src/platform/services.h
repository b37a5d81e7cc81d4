#pragma once
// The seams between the program and the desktop: each is one small interface with
// a production implementation (installed by default) and a test double
// (tests/support) that records what it was asked and answers as scripted.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace varnelo {

namespace report {
struct PreparedReport;
}

// The folder of the program file (not the current folder): every data file lives there.
class ProgramFolder {
public:
    virtual ~ProgramFolder() = default;
    virtual QString path() const = 0; // without trailing separator
    // Program folder + name, the way the program names its files.
    QString file(const QString& name) const { return path() + QLatin1Char('/') + name; }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QDateTime now() const = 0;
};

enum class MsgKind { Warning, Error, Information, Confirmation };

// The message boxes of the program. Texts are passed exactly as written; only the
// display turns "\n\r" / "\r\n" into line breaks.
class Messages {
public:
    virtual ~Messages() = default;
    // A notice: the kind's icon and caption, buttons OK and Cancel, answer not used.
    virtual void notice(MsgKind kind, const QString& text) = 0;
    // A question: Yes and No; returns true for Yes.
    virtual bool question(MsgKind kind, const QString& text) = 0;
    // A plain message: text and OK, no icon, empty title.
    virtual void plain(const QString& text) = 0;
};

// Hands a file, folder, web address or mail link to the desktop; never a command line.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // False when the desktop could not hand the target to any program.
    virtual bool openUrl(const QUrl& url) = 0;
};

// Plays a short sound file (the appointment reminder). A file that is missing or
// cannot be loaded stays silent: nothing here ever reports an error to the user.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Takes the file; false when it is missing or cannot be loaded.
    virtual bool load(const QString& path) = 0;
    virtual bool isLoaded() const = 0;
    // Plays the loaded sound once from its start; nothing without a loaded sound.
    virtual void play() = 0;
    virtual void stop() = 0;
};

// Runs a modal dialog and returns its result.
class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    virtual int exec(QDialog* dialog) = 0;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Empty when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
};

// Prints a prepared report: the print dialog (default printer chosen), then the
// pages on the chosen printer under the report's name as job title.
class Printer {
public:
    virtual ~Printer() = default;
    // False when the user cancelled or nothing could be printed.
    virtual bool print(const report::PreparedReport& report) = 0;
};

// Shows a prepared report in a modal preview (print, zoom, full screen, close;
// no editing); returns when the user closes it.
class Preview {
public:
    virtual ~Preview() = default;
    virtual void show(const report::PreparedReport& report) = 0;
};

namespace services {
ProgramFolder& folder();
Clock& clock();
Messages& messages();
ShellOpener& shell();
DialogRunner& dialogs();
FileDialogs& fileDialogs();
Printer& printer();
Preview& preview();
SoundPlayer& sound();

// Replacing a seam (tests). Passing nullptr restores the production implementation.
void setFolder(std::shared_ptr<ProgramFolder> f);
void setClock(std::shared_ptr<Clock> c);
void setMessages(std::shared_ptr<Messages> m);
void setShell(std::shared_ptr<ShellOpener> s);
void setDialogs(std::shared_ptr<DialogRunner> d);
void setFileDialogs(std::shared_ptr<FileDialogs> f);
void setPrinter(std::shared_ptr<Printer> p);
void setPreview(std::shared_ptr<Preview> p);
void setSound(std::shared_ptr<SoundPlayer> s);
} // namespace services

// Shorthands used throughout the windows.
inline QString programFile(const QString& name) { return services::folder().file(name); }
int execModal(QDialog* dialog);

// The display form of a message text: "\n\r" and "\r\n" become one line break.
QString displayText(const QString& text);

} // namespace varnelo
