/*
 * Owns one uninitialised block. From kWholePages up, the constructor asks TakePages for whole
 * pages and records that in mapped_; below that size, or when TakePages fails, it uses the global
 * operator new. Release hands the block back the same way it was obtained.
 */
#include "platform/PageBlock.h"

#include <new>
#include <utility>

namespace zl {

PageBlock::PageBlock(std::size_t bytes) : bytes_(bytes) {
    if (bytes >= kWholePages) {
        if (void* p = TakePages(bytes)) {
            data_ = p;
            mapped_ = true;
            return;
        }
    }
    // A zero-byte request still gets one byte, so data_ is never null after construction.
    data_ = ::operator new(bytes == 0 ? 1 : bytes);
}

PageBlock::~PageBlock() { Release(); }

PageBlock::PageBlock(PageBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      bytes_(std::exchange(other.bytes_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

PageBlock& PageBlock::operator=(PageBlock&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

void PageBlock::Release() noexcept {
    if (!data_) return;
    if (mapped_)
        GivePages(data_, bytes_);
    else
        ::operator delete(data_);
    data_ = nullptr;
}

}  // namespace zl
