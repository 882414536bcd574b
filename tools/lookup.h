#pragma once

// The main window's search and the characteristics window's report, run on a data file from
// the command line, with the texts converted to UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "datafile.h"

namespace bloomscout::datatool {

// One name of a search's result list.
struct QueryMatch {
  std::string name;          // UTF-8, as the list shows it, without the field's trailing blanks
  int shared = 0;            // ticked traits the species carries
  std::vector<int> lacking;  // positions (1 to 51) of the ticked traits it does not carry
};

// Returns the positions of the traits named by their keys or captions. Throws ToolError
// (kExitTrouble) naming every unknown one.
TraitStates TicksFromNames(const std::vector<std::string>& names);

// Runs the main window's search for ticked on a loaded and split table and returns its result
// list in table order.
std::vector<QueryMatch> RunQuery(SpeciesTable& table, const TraitStates& ticked);

// Returns the characteristics report, in UTF-8, of the species that double-clicking the listed
// name utf8_name selects; nothing when no species has that name.
std::optional<std::vector<std::string>> DescribeSpecies(const SpeciesTable& table,
                                                        std::string_view utf8_name);

}  // namespace bloomscout::datatool
