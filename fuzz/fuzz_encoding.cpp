// The conversions between the data file's Windows-1252 and the windows' UTF-8: any byte string
// survives the round trip through UTF-8, and any UTF-8 text is either stored and read back as it
// was or refused with a message.

#include <cstdint>
#include <string>

#include "encoding.h"
#include "error.h"
#include "fuzz_support.h"

using namespace bloomscout;
using namespace bloomscout::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string utf8 = Cp1252ToUtf8(bytes);
  Expect(utf8.size() >= bytes.size() && utf8.size() <= 3 * bytes.size(), "UTF-8 length");
  try {
    Expect(Utf8ToCp1252(utf8) == bytes, "Windows-1252 text survives the round trip");
  } catch (const DataError&) {
    Broken("the UTF-8 form of Windows-1252 text was refused");
  }

  // The same bytes taken as UTF-8, as a typed name is.
  std::string stored;
  try {
    stored = Utf8ToCp1252(bytes);
  } catch (const DataError& error) {
    Expect(error.kind() == DataError::Kind::Refused, "a name that cannot be stored is refused");
    Expect(*error.what() != '\0', "a refusal says why");
    return 0;
  }
  Expect(stored.size() <= bytes.size(), "Windows-1252 length");
  Expect(Cp1252ToUtf8(stored) == bytes, "stored text reads back as typed");
  return 0;
}
