/*
 * Checks the text form of a frame count and the round trip of the record through its file,
 * including loads and saves that fail. Each file case runs in its own ScopedCurrentDir, because
 * the helpers and the code under test use bare file names that resolve against the current folder.
 * The global record is shared by the tests, so each file test sets it to a known value before the
 * call it checks.
 */
#include "screens/record.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/screens/scoped_current_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Empty bytes still create the file, which the "empty file" case relies on. The stream closes on
// return, so the contents are on hand for the next call.
void WriteFile(const char* name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as empty bytes, the same as an empty one.
Bytes ReadFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Directory order is unspecified, so the names are sorted, and expected lists must be written in
// sorted order.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FormatTime, MinutesSecondsAndFrameWithinTheSecond) {
  // Sixty frames make a second: 3725 is 62 seconds and 5 frames, hence 01:02.05.
  const struct {
    uint32_t frames;
    const char* text;
  } cases[] = {
      {0, "00:00.00"},      {600, "00:10.00"},         {3599, "00:59.59"},
      {3600, "01:00.00"},   {3725, "01:02.05"},        {216000, "00:00.00"},  // minutes wrap at 60
      {216059, "00:00.59"}, {0xFFFFFFFFu, "06:28.15"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatTime(c.frames), c.text) << c.frames;
}

TEST(LoadRecord, ReadsUpToFourLittleEndianBytes) {
  // Bytes the file lacks count as zero and those past the fourth are ignored: 0x10, 0x0E gives 16
  // + 14 * 256 = 3600.
  const struct {
    const char* what;
    bool present;
    Bytes contents;
    uint32_t record;
  } cases[] = {
      {"no file", false, {}, 600},
      {"empty file", true, {}, 0},
      {"two bytes", true, {0x10, 0x0E}, 3600},
      {"four bytes", true, {0x78, 0x56, 0x34, 0x12}, 0x12345678u},
      {"six bytes", true, {0x01, 0x02, 0x00, 0x80, 0xFF, 0xFF}, 0x80000201u},
  };
  for (const auto& c : cases) {
    ScopedCurrentDir dir;
    if (c.present) WriteFile(RecordFileName, c.contents);
    // A value no case expects, so a load that leaves record untouched fails.
    record = 12345;
    LoadRecord();
    EXPECT_EQ(record, c.record) << c.what;
  }
}

TEST(LoadRecord, UnreadableFileGivesTheDefault) {
  ScopedCurrentDir dir;
  std::filesystem::create_directory(RecordFileName);  // opens, but every read fails
  record = 12345;
  LoadRecord();
  EXPECT_EQ(record, DefaultRecord);
}

TEST(SaveRecord, ReplacesTheFileWithFourLittleEndianBytes) {
  ScopedCurrentDir dir;
  WriteFile(RecordFileName, {1, 2, 3, 4, 5, 6});
  WriteFile(RecordTempFileName, {9, 9, 9, 9, 9, 9, 9, 9});  // left by a crash during a save
  record = 0x0A0B0C0Du;
  SaveRecord();
  EXPECT_EQ(ReadFile(RecordFileName), (Bytes{0x0D, 0x0C, 0x0B, 0x0A}));
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{RecordFileName});
  // Cleared so that the value checked next can only come from the file.
  record = 0;
  LoadRecord();
  EXPECT_EQ(record, 0x0A0B0C0Du);
}

// A save that cannot finish leaves score.dat as it was and no scratch file.
TEST(SaveRecord, FailedSaveKeepsTheOldRecord) {
  const struct {
    const char* what;
    std::function<bool()> breakSave;  // false: this setup cannot fail here
    std::function<void()> repair;
    std::vector<std::string> left;
  } cases[] = {
      {"scratch name taken by a folder",
       [] { return std::filesystem::create_directory(RecordTempFileName); },
       [] {},
       {RecordFileName, RecordTempFileName}},
      {"write cut short by the file size limit",
       [] {
         // The kernel then writes 2 of the 4 bytes and refuses the rest.
         signal(SIGXFSZ, SIG_IGN);
         // Only the soft limit drops; the hard one stays, so an ordinary user can raise it again.
         // SIGXFSZ is ignored because its default action would end the test process.
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = 2;
         return setrlimit(RLIMIT_FSIZE, &limit) == 0;
       },
       [] {
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = limit.rlim_max;
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       {RecordFileName}},
      {"read-only folder",
       [] {
         std::filesystem::permissions(
             ".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         return access(".", W_OK) != 0;  // root writes anyway
       },
       [] { std::filesystem::permissions(".", std::filesystem::perms::owner_all); },
       {RecordFileName}},
  };
  for (const auto& c : cases) {
    ScopedCurrentDir dir;
    const Bytes old{0x10, 0x0E, 0x00, 0x00};
    WriteFile(RecordFileName, old);
    if (!c.breakSave()) {
      // A setup may have taken partial effect, so it is undone here too.
      c.repair();
      std::cout << "[ SKIPPED  ] " << c.what << ": cannot be set up for this user\n";
      continue;
    }
    record = 5000;
    SaveRecord();
    // Undone before the checks: the size limit holds for the whole process, and the folder must be
    // writable again for its removal.
    c.repair();
    EXPECT_EQ(record, 5000u) << c.what;
    EXPECT_EQ(ReadFile(RecordFileName), old) << c.what;
    EXPECT_EQ(FolderEntries(dir.path()), c.left) << c.what;
  }
}

}  // namespace
