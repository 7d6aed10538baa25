#include "platform/FileModes.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace zl {

mode_t UserFileMode() {
    // The mask is read from /proc where it can be: umask() only reads it by setting it, which
    // another thread could see for a moment.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

bool GiveUserFileModes(int fd) { return ::fchmod(fd, UserFileMode()) == 0; }

}  // namespace zl
