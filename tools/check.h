#pragma once

// The checks of a data file: every way in which the program would read a line differently from
// what its writer meant, or could not load the file at all. The rules are those of the man page
// (bloomscout-data.1, section CHECKS), in the order they are listed there.

#include <string>
#include <string_view>
#include <vector>

#include "diagnostic.h"

namespace bloomscout::datatool {

// Returns the problems of a data file's contents in line order, those of one line in the order
// of the rules; an empty list when the file is clean. file names it in the diagnostics.
std::vector<Diagnostic> CheckDataFile(std::string_view bytes, const std::string& file);

}  // namespace bloomscout::datatool
