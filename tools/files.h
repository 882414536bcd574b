#pragma once

// Whole-file reads and writes for the tool's inputs and outputs.

#include <filesystem>
#include <string>
#include <string_view>

namespace bloomscout::datatool {

// Returns the whole contents of file. Throws ToolError (kExitTrouble) naming file and the cause.
std::string ReadWholeFile(const std::filesystem::path& file);

// Replaces file by bytes: writes a temporary file beside it and renames that over it, so file
// is either left as it was or holds all of bytes. Throws ToolError (kExitTrouble) naming file
// and the cause; the temporary file is then removed.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace bloomscout::datatool
