// Child processes for the checks with several processes: this executable started again with
// other arguments, waited for, or killed the hard way (posix/Processes.cpp,
// windows/Processes.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zl::check {

using Process = std::intptr_t;  // a process id, or a process handle; -1 for none

// Starts this executable with `args`; -1 when it cannot.
Process StartSelf(const std::vector<std::string>& args);
// Waits for the process to end: its exit code, or -1 when it did not end by itself.
int WaitFor(Process process);
// Ends the process at once, as kill -9 or the task manager does, and waits for it.
void KillHard(Process process);
// This process's id.
long CurrentProcessId();

}  // namespace zl::check
