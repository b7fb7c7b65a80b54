#pragma once

#include "tests/driver/Driver.h"

namespace qg58::testing {

// Handles the events the window system holds for the program so far, and those they post in turn
// for a few rounds: a marker posted after them is handled after them, and each round posts the
// next marker once the last one came. A check that something did not happen then follows every
// event that could have made it happen, however busy the machine is.
inline void Settle() {
  constexpr int Rounds = 3;
  for (int round = 0; round < Rounds; ++round) {
    bool reached = false;
    driver::Later(0, [&reached] { reached = true; });
    ASSERT_TRUE(driver::WaitUntil([&reached] { return reached; }, 30000))
        << "the marker posted after the window system's events was not handled";
  }
}

}  // namespace qg58::testing
