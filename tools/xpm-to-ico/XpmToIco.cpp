// qg58-xpm-to-ico IN.xpm OUT.ico: turns an XPM image into a Windows icon file with one image of
// the same size, 32 bits a pixel (blue, green, red, alpha) with its AND mask; the colour "None"
// is transparent. It runs on the building machine, so it is plain standard C++.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Image {
  int width = 0;
  int height = 0;
  // 0xAARRGGBB, row by row from the top.
  std::vector<std::uint32_t> pixels;
};

// The quoted strings of the XPM file, in order; comments are skipped.
std::vector<std::string> QuotedStrings(const std::string& text) {
  std::vector<std::string> strings;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.compare(at, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", at + 2);
      if (end == std::string::npos) break;
      at = end + 1;
    } else if (text[at] == '"') {
      const std::size_t end = text.find('"', at + 1);
      if (end == std::string::npos) throw std::runtime_error("a string without its closing quote");
      strings.push_back(text.substr(at + 1, end - at - 1));
      at = end;
    }
  }
  return strings;
}

int HexDigits(const std::string& digits) {
  return static_cast<int>(std::stoul(digits, nullptr, 16));
}

// "#RGB", "#RRGGBB", "#RRRRGGGGBBBB", "None", "black" or "white" as 0xAARRGGBB.
std::uint32_t Colour(const std::string& value) {
  if (value == "None" || value == "none") return 0;
  if (value == "black") return 0xFF000000;
  if (value == "white") return 0xFFFFFFFF;
  if (value.size() < 2 || value[0] != '#' || (value.size() - 1) % 3 != 0 ||
      value.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    throw std::runtime_error("the colour \"" + value + "\" is not one of #RGB, #RRGGBB, None");
  const std::size_t digits = (value.size() - 1) / 3;
  if (digits > 4) throw std::runtime_error("the colour \"" + value + "\" has too many digits");
  std::uint32_t colour = 0xFF000000;
  for (std::size_t part = 0; part < 3; ++part) {
    const int component = HexDigits(value.substr(1 + part * digits, digits));
    const int maximum = (1 << (4 * digits)) - 1;
    const auto byte = static_cast<std::uint32_t>((component * 255 + maximum / 2) / maximum);
    colour |= byte << (16 - 8 * part);
  }
  return colour;
}

Image ReadXpm(const std::string& text) {
  const std::vector<std::string> strings = QuotedStrings(text);
  if (strings.empty()) throw std::runtime_error("no XPM values");
  std::istringstream values(strings[0]);
  int colours = 0;
  int charsPerPixel = 0;
  Image image;
  if (!(values >> image.width >> image.height >> colours >> charsPerPixel) || image.width < 1 ||
      image.height < 1 || image.width > 256 || image.height > 256 || colours < 1 ||
      charsPerPixel < 1)
    throw std::runtime_error("the values line \"" + strings[0] + "\" is not an icon's");
  if (strings.size() <
      1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(image.height))
    throw std::runtime_error("fewer colours or rows than the values line says");

  std::map<std::string, std::uint32_t> palette;
  for (int i = 1; i <= colours; ++i) {
    const std::string& line = strings[static_cast<std::size_t>(i)];
    if (line.size() < static_cast<std::size_t>(charsPerPixel))
      throw std::runtime_error("the colour line \"" + line + "\" is too short");
    std::istringstream keys(line.substr(static_cast<std::size_t>(charsPerPixel)));
    std::string key;
    std::string value;
    bool found = false;
    while (keys >> key >> value) {
      if (key == "c") {
        palette[line.substr(0, static_cast<std::size_t>(charsPerPixel))] = Colour(value);
        found = true;
      }
    }
    if (!found) throw std::runtime_error("the colour line \"" + line + "\" has no colour (c)");
  }

  image.pixels.reserve(static_cast<std::size_t>(image.width) *
                       static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const std::string& row = strings[1 + static_cast<std::size_t>(colours + y)];
    if (row.size() != static_cast<std::size_t>(image.width * charsPerPixel))
      throw std::runtime_error("row " + std::to_string(y) + " is not " +
                               std::to_string(image.width) + " pixels long");
    for (int x = 0; x < image.width; ++x) {
      const auto found = palette.find(row.substr(static_cast<std::size_t>(x * charsPerPixel),
                                                 static_cast<std::size_t>(charsPerPixel)));
      if (found == palette.end())
        throw std::runtime_error("row " + std::to_string(y) + " has a pixel of no colour");
      image.pixels.push_back(found->second);
    }
  }
  return image;
}

void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The icon file: its directory of one entry, then the image as a bitmap of twice the height
// (colours, then the AND mask), both bottom-up.
std::string IcoFile(const Image& image) {
  const auto width = static_cast<std::uint32_t>(image.width);
  const auto height = static_cast<std::uint32_t>(image.height);
  const std::uint32_t maskRow = (width + 31) / 32 * 4;
  const std::uint32_t imageSize = 40 + width * height * 4 + maskRow * height;
  std::string out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  out += static_cast<char>(width & 0xFF);
  out += static_cast<char>(height & 0xFF);
  out += '\0';
  out += '\0';
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, imageSize);
  Put32(out, 6 + 16);

  Put32(out, 40);
  Put32(out, width);
  Put32(out, height * 2);
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      Put32(out, image.pixels[static_cast<std::size_t>(y * image.width + x)]);
    }
  }
  for (int y = image.height - 1; y >= 0; --y) {
    std::string row(maskRow, '\0');
    for (int x = 0; x < image.width; ++x) {
      if (image.pixels[static_cast<std::size_t>(y * image.width + x)] >> 24 == 0)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    }
    out += row;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qg58-xpm-to-ico IN.xpm OUT.ico\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "qg58-xpm-to-ico: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    const std::string ico = IcoFile(ReadXpm(text));
    std::ofstream out(argv[2], std::ios::binary);
    if (!out.write(ico.data(), static_cast<std::streamsize>(ico.size())) || !out.flush()) {
      std::cerr << "qg58-xpm-to-ico: cannot write " << argv[2] << "\n";
      std::remove(argv[2]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "qg58-xpm-to-ico: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
