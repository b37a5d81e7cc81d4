#pragma once
// Test doubles of the platform seams. A TestEnv installs all of them for its
// lifetime: a temporary program folder, a fixed clock, and recorders for
// messages, the shell, modal dialogs and the open-file dialog.
#include "platform/report/report.h"
#include "platform/services.h"

#include <QDialog>
#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace varnelo::testing {

class TempFolder : public ProgramFolder {
public:
    TempFolder() { dir.setAutoRemove(true); }
    QString path() const override { return dir.path(); }
    QTemporaryDir dir;
};

// Another workstation's view of a program folder that a test already has.
class SharedFolder : public ProgramFolder {
public:
    explicit SharedFolder(QString at)
        : m_at(std::move(at))
    {
    }
    QString path() const override { return m_at; }

private:
    QString m_at;
};

class FixedClock : public Clock {
public:
    QDateTime current{QDate(2024, 3, 5), QTime(10, 30, 0)};
    QDate today() const override { return current.date(); }
    QDateTime now() const override { return current; }
};

class FakeMessages : public Messages {
public:
    enum class Type { Notice, Question, Plain };
    struct Shown {
        Type type;
        MsgKind kind;
        QString text;
    };
    QList<Shown> shown;
    QList<bool> answers;       // answers to questions, in order
    bool defaultAnswer = true; // once the scripted answers run out
    std::function<void(const Shown&)> onShow;

    void notice(MsgKind kind, const QString& text) override { record({Type::Notice, kind, text}); }
    bool question(MsgKind kind, const QString& text) override
    {
        record({Type::Question, kind, text});
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    }
    void plain(const QString& text) override { record({Type::Plain, MsgKind::Information, text}); }

    QStringList texts() const
    {
        QStringList t;
        for (const auto& s : shown)
            t << s.text;
        return t;
    }
    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear() { shown.clear(); }

private:
    void record(const Shown& s)
    {
        shown.append(s);
        if (onShow)
            onShow(s);
    }
};

// Another workstation on the same program folder: while `question` waits for its answer,
// it writes a document of its own under `path`, or, with `folder`, leaves a folder with
// something in it there, which no write can replace. The bytes returned are filled then with
// what this workstation had written under `path`.
std::shared_ptr<QByteArray> otherWorkstationWritesWhileAsked(FakeMessages& messages, const QString& question,
                                                             const QString& path, bool folder = false);

// A file of another program's outside the program folder, and a link to it under a name
// of the folder: left there by another program (`question` empty: at once), or put there
// by another workstation while `question` waits for its answer. A window writing its own
// file under that name must replace the link and leave this file as it was.
struct OutsideFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("altro programma.dat"));
    QByteArray bytes = "un file di un altro programma";
    // Still holds its bytes, and the name in the folder is no longer a link to it.
    bool untouchedBy(const QString& name) const;
};
std::shared_ptr<OutsideFile> linkToOutside(FakeMessages& messages, const QString& question, const QString& name);
// The two moments as test data: a column "whileAsked" and a row for each.
void addLinkMoments();

class FakeShell : public ShellOpener {
public:
    QList<QUrl> opened;
    bool succeeds = true; // false: the desktop has no program for any target
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return succeeds;
    }
};

// Modal dialogs are not shown: the scripted handler gets the dialog (already
// built, with its show handler run) and returns the result. Without a handler
// the dialog is shown, then closed at once.
class FakeDialogs : public DialogRunner {
public:
    QStringList ran; // objectName of each dialog, in order
    std::function<int(QDialog*)> handler;
    int exec(QDialog* dialog) override;
};

class FakeFileDialogs : public FileDialogs {
public:
    QStringList answers; // one per call; empty text = cancelled
    QStringList captions;
    QString openFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        captions << caption;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Prints nothing: records each prepared report it was asked to print and answers
// as scripted (true = printed, false = the print dialog was cancelled).
class FakePrinter : public Printer {
public:
    QList<report::PreparedReport> asked;
    QList<bool> answers;
    bool defaultAnswer = true;
    bool print(const report::PreparedReport& r) override
    {
        asked.append(r);
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    }
};

// Shows nothing: records each prepared report and runs onShow as the user would.
class FakePreview : public Preview {
public:
    QList<report::PreparedReport> shown;
    std::function<void(const report::PreparedReport&)> onShow;
    void show(const report::PreparedReport& r) override
    {
        shown.append(r);
        if (onShow)
            onShow(r);
    }
};

// Plays nothing: records what it was asked. A file loads when it exists and is not
// empty, unless `loadable` says otherwise.
class FakeSound : public SoundPlayer {
public:
    QStringList loads;       // every path asked to load, in order
    int plays = 0;
    int stops = 0;
    std::optional<bool> loadable;
    bool loaded = false;
    bool load(const QString& path) override;
    bool isLoaded() const override { return loaded; }
    void play() override
    {
        if (loaded)
            ++plays;
    }
    void stop() override { ++stops; }
};

struct TestEnv {
    TestEnv();
    ~TestEnv();
    std::shared_ptr<TempFolder> folder;
    std::shared_ptr<FixedClock> clock;
    std::shared_ptr<FakeMessages> messages;
    std::shared_ptr<FakeShell> shell;
    std::shared_ptr<FakeDialogs> dialogs;
    std::shared_ptr<FakeFileDialogs> fileDialogs;
    std::shared_ptr<FakePrinter> printer;
    std::shared_ptr<FakePreview> preview;
    std::shared_ptr<FakeSound> sound;
    QString file(const QString& name) const { return folder->file(name); }
};

} // namespace varnelo::testing
