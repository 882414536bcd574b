#include "lookup.h"

#include <cassert>

#include "diagnostic.h"
#include "encoding.h"
#include "error.h"
#include "matching.h"
#include "report.h"
#include "text.h"

namespace bloomscout::datatool {

TraitStates TicksFromNames(const std::vector<std::string>& names) {
  TraitStates ticked{};
  std::string unknown;
  std::size_t unknown_count = 0;
  for (const std::string& name : names) {
    if (const std::optional<int> k = FindTrait(name)) {
      ticked[*k - 1] = true;
    } else {
      unknown += (unknown_count++ > 0 ? ", " : "") + Quote(name);
    }
  }
  if (unknown_count > 0) {
    throw ToolError(kExitTrouble,
                    std::string(unknown_count == 1 ? "unknown trait " : "unknown traits ") +
                        unknown + "; name traits by their keys or captions (see docs/traits.md)");
  }
  return ticked;
}

std::vector<QueryMatch> RunQuery(SpeciesTable& table, const TraitStates& ticked) {
  ScoreAll(table, BuildTraitString(ticked));
  FindBestScore(table);
  const std::vector<std::string> names = BestEntries(table);
  // BestEntries lists the entries at the best score in table order; these are their slots.
  std::vector<int> slots;
  for (int i = 1; i <= table.count; ++i) {
    if (table.entries[i].score == table.bestScore) slots.push_back(i);
  }
  assert(slots.size() == names.size());
  std::vector<QueryMatch> matches;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int entry = slots[i];
    QueryMatch match;
    match.name = ShownName(names[i]);
    for (int k = 1; k <= static_cast<int>(kTraitCount); ++k) {
      if (!ticked[k - 1]) continue;
      if (IsTraitPresent(table.entries[entry].traits, k)) {
        ++match.shared;
      } else {
        match.lacking.push_back(k);
      }
    }
    matches.push_back(std::move(match));
  }
  return matches;
}

std::optional<std::vector<std::string>> DescribeSpecies(const SpeciesTable& table,
                                                        std::string_view utf8_name) {
  std::string name;
  try {
    name = Utf8ToCp1252(utf8_name);
  } catch (const DataError&) {
    return std::nullopt;  // no stored name holds a character the file cannot hold
  }
  Selection selection;
  if (!SelectByName(table, selection, name)) return std::nullopt;
  std::vector<std::string> lines = ReportLines(selection);
  for (std::string& line : lines) line = Printable(Cp1252ToUtf8(line));
  return lines;
}

}  // namespace bloomscout::datatool
