// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' command lines, run as a user runs them: options, "--", usage errors, exit statuses.
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "NamedCase.h"
#include "PictureTree.h"
#include "SamplePictures.h"
#include "TempFolder.h"

namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Matcher;
using ::testing::StartsWith;

struct TRunCase {
  const char* Name;
  const char* Program;
  std::vector<const char*> Args;
  int Exit;
  Matcher<const std::string&> Out;
  Matcher<const std::string&> Err;
  // Set for the run, or removed where null; the tests' own pin the C locale.
  std::vector<std::pair<const char*, const char*>> Environment = {};
  friend void PrintTo(const TRunCase& c, std::ostream* os) { *os << c.Name; }
};

// A desktop whose language is English, whether or not its locale is installed.
const std::vector<std::pair<const char*, const char*>> EnglishDesktop = {
    {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANGUAGE", nullptr}, {"LANG", "en_US.UTF-8"}};

class CommandLineTest : public ::testing::TestWithParam<TRunCase> {};

// Runs in a folder that holds a picture "-x.jpg", taken 2004:07:15 18:03:09, and a copy of it
// named "-x", which its missing extension leaves unread: "Not an EXIF file", where a missing file
// has no error text.
TEST_P(CommandLineTest, Runs) {
  const TRunCase& c = GetParam();
  TempFolder folder;
  const std::string picture = TestSupport::JpegTaken("2004:07:15 18:03:09");
  folder.Write("-x.jpg", picture);
  folder.Write("-x", picture);

  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(folder.path()));
  // --help, --version and usage errors must not need a display: with X11 asked for and none
  // there, opening one would abort the program.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  for (const auto& [name, value] : c.Environment) {
    if (value != nullptr)
      environment.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    else
      environment.remove(QString::fromUtf8(name));
  }
  process.setProcessEnvironment(environment);
  QStringList args;
  for (const char* arg : c.Args) args << QString::fromUtf8(arg);
  process.start(QString::fromUtf8(c.Program), args);
  ASSERT_TRUE(process.waitForFinished(30000)) << process.errorString().toStdString();

  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), c.Exit);
  EXPECT_THAT(process.readAllStandardOutput().toStdString(), c.Out);
  EXPECT_THAT(process.readAllStandardError().toStdString(), c.Err);
}

