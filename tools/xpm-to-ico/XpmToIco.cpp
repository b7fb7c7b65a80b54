// qg58-xpm-to-ico IN.xpm OUT.ico: turns an XPM image into a Windows icon file with an image at
// every size Windows shows, each scaled from the XPM by whole pixels; below 256 a bitmap of 32 bits
// a pixel (blue, green, red, alpha) with its AND mask, at 256 a PNG. The colour "None" is
// transparent. It runs on the building machine, so it is plain standard C++.
// qg58-xpm-to-ico IN.xpm OUT.png SIZE: the image alone as a PNG of that size, scaled the same way,
// for the web page's icons.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/WholePixels.h"
#include "tools/xpm-to-ico/ZlibStream.h"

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

// PNG's numbers have their highest byte first.
void PutBigEndian32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

Image Scaled(const Image& picture, int size) {
  Image scaled{size, size, {}};
  scaled.pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y) {
    const int sourceY = qg58::SourceIndex(y, size, picture.height);
    for (int x = 0; x < size; ++x) {
      const int sourceX = qg58::SourceIndex(x, size, picture.width);
      scaled.pixels.push_back(
          picture.pixels[static_cast<std::size_t>(sourceY * picture.width + sourceX)]);
    }
  }
  return scaled;
}

// A bitmap of twice the height (colours, then the AND mask), both bottom-up.
std::string BitmapImage(const Image& image) {
  const auto width = static_cast<std::uint32_t>(image.width);
  const auto height = static_cast<std::uint32_t>(image.height);
  const std::uint32_t maskRow = (width + 31) / 32 * 4;
  std::string out;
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

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
  }
  return ~crc;
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type) + std::string(data);
  out += typed;
  PutBigEndian32(out, Crc32(typed));
}

// A PNG of 8-bit red, green, blue and alpha, its rows unfiltered.
std::string PngImage(const Image& image) {
  const std::size_t rowLength = 1 + 4 * static_cast<std::size_t>(image.width);
  std::string rows;
  rows.reserve(rowLength * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows += '\0';
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y * image.width + x)];
      for (const int shift : {16, 8, 0, 24}) rows += static_cast<char>(pixel >> shift & 0xFF);
    }
  }
  std::string header;
  PutBigEndian32(header, static_cast<std::uint32_t>(image.width));
  PutBigEndian32(header, static_cast<std::uint32_t>(image.height));
  header += std::string_view("\x08\x06\0\0\0", 5);
  const std::size_t distances[] = {4, rowLength};
  std::string out("\x89PNG\r\n\x1A\n");
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", qg58::ZlibStream(rows, distances));
  PutChunk(out, "IEND", "");
  return out;
}

// The sizes Windows shows an icon at: 16 in title and task bars, 32 on the desktop, 24 and 48 in
// Explorer and the Start menu, 256 in large views. Windows reads the 256 image as a PNG, which
// takes a fraction of the bitmap's bytes.
constexpr int IconSizes[] = {16, 24, 32, 48, 256};
constexpr int PngSize = 256;

// The icon file: its directory, then the picture scaled by whole pixels to each size.
std::string IcoFile(const Image& picture) {
  constexpr std::uint32_t entryCount = std::size(IconSizes);
  std::string directory;
  Put16(directory, 0);
  Put16(directory, 1);
  Put16(directory, entryCount);
  std::string images;
  for (const int size : IconSizes) {
    const Image scaled = Scaled(picture, size);
    const std::string image = size == PngSize ? PngImage(scaled) : BitmapImage(scaled);
    // A size of 256 is written as 0.
    directory += static_cast<char>(size & 0xFF);
    directory += static_cast<char>(size & 0xFF);
    directory += '\0';
    directory += '\0';
    Put16(directory, 1);
    Put16(directory, 32);
    Put32(directory, static_cast<std::uint32_t>(image.size()));
    Put32(directory, static_cast<std::uint32_t>(6 + 16 * entryCount + images.size()));
    images += image;
  }
  return directory + images;
}

}  // namespace

namespace {

// The size of a PNG of the command line: a whole number from 1 to 1024.
int PngSizeArgument(const std::string& text) {
  std::size_t end = 0;
  int size = 0;
  try {
    size = std::stoi(text, &end);
  } catch (const std::exception&) {
    end = 0;
  }
  if (end != text.size() || size < 1 || size > 1024)
    throw std::runtime_error("the size " + text + " is not a whole number from 1 to 1024");
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: qg58-xpm-to-ico IN.xpm OUT.ico\n"
                 "       qg58-xpm-to-ico IN.xpm OUT.png SIZE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "qg58-xpm-to-ico: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    const Image picture = ReadXpm(text);
    const std::string file =
        argc == 4 ? PngImage(Scaled(picture, PngSizeArgument(argv[3]))) : IcoFile(picture);
    std::ofstream out(argv[2], std::ios::binary);
    if (!out.write(file.data(), static_cast<std::streamsize>(file.size())) || !out.flush()) {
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
