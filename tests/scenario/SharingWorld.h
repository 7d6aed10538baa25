// The outside world of a data file shared with other windows: the file watch, fired by the
// script instead of by time; the wait cursor, counted; and another process that holds the data
// file's lock.
#pragma once

#include <cstdint>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Services.h"

namespace scenario {

class ScriptedFileWatch : public zl::FileWatch {
public:
    void Start(const std::filesystem::path&, std::function<void(bool)> check) override {
        check_ = std::move(check);
    }
    bool Fire(bool thorough) {
        if (!check_) return false;
        check_(thorough);
        return true;
    }

private:
    std::function<void(bool)> check_;
};

class CountingWaitCursor : public zl::WaitCursor {
public:
    void Show(bool on) override {
        if (on) ++shown;
        visible = on;
    }
    int shown = 0;
    bool visible = false;
};

// Another window that takes the data file's lock and keeps it until released (or until the
// runner ends): a child process on POSIX systems, a handle of its own on Windows
// (posix/LockHolder.cpp, windows/LockHolder.cpp).
class OtherLockHolder {
public:
    ~OtherLockHolder() { Release(); }
    // Takes the lock of `dataFile` with the holder's line `content`; false with `error` set.
    bool Hold(const std::filesystem::path& dataFile, const std::string& content,
              std::string& error);
    void Release();

private:
    std::intptr_t holder_ = -1;  // the child's process id, or the holding handle
    int release_ = -1;           // closing it lets the child end
};

}  // namespace scenario