constexpr const char* Kalvo = KALVO_PROGRAM;
constexpr const char* Dump = KALVO_EXIFDUMP_PROGRAM;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kalvo, CommandLineTest, ::testing::Values(
    // Every source word a line may print is told.
    TRunCase{"Help", Kalvo, {"--help"}, 0,
             AllOf(StartsWith("usage: kalvo [--help]"),
                   HasSubstr("(inside, xmp, iptc, takeout, name,\nfile-time, sidecar)")),
             IsEmpty()},
    TRunCase{"Version", Kalvo, {"--version"}, 0,
             Eq("kalvo " KALVO_VERSION "\n"), IsEmpty()},
    TRunCase{"HelpBeforeAFolder", Kalvo, {"--help", "."}, 0,
             StartsWith("usage: kalvo"), IsEmpty()},
    TRunCase{"UnknownOption", Kalvo, {"--bogus"}, 2,
             IsEmpty(), StartsWith("kalvo: unknown option '--bogus'\nusage: kalvo")},
    TRunCase{"DashedFolderBeforeDashDash", Kalvo, {"-x"}, 2,
             IsEmpty(), StartsWith("kalvo: unknown option '-x'\nusage: kalvo")},
    TRunCase{"TwoFolders", Kalvo, {"a", "b"}, 2,
             IsEmpty(), StartsWith("kalvo: more than one folder given\nusage: kalvo")},
    TRunCase{"DryRun", Kalvo, {"--dry-run", "--", "-x.jpg"}, 0,
             Eq("-x.jpg\t2004-07-15-18-03-09 -X.JPG\tinside\trename\n"), IsEmpty()},
    TRunCase{"DryRunOfAYear", Kalvo, {"--dry-run", "--year=2005", "--", "-x.jpg", "-x"}, 0,
             AllOf(StartsWith("-x\t"), HasSubstr("\tfile-time\trename\n"),
                   EndsWith("\n-x.jpg\t2005-07-15-18-03-09 -X.JPG\tinside\trename\n")),
             IsEmpty()},
    TRunCase{"DryRunOfAShift", Kalvo, {"--dry-run", "--shift", "-1 02:00", "--", "-x.jpg"}, 0,
             Eq("-x.jpg\t2004-07-14-16-03-09 -X.JPG\tinside\trename\n"), IsEmpty()},
    TRunCase{"ShiftThatIsNone", Kalvo, {"--rename", "--shift", "soon", "--", "-x.jpg"}, 1,
             IsEmpty(), Eq("kalvo: 'soon' ist keine gültige Zeitverschiebung. Beispiele: +1:00, -0:03:20, -1 02:00.\n")},
    TRunCase{"EmptyShift", Kalvo, {"--dry-run", "--shift=", "--", "-x.jpg"}, 1,
             IsEmpty(), Eq("kalvo: '' ist keine gültige Zeitverschiebung. Beispiele: +1:00, -0:03:20, -1 02:00.\n")},
    TRunCase{"YearAndShift", Kalvo, {"--dry-run", "--year", "2005", "--shift", "+1:00", "a.jpg"}, 2,
             IsEmpty(), StartsWith("kalvo: --year and --shift exclude each other\n")},
    TRunCase{"DryRunWithoutFile", Kalvo, {"--dry-run"}, 2,
             IsEmpty(), StartsWith("kalvo: no file given\nusage: kalvo")},
    TRunCase{"YearWithoutRun", Kalvo, {"--year", "2005"}, 2,
             IsEmpty(), StartsWith("kalvo: --year goes with --dry-run or --rename\n")},
    TRunCase{"DryRunAndRename", Kalvo, {"--dry-run", "--rename", "-x.jpg"}, 2,
             IsEmpty(), StartsWith("kalvo: --dry-run and --rename exclude each other\n")},
    TRunCase{"RecursiveWithoutRun", Kalvo, {"--recursive", "."}, 2,
             IsEmpty(), StartsWith("kalvo: --recursive goes with --dry-run or --rename\n")},
    TRunCase{"RecursiveOfTwoFolders", Kalvo, {"--dry-run", "-r", ".", ".."}, 2,
             IsEmpty(), StartsWith("kalvo: --recursive takes one folder\n")},
    TRunCase{"RecursiveDryRun", Kalvo, {"--dry-run", "-r", "."}, 0,
             AllOf(StartsWith("-x\t"),
                   EndsWith("\tfile-time\trename\n"
                            "-x.jpg\t2004-07-15-18-03-09 -X.JPG\tinside\trename\n")),
             IsEmpty()},
    TRunCase{"RecursiveOfNoFolder", Kalvo, {"--dry-run", "--recursive", "--", "-x.jpg"}, 2,
             IsEmpty(), StartsWith("kalvo: cannot read the folder '")},
    TRunCase{"FileNotInTheFolder", Kalvo, {"--dry-run", "--", "-x.jpg", "gone.jpg"}, 2,
             IsEmpty(), Eq("kalvo: 'gone.jpg' is no file of its folder\n")},
    TRunCase{"FilesOfTwoFolders", Kalvo, {"--dry-run", "--", "-x.jpg", "/"}, 2,
             IsEmpty(), StartsWith("kalvo: ")},
    TRunCase{"RenameStopsWithTheWindowsMessage", Kalvo,
             {"--rename", "--year", "20x5", "--", "-x.jpg"}, 1,
             IsEmpty(), Eq("kalvo: '20x5' ist kein gültiger Integerwert.\n")},
    TRunCase{"DryRunGoesOnPastAStop", Kalvo, {"--dry-run", "--year", "20x5", "--", "-x.jpg", "-x"}, 1,
             AllOf(HasSubstr("\tfile-time\trename\n"),
                   HasSubstr("-x.jpg\t-x.jpg\tinside\tstop: '20x5' ist kein gültiger Integerwert.\n")),
             IsEmpty()},
    // The messages follow the desktop's language; the columns and the usage stay as they are.
    TRunCase{"ShiftThatIsNoneInEnglish", Kalvo, {"--rename", "--shift", "soon", "--", "-x.jpg"}, 1,
             IsEmpty(), Eq("kalvo: 'soon' is not a valid time shift. Examples: +1:00, -0:03:20, -1 02:00.\n"),
             EnglishDesktop},
    TRunCase{"RenameStopsInEnglish", Kalvo, {"--rename", "--year", "20x5", "--", "-x.jpg"}, 1,
             IsEmpty(), Eq("kalvo: '20x5' is not a valid integer value.\n"), EnglishDesktop},
    TRunCase{"DryRunStopsInEnglish", Kalvo, {"--dry-run", "--year", "20x5", "--", "-x.jpg", "-x"}, 1,
             AllOf(HasSubstr("\tfile-time\trename\n"),
                   HasSubstr("-x.jpg\t-x.jpg\tinside\tstop: '20x5' is not a valid integer value.\n")),
             IsEmpty(), EnglishDesktop},
    TRunCase{"UsageErrorInEnglish", Kalvo, {"--bogus"}, 2,
             IsEmpty(), StartsWith("kalvo: unknown option '--bogus'\nusage: kalvo"), EnglishDesktop},
    // A script that pins the C locale reads German, whatever LANGUAGE its user's session set.
    TRunCase{"CLocaleLeavesLanguageUnread", Kalvo, {"--rename", "--year", "20x5", "--", "-x.jpg"}, 1,
             IsEmpty(), Eq("kalvo: '20x5' ist kein gültiger Integerwert.\n"),
             {{"LC_ALL", "C"}, {"LANGUAGE", "en"}}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(ExifDump, CommandLineTest, ::testing::Values(
    TRunCase{"Help", Dump, {"--help"}, 0,
             StartsWith("usage: kalvo-exifdump [--] FILE...\n"), IsEmpty()},
    TRunCase{"Version", Dump, {"--version"}, 0,
             Eq("kalvo-exifdump " KALVO_VERSION "\n"), IsEmpty()},
    TRunCase{"UnknownOption", Dump, {"--bogus"}, 2,
             IsEmpty(), StartsWith("kalvo-exifdump: unknown option '--bogus'\nusage: kalvo-exifdump")},
    TRunCase{"DashedFileBeforeDashDash", Dump, {"-x"}, 2,
             IsEmpty(), StartsWith("kalvo-exifdump: unknown option '-x'\n")},
    TRunCase{"NoFile", Dump, {}, 2,
             IsEmpty(), StartsWith("kalvo-exifdump: no file given\nusage: kalvo-exifdump")},
    TRunCase{"OnlyDashDash", Dump, {"--"}, 2,
             IsEmpty(), StartsWith("kalvo-exifdump: no file given\n")},
    TRunCase{"DashDashEndsOptions", Dump, {"--", "-x"}, 0,
             StartsWith("-x\tfalse\tNot an EXIF file\t"), IsEmpty()},
    TRunCase{"DashedPicture", Dump, {"--", "-x.jpg"}, 0,
             AllOf(StartsWith("-x.jpg\ttrue\t"), HasSubstr("\t2004:07:15 18:03:09\t")), IsEmpty()},
    TRunCase{"HelpAfterDashDashIsAFile", Dump, {"--", "--help"}, 0,
             StartsWith("--help\tfalse\t<none>\t"), IsEmpty()},
    TRunCase{"Rows", Dump, {"--", "-x.jpg", "missing"}, 0,
             AllOf(StartsWith("-x.jpg\ttrue\t"), HasSubstr("\nmissing\tfalse\t<none>\t")), IsEmpty()},
    TRunCase{"TagDump", Dump, {"--tag-dump", "--", "-x.jpg"}, 0,
             HasSubstr("\r\nDateTimeOriginal = \"2004:07:15 18:03:09\""), IsEmpty()},
    TRunCase{"TagDumpOfTwoFiles", Dump, {"--tag-dump", "--", "-x.jpg", "y"}, 2,
             IsEmpty(), StartsWith("kalvo-exifdump: --tag-dump reads one file\n")},
    TRunCase{"BothDumps", Dump, {"--tag-dump", "--maker-dump", "--", "-x.jpg"}, 2,
             IsEmpty(), StartsWith("kalvo-exifdump: --tag-dump and --maker-dump exclude each other\n")}),
    CaseName);
// clang-format on

// What the dry run prints is what --rename then does, line for line, on a folder of every kind.
TEST(DryRunThenRename, TellTheSame) {
  TempFolder folder;
  folder.Write("IMG_0001.JPG", TestSupport::JpegTaken("2004:07:15 18:03:09"));
  folder.Write("IMG_0001.JPG.xmp", "<x/>");
  folder.Write("IMG-20190614-WA0007.jpg", "no picture");
  folder.Write("notes.txt", "text");
  folder.Write("x_IMG_0001.JPG", TestSupport::JpegTaken("2004:07:15 18:03:09"));
  const QStringList files = {"IMG-20190614-WA0007.jpg", "IMG_0001.JPG", "IMG_0001.JPG.xmp",
                             "notes.txt", "x_IMG_0001.JPG"};
  const auto run = [&](const char* Option) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.path()));
    process.start(QString::fromUtf8(Kalvo), QStringList{QString::fromUtf8(Option), "--"} + files);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
  };
  const std::string planned = run("--dry-run");
  EXPECT_THAT(
      planned,
      HasSubstr("IMG_0001.JPG.xmp\t2004-07-15-18-03-09 IMG_0001.JPG.xmp\tsidecar\trename\n"));
  EXPECT_THAT(planned, HasSubstr("x_IMG_0001.JPG\tx_IMG_0001.JPG\tinside\tkeep: name taken\n"));
  EXPECT_THAT(planned, HasSubstr("IMG-20190614-WA0007.jpg\t2019-06-14-"));
  EXPECT_EQ(run("--rename"), planned);
}

}  // namespace

