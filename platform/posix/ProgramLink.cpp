// Executable files on POSIX systems: the execute bits.
#include "platform/ProgramLink.h"

#include <sys/stat.h>

namespace zl {

bool IsExecutableFile(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

}  // namespace zl
