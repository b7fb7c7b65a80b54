// The icon converter's file: its directory of the sizes Windows shows, each image the XPM scaled by
// whole pixels with its transparency, and the converter's refusals.
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/RowName.h"

namespace {

namespace fs = std::filesystem;

// Runs the converter on an XPM text in a folder of the test's own.
class XpmToIco : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test runs in a process of its own.
    folder_ = fs::temp_directory_path() / ("qg58-xpm-to-ico-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The converter's exit code for the file; `ico_` then holds what it wrote: the icon file, or with
  // a size the PNG of that size.
  int Convert(const fs::path& xpm, const std::string& pngSize = "") {
    const fs::path out = folder_ / (pngSize.empty() ? "out.ico" : "out.png");
    const std::string command = std::string("'") + QG58_XPM_TO_ICO + "' '" + xpm.string() + "' '" +
                                out.string() + "' " + pngSize + " 2>/dev/null";
    const int status = std::system(command.c_str());
    written_ = fs::exists(out);
    if (written_) {
      std::ifstream in(out, std::ios::binary);
      ico_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int ConvertText(std::string_view xpm) {
    const fs::path in = folder_ / "in.xpm";
    std::ofstream(in, std::ios::binary) << xpm;
    return Convert(in);
  }

  unsigned Byte(std::size_t at) const { return static_cast<unsigned char>(ico_.at(at)); }
  unsigned Word(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
  std::uint32_t Dword(std::size_t at) const { return Word(at) | Word(at + 2) << 16; }

  fs::path folder_;
  std::string ico_;
  bool written_ = false;
};

// A picture as an icon image shows it: 0xAARRGGBB row by row from the top, 0 where transparent;
// for a bitmap also its AND mask, true where the screen shows through.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::vector<bool> masked;
};

// The index of the source pixel under the centre of target pixel i.
int UnderTheCentre(int i, int targetLength, int sourceLength) {
  return static_cast<int>(std::floor((i + 0.5) * sourceLength / targetLength));
}

// Whether the image is the source scaled by whole pixels to size × size, its mask (if it has one)
// set where the source is transparent; says which pixel is wrong if not.
::testing::AssertionResult ScaledFrom(const Picture& image, const Picture& source, int size) {
  if (image.width != size || image.height != size) {
    return ::testing::AssertionFailure() << "the image is " << image.width << " x " << image.height;
  }
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int sourceX = UnderTheCentre(x, size, source.width);
      const int sourceY = UnderTheCentre(y, size, source.height);
      const std::uint32_t expected = source.pixels[std::size_t(sourceY * source.width + sourceX)];
      const std::size_t at = std::size_t(y * size + x);
      if (image.pixels[at] != expected) {
        std::ostringstream wrong;
        wrong << "pixel (" << x << "," << y << ") is #" << std::hex << image.pixels[at] << ", not #"
              << expected << ", the colour of source pixel (" << std::dec << sourceX << ","
              << sourceY << ")";
        return ::testing::AssertionFailure() << wrong.str();
      }
      if (!image.masked.empty() && image.masked[at] != (expected >> 24 == 0)) {
        return ::testing::AssertionFailure()
               << "the mask of pixel (" << x << "," << y << ") is " << image.masked[at];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The sizes Windows shows, in the order of the icon's directory.
constexpr int Sizes[] = {16, 24, 32, 48, 256};
constexpr std::size_t DirectoryBytes = 6 + 16 * std::size(Sizes);

// The converter's file read as the icon's directory and its images.
class IcoFile : public XpmToIco {
 protected:
  std::size_t Offset(std::size_t entry) const { return Dword(6 + 16 * entry + 12); }
  std::size_t Bytes(std::size_t entry) const { return Dword(6 + 16 * entry + 8); }
  bool IsPng(std::size_t entry) const {
    return ico_.compare(Offset(entry), 8, "\x89PNG\r\n\x1A\n") == 0;
  }

  // The image of the directory's entry: a PNG as Qt reads it, or a bottom-up bitmap of twice the
  // height, blue, green, red and alpha, then the mask a bit a pixel, the leftmost in the top bit
  // and each row a whole number of 32-bit words.
  Picture Image(std::size_t entry) const {
    const std::size_t at = Offset(entry);
    Picture image;
    if (IsPng(entry)) {
      const QImage png = QImage::fromData(reinterpret_cast<const uchar*>(ico_.data() + at),
                                          static_cast<int>(Bytes(entry)), "PNG")
                             .convertToFormat(QImage::Format_ARGB32);
      image.width = png.width();
      image.height = png.height();
      for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) image.pixels.push_back(png.pixel(x, y));
      }
      return image;
    }
    image.width = static_cast<int>(Dword(at + 4));
    image.height = static_cast<int>(Dword(at + 8) / 2);
    const auto width = static_cast<std::size_t>(image.width);
    const auto height = static_cast<std::size_t>(image.height);
    const std::size_t maskRow = (width + 31) / 32 * 4;
    if (Dword(at) != 40 || Word(at + 12) != 1 || Word(at + 14) != 32 ||
        Bytes(entry) != 40 + height * (width * 4 + maskRow))
      return {};
    image.pixels.resize(width * height);
    image.masked.resize(width * height);
    const std::size_t mask = at + 40 + width * height * 4;
    for (std::size_t y = 0; y < height; ++y) {
      const std::size_t fileRow = height - 1 - y;
      for (std::size_t x = 0; x < width; ++x) {
        image.pixels[y * width + x] = Dword(at + 40 + (fileRow * width + x) * 4);
        image.masked[y * width + x] =
            (Byte(mask + fileRow * maskRow + x / 8) << (x % 8) & 0x80) != 0;
      }
    }
    return image;
  }
};

TEST_F(IcoFile, ListsTheFiveSizesWindowsShowsAt32BitsEachAndThe256AsAPng) {
  ASSERT_EQ(Convert(QG58_MAINICON), 0);
  ASSERT_GE(ico_.size(), DirectoryBytes);
  EXPECT_EQ(Word(0), 0u) << "reserved";
  EXPECT_EQ(Word(2), 1u) << "an icon, not a cursor";
  ASSERT_EQ(Word(4), std::size(Sizes)) << "images";
  std::size_t next = DirectoryBytes;
  for (std::size_t entry = 0; entry < std::size(Sizes); ++entry) {
    const std::size_t at = 6 + 16 * entry;
    const unsigned size = static_cast<unsigned>(Sizes[entry]);
    EXPECT_EQ(Byte(at), size % 256) << "the width of entry " << entry << ", 0 for 256";
    EXPECT_EQ(Byte(at + 1), size % 256) << "the height of entry " << entry;
    EXPECT_EQ(Word(at + 2), 0u) << "no palette, reserved";
    EXPECT_EQ(Word(at + 4), 1u) << "planes";
    EXPECT_EQ(Word(at + 6), 32u) << "bits a pixel";
    EXPECT_EQ(Offset(entry), next) << "entry " << entry << " right after the one before";
    EXPECT_EQ(IsPng(entry), size == 256) << "entry " << entry;
    next = Offset(entry) + Bytes(entry);
  }
  EXPECT_EQ(next, ico_.size()) << "the last image ends the file";
  // As a bitmap the 256 image would take 270,376 bytes.
  EXPECT_LE(Bytes(4), 16384u) << "the PNG image's bytes";
}

// One of the sizes, by its entry in the directory.
struct SizeRow {
  const char* sentence;
  std::size_t entry;
};

void PrintTo(const SizeRow& row, std::ostream* out) {
  *out << row.sentence;
}

class IcoFileAtSize : public IcoFile, public ::testing::WithParamInterface<SizeRow> {
 protected:
  int Size() const { return Sizes[GetParam().entry]; }
  Picture ImageOfTheSize() const { return Image(GetParam().entry); }
};

// 20 x 12 pixels, each of its own colour that tells its place, those whose x + y is a multiple of
// 3 transparent: a pixel from the wrong place, a blended one or swapped axes show.
constexpr int PositionWidth = 20;
constexpr int PositionHeight = 12;

std::uint32_t PositionColour(int x, int y) {
  if ((x + y) % 3 == 0) return 0;
  return 0xFF000055 | static_cast<std::uint32_t>(12 * x) << 16 |
         static_cast<std::uint32_t>(20 * y) << 8;
}

std::string PositionXpm() {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  std::string xpm = "/* XPM */\nstatic const char* position[] = {\n\"" +
                    std::to_string(PositionWidth) + " " + std::to_string(PositionHeight) + " " +
                    std::to_string(PositionWidth * PositionHeight) + " 2\",\n";
  for (int y = 0; y < PositionHeight; ++y) {
    for (int x = 0; x < PositionWidth; ++x) {
      char colour[8];
      std::snprintf(colour, sizeof colour, "#%06X", PositionColour(x, y) & 0xFFFFFF);
      xpm += std::string("\"") + letters[std::size_t(x)] + letters[std::size_t(y)] + " c " +
             (PositionColour(x, y) == 0 ? "None" : colour) + "\",\n";
    }
  }
  for (int y = 0; y < PositionHeight; ++y) {
    xpm += '"';
    for (int x = 0; x < PositionWidth; ++x)
      xpm += {letters[std::size_t(x)], letters[std::size_t(y)]};
    xpm += "\",\n";
  }
  return xpm + "};\n";
}

TEST_P(IcoFileAtSize, ShowsThePixelUnderEachPixelsCentreAndItsTransparency) {
  ASSERT_EQ(ConvertText(PositionXpm()), 0);
  Picture position{PositionWidth, PositionHeight, {}, {}};
  for (int y = 0; y < PositionHeight; ++y) {
    for (int x = 0; x < PositionWidth; ++x) position.pixels.push_back(PositionColour(x, y));
  }
  EXPECT_TRUE(ScaledFrom(ImageOfTheSize(), position, Size()));
}

// Three by two pixels, two characters a pixel, every colour form the converter reads.
constexpr std::string_view SmallXpm = R"(/* XPM */
static const char* small[] = {
"3 2 4 2",
/* the colours */
"aa c None",
"bb c #FF0000",
"cc m white c #0F0",
"dd c #00000000FFFF",
"aabbcc",
"ddaabb"};
)";

TEST_P(IcoFileAtSize, ReadsEveryColourFormAndNoneAsTransparent) {
  ASSERT_EQ(ConvertText(SmallXpm), 0);
  const Picture small{
      3, 2, {0x00000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000, 0xFFFF0000}, {}};
  EXPECT_TRUE(ScaledFrom(ImageOfTheSize(), small, Size()));
}

TEST_P(IcoFileAtSize, ShowsTheProgramsIconInItsOwnColoursOpaque) {
  ASSERT_EQ(Convert(QG58_MAINICON), 0);
  // Qt's own reader of the XPM.
  const QImage read = QImage(QG58_MAINICON).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(read.size(), QSize(32, 32));
  Picture mainIcon{32, 32, {}, {}};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) mainIcon.pixels.push_back(read.pixel(x, y));
  }
  EXPECT_TRUE(ScaledFrom(ImageOfTheSize(), mainIcon, Size()));
}

