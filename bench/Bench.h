// The benchmark's shared parts: a generated roster, a timer, and the sections that each file
// registers. Run: ./build/bench/zorvel_bench [entries] [section...]
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace bench {

// A roster of `count` realistic Japanese entries, the same for every run.
std::vector<std::u16string> MakeRoster(int count);

template <class F>
double Millis(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Processor time of this thread in milliseconds, which waiting for a busy machine does not
// inflate (posix/Measures.cpp, windows/Measures.cpp, with StatusKb and ProcessId).
double CpuMillis();
// A value in kB of this process's /proc/self/status ("VmRSS:", "VmHWM:"); -1 when missing.
long StatusKb(const char* key);
// This process's id, for names of its own.
long ProcessId();

// A section prints its figures and returns false when a result came out wrong.
using Section = bool (*)(const std::vector<std::u16string>& roster);
std::map<std::string, Section>& Sections();
struct Register {
    Register(const char* name, Section section) { Sections()[name] = section; }
};

// A part of a section that runs in a process of its own, so that its memory is its own:
// "zorvel_bench --child NAME ARGS..." runs it without generating the roster.
using Child = int (*)(int argc, char** argv);
std::map<std::string, Child>& Children();
struct RegisterChild {
    RegisterChild(const char* name, Child child) { Children()[name] = child; }
};

}  // namespace bench
