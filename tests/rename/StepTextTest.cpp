// SPDX-License-Identifier: GPL-3.0-or-later
// The lines scripts read: a name that holds a tab, a newline or a backslash stays one field of
// one line.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "Errors.h"
#include "NamedCase.h"
#include "RunFiles.h"
#include "StepText.h"

namespace {

struct TEscapeCase {
  const char* Name;
  std::string Raw;
  std::string Written;
  friend void PrintTo(const TEscapeCase& c, std::ostream* os) { *os << c.Name; }
};

class EscapedNames : public ::testing::TestWithParam<TEscapeCase> {};

TEST_P(EscapedNames, StayOneField) {
  EXPECT_EQ(Rename::EscapedName(GetParam().Raw), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(Names, EscapedNames,
                         ::testing::Values(TEscapeCase{"Plain", "IMG_0001.JPG", "IMG_0001.JPG"},
                                           TEscapeCase{"Tab", "a\tb.jpg", "a\\tb.jpg"},
                                           TEscapeCase{"Newline", "a\nb.jpg", "a\\nb.jpg"},
                                           TEscapeCase{"Backslash", "a\\tb.jpg", "a\\\\tb.jpg"},
                                           TEscapeCase{"Umlauts", "Müll.jpg", "Müll.jpg"}),
                         CaseName);

TEST(StepLine, SidecarsStandInTheListsOrder) {
  Rename::TStep picture;
  picture.Index = 2;
  picture.OldName = "IMG_1034.HEIC";
  picture.NewName = "2018-02-05-15-11-44 MG_1034.HEIC";
  picture.Source = Rename::TDateSource::Inside;
  Rename::TStep sidecar;
  sidecar.Index = 1;
  sidecar.OldName = "IMG_1034.AAE";
  sidecar.NewName = "2018-02-05-15-11-44 MG_1034.AAE";
  sidecar.Source = Rename::TDateSource::Sidecar;
  picture.Sidecars.push_back(sidecar);
  Rename::TStep first;
  first.Index = 0;
  first.OldName = first.NewName = "a\tb.txt";
  first.Outcome = Rename::TOutcome::NameTaken;
  const std::vector<Rename::TStep> steps = {first, picture};
  std::string text;
  for (const Rename::TStep* step : Rename::StepsInListOrder(steps))
    text += TestSupport::StepLine(*step);
  EXPECT_EQ(text,
            "a\\tb.txt\ta\\tb.txt\tfile-time\tkeep: name taken\n"
            "IMG_1034.AAE\t2018-02-05-15-11-44 MG_1034.AAE\tsidecar\trename\n"
            "IMG_1034.HEIC\t2018-02-05-15-11-44 MG_1034.HEIC\tinside\trename\n");
}

// The words after "stop: " are the caller's, in the user's language, and stay one field.
TEST(StepLine, StopTakesTheCallersMessage) {
  Rename::TStep step;
  step.OldName = step.NewName = "a.jpg";
  step.Source = Rename::TDateSource::Inside;
  step.Outcome = Rename::TOutcome::Stops;
  step.Error = std::make_exception_ptr(Platform::RangeError());
  EXPECT_EQ(Rename::StepLine(step,
                             [](const std::exception_ptr& Error) {
                               return Error ? std::string("Fehler\tbei\nBereichsprüfung.")
                                            : std::string("none");
                             }),
            "a.jpg\ta.jpg\tinside\tstop: Fehler\\tbei\\nBereichsprüfung.\n");
}

}  // namespace
