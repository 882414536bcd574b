#pragma once

// What the data-file tool's commands report: problems found in an input file, placed as a
// compiler places them, and the one error that ends a command early.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace bloomscout::datatool {

// Exit statuses of every subcommand.
inline constexpr int kExitClean = 0;  // done, nothing wrong
inline constexpr int kExitProblems =
    1;  // the input has problems, or the species asked for is absent
inline constexpr int kExitTrouble = 2;  // a file could not be read or written, or bad usage

// One problem of an input file.
struct Diagnostic {
  std::string file;  // the file name as given on the command line
  std::size_t line;  // counted from 1
  std::string message;

  friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

// Returns "file:line: message".
inline std::string FormatDiagnostic(const Diagnostic& diagnostic) {
  return diagnostic.file + ":" + std::to_string(diagnostic.line) + ": " + diagnostic.message;
}

// Ends a command: a message for the user and the exit status it ends with.
class ToolError : public std::runtime_error {
 public:
  ToolError(int status, const std::string& message)
      : std::runtime_error(message), status_(status) {}

  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace bloomscout::datatool
