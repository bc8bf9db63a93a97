#include "datafiles/pending_writes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace qx {

namespace {

long long EndOf(const std::pair<const long long, std::string>& span) {
  return span.first + static_cast<long long>(span.second.size());
}

std::map<FileId, std::shared_ptr<const PendingWrites>>& Shown() {
  static std::map<FileId, std::shared_ptr<const PendingWrites>> shown;
  return shown;
}

}  // namespace

void ShowWrites(FileId file, std::shared_ptr<const PendingWrites> held) { Shown()[file] = std::move(held); }

void HideWrites(FileId file, const PendingWrites* held) {
  auto it = Shown().find(file);
  if (it != Shown().end() && it->second.get() == held) Shown().erase(it);
}

bool AnyWritesShown() { return !Shown().empty(); }

const PendingWrites* ShownWrites(FileId file) {
  auto it = Shown().find(file);
  return it == Shown().end() ? nullptr : it->second.get();
}

long long PendingWrites::End() const { return spans_.empty() ? 0 : EndOf(*spans_.rbegin()); }

void PendingWrites::Put(long long at, std::string_view bytes) {
  if (bytes.empty()) return;
  auto it = spans_.upper_bound(at);
  if (it != spans_.begin() && EndOf(*std::prev(it)) >= at) --it;
  std::string* held = nullptr;
  if (it != spans_.end() && it->first <= at) {
    // Inside or at the end of a span held: the usual case of a record
    // written again or the next record of a run. A span grows to kSpan and
    // no further by itself, so that a long run is held in pieces of about
    // that size instead of one string twice the size of its bytes.
    const auto off = static_cast<std::size_t>(at - it->first);
    std::string& span = it->second;
    const std::size_t need = off + bytes.size();
    if (need <= span.size() || off < span.size() || need <= kSpan) {
      held = &span;
      if (need > span.capacity()) {
        // A string's own growth would at least double it.
        std::string grown;
        grown.reserve(std::max(need, std::min(kSpan, 2 * span.capacity())));
        grown = span;
        span.swap(grown);
      }
      if (held->size() < need) held->resize(need);
      std::memcpy(held->data() + off, bytes.data(), bytes.size());
    }
    ++it;
  }
  if (!held) {
    it = spans_.emplace_hint(it, at, std::string(bytes));
    held = &it->second;
    ++it;
  }
  // Spans now reached join the one written.
  const long long start = std::prev(it)->first;
  while (it != spans_.end() && it->first < start + static_cast<long long>(held->size())) {
    const long long end = start + static_cast<long long>(held->size());
    if (EndOf(*it) > end) held->append(it->second, static_cast<std::size_t>(end - it->first));
    it = spans_.erase(it);
  }
}

void PendingWrites::Patch(char* buf, long long at, std::size_t n) const {
  const long long end = at + static_cast<long long>(n);
  auto it = spans_.upper_bound(at);
  if (it != spans_.begin() && EndOf(*std::prev(it)) > at) --it;
  for (; it != spans_.end() && it->first < end; ++it) {
    const long long from = std::max(at, it->first), to = std::min(end, EndOf(*it));
    if (from < to)
      std::memcpy(buf + (from - at), it->second.data() + (from - it->first), static_cast<std::size_t>(to - from));
  }
}

void ByteRanges::Add(long long from, long long to) {
  if (from >= to) return;
  auto it = ranges_.upper_bound(from);
  if (it != ranges_.begin() && std::prev(it)->second >= from) {
    --it;
    from = it->first;
  }
  while (it != ranges_.end() && it->first <= to) {
    to = std::max(to, it->second);
    it = ranges_.erase(it);
  }
  ranges_.emplace_hint(it, from, to);
}

std::vector<std::pair<long long, long long>> ByteRanges::Missing(long long from, long long to) const {
  std::vector<std::pair<long long, long long>> out;
  auto it = ranges_.upper_bound(from);
  if (it != ranges_.begin() && std::prev(it)->second > from) --it;
  for (; from < to; ++it) {
    if (it == ranges_.end() || it->first >= to) {
      out.emplace_back(from, to);
      break;
    }
    if (it->first > from) out.emplace_back(from, it->first);
    from = std::max(from, it->second);
  }
  return out;
}

}  // namespace qx
