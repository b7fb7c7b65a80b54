// The soak's random choices: a seed gives the same run on every standard library, which is why
// the first choices of one seed are written down here; the page's build (libc++), the Windows
// build (mingw-w64's libstdc++) and Linux's all hold them to the same.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <map>
#include <vector>

#include "tests/RandomChoice.h"

namespace qg58::testing {
namespace {

TEST(RandomChoice, ASeedGivesTheSameChoicesOnEveryStandardLibrary) {
  RandomChoice picks(1958);
  std::vector<std::size_t> picked;
  for (int i = 0; i < 8; ++i) picked.push_back(picks.Pick(100));
  EXPECT_EQ(picked, (std::vector<std::size_t>{78, 43, 62, 64, 29, 73, 91, 46}));

  RandomChoice numbers(1958);
  std::vector<int> between;
  for (int i = 0; i < 8; ++i) between.push_back(numbers.Between(-20, 20));
  EXPECT_EQ(between, (std::vector<int>{-10, -5, 17, 10, -4, 18, -20, 18}));
}

TEST(RandomChoice, EveryValueOfTheRangeComesAndNoneOutsideIt) {
  RandomChoice random(7);
  std::map<int, int> seen;
  for (int i = 0; i < 7000; ++i) ++seen[random.Between(-3, 3)];
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen.begin()->first, -3);
  EXPECT_EQ(seen.rbegin()->first, 3);
  // About a thousand each; a choice that favoured some values would leave others far below.
  for (const auto& [value, count] : seen) EXPECT_GT(count, 850) << value;
}

TEST(RandomChoice, TheWholeRangeOfIntIsTakenWithoutOverflow) {
  RandomChoice random(7);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 64; ++i) {
    const int value = random.Between(INT_MIN, INT_MAX);
    negative |= value < 0;
    positive |= value > 0;
  }
  EXPECT_TRUE(negative && positive);
  EXPECT_EQ(random.Between(5, 5), 5);
  EXPECT_EQ(random.Pick(1), 0u);
}

}  // namespace
}  // namespace qg58::testing
