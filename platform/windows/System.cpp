// The process and machine on Windows.
#include "platform/System.h"

#include <windows.h>

namespace zl {

// Returns the running executable's path, doubling the buffer from MAX_PATH until the whole path
// fits; empty when the call fails.
std::filesystem::path ExecutableFile() {
    std::wstring name(MAX_PATH, L'\0');
    while (true) {
        const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        // A count equal to the buffer size means the path was cut short.
        if (n < name.size()) {
            name.resize(n);
            return std::filesystem::path(name);
        }
        name.resize(name.size() * 2);  // cut short: a longer path
    }
}

std::u16string ComputerNameOfSystem() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!::GetComputerNameW(name, &size)) return u"";
    // On success, `size` holds the name's length without its terminating NUL.
    return std::u16string(name, name + size);
}

}  // namespace zl
