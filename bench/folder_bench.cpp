// The file list and the directory list reading large folders, against
// reading the folder's names alone.
#include "FileCtrl.h"
#include "bench_data.h"
#include "drives.h"
#include "floors.h"

#include <QListView>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

std::string FolderPathOf(const std::string& host)
{
    std::string path = "C:" + host;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// Each iteration reads the large folder; between iterations, untimed, the
// list moves to an empty folder, so that the next read is a real one.
template <typename List>
void OpenAlternately(benchmark::State& state, List& list, const std::string& folder, auto afterOpen)
{
    const std::string full = FolderPathOf(folder), empty = FolderPathOf(bench_data::EmptyFolder());
    for (auto _ : state) {
        list.SetDirectory(full);
        afterOpen();
        state.PauseTiming();
        list.SetDirectory(empty);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FileListRead(benchmark::State& state)
{
    const std::string folder = bench_data::FolderOfFiles(state.range(0));
    TFileListBox list(nullptr);
    list.SetMask("precopy2.cab");
    list.Loaded();
    // The rows shown, not Items->Count(), which would read a lone match again.
    const QAbstractItemModel* rows = list.findChild<QListView*>()->model();
    OpenAlternately(state, list, folder, [&] {
        if (rows->rowCount() != 1)
            state.SkipWithError("the match was not found");
    });
}
BENCHMARK(BM_FileListRead)->Arg(10)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FileListReadFloor(benchmark::State& state)
{
    const std::string folder = bench_data::FolderOfFiles(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(floors::ReadNames(folder));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FileListReadFloor)->Arg(10)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Up to the list being ready to paint: laid out, and drawn once.
void BM_DirectoryListOpen(benchmark::State& state)
{
    const std::string folder = bench_data::FolderOfFolders(state.range(0));
    TDirectoryListBox list(nullptr);
    list.resize(225, 177);
    list.Loaded();
    QListView* view = list.findChild<QListView*>();
    QPixmap canvas(list.size());
    OpenAlternately(state, list, folder, [&] {
        view->doItemsLayout();
        list.render(&canvas);
    });
}
BENCHMARK(BM_DirectoryListOpen)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DirectoryListOpenFloor(benchmark::State& state)
{
    const std::string folder = bench_data::FolderOfFolders(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(floors::ReadNames(folder));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DirectoryListOpenFloor)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
