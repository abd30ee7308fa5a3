// SPDX-License-Identifier: GPL-3.0-or-later
// What main sets up: the command line, the folder it names and the decimal separator for the
// reader.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "DirectoryEdit.h"
#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "NamedCase.h"
#include "Startup.h"
#include "StringTable.h"

namespace {

using KalvoMainU::TCommandLine;
using TAction = TCommandLine::TAction;

struct TCommandLineCase {
  const char* Name;
  std::vector<const char*> Args;  // after the program's name
  TAction Action;
  // Run: the folder expected, relative to the current folder unless it starts with "/".
  const char* Folder;
  friend void PrintTo(const TCommandLineCase& c, std::ostream* os) { *os << c.Name; }
};

class CommandLineTest : public ::testing::TestWithParam<TCommandLineCase> {};

TEST_P(CommandLineTest, Parses) {
  const TCommandLineCase& c = GetParam();
  std::vector<const char*> argv = {"kalvo"};
  argv.insert(argv.end(), c.Args.begin(), c.Args.end());
  const TCommandLine line = KalvoMainU::ParseCommandLine(int(argv.size()), argv.data());
  EXPECT_EQ(line.Action, c.Action);
  EXPECT_EQ(line.Error.empty(), c.Action != TAction::Usage) << line.Error;
  QString folder = QString::fromUtf8(c.Folder);
  if (!folder.isEmpty() && !folder.startsWith('/'))
    folder = QDir::currentPath() + '/' + folder;
  EXPECT_EQ(line.Folder, c.Action == TAction::Run ? folder : QString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        TCommandLineCase{"Nothing", {}, TAction::Run, ""},
        TCommandLineCase{"Help", {"--help"}, TAction::Help, ""},
        TCommandLineCase{"Version", {"--version"}, TAction::Version, ""},
        TCommandLineCase{"HelpBeforeAFolder", {"--help", "pictures"}, TAction::Help, ""},
        TCommandLineCase{"UnknownLongOption", {"--bogus"}, TAction::Usage, ""},
        TCommandLineCase{"UnknownShortOption", {"-x"}, TAction::Usage, ""},
        TCommandLineCase{"OptionAfterFolder", {"pictures", "--bogus"}, TAction::Usage, ""},
        TCommandLineCase{"TwoFolders", {"a", "b"}, TAction::Usage, ""},
        TCommandLineCase{"EmptyFolder", {""}, TAction::Usage, ""},
        TCommandLineCase{"DashDashEndsOptions", {"--", "-x"}, TAction::Run, "-x"},
        TCommandLineCase{"HelpAfterDashDash", {"--", "--help"}, TAction::Run, "--help"},
        TCommandLineCase{"LoneDashIsAFolder", {"-"}, TAction::Run, "-"},
        TCommandLineCase{"Relative", {"pictures"}, TAction::Run, "pictures"},
        TCommandLineCase{"CleanedAsTheDialogGivesIt", {"a/./b/../c//"}, TAction::Run, "a/c"},
        TCommandLineCase{"AbsoluteTrailingSlash", {"/usr/share/"}, TAction::Run, "/usr/share"},
        TCommandLineCase{"Root", {"//"}, TAction::Run, "/"}),
    CaseName);

class StartFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_.isValid()); }

  void MakeFile(const QString& Name) {
    QFile file(temp_.filePath(Name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << Name.toStdString();
  }

  std::vector<QString> Names() const {
    std::vector<QString> names;
    for (int row = 0; row < form_.ListView->Items().RowCount(); ++row)
      names.push_back(form_.ListView->model()->index(row, 0).data().toString());
    return names;
  }

  KalvoTest::TErrorBoxRecorder boxes_;
  QTemporaryDir temp_;
  KalvoMainU::TFormMain form_;
};

TEST_F(StartFolderTest, FolderIsChosenOnceTheWindowIsShown) {
  MakeFile(QStringLiteral("b.jpg"));
  MakeFile(QStringLiteral("a.txt"));
  ASSERT_TRUE(QDir(temp_.path()).mkdir(QStringLiteral("sub")));
  const TCommandLine line = KalvoMainU::ParseCommandLine(
      2,
      std::vector<const char*>{"kalvo", QFile::encodeName(temp_.path() + "/").constData()}.data());
  ASSERT_EQ(line.Folder, temp_.path());

  KalvoMainU::ChooseFolderWhenShown(form_, line.Folder);
  QCoreApplication::processEvents();
  EXPECT_TRUE(form_.DirectoryEdit->text().isEmpty()) << "not before the window is shown";

  form_.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(form_.DirectoryEdit->text(), temp_.path());
  EXPECT_EQ(form_.DirectoryEdit->InitialDir(), temp_.path());
  EXPECT_EQ(form_.Folder(), temp_.path());
  EXPECT_EQ(Names(), (std::vector<QString>{"a.txt", "b.jpg"}));
  EXPECT_TRUE(boxes_.Boxes.empty());
}

// Only the first showing chooses the folder: one shown again keeps what the user picked since.
TEST_F(StartFolderTest, ShowingAgainChoosesNothing) {
  MakeFile(QStringLiteral("a.jpg"));
  KalvoMainU::ChooseFolderWhenShown(form_, temp_.path());
  form_.show();
  QCoreApplication::processEvents();
  ASSERT_EQ(form_.Folder(), temp_.path());

  QString other = QDir::rootPath();
  bool action = true;
  form_.DirectoryEditAfterDialog(other, action);
  form_.hide();
  form_.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(form_.Folder(), QDir::rootPath());
}

struct TNoFolderCase {
  const char* Name;
  const char* Path;  // inside the temporary folder, which holds the file "a.jpg"
  friend void PrintTo(const TNoFolderCase& c, std::ostream* os) { *os << c.Name; }
};

class StartNoFolderTest : public StartFolderTest,
                          public ::testing::WithParamInterface<TNoFolderCase> {};

TEST_P(StartNoFolderTest, ListsNothingAndShowsNoMessage) {
  MakeFile(QStringLiteral("a.jpg"));
  const QString path = temp_.filePath(QString::fromUtf8(GetParam().Path));
  KalvoMainU::ChooseFolderWhenShown(form_, path);
  form_.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(form_.DirectoryEdit->text(), path) << "taken as the dialog's answer";
  EXPECT_EQ(form_.ListView->Items().RowCount(), 0);
  EXPECT_TRUE(boxes_.Boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, StartNoFolderTest,
                         ::testing::Values(TNoFolderCase{"File", "a.jpg"},
                                           TNoFolderCase{"Missing", "missing"}),
                         CaseName);

// The window's title and the programs' --version name the same version.
TEST(VersionTest, TitleNamesTheProjectVersion) {
  EXPECT_EQ(std::string(KalvoMainU::VersionText), std::string("Kalvo V ") + KALVO_VERSION);
}

struct TSeparatorCase {
  const char* Name;
  QLocale Locale;
  std::string Separator;
  friend void PrintTo(const TSeparatorCase& c, std::ostream* os) { *os << c.Name; }
};

class DecimalSeparatorTest : public ::testing::TestWithParam<TSeparatorCase> {};

TEST_P(DecimalSeparatorTest, FromLocale) {
  EXPECT_EQ(KalvoMainU::DecimalSeparatorOf(GetParam().Locale), GetParam().Separator);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, DecimalSeparatorTest,
    ::testing::Values(TSeparatorCase{"C", QLocale::c(), "."},
                      TSeparatorCase{"German", QLocale(QLocale::German, QLocale::Germany), ","},
                      TSeparatorCase{"English", QLocale(QLocale::English), "."},
                      // U+066B has no Windows-1252 form.
                      TSeparatorCase{"Arabic", QLocale(QLocale::Arabic, QLocale::Egypt), "."}),
    CaseName);

}  // namespace
