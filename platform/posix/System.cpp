// The process and machine on POSIX systems.
#include "platform/System.h"

#include <limits.h>
#include <unistd.h>

#include <system_error>

#include "platform/TextUtil.h"

namespace zl {

// Reads the /proc/self/exe link; an empty path if it cannot be read.
std::filesystem::path ExecutableFile() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

std::u16string ComputerNameOfSystem() {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte short of the buffer, so the zeroed last byte ends even a cut-short name.
    if (::gethostname(name, sizeof name - 1) != 0) return u"";
    return FromUtf8(name);
}

}  // namespace zl
