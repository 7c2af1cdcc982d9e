/*
 * Checks how a count of frames is written as a time, and how the record is read from and written
 * to disk. The file tests work in a ScopedCurrentDir, since the record's file name is relative,
 * and pass the value through the global record: LoadRecord fills it and SaveRecord writes it out.
 * The largest test arranges a folder, loads, saves twice and folds all it saw into one string,
 * with Describe giving the folder's contents, so that one comparison covers the whole case.
 */
#include "game/record.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ordinary_user.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;

void WriteFile(const char* name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  // Stream buffer iterators take the bytes raw, where >> would skip those that look like white
  // space.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives the entries in no set order, so they are sorted to make the results
  // comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FormatTime, MinutesSecondsAndFrameWithinTheSecond) {
  // Sixty frames make a second, and the last field counts frames, not hundredths: 3725 is 62
  // seconds and 5 frames, so 01:02.05. The largest value is 71582788 seconds and 15 frames; its
  // 1193046 whole minutes leave 6 modulo 60.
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
  // Bytes the file lacks count as zero: 10 0E reads as 0x0E10, which is 3600, and an empty file
  // gives 0, not the 600 of a missing one. Bytes after the fourth are ignored.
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
    if (c.present) WriteFile(kRecordFileName, c.contents);
    // No case expects this value, so a load that leaves record untouched fails the test.
    record = 12345;
    LoadRecord();
    EXPECT_EQ(record, c.record) << c.what;
  }
}

TEST(LoadRecord, UnreadableFileGivesTheDefault) {
  ScopedCurrentDir dir;
  std::filesystem::create_directory(kRecordFileName);  // opens, but every read fails
  record = 12345;
  LoadRecord();
  EXPECT_EQ(record, kDefaultRecord);
}

TEST(SaveRecord, ReplacesTheFileWithFourLittleEndianBytes) {
  ScopedCurrentDir dir;
  // Longer than a record, so old bytes left at the end would show.
  WriteFile(kRecordFileName, {1, 2, 3, 4, 5, 6});
  record = 0x0A0B0C0Du;
  SaveRecord();
  EXPECT_EQ(ReadFile(kRecordFileName), (Bytes{0x0D, 0x0C, 0x0B, 0x0A}));
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{kRecordFileName});
  // Cleared so that the value checked below can only come from the file.
  record = 0;
  LoadRecord();
  EXPECT_EQ(record, 0x0A0B0C0Du);
}

// What a folder holds, name by name: a file as its bytes in hex and its mode,
// a link as what it names, a folder as what it holds.
std::string Describe(const std::filesystem::path& folder) {
  std::string text;
  for (const std::string& name : FolderEntries(folder)) {
    const std::filesystem::path path = folder / name;
    struct stat info;
    // lstat looks at the link itself; stat would follow it, and fail where the target does not
    // exist.
    lstat(path.c_str(), &info);
    std::string what;
    if (S_ISLNK(info.st_mode)) {
      what = "->" + std::filesystem::read_symlink(path).string();
    } else if (S_ISDIR(info.st_mode)) {
      what = "{" + Describe(path) + "}";
    } else if (S_ISFIFO(info.st_mode)) {
      // A FIFO is named but not read, because opening one for reading waits for a writer.
      what = "fifo";
    } else {
      char mode[8];
      std::snprintf(mode, sizeof mode, "/%03o", info.st_mode & 0777);
      for (unsigned char byte : ReadFile(path.c_str())) {
        what += "0123456789abcdef"[byte >> 4];
        what += "0123456789abcdef"[byte & 15];
      }
      what += mode;
    }
    text += (text.empty() ? "" : " ") + name + ":" + what;
  }
  return text;
}

