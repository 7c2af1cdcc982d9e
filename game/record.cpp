#include "game/record.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/little_endian.h"
#include "base/platform/files.h"
#include "base/texts.h"

uint32_t record = kDefaultRecord;

namespace {

// The player hears once that the record is not being kept, not at every game over.
bool unsavedReported = false;

void ReportUnsaved(const char* why) {
  if (unsavedReported) return;
  unsavedReported = true;
  std::fprintf(stderr, Say(Text::RecordUnsaved), kRecordFileName, why);
}

}  // namespace

void LoadRecord() {
  // A short file keeps the bytes it lacks at 0; bytes after the fourth are
  // never read. Anything but a regular file is unreadable.
  std::vector<uint8_t> bytes;
  if (platform::ReadFirstBytes(kRecordFileName, 4, bytes) != platform::ReadResult::Read) {
    record = kDefaultRecord;
    return;
  }
  bytes.resize(4, 0);
  record = ReadLe32(bytes.data());
}

bool SaveRecord() {
  // Writing score.dat in place would lose the old record when the write is cut
  // short, so the new one replaces it only once it is complete on disk. The
  // record still holds in memory when that fails.
  const uint8_t bytes[4] = {static_cast<uint8_t>(record), static_cast<uint8_t>(record >> 8),
                            static_cast<uint8_t>(record >> 16), static_cast<uint8_t>(record >> 24)};
  const platform::ReplaceOutcome outcome =
      platform::ReplaceFile(kRecordFileName, bytes, sizeof bytes);
  switch (outcome.result) {
    case platform::ReplaceResult::Replaced:
    case platform::ReplaceResult::WrittenInPlace:
      return true;
    case platform::ReplaceResult::WriteProtected:
      ReportUnsaved("the file is write-protected");
      break;
    case platform::ReplaceResult::NotARegularFile:
      ReportUnsaved("it is not a regular file");
      break;
    case platform::ReplaceResult::TemporaryNameTaken:
      ReportUnsaved(("a folder " + platform::TemporaryPath(kRecordFileName) +
                     " stands where the new record is written first; remove that folder")
                        .c_str());
      break;
    case platform::ReplaceResult::Failed:
      ReportUnsaved(std::strerror(outcome.error));
      break;
  }
  return false;
}

void ResetRecord() {
  record = kDefaultRecord;
  unsavedReported = false;
}

std::string FormatTime(uint32_t frames) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d.%02d", static_cast<int>(frames / 3600 % 60),
                static_cast<int>(frames / 60 % 60), static_cast<int>(frames % 60));
  return text;
}
