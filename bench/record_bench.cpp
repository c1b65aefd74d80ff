// Recording the key into initialization files of growing size, against
// the same durable replacement with nothing else to do (the copy into a new
// file, its flush, the rename over the old one, the folder's flush), with
// and without the folder's flush, alternating round by round; and the peak
// memory of recording, against that of the idle dialog.
#include "bench_data.h"
#include "floors.h"
#include "profile/writer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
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

double MillisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Quantile(std::vector<double> values, double at)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(at * static_cast<double>(values.size() - 1) + 0.5)];
}

// Round by round, each in turn first: the writer, the floor, and the floor
// without the folder's flush, each on a file of its own, so that a busy
// spell of the machine (the disk's above all) falls on all three alike. The
// ratios are those of each round; the counters give their median and middle
// half, and the median times.
void BM_RecordKeyRounds(benchmark::State& state)
{
    const long size = state.range(0);
    const std::string written = CopyOf(size), floor = CopyOf(size, "floor.ini");
    const int rounds = size >= (1L << 30) ? 9 : size >= (64L << 20) ? 15 : 31;
    bool flip = false;
    const std::function<void()> cases[] = {
        [&] {
            // Two values in turn, so that every write really rewrites the file.
            flip = !flip;
            if (!WritePrivateProfileStringA("Win98CD", "path", flip ? "D:\\WIN98" : "E:\\WIN98", written))
                state.SkipWithError("write failed");
        },
        [&] { floors::ReplaceByCopy(floor, true); },
        [&] { floors::ReplaceByCopy(floor, false); },
    };
    std::vector<double> times[3], ratios, ratiosWithoutFlush;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            double took[3];
            for (int turn = 0; turn < 3; ++turn) {
                const int which = (round + turn) % 3;
                took[which] = MillisecondsOf(cases[which]);
            }
            for (int which = 0; which < 3; ++which)
                times[which].push_back(took[which]);
            ratios.push_back(took[0] / took[1]);
            ratiosWithoutFlush.push_back(took[0] / took[2]);
        }
    }
    state.counters["writer_ms"] = Quantile(times[0], 0.5);
    state.counters["floor_ms"] = Quantile(times[1], 0.5);
    state.counters["floor_without_folder_flush_ms"] = Quantile(times[2], 0.5);
    state.counters["ratio"] = Quantile(ratios, 0.5);
    state.counters["ratio_q1"] = Quantile(ratios, 0.25);
    state.counters["ratio_q3"] = Quantile(ratios, 0.75);
    state.counters["ratio_without_folder_flush"] = Quantile(ratiosWithoutFlush, 0.5);
    state.counters["rounds"] = rounds;
}
BENCHMARK(BM_RecordKeyRounds)->Apply(Sizes)->Iterations(1)->Repetitions(1);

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
