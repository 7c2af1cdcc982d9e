// A new record and its replay are saved as a pair: whatever point a save is
// killed at, the folder holds the old pair, the new pair, or (killed between
// the two renames) the new record alone, whose old replay is not offered.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "game/record.h"
#include "replay/record_replay.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_folder.h"

namespace replay {
namespace {

// A replay as the loader checks it: the length of its run is what counts.
Recording RunOf(uint32_t playFrames) {
  Recording run;
  run.runs = {{AnswerWindowActive, 2 * kCheckpointFrames}};
  run.frameCount = 2 * kCheckpointFrames;
  run.checkpoints = {playFrames, playFrames + 1};
  run.finalPlayFrames = playFrames;
  run.finalDigest = playFrames;
  return run;
}

void WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

enum class Ended { Completed, Killed, NoTracing };

// Runs `body` in a child that is killed as it enters its `n`th system call
// (counted from 1), before the kernel carries the call out, as a power cut
// or a SIGKILL at that moment would leave things.
Ended KillAtSystemCall(int n, const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(2);
    raise(SIGSTOP);
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFSTOPPED(status)) return Ended::NoTracing;
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int calls = 0;
  bool inCall = false;
  int pending = 0;
  for (;;) {
    ptrace(PTRACE_SYSCALL, child, nullptr, pending);
    pending = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? Ended::Completed : Ended::NoTracing;
    if (WIFSIGNALED(status)) return Ended::Killed;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      pending = WSTOPSIG(status);
      continue;
    }
    inCall = !inCall;
    if (inCall && ++calls == n) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return Ended::Killed;
    }
  }
}

TEST(KeepNewRecord, AKillAtAnySystemCallLeavesTheOldPairTheNewPairOrTheNewRecordAlone) {
  const Recording oldRun = RunOf(3600);
  const Recording newRun = RunOf(5000);
  std::map<std::string, int> left;
  int n = 1;
  for (;; ++n) {
    ScopedCurrentDir dir;
    WriteFile(kRecordFileName, {0x10, 0x0E, 0, 0});
    WriteFile(kReplayFileName, EncodeReplay(oldRun));
    const Ended ended = KillAtSystemCall(n, [&] {
      ResetRecord();
      ResetRecordReplay();
      LoadRecord();
      LoadRecordReplay();
      KeepNewRecord(5000, &newRun);
    });
    if (ended == Ended::NoTracing) GTEST_SKIP() << "this machine lets no test trace a child";
    // As the next start of the game finds the folder.
    ResetRecord();
    ResetRecordReplay();
    LoadRecord();
    LoadRecordReplay();
    std::string pair = std::to_string(record) + " with ";
    pair += !recordReplay             ? "no replay"
            : *recordReplay == oldRun ? "the old replay"
            : *recordReplay == newRun ? "the new replay"
                                      : "another replay";
    if (ended == Ended::Completed) {
      EXPECT_EQ(pair, "5000 with the new replay");
      break;
    }
    left[pair] += 1;
    ASSERT_LT(n, 1000) << "the save never ended";
  }
  SCOPED_TRACE(std::to_string(n - 1) + " system calls");
  EXPECT_GT(left["3600 with the old replay"], 0);
  EXPECT_GT(left["5000 with the new replay"], 0);
  // The new record stands without its replay only when the kill comes at the
  // replay's rename, the call right after the record's.
  EXPECT_EQ(left["5000 with no replay"], 1);
  EXPECT_EQ(left.size(), 3u);
}

// A score.dat that is there but cannot be read may hold a record above any
// run of this game: it is never overwritten, and the first save says so.
TEST(KeepNewRecord, ARecordThatCannotBeReadIsNeverOverwritten) {
  const std::string outcome = AsOrdinaryUser([] {
    ScopedCurrentDir dir;
    WriteFile(kRecordFileName, {0x10, 0x0E, 0, 0});
    chmod(kRecordFileName, 0200);
    ResetRecord();
    ResetRecordReplay();
    LoadRecord();
    const Recording run = RunOf(5000);
    const std::string said = StderrOf([&] {
      KeepNewRecord(5000, &run);
      KeepNewRecord(6000, &run);
    });
    chmod(kRecordFileName, 0600);
    std::ifstream in(kRecordFileName, std::ios::binary);
    std::string bytes(4, '\0');
    in.read(bytes.data(), 4);
    return std::to_string(record) + "|" + std::to_string(bytes[0]) + "|" +
           std::to_string(access(kReplayFileName, F_OK) == 0) + "|" + said;
  });
  if (outcome == kNoOrdinaryUser) GTEST_SKIP() << outcome;
  EXPECT_EQ(outcome,
            "6000|16|0|vindrel: the new record could not be saved in score.dat (it could not be "
            "read when the game started, and the record it holds is kept); it holds until the "
            "game ends\n");
}

// Two games over one folder (two tabs of the browser's page): the one that
// saves later, with a run better than the record it read but worse than the
// other's, leaves the better record and its replay in place and takes them;
// a run better than both is saved as ever.
TEST(KeepNewRecord, ABetterRecordSavedMeanwhileStandsWithItsReplay) {
  ScopedCurrentDir dir;
  const Recording otherRun = RunOf(5000);
  // (this game's run, the record then, the replay then)
  const std::tuple<uint32_t, uint32_t, uint32_t> cases[] = {
      {4000, 5000, 5000}, {5000, 5000, 5000}, {6000, 6000, 6000}};
  for (const auto& [runFrames, recordAfter, replayAfter] : cases) {
    SCOPED_TRACE(runFrames);
    std::remove(kRecordFileName);
    std::remove(kReplayFileName);
    ResetRecord();
    ResetRecordReplay();
    LoadRecord();
    LoadRecordReplay();
    // The other game saves 5000 after this one read the folder.
    WriteFile(kRecordFileName, {0x88, 0x13, 0, 0});
    WriteFile(kReplayFileName, EncodeReplay(otherRun));
    const Recording run = RunOf(runFrames);
    KeepNewRecord(runFrames, &run);
    EXPECT_EQ(record, recordAfter);
    ASSERT_TRUE(recordReplay);
    EXPECT_EQ(recordReplay->finalPlayFrames, replayAfter);
    ResetRecord();
    ResetRecordReplay();
    LoadRecord();
    LoadRecordReplay();
    EXPECT_EQ(record, recordAfter);
    ASSERT_TRUE(recordReplay);
    EXPECT_EQ(recordReplay->finalPlayFrames, replayAfter);
  }
}

}  // namespace
}  // namespace replay
