#pragma once

#include <cstdint>

#include "platform/arith/Extended.h"

namespace qg58 {

// Control word bits 0-5: the exception masks, all set, as the program tests for its failures
// itself; bit 6 reserved (1); bits 8-9: precision, 11 = 64-bit significand; bits 10-11: rounding,
// 00 = to nearest.
inline constexpr std::uint16_t StartUpX87ControlWord = 0x037F;

#if defined(QG58_X87_LONG_DOUBLE) && !defined(QG58_SOFT_EXTENDED)
// The x87 state that the hardware extended type's bits rest on. The run time starts in it, but
// code that the system loads into the process later (an input method, an accessibility client, a
// system dialog) may leave another behind, unseen.
inline void SetX87StartUpState() {
  const std::uint16_t word = StartUpX87ControlWord;
  asm volatile("fldcw %0" : : "m"(word));
}
inline std::uint16_t X87ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}
#else
// The software type has no state of its own.
inline void SetX87StartUpState() {}
#endif

// The start-up state for the arithmetic in its scope, and left behind when the scope ends, by an
// exception too.
class X87StartUpState {
 public:
  X87StartUpState() { SetX87StartUpState(); }
  ~X87StartUpState() { SetX87StartUpState(); }
  X87StartUpState(const X87StartUpState&) = delete;
  X87StartUpState& operator=(const X87StartUpState&) = delete;
};

}  // namespace qg58
