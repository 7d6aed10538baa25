// The Freedesktop opener: xdg-mime names the default program of a file's type, xdg-open starts
// it and reports by its exit code whether it could.
#include "ui/os/DesktopOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>

namespace zl {

namespace {

// The first line a short query prints; empty when it cannot be run or prints nothing.
QString Query(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

// How long the opener is given to report a failure. Where the desktop has no opener of its own,
// xdg-open runs the program itself and ends only with it: still running after this, the
// program is taken to be in front of the user.
constexpr int kOpenerReportMs = 1500;

// Runs xdg-open in a process of its own (a child that outlives this program, as a viewer must)
// and waits for its exit code, or the time above. An exit code of xdg-open, 0 when it still
// runs, or -1 when it could not be started.
int RunOpener(const QString& opener, const QString& argument) {
    const QByteArray path = QFile::encodeName(opener);
    const QByteArray arg = argument.toLocal8Bit();
    char* const argv[] = {const_cast<char*>(path.constData()), const_cast<char*>(arg.constData()),
                          nullptr};
    // The child only forks, waits and ends (calls that are safe after a fork); the grandchild
    // runs the opener, and is left to the system when the child ends.
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::setsid();
        const pid_t run = ::fork();
        if (run < 0) ::_exit(126);
        if (run == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, 0);
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        const timespec step{0, 50 * 1000 * 1000};
        for (int waited = 0; waited < kOpenerReportMs; waited += 50) {
            int status = 0;
            if (::waitpid(run, &status, WNOHANG) == run)
                ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
            ::nanosleep(&step, nullptr);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool HasDefaultProgram(const QString& file) {
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (mime.isEmpty()) return true;
    const QString type = Query(mime, {QStringLiteral("query"), QStringLiteral("filetype"), file});
    if (type.isEmpty()) return true;
    return !Query(mime, {QStringLiteral("query"), QStringLiteral("default"), type}).isEmpty();
}

OpenResult OpenWithDesktop(const QUrl& url) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url) ? OpenResult::Opened : OpenResult::Failed;
    const int code = RunOpener(
        opener, url.isLocalFile() ? url.toLocalFile() : QString::fromLatin1(url.toEncoded()));
    // xdg-open: 0 done, 2 the file does not exist, 3 no program or tool found, 4 it failed.
    if (code == 0) return OpenResult::Opened;
    return code == 3 ? OpenResult::NoProgram : OpenResult::Failed;
}

}  // namespace zl
