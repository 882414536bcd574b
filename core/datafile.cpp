#include "datafile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "error.h"

namespace bloomscout {
namespace {

namespace fs = std::filesystem;

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr std::string_view kLineEnd = "\r\n";
// Far beyond what 1000 species need; keeps a device that never ends from filling the memory.
constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;
constexpr std::size_t kFirstRead = 64 * 1024;  // when the size is not known beforehand

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenFile(const fs::path& file, bool append) {
#ifdef _WIN32
  return FilePtr(_wfopen(file.c_str(), append ? L"ab" : L"rb"));
#else
  return FilePtr(std::fopen(file.c_str(), append ? "ab" : "rb"));
#endif
}

std::string Quoted(const fs::path& file) {
  return "\xE2\x80\x9C" + file.filename().string() + "\xE2\x80\x9D";
}

std::string Folder(const fs::path& file) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  return "\xE2\x80\x9C" + (ec ? file : absolute).parent_path().string() + "\xE2\x80\x9D";
}

std::string Reason(int error) { return std::generic_category().message(error); }

[[noreturn]] void Fail(const std::string& message) {
  throw DataError(DataError::Kind::Failed, message);
}

// Calls visit(begin, size, terminated) for every line of bytes, in order, while it returns true.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit&& visit) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const void* found = std::memchr(bytes.data() + pos, kCr, bytes.size() - pos);
    if (found == nullptr) {
      visit(pos, bytes.size() - pos, false);
      return;
    }
    const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    if (!visit(pos, end - pos, true)) return;
    pos = end + 1;
    if (pos < bytes.size() && bytes[pos] == kLf) ++pos;
  }
}

std::size_t CountLines(std::string_view bytes) {
  std::size_t count = 0;
  ForEachLine(bytes, [&](std::size_t, std::size_t, bool) { return ++count, true; });
  return count;
}

// Copies text (at most width characters) into a field of exactly width characters,
// blank-padded. Reuses the field's storage, so a reload allocates nothing.
void AssignField(std::string& field, std::string_view text, std::size_t width) {
  if (field.size() != width) field.resize(width);
  std::memcpy(field.data(), text.data(), text.size());
  std::memset(field.data() + text.size(), ' ', width - text.size());
}

// The same for the usual line, whose field text has a fixed length: the copy is inlined, which
// matters because every activation of the main window splits every line again.
template <std::size_t kLength, std::size_t kWidth>
void AssignFixedField(std::string& field, const char* text) {
  if (field.size() != kWidth) field.resize(kWidth);
  std::memcpy(field.data(), text, kLength);
  std::memset(field.data() + kLength, ' ', kWidth - kLength);
}

[[noreturn]] void FailOnFolder(const fs::path& file) {
  Fail("Bloomscout cannot read its data base " + Quoted(file) + " in the folder " + Folder(file) +
       ": it is a folder, not a file.");
}

// Reads the whole file. A size_hint of the file's size (a reload's last size) lets one read take
// it all, with no other call to find its size; otherwise the buffer grows as the file gives bytes.
FileBytes ReadAll(const fs::path& file, std::size_t size_hint) {
  std::error_code ec;
  errno = 0;
  const FilePtr in = OpenFile(file, false);
  if (!in) {
    const int error = errno;
    if (fs::is_directory(file, ec)) FailOnFolder(file);
    Fail("Bloomscout cannot open its data base " + Quoted(file) + " in the folder " +
         Folder(file) + ": " + Reason(error) + ".");
  }
  // One more than the hint, so that a file of the hinted size is known to end there.
  std::size_t capacity = std::max(size_hint + 1, kFirstRead);
  FileBytes bytes{std::make_unique_for_overwrite<char[]>(capacity), 0};
  for (;;) {
    bytes.size += std::fread(bytes.data.get() + bytes.size, 1, capacity - bytes.size, in.get());
    if (bytes.size < capacity) break;
    if (capacity > kMaxFileBytes) {
      Fail("The data base " + Quoted(file) + " in the folder " + Folder(file) +
           " is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
           " MB, far more than 1000 species need; it is probably not a Bloomscout data base.");
    }
    capacity *= 2;
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(grown.get(), bytes.data.get(), bytes.size);
    bytes.data = std::move(grown);
  }
  if (std::ferror(in.get())) {
    const int error = errno;
    if (fs::is_directory(file, ec)) FailOnFolder(file);
    Fail("Bloomscout cannot read its data base " + Quoted(file) + " in the folder " +
         Folder(file) + ": " + Reason(error) + ".");
  }
  return bytes;
}

}  // namespace

std::string ReadFileBytes(const fs::path& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  return std::string(ReadAll(file, ec ? 0 : static_cast<std::size_t>(size)).view());
}

std::vector<LineSpan> SplitFileLines(std::string_view bytes) {
  std::vector<LineSpan> lines;
  ForEachLine(bytes, [&](std::size_t begin, std::size_t size, bool terminated) {
    lines.push_back({begin, size, terminated});
    return true;
  });
  return lines;
}

