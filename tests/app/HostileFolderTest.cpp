// SPDX-License-Identifier: GPL-3.0-or-later
// A folder holding every kind of entry a disk can (FIFOs, sockets, link loops, dangling links, an
// unreadable picture, names with any byte but "/") is listed and renamed without hanging,
// crashing or losing a file.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Errors.h"
#include "GuiTestSupport.h"
#include "JpegBuilder.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "RunFiles.h"
#include "TempFolder.h"
#include "TiffBuilder.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::JpegBuilder;
using TestSupport::TiffBuilder;

// A step that blocks on an entry is a hang; the alarm turns it into a failure.
constexpr unsigned HangSeconds = 60;
constexpr uid_t Nobody = 65534;

std::string Taken(const std::string& DateText, const std::string& Tag) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x010F, "NIKON").subDirectory(0x8769, exif);
  exif.ascii(0x9003, DateText);
  // The comment keeps every picture's bytes apart, so a lost or overwritten one shows.
  return JpegBuilder().exif(tiff.tiff()).section(0xFE, Tag).bytes();
}

// What the folder holds, by kind and contents but not by name: a rename changes no element.
std::multiset<std::string> Holdings(const std::string& Folder) {
  std::multiset<std::string> held;
  for (const auto& entry : fs::directory_iterator(Folder)) {
    const fs::path& p = entry.path();
    const fs::file_status s = fs::symlink_status(p);
    if (fs::is_symlink(s))
      held.insert("link to " + fs::read_symlink(p).string());
    else if (fs::is_fifo(s))
      held.insert("fifo");
    else if (fs::is_socket(s))
      held.insert("socket");
    else if (fs::is_directory(s))
      held.insert("folder " + p.filename().string());
    else
      held.insert("file " + TempFolder::Read(p.string()));
  }
  return held;
}

std::set<std::string> Names(const std::string& Folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(Folder))
    names.insert(entry.path().filename().string());
  return names;
}

bool HasNameEndingIn(const std::set<std::string>& Names, const std::string& Prefix,
                     const std::string& Suffix) {
  for (const std::string& n : Names)
    if (n.starts_with(Prefix) && n.ends_with(Suffix) && n.size() == 19 + Suffix.size())
      return true;
  return false;
}

class HostileFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The renaming child may run as another user: it must reach and change the folder.
    ASSERT_EQ(chmod(dir_.path().c_str(), 0777), 0);
    const std::string date = "2004:07:15 18:03:09";
    Write("photo.jpg", Taken(date, "photo"), 0644);
    TiffBuilder tiff;
    tiff.addDirectory().ascii(0x0132, "2005:01:02 03:04:05").ascii(0x010E, "scan");
    Write("scan.tif", tiff.tiff(), 0644);
    Write("notes.txt", "no picture", 0644);
    Write("secret.jpg", Taken(date, "secret"), 0);
    ASSERT_EQ(mkfifo((dir_ / "fifo.jpg").c_str(), 0666), 0);
    MakeSocket("socket.jpg");
    ASSERT_EQ(symlink("loop.jpg", (dir_ / "loop.jpg").c_str()), 0);
    ASSERT_EQ(symlink("pong.tif", (dir_ / "ping.tif").c_str()), 0);
    ASSERT_EQ(symlink("ping.tif", (dir_ / "pong.tif").c_str()), 0);
    ASSERT_EQ(symlink("nowhere.jpg", (dir_ / "dangling.jpg").c_str()), 0);
    ASSERT_EQ(symlink("photo.jpg", (dir_ / "link.jpg").c_str()), 0);
    ASSERT_EQ(mkdir((dir_ / "sub").c_str(), 0777), 0);
    ASSERT_EQ(symlink("sub", (dir_ / "link-to-sub").c_str()), 0);

    // One name with every byte but "/", and one picture per byte.
    std::string every;
    for (int b = 1; b <= 255; ++b) {
      if (b == '/')
        continue;
      every += static_cast<char>(b);
      const std::string name = "b" + std::string(1, static_cast<char>(b)) + ".jpg";
      Write(name, Taken(date, "byte " + std::to_string(b)), 0644);
    }
    ASSERT_EQ(every.size(), 254u);
    Write(every, "every byte", 0644);
  }

  void Write(const std::string& Name, const std::string& Contents, mode_t Mode) {
    const std::string full = dir_.Write(Name, Contents);
    ASSERT_EQ(chmod(full.c_str(), Mode), 0) << Name;
  }

  void MakeSocket(const std::string& Name) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = dir_ / Name;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
  }

  // The names the window lists for the folder.
  std::vector<std::string> ListedNames() {
    QString name = QFile::decodeName(QByteArray::fromStdString(dir_.path()));
    bool action = true;
    alarm(HangSeconds);
    form_.DirectoryEditAfterDialog(name, action);
    alarm(0);
    std::vector<std::string> names;
    for (int row = 0; row < form_.ListView->Items().RowCount(); ++row)
      names.push_back(form_.ListView->RawName(row).toStdString());
    return names;
  }

  KalvoTest::TErrorBoxRecorder boxes_;
  TempFolder dir_;
  KalvoMainU::TFormMain form_;
};

