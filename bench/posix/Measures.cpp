// The benchmark's measures on POSIX systems: the thread's clock and /proc/self/status.
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "../Bench.h"

namespace bench {

// Only the calling thread's CPU time, in milliseconds: 1 s and 500,000,000 ns give 1500.
double CpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

long ProcessId() { return static_cast<long>(::getpid()); }

}  // namespace bench