namespace {

// Runs Kalvo in Folder with Args; as root, with nobody's rights, so that a folder the test made
// unreadable is one.
struct TRunResult {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

TRunResult RunKalvo(const std::string& Folder, const QStringList& Args, bool AsNobody = false) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(Folder));
  if (AsNobody && geteuid() == 0)
    process.setChildProcessModifier([] {
      constexpr uid_t Nobody = 65534;
      if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)
        _exit(10);
    });
  process.start(QString::fromUtf8(Kalvo), Args);
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

std::string Joined(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines) text += line;
  return text;
}

}  // namespace

// The dry run of a tree prints what the window's preview shows of it (tests/app's
// SubfolderWindowTest over the same tree), and the run does it.
TEST(RecursiveRun, TellsWhatTheWindowTellsAndDoesIt) {
  TempFolder folder;
  TestSupport::WritePictureTree(folder / "Archiv");
  const TRunResult planned = RunKalvo(folder.path(), {"--dry-run", "--recursive", "Archiv"});
  EXPECT_EQ(planned.Exit, 0) << planned.Err;
  EXPECT_EQ(planned.Out, Joined(TestSupport::PictureTreeLines));
  EXPECT_EQ(planned.Err, "");
  const TRunResult renamed = RunKalvo(folder.path(), {"--rename", "-r", "Archiv"});
  EXPECT_EQ(renamed.Exit, 0) << renamed.Err;
  EXPECT_EQ(renamed.Out, planned.Out);
  EXPECT_TRUE(
      std::filesystem::exists(folder / "Archiv/2019/Urlaub/2005-08-16-19-04-10 IMG_0001.JPG"));
}

