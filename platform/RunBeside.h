// Two pieces of work at once, one on a second thread: for the long passes over a large roster
// that a second processor can share.
#pragma once

#include <exception>
#include <system_error>
#include <thread>

namespace zl {

// Runs `side` on a second thread while `here` runs on this one, and returns when both are done.
// Where no thread can be had, `side` runs first, then `here`. An exception from either is thrown
// here once both have ended (the one from `here` when both fail).
template <class Side, class Here>
void RunBeside(Side&& side, Here&& here) {
    std::exception_ptr sideFailed;
    std::thread thread;
    try {
        thread = std::thread([&] {
            try {
                side();
            } catch (...) {
                sideFailed = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        side();
        here();
        return;
    }
    try {
        here();
    } catch (...) {
        thread.join();
        throw;
    }
    thread.join();
    if (sideFailed) std::rethrow_exception(sideFailed);
}

}  // namespace zl
