// Child processes on Windows: CreateProcessW of this executable, TerminateProcess.
#include "../Processes.h"

#include <windows.h>

#include "platform/TextUtil.h"

namespace zl::check {

namespace {

// One argument on a command line as the C runtime splits it again (arguments here hold no
// quotes).
std::wstring Quoted(const std::u16string& arg) {
    return L"\"" + std::wstring(arg.begin(), arg.end()) + L"\"";
}

}  // namespace

Process StartSelf(const std::vector<std::string>& args) {
    wchar_t self[MAX_PATH * 4] = {};
    if (::GetModuleFileNameW(nullptr, self, MAX_PATH * 4) == 0) return -1;
    std::wstring line = L"\"" + std::wstring(self) + L"\"";
    for (const std::string& a : args) line += L" " + Quoted(FromUtf8(a));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info))
        return -1;
    ::CloseHandle(info.hThread);
    return reinterpret_cast<Process>(info.hProcess);
}

int WaitFor(Process process) {
    const HANDLE h = reinterpret_cast<HANDLE>(process);
    DWORD code = 0;
    const bool ended =
        ::WaitForSingleObject(h, INFINITE) == WAIT_OBJECT_0 && ::GetExitCodeProcess(h, &code);
    ::CloseHandle(h);
    return ended ? static_cast<int>(code) : -1;
}

void KillHard(Process process) {
    ::TerminateProcess(reinterpret_cast<HANDLE>(process), 9);
    WaitFor(process);
}

long CurrentProcessId() { return static_cast<long>(::GetCurrentProcessId()); }

}  // namespace zl::check
