#include "datafiles/pending_writes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace qx {

namespace {

template <class Span>
long long EndOf(const Span& span) {
  return span.first + static_cast<long long>(span.second.size());
}

// The first span of `spans` that ends after `at`.
template <class Map>
auto FirstEndingAfter(Map& spans, long long at) {
  auto it = spans.upper_bound(at);
  if (it != spans.begin() && EndOf(*std::prev(it)) > at) --it;
  return it;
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

long long PendingWrites::End() const {
  long long end = spans_.empty() ? 0 : EndOf(*spans_.rbegin());
  if (!lent_.empty()) end = std::max(end, EndOf(*lent_.rbegin()));
  return end;
}

std::vector<std::pair<long long, std::string_view>> PendingWrites::AllSpans() const {
  std::vector<std::pair<long long, std::string_view>> out;
  out.reserve(spans_.size() + lent_.size());
  auto own = spans_.begin();
  auto lent = lent_.begin();
  while (own != spans_.end() || lent != lent_.end()) {
    if (lent == lent_.end() || (own != spans_.end() && own->first < lent->first)) {
      out.emplace_back(own->first, own->second);
      ++own;
    } else {
      out.emplace_back(lent->first, lent->second);
      ++lent;
    }
  }
  return out;
}

void PendingWrites::Own(long long from, long long to) {
  for (auto it = FirstEndingAfter(lent_, from); it != lent_.end() && it->first < to;) {
    const auto [at, bytes] = *it;
    it = lent_.erase(it);
    // The parts outside [from, to) stay lent.
    const long long a = std::max(at, from), b = std::min(EndOf(std::pair{at, bytes}), to);
    if (at < a) lent_.emplace(at, bytes.substr(0, static_cast<std::size_t>(a - at)));
    if (b < EndOf(std::pair{at, bytes})) lent_.emplace(b, bytes.substr(static_cast<std::size_t>(b - at)));
    Put(a, bytes.substr(static_cast<std::size_t>(a - at), static_cast<std::size_t>(b - a)));
    it = lent_.lower_bound(b);
  }
}

namespace {

// Takes out of `spans` what they hold in [at, end); the parts of spans
// sticking out of it stay (own or lent bytes alike).
template <class Map>
void CutOut(Map& spans, long long at, long long end) {
  for (auto it = FirstEndingAfter(spans, at); it != spans.end() && it->first < end;) {
    const long long from = it->first, to = EndOf(*it);
    const auto span = std::move(it->second);
    it = spans.erase(it);
    if (from < at) spans.emplace(from, span.substr(0, static_cast<std::size_t>(at - from)));
    if (end < to) it = spans.emplace(end, span.substr(static_cast<std::size_t>(end - from))).first;
  }
}

}  // namespace

void PendingWrites::Lend(long long at, std::string_view bytes) {
  if (bytes.empty()) return;
  const long long end = at + static_cast<long long>(bytes.size());
  CutOut(spans_, at, end);
  CutOut(lent_, at, end);
  lent_.emplace(at, bytes);
}

void PendingWrites::Put(long long at, std::string_view bytes) {
  if (bytes.empty()) return;
  if (!lent_.empty()) Own(at, at + static_cast<long long>(bytes.size()));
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
  auto lay = [&](const auto& spans) {
    for (auto it = FirstEndingAfter(spans, at); it != spans.end() && it->first < end; ++it) {
      const long long from = std::max(at, it->first), to = std::min(end, EndOf(*it));
      if (from < to)
        std::memcpy(buf + (from - at), it->second.data() + (from - it->first), static_cast<std::size_t>(to - from));
    }
  };
  lay(spans_);
  lay(lent_);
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