void LoadLines(SpeciesTable& table, const fs::path& file) {
  FileBytes bytes = ReadAll(file, table.text.size);
  // One pass finds the lines; the table changes only once the whole file is known to fit.
  struct Span {
    std::size_t begin;
    std::size_t size;
  };
  Span spans[kMaxEntries + 1];  // left uninitialised: only slots 1 to count are written and read
  std::size_t count = 0;
  bool too_many = false;
  ForEachLine(bytes.view(), [&](std::size_t begin, std::size_t size, bool) {
    too_many = count == kMaxEntries;
    if (!too_many) spans[++count] = {begin, size};
    return !too_many;
  });
  if (too_many) {
    Fail("The data base " + Quoted(file) + " in the folder " + Folder(file) + " holds more than " +
         std::to_string(kMaxEntries) + " lines, and Bloomscout can load at most " +
         std::to_string(kMaxEntries) + " species. Remove the lines after line " +
         std::to_string(kMaxEntries) + ".");
  }
  table.text = std::move(bytes);
  for (std::size_t i = 1; i <= count; ++i) {
    table.lines[i] = table.text.view().substr(spans[i].begin, spans[i].size);
  }
  table.count = static_cast<std::int16_t>(count);
}

void SplitLines(SpeciesTable& table) {
  for (int i = 1; i <= table.count; ++i) {
    const std::string_view line = table.lines[i];
    SpeciesEntry& entry = table.entries[i];
    if (line.size() >= kNameChars + kTraitCount) {
      AssignFixedField<kNameChars, kNameField>(entry.name, line.data());
      AssignFixedField<kTraitCount, kTraitField>(entry.traits,
                                                 line.data() + line.size() - kTraitCount);
      continue;
    }
    AssignField(entry.name, line.substr(0, kNameChars), kNameField);
    const std::size_t trait_start = line.size() > kTraitCount ? line.size() - kTraitCount : 0;
    AssignField(entry.traits, line.substr(trait_start), kTraitField);
  }
}

std::string FormatEntryLine(std::string_view name, std::string_view traits) {
  std::string line(name);
  line.append(std::max<std::size_t>(1, kNameChars + 1 - std::min(name.size(), kNameChars + 1)),
              ' ');
  line.append(traits);
  return line;
}

void AppendEntry(std::string_view name, std::string_view traits, const fs::path& file) {
  if (traits.size() != kTraitCount ||
      traits.find_first_not_of(std::string_view("+.")) != std::string_view::npos) {
    throw std::invalid_argument("AppendEntry: traits must be a 51-character trait string");
  }
  if (name.find_first_of("\r\n") != std::string_view::npos) {
    throw DataError(DataError::Kind::Refused,
                    "A species name must stay on one line, but this one holds a line break. "
                    "Nothing was added to the data base.");
  }

  // Only a regular file is read for its line count and cut back after a failed write; a device
  // such as a full disk's stand-in has no lines to keep.
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  const bool existed = fs::exists(status);
  const bool regular = fs::is_regular_file(status);
  const std::string existing = regular || fs::is_directory(status) ? ReadFileBytes(file) : "";
  if (CountLines(existing) >= kMaxEntries) {
    throw DataError(DataError::Kind::Refused,
                    "The data base " + Quoted(file) + " already holds " +
                        std::to_string(kMaxEntries) +
                        " lines, the most that Bloomscout can load. Nothing was added.");
  }

  // A last line without CR LF (or ending in a lone LF) is closed first, so the new species
  // does not run on from it.
  const bool closed = existing.empty() || existing.back() == kCr ||
                      (existing.size() >= 2 && existing.ends_with(kLineEnd));
  std::string record = closed ? std::string() : std::string(kLineEnd);
  record += FormatEntryLine(name, traits);
  record += kLineEnd;

  errno = 0;
  FilePtr out = OpenFile(file, true);
  if (!out) {
    Fail("Bloomscout cannot open its data base " + Quoted(file) + " in the folder " +
         Folder(file) + " for writing: " + Reason(errno) + ". Nothing was added.");
  }
  // Unbuffered, so the line goes to the file in one write rather than in buffer-sized pieces.
  std::setvbuf(out.get(), nullptr, _IONBF, 0);
  errno = 0;
  const std::size_t written = std::fwrite(record.data(), 1, record.size(), out.get());
  int error = written == record.size() ? 0 : (errno != 0 ? errno : EIO);
  if (std::fclose(out.release()) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error == 0) return;

  std::string message = "Bloomscout could not add the species to its data base " + Quoted(file) +
                        " in the folder " + Folder(file) + ": " + Reason(error);
  if (regular) {
    fs::resize_file(file, existing.size(), ec);
  } else if (!existed) {
    fs::remove(file, ec);
  }
  if (ec) {
    message += ", and the partly written line could not be removed: " + ec.message() + ".";
  } else {
    message += ". The file was left as it was.";
  }
  Fail(message);
}

}  // namespace bloomscout
