// The file's signature on Windows: volume, file index, size and times from the file's handle.
#include "platform/FileCompare.h"

#include <windows.h>

#include "platform/windows/Handle.h"

namespace zl {

namespace {

std::int64_t Ticks(LARGE_INTEGER t) { return static_cast<std::int64_t>(t.QuadPart) * 100; }

}  // namespace

FileSignature SignatureOf(const std::filesystem::path& path) {
    FileSignature s;
    // Opened for its attributes only: no reader or writer is kept out.
    Handle h(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!h || !::GetFileInformationByHandle(h.get(), &info)) return s;
    s.exists = true;
    s.device = info.dwVolumeSerialNumber;
    s.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    s.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    FILE_BASIC_INFO basic{};
    if (::GetFileInformationByHandleEx(h.get(), FileBasicInfo, &basic, sizeof basic)) {
        s.modifiedNs = Ticks(basic.LastWriteTime);
        s.changedNs = Ticks(basic.ChangeTime);
    }
    return s;
}

}  // namespace zl
