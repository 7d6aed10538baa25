// The benchmark's measures on Windows: the thread's times and the process's memory counters.
#include <windows.h>
// after windows.h, whose types it uses
#include <psapi.h>

#include <cstring>

#include "../Bench.h"

namespace bench {

double CpuMillis() {
    FILETIME created{}, ended{}, kernel{}, user{};
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &ended, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e4;  // 100 ns ticks
}

// "VmRSS:" is the working set, "VmHWM:" its peak.
long StatusKb(const char* key) {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) return -1;
    if (std::strcmp(key, "VmRSS:") == 0) return static_cast<long>(counters.WorkingSetSize / 1024);
    if (std::strcmp(key, "VmHWM:") == 0)
        return static_cast<long>(counters.PeakWorkingSetSize / 1024);
    return -1;
}

long ProcessId() { return static_cast<long>(::GetCurrentProcessId()); }

}  // namespace bench
