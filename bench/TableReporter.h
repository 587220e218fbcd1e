// The one-table summary of a benchmark run: each figure the game is held to, its budget and pass or miss.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

/// Passes every run on to the usual console output (on standard error, as progress) and, at the end,
/// prints a Markdown table of the table's benchmarks to standard output. With repetitions the median
/// stands for a benchmark.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    /// `games` are the numbers of the mini-games that exist, so a missing frame benchmark shows as a gap.
    explicit TableReporter(std::vector<int> games);

    /// A --benchmark_filter value that runs exactly the benchmarks the table reads.
    static std::string Filter();

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;
    /// Budgets the printed table missed (allocation budgets included).
    int misses() const { return misses_; }

private:
    struct Line;
    void Print(std::ostream& out);

    benchmark::ConsoleReporter console_;
    std::vector<int> games_;
    std::map<std::string, Run> runs_;  // by function name
    double loadAtStart_ = 0;
    int misses_ = 0;
};
