// Recording the key into initialization files of growing size, against
// copying the same bytes to a new file and flushing it.
#include "bench_data.h"
#include "floors.h"
#include "profile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

const long kSizes[] = {1 << 10, 1 << 20, 24 << 20, 64 << 20};

void Sizes(benchmark::internal::Benchmark* b)
{
    for (long size : kSizes)
        b->Arg(size);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Alternates two values, so that every run really rewrites the file.
void BM_RecordKey(benchmark::State& state)
{
    const std::string source = bench_data::IniFile(state.range(0));
    const std::string file = bench_data::Root() + "/record.ini";
    std::system(("cp '" + source + "' '" + file + "'").c_str());
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        if (!WritePrivateProfileStringA("Win98CD", "path", flip ? "D:\\WIN98" : "E:\\WIN98", file))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordKey)->Apply(Sizes);

void BM_RecordKeyFloor(benchmark::State& state)
{
    const std::string source = bench_data::IniFile(state.range(0));
    for (auto _ : state)
        floors::CopyAndFlush(source);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordKeyFloor)->Apply(Sizes);

}  // namespace
