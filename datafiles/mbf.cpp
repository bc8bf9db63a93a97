// MBF conversion. Binary doubles go through frexp and one rounding to the
// format's mantissa; decimal text goes through exact integer arithmetic so
// that it is rounded once, as the runtime's own input conversion does.
#include "datafiles/mbf.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "datafiles/number_text.h"
#include "platform/qxerror.h"

namespace qx {
namespace {

// Mantissa bits and exponent bias: value = m * 2^(e - 128 - kBits), e the
// exponent byte, m with its top bit set.
constexpr int kSingleBits = 24;
constexpr int kDoubleBits = 56;

// A finite positive value as mantissa (exactly `bits` bits) and exponent
// byte; exponent 0 means the value is 0.
struct Packed {
  std::uint64_t mantissa = 0;
  int exponent = 0;
  bool negative = false;
};

template <std::size_t N>
std::array<std::uint8_t, N> Store(const Packed& p, int bits, int line) {
  std::array<std::uint8_t, N> out{};
  if (p.exponent <= 0 || p.mantissa == 0) return out;  // too small: 0
  if (p.exponent > 255) throw QxError(err::Overflow, line);
  std::uint64_t m = p.mantissa & ~(std::uint64_t{1} << (bits - 1));
  for (std::size_t i = 0; i + 1 < N; ++i) out[i] = static_cast<std::uint8_t>(m >> (8 * i));
  if (p.negative) out[N - 2] |= 0x80;
  out[N - 1] = static_cast<std::uint8_t>(p.exponent);
  return out;
}

// Rounds |value| to `bits` bits, ties to even (doubles from long double,
// so the scaling is always exact; singles are encoded in mbf.h).
Packed PackBinary(long double value, int bits, int line) {
  if (!std::isfinite(value)) throw QxError(err::Overflow, line);
  Packed p;
  if (value == 0) return p;
  p.negative = value < 0;
  int e = 0;
  const long double f = std::frexp(std::fabs(value), &e);  // f in [0.5, 1)
  const long double scaled = std::nearbyint(std::ldexp(f, bits));
  std::uint64_t m = static_cast<std::uint64_t>(scaled);
  if (m == (std::uint64_t{1} << bits)) {
    m >>= 1;
    ++e;
  }
  p.mantissa = m;
  p.exponent = e + 128;
  return p;
}

// Unsigned big integers, little-endian 32-bit limbs: only what exact
// decimal conversion needs.
class Big {
 public:
  explicit Big(std::uint64_t v = 0) {
    while (v) {
      limbs_.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }
  void MulAdd(std::uint32_t mul, std::uint32_t add) {
    std::uint64_t carry = add;
    for (std::uint32_t& l : limbs_) {
      std::uint64_t t = std::uint64_t{l} * mul + carry;
      l = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  void ShiftLeft(int n) {
    if (limbs_.empty() || n == 0) return;
    limbs_.insert(limbs_.begin(), n / 32, 0);
    int bits = n % 32;
    if (bits) {
      std::uint32_t carry = 0;
      for (std::uint32_t& l : limbs_) {
        std::uint32_t next = l >> (32 - bits);
        l = (l << bits) | carry;
        carry = next;
      }
      if (carry) limbs_.push_back(carry);
    }
  }
  void ShiftRight1() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      limbs_[i] >>= 1;
      if (i + 1 < limbs_.size()) limbs_[i] |= limbs_[i + 1] << 31;
    }
    Trim();
  }
  int BitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1)) + (32 - __builtin_clz(limbs_.back()));
  }
  bool IsZero() const { return limbs_.empty(); }
  friend int Compare(const Big& a, const Big& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
  }
  void Subtract(const Big& b) {  // *this >= b
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t t = std::int64_t{limbs_[i]} - borrow - (i < b.limbs_.size() ? b.limbs_[i] : 0);
      borrow = t < 0;
      limbs_[i] = static_cast<std::uint32_t>(t + (borrow << 32));
    }
    Trim();
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;
};

