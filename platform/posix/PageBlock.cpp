// A page block's pages on POSIX systems: an anonymous map, populated at once where the system can.
#include "platform/PageBlock.h"

#include <sys/mman.h>

namespace zl {

void* PageBlock::TakePages(std::size_t bytes) noexcept {
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_POPULATE
    flags |= MAP_POPULATE;
#endif
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void PageBlock::GivePages(void* data, std::size_t bytes) noexcept { ::munmap(data, bytes); }

}  // namespace zl
