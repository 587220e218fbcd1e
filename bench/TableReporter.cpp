// The budget table: which benchmark stands for which figure, its budget, and the printing.
#include "bench/TableReporter.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <regex>
#include <set>

namespace {

constexpr double kNoBudget = 0;
// One per cent of a 60 fps frame (16.67 ms): what a mini-game's logic may cost on a desktop core.
constexpr double kHeadlessFrameBudgetUs = 1e6 / 60.0 / 100.0;

struct Rule {
    /// POSIX extended expression for the whole function name; its first group is the game's number.
    const char* pattern;
    /// "{n}" becomes the game's number, "{levels}" the run's `levels` counter ("4 levels").
    const char* label;
    const char* unit;  // "µs", "ms", "s" or, for a counter, what it counts in
    /// The figure is this counter instead of the wall time per iteration.
    const char* counter;
    /// The CPU figure in brackets: a counter (in `unit`), "" for the benchmark's own CPU time, null for none.
    const char* cpuCounter;
    /// The figure must stay below it; kNoBudget: shown for information.
    double budget;
    /// Counter of heap allocations per steady-state frame, held to zero; null when not a frame.
    const char* allocations;
    /// One row for every mini-game that exists, measured or not.
    bool perGame = false;
    /// A second figure from a counter (in `unit`), printed after the first with this word.
    const char* alsoCounter = nullptr;
    const char* alsoWord = nullptr;
    /// The figure must stay above the budget instead of below it.
    bool atLeast = false;
    /// The benchmark's label (what the measured frame held) follows the figure.
    bool withLabel = false;
    /// The figure is divided by this benchmark's counter of the same name (a ratio to a floor).
    const char* over = nullptr;
};

// Wall times on a busy machine are upper bounds; the CPU time beside them shows how much of a figure was
// waiting for a core.
const Rule kRules[] = {
    {"BM_Game([0-9]+)_FrameMidPlay", "headless frame mid-play, game {n}", "µs", nullptr, "",
     kHeadlessFrameBudgetUs, "allocs_per_frame", true},
    {"BM_Game([0-9]+)_WorstFrame", "worst headless frame of a whole autoplayed level, game {n}", "µs",
     "worst_us", nullptr, 1000, nullptr, true, nullptr, nullptr, false, true},
    {"BM_Game([0-9]+)_AutoplayLevel", "whole autoplayed level, game {n}", "x real time", "x_real_time",
     nullptr, 200, nullptr, true, nullptr, nullptr, true},
    {"BM_HeadlessFrame", "headless frame, 1,000 objects x 3 working components", "µs", nullptr, "", kNoBudget,
     "allocs_per_frame"},
    {"BM_GameStartupToFirstDrawnFrame/warm",
     "start-up to the first drawn frame (the game, a fresh process, shader cache warm)", "ms", nullptr,
     "child_cpu_ms", 300, nullptr},
    {"BM_GameStartupToFirstDrawnFrame/cold",
     "start-up to the first drawn frame (the game, a fresh process, shader cache empty)", "ms", nullptr,
     "child_cpu_ms", 150, nullptr},
    {"BM_CrowdDrawnFrame", "crowd scene drawn frame, 540x960, median of 600 (p99 after it)", "ms",
     "median_ms", nullptr, kNoBudget, nullptr, false, "p99_ms", "p99"},
    {"BM_CrowdFloorFrame", "floor: the crowd scene's triangles in one plain pass, median of 600 (p99 after it)",
     "ms", "median_ms", nullptr, kNoBudget, nullptr, false, "p99_ms", "p99"},
    {"BM_CrowdDrawnFrame", "crowd scene drawn frame: median over the floor's", "x", "median_ms", nullptr, 1.5,
     nullptr, false, nullptr, nullptr, false, false, "BM_CrowdFloorFrame"},
    {"BM_CrowdDrawnFrame", "crowd scene drawn frame: p99 over median", "x", "p99_over_median", nullptr, 1.5,
     nullptr},
    {"BM_CrowdDrawnFrame", "peak resident memory, drawn crowd scene", "MB", "peak_rss_mb", nullptr, 100,
     nullptr},
    {"BM_StartupToFirstDrawnFrame", "start-up to the first drawn frame (renderer and showcase only)", "ms",
     nullptr, "", kNoBudget, nullptr},
    {"BM_SceneLoad/game([0-9]+)", "scene load, game {n}: first in a run / again (request to activated)", "ms",
     nullptr, "", kNoBudget, nullptr, false, "again_ms", "again"},
    {"BM_ShowcaseDrawnFrame", "drawn frame, 540x960, software renderer, 50-figure showcase", "ms", nullptr,
     "", kNoBudget, "allocs_per_frame"},
    {"BM_ShopOverlayBuild", "shop screen, 30 items: draw list", "µs", nullptr, "", kNoBudget,
     "allocs_per_build"},
    {"BM_ShopFrame", "shop screen, 30 items: whole headless frame", "µs", nullptr, "", kNoBudget,
     "allocs_per_frame"},
    {"BM_AutoplayPeakMemory", "peak resident memory, headless autoplay of {levels}", "MB", "peak_rss_mb",
     nullptr, 150, nullptr},
};

double ToUnit(double value, benchmark::TimeUnit from, const std::string& unit) {
    double seconds = value;
    switch (from) {
        case benchmark::kNanosecond:
            seconds = value * 1e-9;
            break;
        case benchmark::kMicrosecond:
            seconds = value * 1e-6;
            break;
        case benchmark::kMillisecond:
            seconds = value * 1e-3;
            break;
        case benchmark::kSecond:
            break;
    }
    if (unit == "µs") return seconds * 1e6;
    if (unit == "ms") return seconds * 1e3;
    return seconds;
}

std::string Number(double v) {
    char buf[64];
    const double a = std::fabs(v);
    const char* format = a == std::floor(a) && a < 1e6 ? "%.0f"
                         : a >= 100                    ? "%.0f"
                         : a >= 10                     ? "%.1f"
                         : a >= 0.01                   ? "%.2f"
                                                       : "%.2g";
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

/// Budgets keep their digits (166.7, not 167).
std::string Limit(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

double Load() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : 0;
}

int CoresAllowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

/// The repetition that stands for a benchmark: the median when repetitions ran, else the run itself.
bool Prefer(const benchmark::BenchmarkReporter::Run& candidate,
            const benchmark::BenchmarkReporter::Run* held) {
    using Run = benchmark::BenchmarkReporter::Run;
    if (candidate.run_type == Run::RT_Aggregate) return candidate.aggregate_name == "median";
    return !held || held->run_type == Run::RT_Iteration;
}

}  // namespace

struct TableReporter::Line {
    std::string what, figure, budget, verdict, allocations;
};

TableReporter::TableReporter(std::vector<int> games)
    : console_(benchmark::ConsoleReporter::OO_None), games_(std::move(games)) {
    console_.SetOutputStream(&std::cerr);
    console_.SetErrorStream(&std::cerr);
}

std::string TableReporter::Filter() {
    std::string alternatives;
    for (const Rule& r : kRules)
        alternatives += (alternatives.empty() ? "" : "|") + std::string(r.pattern);
    return "^(" + alternatives + ")(/|$)";
}

bool TableReporter::ReportContext(const Context& context) {
    loadAtStart_ = Load();
    return console_.ReportContext(context);
}

void TableReporter::ReportRuns(const std::vector<Run>& reports) {
    console_.ReportRuns(reports);
    for (const Run& run : reports) {
        const std::string name = run.run_name.function_name;
        auto held = runs_.find(name);
        if (Prefer(run, held == runs_.end() ? nullptr : &held->second)) runs_[name] = run;
    }
}

void TableReporter::Finalize() {
    console_.Finalize();
    Print(GetOutputStream());
}

void TableReporter::Print(std::ostream& out) {
    std::vector<Line> lines;
    int passes = 0, misses = 0, unmeasured = 0;
    auto verdict = [&](bool pass) {
        (pass ? passes : misses) += 1;
        return std::string(pass ? "pass" : "MISS");
    };
    for (const Rule& rule : kRules) {
        const std::regex pattern(rule.pattern, std::regex::extended);
        // Rows ordered by game number, then by name.
        std::map<std::pair<int, std::string>, const Run*> matched;
        for (const auto& [name, run] : runs_) {
            std::smatch m;
            if (!std::regex_match(name, m, pattern)) continue;
            const int n = m.size() > 1 && m[1].matched ? std::atoi(m[1].str().c_str()) : 0;
            matched[{n, name}] = &run;
        }
        if (rule.perGame) {
            std::set<int> present;
            for (const auto& entry : matched)
                present.insert(entry.first.first);
            for (int game : games_)
                if (!present.count(game)) matched[{game, ""}] = nullptr;
        }
        const std::string budget = rule.budget == kNoBudget
                                       ? ""
                                       : (rule.atLeast ? "> " : "< ") + Limit(rule.budget) + " " + rule.unit;
        for (const auto& [key, run] : matched) {
            Line line;
            std::string what = Replace(rule.label, "{n}", std::to_string(key.first));
            if (run && run->counters.count("levels")) {
                const double levels = run->counters.at("levels");
                what = Replace(what, "{levels}", Number(levels) + (levels == 1 ? " level" : " levels"));
            }
            line.what = Replace(what, "{levels}", "every level");
            line.budget = budget;
            if (!run) {
                line.figure = "not measured: no " +
                              Replace(rule.pattern, "([0-9]+)", std::to_string(key.first)) + " benchmark";
                ++unmeasured;
            } else if (run->error_occurred) {
                line.figure = "not measured: " + run->error_message;
                ++unmeasured;
            } else {
                double figure = rule.counter
                                          ? (run->counters.count(rule.counter)
                                                 ? static_cast<double>(run->counters.at(rule.counter))
                                                 : NAN)
                                          : ToUnit(run->GetAdjustedRealTime(), run->time_unit, rule.unit);
                if (rule.over && !std::isnan(figure)) {
                    auto floor = runs_.find(rule.over);
                    const bool measured = floor != runs_.end() && !floor->second.error_occurred &&
                                          floor->second.counters.count(rule.counter) &&
                                          floor->second.counters.at(rule.counter) > 0;
                    figure = measured ? figure / floor->second.counters.at(rule.counter) : NAN;
                }
                if (std::isnan(figure)) {
                    line.figure = std::string("not measured: no counter ") + rule.counter;
                    ++unmeasured;
                    lines.push_back(std::move(line));
                    continue;
                }
                line.figure = Number(figure) + " " + rule.unit;
                if (rule.cpuCounter) {
                    const std::string cpuName = rule.cpuCounter;
                    double cpu = NAN;
                    if (cpuName.empty())
                        cpu = ToUnit(run->GetAdjustedCPUTime(), run->time_unit, rule.unit);
                    else if (run->counters.count(cpuName))
                        cpu = run->counters.at(cpuName);
                    if (!std::isnan(cpu)) line.figure += " (CPU " + Number(cpu) + ")";
                }
                if (rule.alsoCounter && run->counters.count(rule.alsoCounter))
                    line.figure += ", " + Number(run->counters.at(rule.alsoCounter)) + " " + rule.unit + " " +
                                   rule.alsoWord;
                if (rule.withLabel && !run->report_label.empty()) line.figure += " (" + run->report_label + ")";
                if (rule.budget != kNoBudget)
                    line.verdict = verdict(rule.atLeast ? figure > rule.budget : figure < rule.budget);
                if (rule.allocations) {
                    if (run->counters.count(rule.allocations)) {
                        const double a = run->counters.at(rule.allocations);
                        line.allocations = Number(a) + ": " + verdict(a == 0);
                    } else {
                        line.allocations = "not counted";
                    }
                }
            }
            lines.push_back(std::move(line));
        }
    }

    out << "\nRecess Rounds budgets. Figures are wall time; CPU time in brackets (all threads for drawn "
           "frames "
           "and child processes, the benchmark's thread otherwise).\n"
        << "Load average " << Number(loadAtStart_) << " at the start, " << Number(Load()) << " at the end; "
        << CoresAllowed() << " cores allowed.\n\n";
    out << "| what | figure | budget | verdict | allocations per frame (budget 0) |\n";
    out << "|---|---|---|---|---|\n";
    for (const Line& l : lines)
        out << "| " << l.what << " | " << l.figure << " | " << l.budget << " | " << l.verdict << " | "
            << l.allocations << " |\n";
    misses_ = misses;
    out << "\n" << passes + misses << " budgets checked: " << passes << " pass, " << misses << " miss";
    if (unmeasured)
        out << "; " << unmeasured << (unmeasured == 1 ? " figure" : " figures") << " not measured";
    out << ".\n";
    out.flush();
}