// Renames every listed name as the run does, in a child process: as root (CI) the child takes
// another user's rights so the unreadable picture really cannot be read. Exit status 0 is a
// finished run; an error the run raises ends one name only here, so every name is tried.
int RenameInChild(const std::string& Folder, const std::vector<std::string>& Names) {
  const pid_t child = fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    alarm(HangSeconds);
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0))
      _exit(10);
    if (open((Folder + "/secret.jpg").c_str(), O_RDONLY | O_CLOEXEC) >= 0)
      _exit(11);
    for (const std::string& name : Names) {
      try {
        TestSupport::RenameOne(Folder, name, "");
      } catch (const Platform::KalvoError&) {
      } catch (...) {
        _exit(12);
      }
    }
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child)
    return -1;
  return status;
}

}  // namespace

TEST_F(HostileFolder, IsListedAndRenamedWithoutLosingAnything) {
  const std::multiset<std::string> before = Holdings(dir_.path());
  const std::size_t entries = Names(dir_.path()).size();

  // Everything but the folder and the link to it is a row.
  const std::vector<std::string> listed = ListedNames();
  std::set<std::string> expected = Names(dir_.path());
  expected.erase("sub");
  expected.erase("link-to-sub");
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
  EXPECT_EQ(listed.size(), expected.size());

  EXPECT_EQ(RenameInChild(dir_.path(), listed), 0) << "0 is a clean exit; a signal or hang fails";

  EXPECT_EQ(Holdings(dir_.path()), before);
  const std::set<std::string> after = Names(dir_.path());
  EXPECT_EQ(after.size(), entries);
  // Pictures by their Exif date, the rest by the time of the file.
  EXPECT_TRUE(after.contains("2004-07-15-18-03-09 PHOTO.JPG"));
  EXPECT_TRUE(after.contains("2005-01-02-03-04-05 SCAN.TIF"));
  EXPECT_TRUE(after.contains("2004-07-15-18-03-09 BA.JPG"));
  // "ba.jpg" and "bA.jpg" meet at one new name: the second keeps its old one.
  EXPECT_TRUE(after.contains("ba.jpg") != after.contains("bA.jpg"));
  for (const char* name : {"secret.jpg", "fifo.jpg", "socket.jpg", "notes.txt"}) {
    std::string suffix = name;
    for (char& c : suffix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(after.contains(name)) << name;
    EXPECT_TRUE(HasNameEndingIn(after, "20", " " + suffix)) << name;
  }
  // Links that lead nowhere have no time to be named by.
  for (const char* name : {"loop.jpg", "ping.tif", "pong.tif", "dangling.jpg", "sub"})
    EXPECT_TRUE(after.contains(name)) << name;

  // The renamed folder lists again.
  EXPECT_EQ(ListedNames().size(), listed.size());
  EXPECT_TRUE(boxes_.Boxes.empty());
}
