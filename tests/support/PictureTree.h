// SPDX-License-Identifier: GPL-3.0-or-later
// A small picture archive of folders, for the tests that list the folders below: what the
// window's preview and the command line's dry run must both make of it, line for line.
#pragma once

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileTimes.h"
#include "SamplePictures.h"

namespace TestSupport {

// In Root: a picture whose new name is free there and taken in 2019, where a file has it; a
// picture with its sidecar and a Takeout picture with its JSON, each in a folder of 2019; a file
// in a folder named like a date, which gives its files no date; and what is never gone into:
// Synology's thumbnails, a hidden folder, a link back up. Files without a date inside were last
// written 2004-07-15 18:03:09 UTC.
inline void WritePictureTree(const std::string& Root) {
  namespace fs = std::filesystem;
  const std::time_t july15 = 1089914589;
  const auto write = [&Root](const std::string& Name, const std::string& Bytes) {
    const fs::path path = fs::path(Root) / Name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << Bytes;
    return path.string();
  };
  write("IMG_0001.JPG", JpegTaken("2004:07:15 18:03:09"));
  write("2019/2004-07-15-18-03-09 IMG_0001.JPG", JpegTaken("2004:07:15 18:03:09"));
  write("2019/x_IMG_0001.JPG", JpegTaken("2004:07:15 18:03:09"));
  write("2019/Urlaub/IMG_0001.JPG", JpegTaken("2005:08:16 19:04:10"));
  write("2019/Urlaub/IMG_0001.JPG.xmp", "<x/>");
  write("2019/Takeout/IMG_0002.JPG", JpegTaken(nullptr));
  write("2019/Takeout/IMG_0002.JPG.supplemental-metadata.json",
        R"({"title":"IMG_0002.JPG","photoTakenTime":{"timestamp":"1561027843"}})");
  SetFileTime(write("2019-06-14/notes.txt", "no picture"), july15);
  write("2019/@eaDir/IMG_0001.JPG/SYNOPHOTO_THUMB_M.jpg", JpegTaken("2004:07:15 18:03:09"));
  write(".thumbnails/IMG_0001.JPG", JpegTaken("2004:07:15 18:03:09"));
  fs::create_directory_symlink("../..", fs::path(Root) / "2019/Urlaub/up");
}

// The dry run's lines of the whole tree selected, in the list's order.
inline const std::vector<std::string> PictureTreeLines = {
    "IMG_0001.JPG\t2004-07-15-18-03-09 IMG_0001.JPG\tinside\trename\n",
    "2019/2004-07-15-18-03-09 IMG_0001.JPG\t2019/2004-07-15-18-03-09 IMG_0001.JPG\tinside\t"
    "keep: already named so\n",
    "2019/x_IMG_0001.JPG\t2019/x_IMG_0001.JPG\tinside\tkeep: name taken\n",
    "2019/Takeout/IMG_0002.JPG\t2019/Takeout/2019-06-20-10-50-43 IMG_0002.JPG\ttakeout\trename\n",
    "2019/Takeout/IMG_0002.JPG.supplemental-metadata.json\t"
    "2019/Takeout/2019-06-20-10-50-43 IMG_0002.JPG.json\tsidecar\trename\n",
    "2019/Urlaub/IMG_0001.JPG\t2019/Urlaub/2005-08-16-19-04-10 IMG_0001.JPG\tinside\trename\n",
    "2019/Urlaub/IMG_0001.JPG.xmp\t2019/Urlaub/2005-08-16-19-04-10 IMG_0001.JPG.xmp\tsidecar\t"
    "rename\n",
    "2019-06-14/notes.txt\t2019-06-14/2004-07-15-18-03-08 NOTES.TXT\tfile-time\trename\n",
};

}  // namespace TestSupport
