// A page block's pages on Windows: committed at once by VirtualAlloc.
#include "platform/PageBlock.h"

#include <windows.h>

namespace zl {

void* PageBlock::TakePages(std::size_t bytes) noexcept {
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void PageBlock::GivePages(void* data, std::size_t) noexcept { ::VirtualFree(data, 0, MEM_RELEASE); }

}  // namespace zl
