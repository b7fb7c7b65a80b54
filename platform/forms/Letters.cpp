#include "platform/forms/Letters.h"

#include <cstddef>
#include <optional>

#include "platform/arith/Utf8.h"

namespace qg58 {

namespace {

// The upper and lower case pairs of the Latin, Greek and Cyrillic letters that have them at a
// fixed distance; other characters keep their case.
struct CaseRange {
  char32_t upperFirst;
  char32_t upperLast;
  char32_t distance;
  // 2 where upper and lower case alternate, each upper case letter before its lower case one.
  char32_t step;
};
constexpr CaseRange CaseRanges[] = {
    {U'A', U'Z', 0x20, 1},     {0x00C0, 0x00D6, 0x20, 1}, {0x00D8, 0x00DE, 0x20, 1},
    {0x0100, 0x012E, 1, 2},    {0x0132, 0x0136, 1, 2},    {0x0139, 0x0147, 1, 2},
    {0x014A, 0x0176, 1, 2},    {0x0179, 0x017D, 1, 2},    {0x0391, 0x03A1, 0x20, 1},
    {0x03A3, 0x03AB, 0x20, 1}, {0x0400, 0x040F, 0x50, 1}, {0x0410, 0x042F, 0x20, 1},
    {0x0460, 0x0480, 1, 2},    {0x048A, 0x04BE, 1, 2},
};

}  // namespace

char32_t ToLower(char32_t c) {
  for (const CaseRange& range : CaseRanges) {
    if (c >= range.upperFirst && c <= range.upperLast && (c - range.upperFirst) % range.step == 0)
      return c + range.distance;
  }
  return c;
}

char32_t ToUpper(char32_t c) {
  for (const CaseRange& range : CaseRanges) {
    const char32_t upper = c - range.distance;
    if (c >= range.upperFirst + range.distance && upper <= range.upperLast &&
        (upper - range.upperFirst) % range.step == 0)
      return upper;
  }
  return c;
}

TShownCaption ShownCaption(std::string_view caption) {
  TShownCaption shown;
  std::string* text = &shown.before;
  for (std::size_t at = 0; at < caption.size(); ++at) {
    if (caption[at] == '&' && at + 1 < caption.size()) {
      ++at;
      if (caption[at] != '&' && text == &shown.before) {
        const std::size_t start = at;
        DecodeUtf8(caption, at);
        shown.accessKey = caption.substr(start, at - start);
        text = &shown.after;
        --at;
        continue;
      }
    }
    *text += caption[at];
  }
  return shown;
}

char32_t AccessKeyOf(std::string_view caption) {
  const std::string accessKey = ShownCaption(caption).accessKey;
  if (accessKey.empty()) return 0;
  std::size_t at = 0;
  const std::optional<char32_t> letter = DecodeUtf8(accessKey, at);
  return letter ? ToLower(*letter) : 0;
}

}  // namespace qg58
