/*
 * Dumps the six stored bytes in array order, two digits each, without decoding them.
 */
#include "platform/arith/Real48.h"

#include <cstdio>

namespace qg58 {

std::string ToHex(const Real48& value) {
  std::string text;
  for (std::uint8_t byte : value.Bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

}  // namespace qg58
