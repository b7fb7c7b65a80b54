#pragma once

#include <string>

#include "platform/arith/Exceptions.h"

namespace qg58 {

// A window description that is not among the program's resources.
class EResNotFound : public Exception {
 public:
  explicit EResNotFound(const std::string& name) : Exception("Resource " + name + " not found") {}
  std::string_view ClassName() const noexcept override { return "EResNotFound"; }
};

// The window system refused to make a window, control or picture.
class EOutOfResources : public Exception {
 public:
  EOutOfResources() : Exception("Out of system resources") {}
  std::string_view ClassName() const noexcept override { return "EOutOfResources"; }
};

// A window description that does not fit its class: a control or handler the class does not
// publish, or a control of another kind than the class declares.
class EReadError : public Exception {
 public:
  using Exception::Exception;
  std::string_view ClassName() const noexcept override { return "EReadError"; }
};

}  // namespace qg58
