// The icon theme's PNG icons: scaled from the XPM by whole pixels, never smoothed.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QString>
#include <string>
#include <vector>

#include "app/IconPng.h"

namespace {

// A 32 x 32 picture whose every pixel tells where it lies: red 8·column, green 8·row. A scaled
// pixel whose colour is not of this form has been smoothed.
QImage PositionPicture() {
  // qRgb sets alpha to 255, and the largest value is 8 · 31 = 248, so each index fits its byte.
  // Steps of 8 make a blend visible: halfway between columns 1 and 2 is 12, which is no multiple
  // of 8.
  QImage picture(32, 32, QImage::Format_ARGB32);
  for (int row = 0; row < 32; ++row) {
    for (int col = 0; col < 32; ++col) picture.setPixel(col, row, qRgb(8 * col, 8 * row, 0));
  }
  return picture;
}

// Whether the source indices of the pixels along one axis of a scaled picture run 0, 1, ..., 31
// in order, each repeated floor(size / 32) or ceil(size / 32) times; says what is wrong if not.
testing::AssertionResult RunsCoverTheSource(const std::vector<int>& sources, int size) {
  // For size 48 the bounds are 1 and 79 / 32 = 2, for 100 they are 3 and 4; for 64 both are 2, so
  // the runs must be equal.
  const int shortest = size / 32;
  const int longest = (size + 31) / 32;
  int expected = 0;
  int run = 0;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // run is 0 here only at the first pixel. A picture that starts at source pixel 1 is then
    // reported as showing a wrong pixel, not as having a run of no width.
    if (sources[i] == expected + 1 && run > 0) {
      ++expected;
      if (run < shortest || run > longest) {
        return testing::AssertionFailure()
               << "source pixel " << expected - 1 << " is " << run << " pixels wide";
      }
      run = 0;
    }
    if (sources[i] != expected) {
      return testing::AssertionFailure()
             << "pixel " << i << " shows source pixel " << sources[i] << ", not " << expected;
    }
    ++run;
  }
  // No later pixel closes the last run, so its width is checked here. An empty list fails here
  // too, with expected still 0.
  if (expected != 31 || run < shortest || run > longest) {
    return testing::AssertionFailure()
           << "the last run shows source pixel " << expected << " over " << run << " pixels";
  }
  return testing::AssertionSuccess();
}

// GoogleTest allows only letters, digits and underscores in a test name, hence "48x48".
std::string SizeName(const testing::TestParamInfo<int>& size) {
  return std::to_string(size.param) + "x" + std::to_string(size.param);
}

class ScaleByWholePixels : public testing::TestWithParam<int> {};

TEST_P(ScaleByWholePixels, everyPixelCopiesOneSourcePixelAndEverySourcePixelShowsInOrder) {
  const int size = GetParam();
  const QImage scaled = qg58::ScaleByWholePixels(PositionPicture(), size);
  ASSERT_EQ(scaled.size(), QSize(size, size));

  std::vector<int> columns(size, -1);
  std::vector<int> rows(size, -1);
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      const QRgb pixel = scaled.pixel(col, row);
      ASSERT_TRUE(qRed(pixel) % 8 == 0 && qGreen(pixel) % 8 == 0 && qBlue(pixel) == 0 &&
                  qAlpha(pixel) == 255)
          << "pixel (" << col << "," << row << ") is #" << std::hex << pixel
          << ", a colour the picture does not hold";
      const int sourceCol = qRed(pixel) / 8;
      const int sourceRow = qGreen(pixel) / 8;
      // Row 0 fills columns and column 0 fills rows before the comparisons below read them, so
      // after the loop the two lists stand for the whole picture.
      if (row == 0) columns[col] = sourceCol;
      if (col == 0) rows[row] = sourceRow;
      ASSERT_EQ(sourceCol, columns[col]) << "column " << col << " mixes source columns";
      ASSERT_EQ(sourceRow, rows[row]) << "row " << row << " mixes source rows";
    }
  }
  EXPECT_TRUE(RunsCoverTheSource(columns, size)) << "across the columns";
  EXPECT_TRUE(RunsCoverTheSource(rows, size)) << "down the rows";
}

// 48 and 100 are not multiples of 32, so their runs must mix two widths.
INSTANTIATE_TEST_SUITE_P(AtTheIconThemeSizesAndInBetween, ScaleByWholePixels,
                         testing::Values(32, 48, 64, 100, 128, 256), SizeName);

// The PNG files the build made for installation (in QG58_ICON_DIR), beside the XPM they come from
// (QG58_MAINICON).
QImage ReadIcon(const QString& path, const char* format) {
  QImageReader reader(path);
  // A file of another format gives a null picture, which then fails the size check in SetUp.
  if (reader.format() != format) return {};
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

class BuiltIcon : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    mainIcon = ReadIcon(QG58_MAINICON, "xpm");
    // A fatal failure in SetUp keeps the test body from running, so the bodies can index 32 x 32
    // pixels without a check.
    ASSERT_EQ(mainIcon.size(), QSize(32, 32)) << QG58_MAINICON << " is not a 32 x 32 picture";
    path = QString("%1/%2x%2/apps/qg58.png").arg(QG58_ICON_DIR).arg(GetParam());
    icon = ReadIcon(path, "png");
    ASSERT_EQ(icon.size(), QSize(GetParam(), GetParam()))
        << path.toStdString() << " is not a PNG picture of that size";
  }

  QImage mainIcon;
  QString path;
  QImage icon;
};

TEST_P(BuiltIcon, holdsExactlyTheColoursOfTheXpm) {
  QSet<QRgb> xpmColours;
  QSet<QRgb> pngColours;
  for (int row = 0; row < 32; ++row) {
    for (int col = 0; col < 32; ++col) xpmColours.insert(mainIcon.pixel(col, row));
  }
  for (int row = 0; row < icon.height(); ++row) {
    for (int col = 0; col < icon.width(); ++col) pngColours.insert(icon.pixel(col, row));
  }
  // The fixed count keeps two pictures that have lost the same colours from passing as equal.
  EXPECT_EQ(xpmColours.size(), 16);
  EXPECT_EQ(pngColours, xpmColours) << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(OfEverySizeInstalled, BuiltIcon, testing::Values(32, 48, 64, 128, 256),
                         SizeName);

// A fixture of its own takes its own sizes. 48 must stay out: its factor would be 48 / 32 = 1, and
// column 47 lies outside the XPM.
class BuiltIconAtWholeMultiple : public BuiltIcon {};

TEST_P(BuiltIconAtWholeMultiple, showsEveryXpmPixelAsASquareBlock) {
  const int factor = GetParam() / 32;
  for (int row = 0; row < icon.height(); ++row) {
    for (int col = 0; col < icon.width(); ++col) {
      // name() leaves out alpha, so only red, green and blue are compared by place. At size 256
      // the factor is 8, and columns 0 to 7 map to XPM column 0.
      ASSERT_EQ(QColor(icon.pixel(col, row)).name(),
                QColor(mainIcon.pixel(col / factor, row / factor)).name())
          << "pixel (" << col << "," << row << ") of " << path.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OfTheSizesThatAreWholeMultiples, BuiltIconAtWholeMultiple,
                         testing::Values(32, 64, 128, 256), SizeName);

}  // namespace