// Every kind of thing score.dat and its folder can be: what LoadRecord reads
// (without blocking), what two saves of a new record leave in the folder, and
// how many lines they write on stderr. The folder starts with the old record
// 3600 (100e0000) unless a case says otherwise; the new one is 5000 (88130000).
TEST(SaveRecord, EveryKindOfRecordFileAndFolder) {
  namespace fs = std::filesystem;
  const Bytes old{0x10, 0x0E, 0x00, 0x00};
  const auto oldFile = [&] { WriteFile(kRecordFileName, old); };
  // The columns are the case's name, what sets up the folder, the value LoadRecord must give, the
  // folder as Describe writes it after the saves, and the lines on stderr from both saves
  // together. A failing case expects 1, not 2, so the second failure in a row stays silent.
  const struct {
    const char* what;
    std::function<void()> arrange;
    uint32_t loaded;
    std::string left;
    int messages;
  } cases[] = {
      {"plain file", oldFile, 3600, "score.dat:88130000/644", 0},
      {"no file yet", [] {}, 600, "score.dat:88130000/644", 0},
      {"private file keeps its mode",
       [&] {
         oldFile();
         chmod(kRecordFileName, 0600);
       },
       3600, "score.dat:88130000/600", 0},
      {"temp file left by a killed save",
       [&] {
         oldFile();
         WriteFile("score.dat.tmp", {9, 9, 9, 9, 9, 9, 9, 9});
       },
       3600, "score.dat:88130000/644", 0},
      {"temp name is a link left behind",
       [&] {
         oldFile();
         WriteFile("victim", {1, 2});
         // The save must replace this link, not write through it: victim keeps its bytes 0102 and
         // the temporary name is gone afterwards.
         fs::create_symlink("victim", "score.dat.tmp");
       },
       3600, "score.dat:88130000/644 victim:0102/644", 0},
      {"temp name taken by a folder",
       [&] {
         oldFile();
         fs::create_directory("score.dat.tmp");
       },
       3600, "score.dat:100e0000/644 score.dat.tmp:{}", 1},
      {"link into another folder",
       [&] {
         fs::create_directory("saves");
         WriteFile("saves/best.dat", old);
         // The link itself must survive the save, with the new bytes landing in the file it names.
         fs::create_symlink("saves/best.dat", kRecordFileName);
       },
       3600, "saves:{best.dat:88130000/644} score.dat:->saves/best.dat", 0},
      {"link to a file not made yet",
       [] {
         fs::create_directory("saves");
         fs::create_symlink("saves/best.dat", kRecordFileName);
       },
       600, "saves:{best.dat:88130000/644} score.dat:->saves/best.dat", 0},
      {"link to a device", [] { fs::create_symlink("/dev/zero", kRecordFileName); }, 600,
       "score.dat:->/dev/zero", 1},
      {"FIFO", [] { mkfifo(kRecordFileName, 0644); }, 600, "score.dat:fifo", 1},
      {"folder", [] { fs::create_directory(kRecordFileName); }, 600, "score.dat:{}", 1},
      {"write-protected file",
       [&] {
         oldFile();
         // The folder is still writable here, so a rename could replace the file; the protected
         // file must keep its old bytes all the same.
         chmod(kRecordFileName, 0444);
       },
       3600, "score.dat:100e0000/444", 1},
      {"read-only folder, writable file",
       [&] {
         // No temporary file can be made in this folder, so the record has to be written into the
         // existing file. Six bytes at the start show that it is also cut to four.
         WriteFile(kRecordFileName, {1, 2, 3, 4, 5, 6});
         chmod(".", 0555);
       },
       0x04030201, "score.dat:88130000/644", 0},
      {"read-only folder, no file", [] { chmod(".", 0555); }, 600, "", 1},
      {"write cut short by the file size limit",
       [&] {
         oldFile();
         // The kernel then writes 2 of the 4 bytes and refuses the rest.
         signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         // Only the soft limit is lowered. The old four bytes must survive a save that gets no
         // further than two.
         limit.rlim_cur = 2;
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       3600, "score.dat:100e0000/644", 1},
  };
  for (const auto& c : cases) {
    // File permissions do not hold back root, so the read-only cases mean something only as an
    // ordinary user. The result comes back as a string, compared outside.
    const std::string outcome = AsOrdinaryUser([&] {
      // Fixes the mode of newly made files at 644, whatever mask the tests were started with.
      umask(022);
      ResetRecord();
      ScopedCurrentDir dir;
      c.arrange();
      record = 12345;
      LoadRecord();
      const uint32_t loaded = record;
      record = 5000;
      bool saved = false;
      const std::string text = StderrOf([&] {
        // Only the first save's result is kept; the second is there to show whether its message
        // repeats.
        saved = SaveRecord();
        SaveRecord();
      });
      // Gives back the write permission some cases take away, without which an ordinary user
      // cannot remove the folder's entries.
      chmod(".", 0755);
      // A plain file gives "3600|score.dat:88130000/644|0|5000|saved". The record in memory must
      // stay 5000 even when the save fails.
      return std::to_string(loaded) + "|" + Describe(".") + "|" +
             std::to_string(std::count(text.begin(), text.end(), '\n')) + "|" +
             std::to_string(record) + "|" + (saved ? "saved" : "unsaved");
    });
    if (outcome == kNoOrdinaryUser) GTEST_SKIP() << outcome;
    // Every save that is not kept says so, and only those.
    EXPECT_EQ(outcome, std::to_string(c.loaded) + "|" + c.left + "|" + std::to_string(c.messages) +
                           "|5000|" + (c.messages == 0 ? "saved" : "unsaved"))
        << c.what;
  }
}

// A folder where the temporary file goes is left alone, and the message names
// it for the player to remove, beside the link's target when score.dat is one.
TEST(SaveRecord, AFolderInTheTemporaryFilesPlaceIsNamedForRemoval) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    std::function<void()> arrange;
    const char* folder;
  } cases[] = {
      {"beside score.dat", [] { fs::create_directory("score.dat.tmp"); }, "score.dat.tmp"},
      {"beside the link's target",
       [] {
         // Only the temporary name exists in saves, so the link's own target is missing; the
         // temporary file belongs beside that target, not beside the link.
         fs::create_directories("saves/best.dat.tmp");
         fs::create_symlink("saves/best.dat", kRecordFileName);
       },
       "saves/best.dat.tmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetRecord();
    ScopedCurrentDir dir;
    c.arrange();
    record = 5000;
    // Starts as true so that the check below needs SaveRecord to report the failure.
    bool saved = true;
    const std::string text = StderrOf([&] { saved = SaveRecord(); });
    EXPECT_FALSE(saved);
    EXPECT_NE(text.find(std::string("a folder ") + c.folder +
                        " stands where the new record is written first; remove that folder"),
              std::string::npos)
        << text;
    EXPECT_TRUE(fs::is_directory(c.folder));
  }
  ResetRecord();
}

}  // namespace
