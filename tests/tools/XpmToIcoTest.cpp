#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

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

  // The converter's exit code for the file; `ico_` then holds what it wrote.
  int Convert(const fs::path& xpm) {
    const fs::path out = folder_ / "out.ico";
    const std::string command = std::string("'") + QG58_XPM_TO_ICO + "' '" + xpm.string() + "' '" +
                                out.string() + "' 2>/dev/null";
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

TEST_F(XpmToIco, WritesOneImageOf32BitsWithItsDirectory) {
  ASSERT_EQ(ConvertText(SmallXpm), 0);
  const std::uint32_t imageSize = 40 + 3 * 2 * 4 + 4 * 2;
  ASSERT_EQ(ico_.size(), 6 + 16 + imageSize);
  EXPECT_EQ(Word(0), 0u) << "reserved";
  EXPECT_EQ(Word(2), 1u) << "an icon, not a cursor";
  EXPECT_EQ(Word(4), 1u) << "one image";
  EXPECT_EQ(Byte(6), 3u) << "width";
  EXPECT_EQ(Byte(7), 2u) << "height";
  EXPECT_EQ(Word(10), 1u) << "planes";
  EXPECT_EQ(Word(12), 32u) << "bits a pixel";
  EXPECT_EQ(Dword(14), imageSize);
  EXPECT_EQ(Dword(18), 22u) << "the image right after the directory";
  EXPECT_EQ(Dword(22), 40u) << "the bitmap's header size";
  EXPECT_EQ(Dword(26), 3u);
  EXPECT_EQ(Dword(30), 4u) << "twice the height: colours and mask";
  EXPECT_EQ(Word(34), 1u);
  EXPECT_EQ(Word(36), 32u);
}

TEST_F(XpmToIco, WritesThePixelsBottomUpAsBlueGreenRedAlphaAndNoneTransparent) {
  ASSERT_EQ(ConvertText(SmallXpm), 0);
  const std::size_t pixels = 22 + 40;
  // The bottom row first: blue, transparent, red; then green's row: transparent, red, green.
  const std::uint32_t expected[] = {0xFF0000FF, 0x00000000, 0xFFFF0000,
                                    0x00000000, 0xFFFF0000, 0xFF00FF00};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(Dword(pixels + 4 * i), expected[i]) << "pixel " << i << " in the file's order";
  }
  // One 32-bit row of the mask a pixel row, bottom up, the leftmost pixel in the top bit.
  const std::size_t mask = pixels + 6 * 4;
  EXPECT_EQ(Dword(mask), 0x40u) << "the bottom row's middle pixel is transparent";
  EXPECT_EQ(Dword(mask + 4), 0x80u) << "the top row's first pixel is transparent";
}

TEST_F(XpmToIco, TurnsTheProgramsIconIntoAnOpaque32By32Icon) {
  ASSERT_EQ(Convert(QG58_MAINICON), 0);
  ASSERT_EQ(ico_.size(), 22u + 40 + 32 * 32 * 4 + 32 * 4);
  EXPECT_EQ(Byte(6), 32u);
  EXPECT_EQ(Byte(7), 32u);
  // The top row's fourth pixel is the grey of the axis's tip: the file's last row.
  EXPECT_EQ(Dword(22 + 40 + (31 * 32 + 3) * 4), 0xFF808080u);
  EXPECT_EQ(Dword(22 + 40 + (31 * 32) * 4), 0xFFFFFFFFu);
  for (std::size_t at = 22 + 40 + 32 * 32 * 4; at < ico_.size(); ++at) {
    ASSERT_EQ(Byte(at), 0u) << "no pixel of the icon is transparent";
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
