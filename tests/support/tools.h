#pragma once
// Helpers that let tests reach outside the process: running the document tools
// (qpdf, pdfinfo, pdftotext, pdftoppm) and imitating a full disk.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>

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

} // namespace varnelo::testing
