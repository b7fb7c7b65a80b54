#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace qg58 {

// The root of the run time's exceptions: a message for the reports and the class name that the
// last-resort report prints.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  virtual std::string_view ClassName() const noexcept { return "Exception"; }

 private:
  std::string message_;
};

// A text that the text-to-number conversion does not accept.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
  std::string_view ClassName() const noexcept override { return "EConvertError"; }
};

// The floating-point failures the program detects and names.
class EMathError : public Exception {
 public:
  using Exception::Exception;
  std::string_view ClassName() const noexcept override { return "EMathError"; }
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
  std::string_view ClassName() const noexcept override { return "EZeroDivide"; }
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
  std::string_view ClassName() const noexcept override { return "EInvalidOp"; }
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
  std::string_view ClassName() const noexcept override { return "EOverflow"; }
};

}  // namespace qg58
