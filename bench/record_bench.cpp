// Recording the key into initialization files of growing size, against
// the same durable replacement with nothing else to do (the copy into a new
// file, its flush, the rename over the old one, the folder's flush), with
// and without the folder's flush; and the peak memory of recording, against
// that of the idle dialog.
#include "bench_data.h"
#include "floors.h"
#include "profile/writer.h"

#include <benchmark/benchmark.h>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const long kSizes[] = {1 << 10, 1 << 20, 24 << 20, 64 << 20, 1 << 30};

void Sizes(benchmark::internal::Benchmark* b)
{
    for (long size : kSizes)
        b->Arg(size);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// A copy to rewrite, so that the made file stays as it was. Flushed here,
// so that writing it back does not flush it during a timed run.
std::string CopyOf(long size, const std::string& name = "record.ini")
{
    const std::string file = bench_data::Root() + "/" + name;
    if (std::system(("cp '" + bench_data::IniFile(size) + "' '" + file + "' && sync '" + file + "'").c_str()) != 0)
        throw std::runtime_error("cannot copy to " + file);
    return file;
}

// Alternates two values, so that every run really rewrites the file.
void BM_RecordKey(benchmark::State& state)
{
    const std::string file = CopyOf(state.range(0));
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        if (!WritePrivateProfileStringA("Win98CD", "path", flip ? "D:\\WIN98" : "E:\\WIN98", file))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordKey)->Apply(Sizes);

void ReplacedByCopy(benchmark::State& state, bool flushFolder)
{
    const std::string file = CopyOf(state.range(0), "floor.ini");
    for (auto _ : state)
        floors::ReplaceByCopy(file, flushFolder);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_RecordKeyFloor(benchmark::State& state)
{
    ReplacedByCopy(state, true);
}
BENCHMARK(BM_RecordKeyFloor)->Apply(Sizes);

void BM_RecordKeyFloorWithoutFolderFlush(benchmark::State& state)
{
    ReplacedByCopy(state, false);
}
BENCHMARK(BM_RecordKeyFloorWithoutFolderFlush)->Apply(Sizes);

std::string BesideThisProgram(const std::string& relative)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        throw std::runtime_error("cannot find this program");
    const std::string path(self, static_cast<size_t>(length));
    return path.substr(0, path.rfind('/') + 1) + relative;
}

// Runs a program under GNU time and returns its peak resident memory in
// KiB. Started from this large process directly, the program's peak would
// include this one's (exec carries the old peak over); time is small, so
// its child starts small.
long PeakKib(std::vector<std::string> argv)
{
    const std::string report = bench_data::Root() + "/peak-rss";
    argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M", "-o", report});
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, args[0], nullptr, nullptr, args.data(), environ) != 0 || waitpid(child, &status, 0) != child)
        throw std::runtime_error("cannot run " + argv[5]);
    // A program that did not exit with 0 gets a line of its own first.
    std::ifstream in(report);
    long kib = 0;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            kib = std::stol(line);
    return kib;
}

// The profile service in a process of its own (record_key): its peak
// resident memory while recording into a file of the size, and beside it
// what the same process needs for a 1 KB file, so that the difference is
// what recording adds to a process of any size.
void BM_RecordPeakMemory(benchmark::State& state)
{
    const std::string recordKey = BesideThisProgram("record_key");
    const std::string small = CopyOf(1 << 10, "record-small.ini");
    const std::string file = CopyOf(state.range(0));
    long peak = 0, base = 0;
    for (auto _ : state) {
        base = PeakKib({recordKey, small, "Win98CD", "path", "D:\\WIN98"});
        peak = PeakKib({recordKey, file, "Win98CD", "path", "D:\\WIN98"});
    }
    state.counters["peak_rss_kib"] = static_cast<double>(peak);
    state.counters["added_rss_kib"] = static_cast<double>(peak - base);
}
BENCHMARK(BM_RecordPeakMemory)->Arg(1 << 30)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The dialog started and left idle for two seconds on the offscreen
// platform: the memory that recording is measured against.
void BM_RecordPeakMemoryFloor(benchmark::State& state)
{
    const std::string dialog = BesideThisProgram("../win98cd");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    long peak = 0;
    for (auto _ : state)
        peak = PeakKib({"/usr/bin/timeout", "2", dialog});
    state.counters["peak_rss_kib"] = static_cast<double>(peak);
}
BENCHMARK(BM_RecordPeakMemoryFloor)->Arg(1 << 30)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
