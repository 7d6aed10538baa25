// The lock of the data file and of the program folder on Windows: an exclusive LockFileEx on
// one byte of a lock file, taken without waiting. Windows releases it when the handle is closed
// or the process ends in any way.
#pragma once

#include <windows.h>

#include <filesystem>

#include "platform/Services.h"
#include "platform/windows/Handle.h"

namespace zl {

// Opens (creating) a lock file, shared so that others may open, read and lock it too.
inline Handle OpenLockFile(const std::filesystem::path& file) {
    return Handle(::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Locks the byte at 1 GiB, past anything written into the file, so that the file stays readable.
inline LockResult LockByte(HANDLE h) {
    OVERLAPPED at{};
    at.Offset = 1u << 30;
    if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return LockResult::Taken;
    const DWORD error = ::GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_SHARING_VIOLATION ||
                   error == ERROR_IO_PENDING
               ? LockResult::HeldElsewhere
               : LockResult::Failed;
}

}  // namespace zl
