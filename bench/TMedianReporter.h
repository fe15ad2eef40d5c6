#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Shows the table as usual and keeps each benchmark's CPU median (the
// repetitions' median aggregate, or the median of its single runs), so that a
// benchmark program can print ratios of medians taken in one run. A benchmark
// is known by its function name, followed by "/" and its label when it has
// one.
class TMedianReporter : public benchmark::ConsoleReporter {
public:
    explicit TMedianReporter(OutputOptions Options = OO_Defaults)
        : benchmark::ConsoleReporter(Options) {}

    void ReportRuns(const std::vector<Run>& Runs) override {
        benchmark::ConsoleReporter::ReportRuns(Runs);
        for (const Run& result : Runs) {
            if (result.error_occurred)
                continue;
            std::string name = result.run_name.function_name;
            if (!result.report_label.empty())
                name += "/" + result.report_label;
            if (result.run_type == Run::RT_Iteration)
                FCpuTimes[name].push_back(result.GetAdjustedCPUTime());
            else if (result.aggregate_name == "median")
                FMedians[name] = result.GetAdjustedCPUTime();
        }
    }

    // Zero when the benchmark did not run.
    double MedianOf(const std::string& Name) const {
        if (const auto aggregate = FMedians.find(Name); aggregate != FMedians.end())
            return aggregate->second;
        const auto times = FCpuTimes.find(Name);
        return times == FCpuTimes.end() ? 0 : Median(times->second);
    }

private:
    static double Median(std::vector<double> Times) {
        std::sort(Times.begin(), Times.end());
        const std::size_t middle = Times.size() / 2;
        return Times.size() % 2 != 0 ? Times[middle] : (Times[middle - 1] + Times[middle]) / 2;
    }

    std::map<std::string, std::vector<double>> FCpuTimes;
    std::map<std::string, double> FMedians;
};
