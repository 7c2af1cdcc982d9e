// The reader of pad mapping files: which lines it keeps, for which pad, and
// that a file SDL would block on or read whole is read bounded or not at all.
#include "input/platform/pad_mappings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "input/platform/joystick.h"
#include "tests/support/child_process.h"
#include "tests/support/hostile_files.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::PadMappings;

// A USB pad's GUID with its CRC (digits 4 to 7) and version (24 to 27) given.
std::string Guid(const char* crc, const char* version) {
  return std::string("0300") + crc + "5e0400008e020000" + version + "0000";
}

TEST(PadMappings, KeepsTheLinuxMappingsOfAPadAsSdlMatchesThem) {
  const std::string pad = Guid("0000", "1401");
  const std::string line = pad + ",Pad,a:b0,b:b1,platform:Linux,";
  const struct {
    const char* what;
    std::string text;
    size_t taken;
    std::string device;  // the GUID of the pad plugged in
    std::vector<std::string> handed;
  } cases[] = {
      {"a Linux line", line + "\n", 1, pad, {line}},
      {"the platform in any case, the GUID in upper case",
       "030000005E0400008E02000014010000,Pad,a:b0,platform:LINUX,",
       1,
       pad,
       {"030000005E0400008E02000014010000,Pad,a:b0,platform:LINUX,"}},
      {"other systems, no platform, a platform without its comma, a longer name",
       pad + ",Pad,a:b0,platform:Windows,\n" + pad + ",Pad,a:b0,\n" + pad +
           ",Pad,a:b0,platform:Linux\n" + pad + ",Pad,a:b0,platform:Linuxx,\n",
       0,
       pad,
       {}},
      {"no GUID of 32 hex digits",
       "xinput,X,a:b0,platform:Linux,\n# c,platform:Linux,\n",
       0,
       pad,
       {}},
      {"the device's CRC does not count", line, 1, Guid("1a2b", "1401"), {line}},
      {"a line without the version maps a pad with one",
       Guid("0000", "0000") + ",Any,a:b2,platform:Linux,",
       1,
       pad,
       {Guid("0000", "0000") + ",Any,a:b2,platform:Linux,"}},
      {"the later line for a pad replaces the earlier",
       pad + ",Old,a:b5,platform:Linux,\r\n" + line,
       2,
       pad,
       {line}},
      {"lines with their own crc: stay apart",
       pad + ",A,crc:1111,a:b5,platform:Linux,\n" + pad + ",B,crc:2222,a:b6,platform:Linux,\n",
       2,
       pad,
       {pad + ",A,crc:1111,a:b5,platform:Linux,", pad + ",B,crc:2222,a:b6,platform:Linux,"}},
      {"a zero byte ends a line",
       line + std::string("\0b:b9,platform:Windows,\n", 24),
       1,
       pad,
       {line}},
      {"another pad's line", Guid("0000", "9999") + ",Other,a:b0,platform:Linux,", 1, pad, {}},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PadMappings mappings;
    EXPECT_EQ(mappings.AddFile(folder.Write("gamecontrollerdb.txt", c.text)), c.taken);
    EXPECT_EQ(mappings.LinesFor(c.device), c.handed);
  }
}

// Only where the lines are is held: a pad plugged in later gets its lines
// from the file as it is then, and a line that no longer reads as that pad's
// mapping, or a file that is gone, hands nothing.
TEST(PadMappings, APadsLinesAreReadAgainWhenItIsPluggedIn) {
  const std::string pad = Guid("0000", "1401");
  const std::string line = pad + ",Pad,a:b0,b:b1,platform:Linux,";
  const std::string other = Guid("0000", "2222") + ",Other,a:b0,b:b1,platform:Linux,";
  TempFolder folder;
  const std::string first = folder.Write("first.txt", other + "\n" + line + "\n");
  const std::string second = folder.Write("second.txt", line + "\n" + other + "\n");
  PadMappings mappings;
  ASSERT_EQ(mappings.AddFile(first), 2u);
  ASSERT_EQ(mappings.AddFile(second), 2u);
  EXPECT_EQ(mappings.LinesFor(pad), std::vector<std::string>{line});
  // The second file's line wins; once it reads as another pad's, nothing is left.
  folder.Write("second.txt", other + "\n" + line + "\n");
  EXPECT_EQ(mappings.LinesFor(pad), std::vector<std::string>{});
  folder.Write("second.txt", line + "\n" + other + "\n");
  EXPECT_EQ(mappings.LinesFor(pad), std::vector<std::string>{line});
  std::filesystem::remove(second);
  EXPECT_EQ(mappings.LinesFor(pad), std::vector<std::string>{});
}

// SDL_GAMECONTROLLERCONFIG_FILE naming a FIFO or an endless device: the pads
// start at once, without its mappings, as with a missing file.
TEST(PadMappings, AFileThatIsNoFileToReadIsPassedOverAtOnce) {
  TempFolder folder;
  for (const SpecialFileCase& c : kSpecialFiles) {
    SCOPED_TRACE(c.what);
    const std::string path = (folder.Path() / "pads.txt").string();
    ASSERT_TRUE(MakeSpecialFile(c.kind, path));
    EXPECT_EQ(RunInChild(
                  [&] {
                    setenv("SDL_GAMECONTROLLERCONFIG_FILE", path.c_str(), 1);
                    const std::unique_ptr<platform::Joystick> pads =
                        platform::CreateSystemJoystick();
                    return std::to_string(PadMappings().AddFile(path));
                  },
                  5),
              "0");
  }
}

}  // namespace
