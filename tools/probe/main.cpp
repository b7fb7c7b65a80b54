// qg58-probe: answers requests on the plotting core, one JSON object a line on stdin, one JSON
// object a line on stdout.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "platform/arith/BitCast.h"
#include "platform/arith/Exceptions.h"
#include "platform/arith/Extended.h"
#include "platform/arith/Real48.h"
#include "platform/arith/TextToFloat.h"
#include "plotting/CurvePlot.h"
#include "plotting/PlotWindows.h"
#include "plotting/RecordingWindows.h"

namespace qg58 {
namespace {

using Json = nlohmann::ordered_json;

// A request the probe cannot answer; `detail` says why.
class BadRequest : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every pixel write of the command as [col, row].
Json WritesOf(const RecordingWindows& windows) {
  Json writes = Json::array();
  for (const RecordingWindows::PixelWrite& write : windows.writes)
    writes.push_back(Json::array({write.col, write.row}));
  return writes;
}

std::string Text(const nlohmann::json& request, const char* key) {
  if (!request.contains(key)) throw BadRequest(std::string("missing \"") + key + "\"");
  if (!request[key].is_string()) throw BadRequest(std::string("\"") + key + "\" is not a string");
  return request[key].get<std::string>();
}

// One code point of UTF-8, the whole of `text`.
char32_t OneCharacter(const std::string& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t length = 0;
  char32_t c = 0;
  if (text.empty()) throw BadRequest("\"separator\" is empty");
  if (bytes[0] < 0x80) {
    length = 1;
    c = bytes[0];
  } else if ((bytes[0] & 0xE0) == 0xC0) {
    length = 2;
    c = bytes[0] & 0x1Fu;
  } else if ((bytes[0] & 0xF0) == 0xE0) {
    length = 3;
    c = bytes[0] & 0x0Fu;
  } else {
    length = 4;
    c = bytes[0] & 0x07u;
  }
  if (text.size() != length) throw BadRequest("\"separator\" is not one character");
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (bytes[i] & 0x3Fu);
  return c;
}

// The text as a JSON string, so that a detail shows every character of it, a NUL too.
std::string Quoted(const std::string& text) {
  return Json(text).dump();
}

// The whole of `text` as a finite number in C's syntax, decimal or hexadecimal, read by `read`
// in the C locale: no blanks around it, no NaN or infinity, nothing after it (a NUL included),
// and not beyond the range of `Number`.
template <class Number>
Number NumberOf(const std::string& text, Number (*read)(const char*, char**), const char* kind) {
  char* end = nullptr;
  errno = 0;
  const Number value = text.empty() || std::isspace(static_cast<unsigned char>(text.front()))
                           ? Number{}
                           : read(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value))
    throw BadRequest(Quoted(text) + " is not " + kind);
  return value;
}

// A decimal text as the nearest single.
float SingleOf(const std::string& text) {
  return NumberOf<float>(text, std::strtof, "a single value");
}

// A C decimal or hexadecimal floating text read into extended.
Extended ExtendedOf(const std::string& text) {
  // Read as long double, which is wider than extended on some machines: a value that is finite
  // there may still lie beyond the extended range.
  const Extended value = NumberOf<long double>(text, std::strtold, "an extended value");
  if (IsInfinite(value)) throw BadRequest(Quoted(text) + " is not an extended value");
  return value;
}

void AddRaise(Json& answer, const Exception& e) {
  answer["raise"] = std::string(e.ClassName());
  answer["message"] = e.Message();
}

Json Fields(const CurvePlot& plot) {
  return Json{{"XLo", plot.XLo},
              {"XHi", plot.XHi},
              {"YLo", plot.YLo},
              {"YHi", plot.YHi},
              {"XScale", ToHex(plot.XScale)},
              {"YScale", ToHex(plot.YScale)}};
}

Json StrToNumAnswer(const std::string& text) {
  bool bad = false;
  Extended extended = 0;
  try {
    extended = TextToFloat(text);
  } catch (const EConvertError&) {
    bad = true;
  }
  Json answer;
  try {
    const float value = StrToNum(text);
    char bits[16];
    std::snprintf(bits, sizeof bits, "0x%08x",
                  static_cast<unsigned>(BitCast<std::uint32_t>(value)));
    answer["bits"] = bits;
  } catch (const Exception& e) {
    AddRaise(answer, e);
    return answer;
  }
  if (!bad) {
    answer["extended"] = HexText(extended);
  }
  answer["bad"] = bad;
  return answer;
}

Json Answer(const nlohmann::json& request) {
  if (!request.is_object()) throw BadRequest("not a JSON object");
  const std::string op = Text(request, "op");
  SetDecimalSeparator(request.contains("separator") ? OneCharacter(Text(request, "separator"))
                                                    : U'.');

  if (op == "strtonum") return StrToNumAnswer(Text(request, "text"));
  if (op == "real48" || op == "round" || op == "trunc") {
    const Extended value = ExtendedOf(Text(request, "extended"));
    Json answer;
    try {
      if (op == "real48")
        answer["bytes"] = ToHex(ToReal48(value));
      else
        answer["int"] = op == "round" ? Round(value) : Trunc(value);
    } catch (const Exception& e) {
      AddRaise(answer, e);
    }
    return answer;
  }
  if (op != "ranges" && op != "xtocol" && op != "ytorow" && op != "plot")
    throw BadRequest("unknown op \"" + op + "\"");

  // The window as its creation leaves it, then the request's texts.
  RecordingWindows windows;
  CurvePlot plot{windows};
  plot.SetUpRanges();
  for (const EntryBoxInfo& entry : EntryBoxes) {
    const std::string key(entry.name);
    if (request.contains(key)) windows.Change(entry.box, Text(request, key.c_str()));
  }
  float point = 0;
  if (op == "xtocol") point = SingleOf(Text(request, "x"));
  if (op == "ytorow") point = SingleOf(Text(request, "y"));

  Json answer;
  if (op == "plot") {
    try {
      plot.DoIt();
    } catch (const Exception& e) {
      answer["writes"] = WritesOf(windows);
      answer["outcome"] = "raise";
      AddRaise(answer, e);
      return answer;
    }
    answer["writes"] = WritesOf(windows);
    if (!windows.errMsg) {
      answer["outcome"] = "plotted";
      return answer;
    }
    answer["outcome"] = "message";
    for (int code = 1; code <= 7; ++code)
      if (ErrMessage(code) == *windows.errMsg) answer["ErrCode"] = code;
    answer["message"] = *windows.errMsg;
    return answer;
  }
  try {
    plot.SetUpRanges();
    if (op == "ranges") return Fields(plot);
    if (op == "xtocol") return Json{{"col", plot.XToCol(ToReal48(point))}};
    return Json{{"row", plot.YToRow(ToReal48(point))}};
  } catch (const Exception& e) {
    if (op == "ranges") answer = Fields(plot);
    AddRaise(answer, e);
  }
  return answer;
}

}  // namespace
}  // namespace qg58

int main() {
#ifdef _WIN32
  // Requests and answers pass as they are, as on every other system: no "\r\n" for "\n", no end
  // of input at a Ctrl+Z.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::string line;
  while (std::getline(std::cin, line)) {
    qg58::Json answer;
    try {
      answer = qg58::Answer(nlohmann::json::parse(line));
    } catch (const qg58::BadRequest& e) {
      answer = {{"error", "bad request"}, {"detail", e.what()}};
    } catch (const nlohmann::json::exception& e) {
      answer = {{"error", "bad request"}, {"detail", e.what()}};
    }
    std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n'
              << std::flush;
  }
  return 0;
}
