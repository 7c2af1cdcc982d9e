#include "game/record.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/little_endian.h"
#include "base/platform/storage.h"
#include "base/texts.h"

uint32_t record = kDefaultRecord;

namespace {

// The player hears once that the record is not being kept, not at every game over.
bool unsavedReported = false;
// score.dat is there but could not be read: the record it holds is unknown.
bool unreadable = false;

void ReportUnsaved(const std::string& why) {
  if (unsavedReported) return;
  unsavedReported = true;
  std::fprintf(stderr, Say(Text::RecordUnsaved), kRecordFileName, why.c_str());
}

}  // namespace

namespace {

// A short file keeps the bytes it lacks at 0; bytes after the fourth are
// never read. Anything but a regular file is unreadable.
platform::ReadResult ReadRecordFile(uint32_t& stored) {
  std::vector<uint8_t> bytes;
  const platform::ReadResult result = platform::ReadFirstBytes(kRecordFileName, 4, bytes);
  if (result != platform::ReadResult::Read) return result;
  bytes.resize(4, 0);
  stored = ReadLe32(bytes.data());
  return result;
}

}  // namespace

void LoadRecord() {
  const platform::ReadResult result = ReadRecordFile(record);
  unreadable = result == platform::ReadResult::Failed;
  if (result != platform::ReadResult::Read) record = kDefaultRecord;
}

bool ReadStoredRecord(uint32_t& stored) {
  return ReadRecordFile(stored) == platform::ReadResult::Read;
}

std::string WhyUnsaved(const platform::ReplaceOutcome& outcome, const char* path,
                       const char* what) {
  switch (outcome.result) {
    case platform::ReplaceResult::Replaced:
    case platform::ReplaceResult::WrittenInPlace:
      return "";
    case platform::ReplaceResult::WriteProtected:
      return "the file is write-protected";
    case platform::ReplaceResult::NotARegularFile:
      return "it is not a regular file";
    case platform::ReplaceResult::TemporaryNameTaken:
      return "a folder " + platform::TemporaryPath(path) + " stands where the new " + what +
             " is written first; remove that folder";
    case platform::ReplaceResult::Failed:
      break;
  }
  return std::strerror(outcome.error);
}

bool StageRecord(platform::StagedFile& staged) {
  // Writing score.dat in place would lose the old record when the write is cut
  // short, so the new one replaces it only once it is complete on disk. The
  // record still holds in memory when that fails.
  if (unreadable) {
    ReportUnsaved("it could not be read when the game started, and the record it holds is kept");
    return false;
  }
  const uint8_t bytes[4] = {static_cast<uint8_t>(record), static_cast<uint8_t>(record >> 8),
                            static_cast<uint8_t>(record >> 16), static_cast<uint8_t>(record >> 24)};
  const platform::ReplaceOutcome outcome =
      platform::StageFile(kRecordFileName, bytes, sizeof bytes, staged);
  if (!outcome.Done()) ReportUnsaved(WhyUnsaved(outcome, kRecordFileName, "record"));
  return outcome.Done();
}

bool PutRecordInPlace(platform::StagedFile& staged) {
  const platform::ReplaceOutcome outcome = platform::PutInPlace(staged);
  if (!outcome.Done()) ReportUnsaved(WhyUnsaved(outcome, kRecordFileName, "record"));
  return outcome.Done();
}

bool SaveRecord() {
  platform::StagedFile staged;
  if (!StageRecord(staged) || !PutRecordInPlace(staged)) return false;
  platform::KeepSavedFiles();
  return true;
}

void ResetRecord() {
  record = kDefaultRecord;
  unsavedReported = false;
  unreadable = false;
}

std::string FormatTime(uint32_t frames) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d.%02d", static_cast<int>(frames / 3600 % 60),
                static_cast<int>(frames / 60 % 60), static_cast<int>(frames % 60));
  return text;
}
