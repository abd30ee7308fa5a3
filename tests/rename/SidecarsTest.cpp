// SPDX-License-Identifier: GPL-3.0-or-later
// Which files of a folder are sidecars of which picture, from the list's names alone, and the
// names they take with their picture.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "NamedCase.h"
#include "Sidecars.h"

namespace {

using Rename::SidecarNewName;
using Rename::TSidecarConvention;
using Rename::TSidecars;

// For each name: "" for none, else the convention and the partner's name.
std::vector<std::string> Pairs(const std::vector<std::string>& Names) {
  const TSidecars sidecars(Names);
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    const auto of = sidecars.Of(i);
    pairs.push_back(!of ? ""
                        : (of->Convention == TSidecarConvention::WholeName ? "whole " : "stem ") +
                              Names.at(of->Picture));
  }
  return pairs;
}

struct TPairCase {
  const char* Name;
  std::vector<std::string> Names;  // in the list's order
  std::vector<std::string> Pairs;
  friend void PrintTo(const TPairCase& c, std::ostream* os) { *os << c.Name; }
};

class SidecarPairs : public ::testing::TestWithParam<TPairCase> {};

}  // namespace

TEST_P(SidecarPairs, AreFoundFromTheNamesAlone) {
  EXPECT_EQ(Pairs(GetParam().Names), GetParam().Pairs);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SidecarPairs,
    ::testing::Values(
        TPairCase{"WholeName",
                  {"IMG_0001.CR2", "IMG_0001.CR2.dop", "IMG_0001.CR2.pp3", "IMG_0001.CR2.xmp"},
                  {"", "whole IMG_0001.CR2", "whole IMG_0001.CR2", "whole IMG_0001.CR2"}},
        TPairCase{"Stem",
                  {"IMG_0001.CR2", "IMG_0001.xmp", "MVI_1234.MOV", "MVI_1234.THM"},
                  {"", "stem IMG_0001.CR2", "", "stem MVI_1234.MOV"}},
        TPairCase{"SidecarBeforeItsPicture",
                  {"IMG_1034.AAE", "IMG_1034.HEIC"},
                  {"stem IMG_1034.HEIC", ""}},
        TPairCase{"SuffixInAnyLetterCase",
                  {"a.jpg", "a.jpg.XMP", "a.jpg.Pp3", "a.AaE", "b.mov", "b.thM"},
                  {"", "whole a.jpg", "whole a.jpg", "stem a.jpg", "", "stem b.mov"}},
        TPairCase{"PictureMatchesByteForByte",
                  {"img_0001.cr2", "IMG_0001.CR2.XMP", "IMG_0001.xmp", "Bild ä.jpg", "Bild Ä.xmp"},
                  {"", "", "", "", ""}},
        TPairCase{"FirstPictureOfTheStemInTheListsOrder",
                  {"IMG_0001.AAE", "IMG_0001.JPG", "IMG_0001.cr2", "IMG_0001.xmp"},
                  {"stem IMG_0001.JPG", "", "", "stem IMG_0001.JPG"}},
        // IMG_0001.JPG.CR2 has the stem IMG_0001.JPG and comes first.
        TPairCase{"WholeNameBeforeStem",
                  {"IMG_0001.JPG.CR2", "IMG_0001.JPG", "IMG_0001.JPG.xmp"},
                  {"", "", "whole IMG_0001.JPG"}},
        // A THM without its clip is read as the picture it is, but pairs with nothing.
        TPairCase{"SidecarSuffixIsNeverAPicture",
                  {"a.thm", "a.xmp", "b.xmp", "b.xmp.pp3", "c.AAE", "c.aae.xmp"},
                  {"", "", "", "", "", ""}},
        TPairCase{"StemSuffixesAfterAWholeName", {"a.jpg", "a.jpg.aae", "a.jpg.thm"}, {"", "", ""}},
        TPairCase{"EmptyStem",
                  {".CR2", ".CR2.xmp", ".aae", ".xmp", "x.", "x.xmp"},
                  {"", "whole .CR2", "", "", "", "stem x."}},
        TPairCase{"NameWithoutDotIsAllStem",
                  {"README", "README.thm", "README.xmp"},
                  {"", "stem README", "whole README"}},
        TPairCase{"Orphans",
                  {"notes.xmp", "IMG_0002.aae", "x.dop", "MVI_1.THM", "IMG_0003.JPG"},
                  {"", "", "", "", ""}},
        // Names of a listing of the folders below: a sidecar pairs within its own folder.
        TPairCase{"WithinTheirFolder",
                  {"IMG_0002.JPG", "2019/IMG_0001.CR2", "2019/IMG_0001.xmp",
                   "2019/IMG_0002.JPG.xmp", "2019/Urlaub/IMG_0001.AAE"},
                  {"", "", "stem 2019/IMG_0001.CR2", "", ""}},
        // A dot in a folder's name starts no extension: README has none, so 2019.xmp is not
        // its sidecar.
        TPairCase{"StemEndsAtItsFolder",
                  {"2019.05/README", "2019.05/README.xmp", "2019.xmp"},
                  {"", "whole 2019.05/README", ""}},
        TPairCase{
            "EmptyStemInAFolder", {"a/.CR2", "a/.CR2.xmp", "a/.xmp"}, {"", "whole a/.CR2", ""}}),
    CaseName);

