// Arbitrary bytes as an entry text, read with the full stop and with the comma as separator:
// every text must end in a finite value (zero and subnormals included) or in the conversion
// error with its message. Anything else, another exception included, aborts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/arith/Exceptions.h"
#include "platform/arith/TextToFloat.h"

namespace {

void Check(std::string_view text, char32_t separator) {
  qg58::SetDecimalSeparator(separator);
  try {
    if (!qg58::IsFinite(qg58::TextToFloat(text))) std::abort();
  } catch (const qg58::EConvertError& error) {
    const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
    if (error.Message() != expected) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text, U'.');
  Check(text, U',');
  return 0;
}
