#pragma once
// Helpers that let tests reach outside the process: running the document tools
// (qpdf, pdfinfo, pdftotext, pdftoppm), imitating a full disk and meeting file
// permissions as an ordinary user.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace varnelo::testing {

struct Tool {
    int code = -1;
    QByteArray out;
};

// Runs an installed program; a missing one gives code -1 and says so in `out`.
inline Tool run(const QString& program, const QStringList& args)
{
    Tool t;
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) {
        t.out = program.toUtf8() + " is not installed";
        return t;
    }
    QProcess p;
    p.start(exe, args);
    p.waitForFinished(60000);
    t.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    t.out = p.readAllStandardOutput() + p.readAllStandardError();
    return t;
}

// Files of this process cannot grow past `bytes` while it lives: a write beyond
// fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = m_old;
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
};

// Root opens and writes any file. When the tests run as root, `step` runs as the user
// "nobody", who is still in root's group, with `access` added to `folder`'s permissions
// meanwhile (the folder's group and others must be let in); as any other user it simply
// runs. False when the user could not be switched, or back.
inline bool asOrdinaryUser(const QString& folder, QFile::Permissions access, const std::function<void()>& step)
{
    if (::geteuid() != 0) {
        step();
        return true;
    }
    const QFile::Permissions was = QFile::permissions(folder);
    if (!QFile::setPermissions(folder, was | access) || ::seteuid(65534) != 0)
        return false;
    step();
    const bool back = ::seteuid(0) == 0;
    return QFile::setPermissions(folder, was) && back;
}

} // namespace varnelo::testing