// Decimal text to `bits` bits, rounded once, ties to even.
Packed PackDecimal(const DecimalText& d, int bits, int line) {
  Packed p;
  p.negative = d.negative;
  if (d.digits.empty()) {
    p.negative = false;
    return p;
  }
  const int magnitude = d.exponent + static_cast<int>(d.digits.size());  // value < 10^magnitude
  if (magnitude > 40) throw QxError(err::Overflow, line);  // beyond 1.7e38 for sure
  if (magnitude < -41) return Packed{};                     // below 2.9e-39 for sure
  Big num, den(1);
  for (char c : d.digits) num.MulAdd(10, static_cast<std::uint32_t>(c - '0'));
  for (int i = 0; i < d.exponent; ++i) num.MulAdd(10, 0);
  for (int i = 0; i < -d.exponent; ++i) den.MulAdd(10, 0);
  // Scale so that the quotient num * 2^s / den has exactly bits bits.
  int s = bits - (num.BitLength() - den.BitLength());
  std::uint64_t q = 0;
  Big rem;
  for (int attempt = 0; attempt < 3; ++attempt) {
    Big a = num, b = den;
    if (s >= 0) a.ShiftLeft(s); else b.ShiftLeft(-s);
    // Binary long division; the quotient is below 2^(bits + 1).
    Big shifted = b;
    shifted.ShiftLeft(bits + 1);
    q = 0;
    for (int i = bits + 1; i >= 0; --i) {
      if (Compare(a, shifted) >= 0) {
        a.Subtract(shifted);
        q |= std::uint64_t{1} << i;
      }
      shifted.ShiftRight1();
    }
    if (q >= (std::uint64_t{1} << bits)) { --s; continue; }
    if (q < (std::uint64_t{1} << (bits - 1))) { ++s; continue; }
    // Round: compare twice the remainder with the divisor.
    a.ShiftLeft(1);
    int c = Compare(a, b);
    bool up = c > 0 || (c == 0 && (d.inexact || (q & 1)));
    if (up && ++q == (std::uint64_t{1} << bits)) {
      q >>= 1;
      --s;
    }
    break;
  }
  p.mantissa = q;
  // value = q * 2^-s = q * 2^(e - 128 - bits)  =>  e = 128 + bits - s
  p.exponent = 128 + bits - s;
  return p;
}

}  // namespace

long double DecodeMbfDouble(const std::uint8_t* b) {
  if (b[7] == 0) return 0.0L;
  std::uint64_t m = std::uint64_t{b[6]} | 0x80u;
  for (int i = 5; i >= 0; --i) m = m << 8 | b[i];
  long double v = std::ldexp(static_cast<long double>(m), b[7] - 184);
  return (b[6] & 0x80) ? -v : v;
}

void ThrowMbfSingleOverflow() { throw QxError(err::Overflow, __LINE__); }

MbfDouble EncodeMbfDouble(long double value) {
  return Store<8>(PackBinary(value, kDoubleBits, __LINE__), kDoubleBits, __LINE__);
}

MbfSingle MbfSingleFromText(std::string_view text) {
  return Store<4>(PackDecimal(ParseDecimal(text), kSingleBits, __LINE__), kSingleBits, __LINE__);
}

MbfDouble MbfDoubleFromText(std::string_view text) {
  return Store<8>(PackDecimal(ParseDecimal(text), kDoubleBits, __LINE__), kDoubleBits, __LINE__);
}

double MbfSingleMax() {
  static const MbfSingle kMax = {0xff, 0xff, 0x7f, 0xff};
  return DecodeMbfSingle(kMax);
}

long double MbfDoubleMax() {
  static const MbfDouble kMax = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f, 0xff};
  return DecodeMbfDouble(kMax);
}

namespace {

// Near the largest value a short form can round beyond the format: that
// form is no candidate.
template <typename Mbf, Mbf (*FromText)(std::string_view)>
bool ReadsBackAs(const std::string& s, const Mbf& want) {
  try {
    return FromText(s) == want;
  } catch (const QxError&) {
    return false;
  }
}

}  // namespace

char* ShortestSingleText(double value, char* out) {
  // In the normal range of IEEE singles the two formats round alike.
  if (value == 0 || std::fabs(value) >= FLT_MIN) return ShortestText(static_cast<float>(value), out);
  const std::string text = ShortestSingleText(value);
  return std::copy(text.begin(), text.end(), out);
}

std::string ShortestSingleText(double value) {
  if (value == 0) return "0";
  if (std::fabs(value) >= FLT_MIN) return ShortestText(static_cast<float>(value));
  const MbfSingle want = EncodeMbfSingle(value);
  return ShortestTextReadingBack(value, 17, [&](const std::string& s) {
    return ReadsBackAs<MbfSingle, MbfSingleFromText>(s, want);
  });
}

std::string ShortestDoubleText(long double value) {
  if (value == 0) return "0";
  const MbfDouble want = EncodeMbfDouble(value);
  return ShortestTextReadingBack(value, 21, [&](const std::string& s) {
    return ReadsBackAs<MbfDouble, MbfDoubleFromText>(s, want);
  });
}

}  // namespace qx