TEST(SidecarPairs, PictureKnowsItsSidecarsInTheListsOrder) {
  const std::vector<std::string> names = {"IMG_0001.AAE", "IMG_0001.CR2", "IMG_0001.CR2.xmp",
                                          "IMG_0001.xmp", "IMG_0002.CR2", "notes.xmp"};
  const TSidecars sidecars(names);
  const std::span<const std::size_t> following = sidecars.Following(1);
  EXPECT_EQ(std::vector<std::size_t>(following.begin(), following.end()),
            (std::vector<std::size_t>{0, 2, 3}));
  for (const std::size_t other : {0, 2, 3, 4, 5, 6})
    EXPECT_TRUE(sidecars.Following(other).empty()) << other;
  EXPECT_FALSE(sidecars.IsSidecar(1));
  EXPECT_FALSE(sidecars.IsSidecar(5));
  EXPECT_FALSE(sidecars.IsSidecar(6)) << "beyond the names";
}

namespace {

struct TNewNameCase {
  const char* Name;
  const char* Sidecar;
  TSidecarConvention Convention;
  const char* PictureNewName;
  const char* Expected;
  friend void PrintTo(const TNewNameCase& c, std::ostream* os) { *os << c.Name; }
};

class SidecarNewNames : public ::testing::TestWithParam<TNewNameCase> {};

}  // namespace

