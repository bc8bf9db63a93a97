// A buffer of many megabytes (a data file held whole in memory while a
// posting works on it): taken from the system in huge pages where it
// offers them, so that the first touch of each part costs one fault per
// 2 MiB instead of one per 4 KiB page. Its bytes start as zeros.
#pragma once
#include <cstddef>
#include <string_view>

namespace qx {

// Asks for huge pages under the whole 2 MiB pieces of memory taken
// elsewhere (the room reserved for a string of megabytes), before it is
// first touched. Only a hint: the memory works the same without them.
void AdviseHugePages(void* data, std::size_t size);

class LargeBuffer {
 public:
  LargeBuffer() = default;
  explicit LargeBuffer(std::size_t size);
  ~LargeBuffer();
  LargeBuffer(LargeBuffer&& other) noexcept;
  LargeBuffer& operator=(LargeBuffer&& other) noexcept;
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;

  char* data() { return data_; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  // Fewer bytes count (the memory stays taken).
  void Shrink(std::size_t size) { size_ = size < size_ ? size : size_; }
  std::string_view view() const { return {data_, size_}; }

 private:
  void Release();
  char* data_ = nullptr;
  std::size_t size_ = 0;
  void* map_ = nullptr;  // the mapping, from its start
  std::size_t mapped_ = 0;
};

}  // namespace qx
