#pragma once

// Small fixtures for tests of the species table: trait strings and tables made from lines.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "datafile.h"

namespace bloomscout::testing {

// A 51-character trait string with '+' at the given positions (1-based), '.' elsewhere.
inline std::string Traits(std::initializer_list<int> present) {
  std::string text(kTraitCount, kAbsent);
  for (const int k : present) text[k - 1] = kPresent;
  return text;
}

// A table made from lines as a load would make it. The table's raw lines point into `lines`,
// which must outlive it only as far as SplitLines, called here.
inline std::unique_ptr<SpeciesTable> TableOf(const std::vector<std::string>& lines) {
  auto table = std::make_unique<SpeciesTable>();
  for (std::size_t i = 0; i < lines.size(); ++i) table->lines[i + 1] = lines[i];
  table->count = static_cast<std::int16_t>(lines.size());
  SplitLines(*table);
  return table;
}

}  // namespace bloomscout::testing
