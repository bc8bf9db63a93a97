#include "platform/large_buffer.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/qxerror.h"

namespace qx {

namespace {
constexpr std::size_t kHugePage = std::size_t{1} << 21;

std::uintptr_t RoundUp(std::uintptr_t n) { return (n + kHugePage - 1) / kHugePage * kHugePage; }
}  // namespace

void AdviseHugePages(void* data, std::size_t size) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = RoundUp(start);
  const std::uintptr_t end = (start + size) / kHugePage * kHugePage;
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

LargeBuffer::LargeBuffer(std::size_t size) : size_(size) {
  if (size == 0) return;
  // A mapping one huge page longer than the buffer rounded up, so that an
  // aligned start lies inside it; a small buffer as it is.
  const bool huge = size >= kHugePage;
  const std::size_t rounded = RoundUp(size);
  mapped_ = huge ? rounded + kHugePage : size;
  map_ = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map_ == MAP_FAILED) {
    map_ = nullptr;
    throw QxError(err::OutOfMemory, __LINE__);
  }
  data_ = static_cast<char*>(map_);
  if (!huge) return;
  data_ = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(map_)));
  // Only a hint: without huge pages the buffer works the same.
  AdviseHugePages(data_, rounded);
}

LargeBuffer::~LargeBuffer() { Release(); }

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      map_(std::exchange(other.map_, nullptr)),
      mapped_(std::exchange(other.mapped_, 0)) {}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    map_ = std::exchange(other.map_, nullptr);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

void LargeBuffer::Release() {
  if (map_) ::munmap(map_, mapped_);
  map_ = nullptr;
  data_ = nullptr;
  size_ = 0;
}

}  // namespace qx
