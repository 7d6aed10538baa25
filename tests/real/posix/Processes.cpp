// Child processes on POSIX systems: fork and exec of /proc/self/exe.
#include "../Processes.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zl::check {

Process StartSelf(const std::vector<std::string>& args) {
    // The child runs this same program again through the Linux /proc link, with that path as
    // argv[0] and args after it.
    std::vector<std::string> all{"/proc/self/exe"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings held by all, so all must stay alive until execv; the null entry
    // ends the list.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

int WaitFor(Process process) {
    int status = 0;
    if (::waitpid(static_cast<pid_t>(process), &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void KillHard(Process process) {
    ::kill(static_cast<pid_t>(process), SIGKILL);
    WaitFor(process);
}

long CurrentProcessId() { return static_cast<long>(::getpid()); }

}  // namespace zl::check
