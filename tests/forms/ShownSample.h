#pragma once

#include <gtest/gtest.h>

#include "tests/driver/Driver.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {

// The sample window, shown and active.
class ShownSample : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.Show();
    ASSERT_TRUE(driver::WaitActive(form_));
  }
  TSampleF form_;
};

}  // namespace qg58::testing
