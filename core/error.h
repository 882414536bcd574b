#pragma once

#include <stdexcept>
#include <string>

namespace bloomscout {

// The one error the core reports: a message written for the user, and whether the operation
// was merely refused (nothing happened; the program can go on) or failed on the data file.
class DataError : public std::runtime_error {
 public:
  enum class Kind {
    Refused,  // the request was turned down before anything was written
    Failed,   // the data file could not be read or written
  };

  DataError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace bloomscout
