#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "NamedCase.h"
#include "RenameQueue.h"
#include "TempFolder.h"

using Platform::TRenameQueue;

namespace {

bool Exists(const std::string& name) {
  struct stat st {};
  return lstat(name.c_str(), &st) == 0;
}

}  // namespace

// Each rename sees the folder as the ones before it left it.
TEST(RenameQueue, RenamesInTheOrderHandedOver) {
  TempFolder folder;
  folder.Write("a.jpg", "first");
  folder.Write("b.jpg", "second");
  TRenameQueue renames;
  renames.Rename(folder / "a.jpg", folder / "x.jpg");
  renames.Rename(folder / "x.jpg", folder / "y.jpg");
  renames.Rename(folder / "b.jpg", folder / "y.jpg");  // taken by then: refused
  renames.Finish();
  EXPECT_EQ(renames.Renamed(), 2);
  EXPECT_EQ(TempFolder::Read(folder / "y.jpg"), "first");
  EXPECT_EQ(TempFolder::Read(folder / "b.jpg"), "second");
  EXPECT_FALSE(Exists(folder / "a.jpg"));
  EXPECT_FALSE(Exists(folder / "x.jpg"));
}

// More renames than ever wait at once, so that the run also waits for the worker on the way.
TEST(RenameQueue, EndsOnlyWhenEveryRenameIsDone) {
  constexpr int Files = 300;
  TempFolder folder;
  for (int i = 0; i < Files; ++i) folder.Write(std::to_string(i), "");
  {
    TRenameQueue renames;
    for (int i = 0; i < Files; ++i)
      renames.Rename(folder / std::to_string(i), folder / ("renamed " + std::to_string(i)));
  }
  for (int i = 0; i < Files; ++i)
    EXPECT_TRUE(Exists(folder / ("renamed " + std::to_string(i)))) << i;
}

struct TouchCase {
  const char* Name;
  const char* Asked;  // the name about to be read
};

class FinishBefore : public testing::TestWithParam<TouchCase> {};

// A file about to be read must look as it would after every rename handed over before it: a
// rename from or to its name (as a file system that ignores case might see it) is done first.
TEST_P(FinishBefore, DoesTheRenamesThatTouchTheName) {
  TempFolder folder;
  folder.Write("a.jpg", "picture");
  TRenameQueue renames;
  renames.Rename(folder / "a.jpg", folder / "2004-07-15 B\xC3\x84.JPG");
  renames.FinishBefore(folder / GetParam().Asked);
  EXPECT_TRUE(Exists(folder / "2004-07-15 B\xC3\x84.JPG"));
  EXPECT_EQ(renames.Renamed(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FinishBefore,
    testing::Values(TouchCase{"Source", "a.jpg"}, TouchCase{"SourceInCapitals", "A.JPG"},
                    TouchCase{"Target", "2004-07-15 B\xC3\x84.JPG"},
                    TouchCase{"TargetInSmallLetters", "2004-07-15 b\xC3\xA4.jpg"}),
    CaseName);
