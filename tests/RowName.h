#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace qg58::testing {

// The name of a table row's test from its sentence (the row's `sentence`): its letters and digits,
// the words joined by underscores.
template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  bool gap = false;
  for (const char c : std::string(info.param.sentence)) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap && !name.empty()) name += '_';
      name += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  return name;
}

}  // namespace qg58::testing
