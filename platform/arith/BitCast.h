#pragma once

namespace qg58 {

// The bits of `from` read as a `To` of the same size, as std::bit_cast does; through the
// compilers' builtin, since not every C++ library of the targets has std::bit_cast yet.
template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "BitCast reads a value of the same size");
  return __builtin_bit_cast(To, from);
}

}  // namespace qg58
