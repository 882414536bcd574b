#pragma once

// bloomscout-data, the data-file tool: builds the data file from its readable source, checks a
// data file as the program reads it, runs the program's search and characteristics report from
// the command line, and measures how well the data base tells its species apart.
//
// Each job is a part of its own on top of the core library, with no streams or exit statuses:
// source.h (parse and build), check.h (the line checks), lookup.h (search and report) and
// stats.h (quality figures). RunDataTool is the command line over them: it parses the
// arguments, reads and writes the files, prints, and turns every error into one message and an
// exit status (diagnostic.h). main() only calls it, and the tests call it the same way.

#include <ostream>
#include <string>
#include <vector>

namespace bloomscout::datatool {

// Runs the tool with the command-line arguments after the program's name, printing results to
// out and messages to err. Returns the exit status.
int RunDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace bloomscout::datatool
