// The data file as the main window reads it: any bytes at all, loaded and split, then loaded
// again into the same table as every later activation does.

#include <cstdint>
#include <memory>
#include <string>

#include "datafile.h"
#include "error.h"
#include "fuzz_support.h"

using namespace bloomscout;
using namespace bloomscout::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto file = WriteDataFile(bytes);
  const std::vector<std::string_view> lines = ReferenceLines(bytes);
  const bool fits = lines.size() <= kMaxEntries;

  auto table = std::make_unique<SpeciesTable>();
  for (int load = 0; load < 2; ++load) {
    try {
      LoadLines(*table, file);
      Expect(fits, "a file of more than 1000 lines loaded");
    } catch (const DataError& error) {
      Expect(!fits, "a file that fits failed to load");
      Expect(error.kind() == DataError::Kind::Failed, "a failed load is no refusal");
      Expect(std::string_view(error.what()).find("more than 1000 lines") != std::string::npos,
             "the message says why the file does not load");
      Expect(table->count == 0, "a failed load changed the table");
      return 0;
    }
    SplitLines(*table);
    ExpectTableHolds(*table, lines);
  }
  return 0;
}
