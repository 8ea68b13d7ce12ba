// The benchmarks' entry point: the library's own, but for a CSV file that can hold benchmarks with counters of their own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// The library's CSV table takes its columns from the counters of the first benchmark it is given, and stops the
// program at a later benchmark with a counter outside them (the travel frames after the main loop's, the full ship's
// draws after the travel frames'). This one is given every run at once when all have run, so that its columns are
// every counter any run reports; a run without one leaves its cell empty.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class CsvTableReporter final : public benchmark::CSVReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override { runs_.insert(runs_.end(), runs.begin(), runs.end()); }
    void Finalize() override
    {
        if (!runs_.empty()) CSVReporter::ReportRuns(runs_);
        runs_.clear();
    }

private:
    std::vector<Run> runs_;
};
#pragma GCC diagnostic pop

// True when the run writes a CSV file: --benchmark_out names one and --benchmark_out_format (or the variables the
// library reads before its flags) says csv.
bool WritesCsvFile(int argc, char** argv)
{
    std::string_view format = std::getenv("BENCHMARK_OUT_FORMAT") != nullptr ? std::getenv("BENCHMARK_OUT_FORMAT") : "";
    std::string_view out = std::getenv("BENCHMARK_OUT") != nullptr ? std::getenv("BENCHMARK_OUT") : "";
    constexpr std::string_view kFormatFlag = "--benchmark_out_format=";
    constexpr std::string_view kOutFlag = "--benchmark_out=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(kFormatFlag)) format = argument.substr(kFormatFlag.size());
        if (argument.starts_with(kOutFlag)) out = argument.substr(kOutFlag.size());
    }
    return format == "csv" && !out.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool csv = WritesCsvFile(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CsvTableReporter table;
    benchmark::RunSpecifiedBenchmarks(nullptr, csv ? &table : nullptr);
    benchmark::Shutdown();
    return 0;
}
