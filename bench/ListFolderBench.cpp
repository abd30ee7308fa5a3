// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a folder of many files into the window's list, fill and sort, headless.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "KalvoMainU.h"
#include "ListView.h"
#include "WindowDriver.h"

namespace {

// One folder per size, made once: camera-like names in mixed case, as a real folder has.
const QTemporaryDir& FolderOf(int Files) {
  static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
  auto& folder = folders[Files];
  if (!folder) {
    folder = std::make_unique<QTemporaryDir>();
    const QByteArray path = QFile::encodeName(folder->path());
    for (int i = 0; i < Files; ++i) {
      const QByteArray name = path +
                              (i % 3 == 0   ? "/IMG_"
                               : i % 3 == 1 ? "/dscn"
                                            : "/Urlaub ") +
                              QByteArray::number(i) + ".jpg";
      const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (fd >= 0)
        close(fd);
    }
  }
  return *folder;
}

void ListFolder(benchmark::State& State) {
  const int files = int(State.range(0));
  const QTemporaryDir& folder = FolderOf(files);
  KalvoMainU::TFormMain form;
  for (auto _ : State) {
    QString name = folder.path();
    bool action = true;
    form.DirectoryEditAfterDialog(name, action);
    if (form.ListView->Items().RowCount() != files)
      State.SkipWithError("not every file was listed");
  }
  State.SetItemsProcessed(State.iterations() * files);
}

BENCHMARK(ListFolder)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
  KalvoBench::DefaultToOffscreen();
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
