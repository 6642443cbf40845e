#pragma once
// Status and Result<T> carry the outcome of an operation that can fail: either success
// (with a value, for Result) or a message that says what went wrong, ready to show a
// player. Failures are ordinary return values; nothing here throws.

#include <string>
#include <utility>
#include <variant>

namespace driftlog::engine {

class Status {
 public:
  static Status ok() { return Status(); }
  static Status error(std::string message) { return Status(std::move(message)); }

  bool isOk() const { return !failed_; }
  explicit operator bool() const { return isOk(); }
  const std::string& message() const { return message_; }

 private:
  Status() = default;
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

  bool failed_ = false;
  std::string message_;
};

template <typename T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}           // NOLINT: implicit by design
  Result(Status failure) : state_(std::move(failure)) {}  // NOLINT: implicit by design

  bool isOk() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return isOk(); }

  const T& value() const& { return std::get<T>(state_); }
  T& value() & { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }

  // The failure; only valid when !isOk().
  const Status& status() const { return std::get<Status>(state_); }
  const std::string& message() const { return status().message(); }

 private:
  std::variant<T, Status> state_;
};

}  // namespace driftlog::engine