// A folder below that cannot be read is named on standard error and the rest goes on; where
// nothing at all could be read, nothing is done and the status says so.
TEST(RecursiveRun, NamesAFolderItCannotRead) {
  TempFolder folder;
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  TestSupport::WritePictureTree(folder / "Archiv");
  for (const char* privat : {"Archiv/2019/privat", "Nur/privat"}) {
    std::filesystem::create_directories(folder / privat);
    folder.Write(std::string(privat) + "/geheim.jpg",
                 TestSupport::JpegTaken("2004:07:15 18:03:09"));
    // Root reads every folder: as root the runs below take nobody's rights.
    ASSERT_EQ(chmod((folder / privat).c_str(), geteuid() == 0 ? 0700 : 0), 0);
  }
  const TRunResult planned = RunKalvo(folder.path(), {"--dry-run", "-r", "Archiv"}, true);
  EXPECT_EQ(planned.Exit, 0);
  EXPECT_EQ(planned.Out, Joined(TestSupport::PictureTreeLines));
  EXPECT_EQ(planned.Err,
            "kalvo: Ordner 2019/privat kann nicht gelesen werden: Permission denied\n");

  const TRunResult nothing = RunKalvo(folder.path(), {"--rename", "-r", "Nur"}, true);
  EXPECT_EQ(nothing.Exit, 2);
  EXPECT_EQ(nothing.Out, "");
  EXPECT_EQ(nothing.Err, "kalvo: Ordner privat kann nicht gelesen werden: Permission denied\n");
  for (const char* privat : {"Archiv/2019/privat", "Nur/privat"})
    chmod((folder / privat).c_str(), 0700);
}
