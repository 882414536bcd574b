#include "text.h"

#include "encoding.h"

namespace bloomscout::datatool {

std::string Quote(std::string_view utf8) {
  return "\xE2\x80\x9C" + std::string(utf8) + "\xE2\x80\x9D";
}

std::string Plural(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string ShownName(std::string_view stored) { return Cp1252ToUtf8(TrimTrailingBlanks(stored)); }

}  // namespace bloomscout::datatool
