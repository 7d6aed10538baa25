// Uninitialised memory for a large array that one pass fills. A block of many megabytes gets all
// its pages from the system at once: taken one fault at a time, as the pass first writes each
// page, they cost about as much again as the pass's writing.
#pragma once

#include <cstddef>

namespace zl {

class PageBlock {
public:
    PageBlock() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit PageBlock(std::size_t bytes);
    ~PageBlock();
    PageBlock(PageBlock&& other) noexcept;
    PageBlock& operator=(PageBlock&& other) noexcept;
    PageBlock(const PageBlock&) = delete;
    PageBlock& operator=(const PageBlock&) = delete;

    void* data() const { return data_; }

    // Blocks from this size on take their pages at once; smaller ones come from the heap.
    static constexpr std::size_t kWholePages = std::size_t{32} << 20;

private:
    void Release() noexcept;
    // All the pages of a block from the system at once, or nullptr; and their return
    // (posix/PageBlock.cpp, windows/PageBlock.cpp).
    static void* TakePages(std::size_t bytes) noexcept;
    static void GivePages(void* data, std::size_t bytes) noexcept;
    void* data_ = nullptr;
    std::size_t bytes_ = 0;
    bool mapped_ = false;
};

}  // namespace zl