TEST_P(SidecarNewNames, FollowThePicturesNewName) {
  const TNewNameCase& c = GetParam();
  EXPECT_EQ(SidecarNewName(c.Sidecar, c.Convention, c.PictureNewName), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SidecarNewNames,
    ::testing::Values(
        TNewNameCase{"WholeNameKeepsItsSuffix", "IMG_0001.CR2.xmp", TSidecarConvention::WholeName,
                     "2005-08-03-18-59-18 IMG_0001.CR2", "2005-08-03-18-59-18 IMG_0001.CR2.xmp"},
        TNewNameCase{"WholeNameKeepsItsLetterCase", "holiday_IMG_0001.CR2.PP3",
                     TSidecarConvention::WholeName, "2005-08-03-18-59-18 IMG_0001.CR2",
                     "2005-08-03-18-59-18 IMG_0001.CR2.PP3"},
        TNewNameCase{"StemReplacesThePicturesExtension", "IMG_1034.AAE", TSidecarConvention::Stem,
                     "2018-02-05-15-11-44 MG_1034.HEIC", "2018-02-05-15-11-44 MG_1034.AAE"},
        TNewNameCase{"StemKeepsItsLetterCase", "IMG_0001.xmp", TSidecarConvention::Stem,
                     "2005-08-03-18-59-18 IMG_0001.CR2", "2005-08-03-18-59-18 IMG_0001.xmp"},
        TNewNameCase{"StemReplacesTheLastExtensionOnly", "a.b.thm", TSidecarConvention::Stem,
                     "2004-07-15-18-03-09 A.B.MOV", "2004-07-15-18-03-09 A.B.thm"},
        // The picture's extension was longer than the end of the name that is kept.
        TNewNameCase{"PictureNewNameWithoutExtension", "x.thm", TSidecarConvention::Stem,
                     "2004-07-15-18-03-09 ONGEXTENSION", "2004-07-15-18-03-09 ONGEXTENSION.thm"},
        TNewNameCase{"InAFolderWithADot", "2019.05/x.thm", TSidecarConvention::Stem,
                     "2019.05/2004-07-15-18-03-09 ONGEXTENSION",
                     "2019.05/2004-07-15-18-03-09 ONGEXTENSION.thm"}),
    CaseName);

// Under their new names the pairs are found again, so a second run keeps them together too.
TEST(SidecarNewNames, PairsStayPairsUnderTheirNewNames) {
  const std::vector<std::string> before = {"IMG_0001.CR2",  "IMG_0001.CR2.xmp", "IMG_1034.AAE",
                                           "IMG_1034.HEIC", "MVI_1234.MOV",     "MVI_1234.THM"};
  const std::vector<std::string> pictureNames = {
      "2005-08-03-18-59-18 IMG_0001.CR2", "", "", "2018-02-05-15-11-44 MG_1034.HEIC",
      "2019-07-24-08-25-57 MVI_1234.MOV", ""};
  const TSidecars sidecars(before);
  std::vector<std::string> after = pictureNames;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (const auto of = sidecars.Of(i))
      after[i] = SidecarNewName(before[i], of->Convention, pictureNames[of->Picture]);
  const TSidecars again(after);
  for (std::size_t i = 0; i < before.size(); ++i) {
    ASSERT_EQ(again.Of(i).has_value(), sidecars.Of(i).has_value()) << after[i];
    if (sidecars.Of(i)) {
      EXPECT_EQ(again.Of(i)->Picture, sidecars.Of(i)->Picture) << after[i];
      EXPECT_EQ(again.Of(i)->Convention, sidecars.Of(i)->Convention) << after[i];
    }
  }
}

// A Takeout JSON pairs with a picture of its own folder, its name built from the picture's own
// name: cut to 46 characters of that name, an edited copy's original in the same folder.
TEST(TakeoutPairs, WithinTheirFolder) {
  const std::vector<std::string> names = {
      "IMG_0001.JPG.json",
      "2019/Album/IMG_0001.JPG",
      "2019/Album/Screenshot_from_messenger_app.jpg",
      "2019/Album/Screenshot_from_messenger_app.jpg.supplemental.json",
      "2019/IMG_0002.JPG",
      "2019/IMG_0002.JPG.supplemental-metadata.json",
      "2020/IMG_0002-edited.JPG",
      "2020/IMG_0002.JPG",
      "2020/IMG_0002.JPG.json",
      "2021/IMG_0002-edited.JPG",
  };
  const TSidecars sidecars(names);
  const auto of = [&](std::size_t i) -> std::string {
    const auto s = sidecars.Of(i);
    return s ? names[s->Picture] : "";
  };
  EXPECT_EQ(of(0), "") << "a JSON of the folder above";
  EXPECT_EQ(sidecars.TakeoutJsonOf(1), std::nullopt);
  EXPECT_EQ(of(3), "2019/Album/Screenshot_from_messenger_app.jpg");
  EXPECT_EQ(of(5), "2019/IMG_0002.JPG");
  EXPECT_EQ(of(8), "2020/IMG_0002.JPG") << "each folder's IMG_0002.JPG claims its own";
  EXPECT_EQ(sidecars.TakeoutJsonOf(6), 8u);
  EXPECT_EQ(sidecars.TakeoutJsonOf(9), std::nullopt) << "its original is in another folder";
  EXPECT_EQ(SidecarNewName(names[5], TSidecarConvention::TakeoutJson,
                           "2019/2019-06-20-10-50-43 IMG_0002.JPG"),
            "2019/2019-06-20-10-50-43 IMG_0002.JPG.json");
}