INSTANTIATE_TEST_SUITE_P(WindowsSizes, IcoFileAtSize,
                         ::testing::Values(SizeRow{"16 pixels for title and task bars", 0},
                                           SizeRow{"24 pixels for Explorer", 1},
                                           SizeRow{"32 pixels for the desktop", 2},
                                           SizeRow{"48 pixels for Explorer and the Start menu", 3},
                                           SizeRow{"256 pixels for large views", 4}),
                         qg58::testing::RowName<SizeRow>);

// The web page's icons: one PNG of a size, scaled as the icon's images are.
class PngOfOneSize : public XpmToIco, public ::testing::WithParamInterface<int> {
 protected:
  Picture Read() const {
    const QImage png = QImage::fromData(reinterpret_cast<const uchar*>(ico_.data()),
                                        static_cast<int>(ico_.size()), "PNG")
                           .convertToFormat(QImage::Format_ARGB32);
    Picture picture{png.width(), png.height(), {}, {}};
    for (int y = 0; y < png.height(); ++y) {
      for (int x = 0; x < png.width(); ++x) picture.pixels.push_back(png.pixel(x, y));
    }
    return picture;
  }
};

TEST_P(PngOfOneSize, ShowsThePixelUnderEachPixelsCentreAndItsTransparency) {
  const fs::path in = folder_ / "in.xpm";
  std::ofstream(in, std::ios::binary) << PositionXpm();
  ASSERT_EQ(Convert(in, std::to_string(GetParam())), 0);
  Picture position{PositionWidth, PositionHeight, {}, {}};
  for (int y = 0; y < PositionHeight; ++y) {
    for (int x = 0; x < PositionWidth; ++x) position.pixels.push_back(PositionColour(x, y));
  }
  EXPECT_TRUE(ScaledFrom(Read(), position, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(WebAppSizes, PngOfOneSize, ::testing::Values(32, 192, 512));

TEST_F(XpmToIco, RefusesAPngSizeThatIsNoWholeNumberFrom1To1024) {
  for (const char* size : {"0", "1025", "12px", "x"}) {
    EXPECT_EQ(Convert(QG58_MAINICON, size), 1) << size;
    EXPECT_FALSE(written_) << size;
  }
}

struct Refusal {
  const char* sentence;
  std::string_view xpm;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
  *out << refusal.sentence;
}

class XpmToIcoRefuses : public XpmToIco, public ::testing::WithParamInterface<Refusal> {};

TEST_P(XpmToIcoRefuses, WithExitCode1AndNoFile) {
  EXPECT_EQ(ConvertText(GetParam().xpm), 1);
  EXPECT_FALSE(written_);
}

INSTANTIATE_TEST_SUITE_P(
    Table, XpmToIcoRefuses,
    ::testing::Values(
        Refusal{"a row shorter than the width", R"("2 1 1 1", "a c #000000", "a")"},
        Refusal{"fewer rows than the height", R"("1 2 1 1", "a c #000000", "a")"},
        Refusal{"a pixel of no colour", R"("2 1 1 1", "a c #000000", "ab")"},
        Refusal{"a colour line without a colour", R"("1 1 1 1", "a m #000000", "a")"},
        Refusal{"a colour by a name it does not know", R"("1 1 1 1", "a c red", "a")"},
        Refusal{"a values line without the characters a pixel", R"("1 1 1", "a c #000000", "a")"},
        Refusal{"an image wider than an icon can be", R"("257 1 1 1", "a c #000000", "a")"},
        Refusal{"no strings at all", "/* XPM */"}),
    qg58::testing::RowName<Refusal>);

}  // namespace
