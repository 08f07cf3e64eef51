// The benchmark runner: the library's console table, then "ok" or "MISSED" beside each
// budget of each run, and a closing list judged on the best repetition of every
// budget (with --benchmark_format=json: the JSON, and the list on standard error).
// Exits 1 when a budget is missed or a benchmark failed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "budget.h"
#include "memory_probe.h"

namespace {

bool hasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

/// Whether the run's filter (a regular expression; a leading '-' negates it) picks
/// `name`, as the library decides.
bool filterPicks(const std::string& name) {
    std::string f = benchmark::GetBenchmarkFilter();
    if (f.empty() || f == "." || f == "all") return true;
    const bool negate = f.front() == '-';
    if (negate) f.erase(0, 1);
    return std::regex_search(name, std::regex(f)) != negate;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

/// Seconds per unit of a time figure's name ("time_us" -> 1e-6).
double unitSeconds(const std::string& figure) {
    if (figure.ends_with("_ns")) return 1e-9;
    if (figure.ends_with("_us")) return 1e-6;
    return 1e-3;
}

double runUnitSeconds(benchmark::TimeUnit u) {
    switch (u) {
    case benchmark::kNanosecond:
        return 1e-9;
    case benchmark::kMicrosecond:
        return 1e-6;
    case benchmark::kMillisecond:
        return 1e-3;
    case benchmark::kSecond:
        return 1.0;
    }
    return 1.0;
}

/// Reads the budgets of each run and keeps the best figure of every budget.
class Judge {
public:
    /// Takes the run's budgets; writes a verdict line for each to `out` when given.
    void take(const benchmark::BenchmarkReporter::Run& r, std::ostream* out) {
        const std::string name = r.run_name.str();
        if (r.error_occurred) {
            if (std::string_view(r.error_message).starts_with(bench::kNotRun))
                notRun_.insert(name + ": " + r.error_message.substr(std::strlen(bench::kNotRun)));
            else
                errors_.push_back(name + ": " + r.error_message);
            return;
        }
        for (const auto& [key, counter] : r.counters) {
            const bool max = key.ends_with(".max"), min = key.ends_with(".min");
            if (key.ends_with(".cmp")) compared(name, key, counter.value, r, out);
            if (!max && !min) continue;
            const std::string figure = key.substr(0, key.size() - 4);
            double value = 0;
            if (auto it = r.counters.find(figure); it != r.counters.end()) {
                value = it->second.value;
            } else if (figure.starts_with("time_")) {
                value = r.GetAdjustedRealTime() * runUnitSeconds(r.time_unit) / unitSeconds(figure);
            } else {
                continue;
            }
            const double limit = counter.value;
            const bool ok = max ? value <= limit : value >= limit;
            if (out)
                *out << "    " << (ok ? "ok     " : "MISSED ") << figure << ' ' << number(value)
                     << (max ? " (budget <= " : " (budget >= ") << number(limit) << ")\n";
            Judged& j = judged_[{name, figure}];
            if (j.runs == 0 || (max ? value < j.best : value > j.best)) j.best = value;
            j.limit = limit;
            j.max = max;
            ++j.runs;
        }
    }

    /// The closing list: every budget on its best run, then the errors.
    void summary(std::ostream& out) {
        out << "\nBudgets, each judged on its best repetition:\n";
        missed_ = 0;
        for (const auto& [key, j] : judged_) {
            const bool ok = j.max ? j.best <= j.limit : j.best >= j.limit;
            if (!ok) ++missed_;
            out << "  " << (ok ? "ok     " : "MISSED ") << key.first << "  " << key.second << ' '
                << number(j.best) << (j.max ? " <= " : " >= ") << number(j.limit);
            if (j.runs > 1) out << "  (best of " << j.runs << ")";
            out << '\n';
        }
        if (!compared_.empty()) out << "Compared, not judged (lowest of the runs):\n";
        for (const auto& [key, c] : compared_)
            out << "  " << (c.best <= c.limit ? "within " : "over   ") << key.first << "  "
                << key.second << ' ' << number(c.best) << " against <= " << number(c.limit) << '\n';
        for (const std::string& e : notRun_)
            out << "  NOT RUN " << e << '\n';
        for (const std::string& e : errors_)
            out << "  ERROR  " << e << '\n';
        out << judged_.size() << " budgets: " << judged_.size() - missed_ << " ok, " << missed_
            << " missed; " << errors_.size() << " benchmark errors";
        if (!notRun_.empty()) out << "; " << notRun_.size() << " not run (no display)";
        out << '\n';
        out.flush();
    }

    bool failed() const { return missed_ > 0 || !errors_.empty(); }

private:
    struct Judged {
        double best = 0, limit = 0;
        bool max = true;
        int runs = 0;
    };
    /// A figure shown beside a limit it is not judged on (bench::compare).
    void compared(const std::string& name, const std::string& key, double limit,
                  const benchmark::BenchmarkReporter::Run& r, std::ostream* out) {
        const std::string figure = key.substr(0, key.size() - 4);
        const auto it = r.counters.find(figure);
        if (it == r.counters.end()) return;
        const double value = it->second.value;
        if (out)
            *out << "    " << (value <= limit ? "within " : "over   ") << figure << ' '
                 << number(value) << " (compared with <= " << number(limit) << ", not judged)\n";
        Judged& c = compared_[{name, figure}];
        if (c.runs == 0 || value < c.best) c.best = value;
        c.limit = limit;
        ++c.runs;
    }

    std::map<std::pair<std::string, std::string>, Judged> judged_;
    std::map<std::pair<std::string, std::string>, Judged> compared_;
    std::vector<std::string> errors_;
    std::set<std::string> notRun_; ///< display benchmarks that found no display
    std::size_t missed_ = 0;
};

class ConsoleBudgets final : public benchmark::ConsoleReporter {
public:
    ConsoleBudgets(OutputOptions o, Judge& judge) : ConsoleReporter(o), judge_(judge) {}

    // The library's own context, less its note on how the library itself was
    // compiled: Debian ships it with assertions on, which touches none of the timed
    // code (the loops are inlined into these optimised benchmarks).
    bool ReportContext(const Context& context) override {
        name_field_width_ = context.name_field_width;
        printed_header_ = false;
        prev_counters_.clear();
        std::ostream& out = GetOutputStream();
        const benchmark::CPUInfo& cpu = context.cpu_info;
        out << "Run on " << cpu.num_cpus << " CPUs at " << number(cpu.cycles_per_second / 1e6)
            << " MHz; load average";
        for (double l : cpu.load_avg)
            out << ' ' << number(l);
        out << " (other work on the machine slows the figures; budgets are judged on the "
               "best repetition)\n";
        return true;
    }

    // Each run with its verdicts under it; the budgets are the verdicts, so the
    // library's mean, median and deviation lines are left out.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate) continue;
            if (r.error_occurred && std::string_view(r.error_message).starts_with(bench::kNotRun))
                GetOutputStream() << r.run_name.str() << ": " << r.error_message << '\n';
            else
                ConsoleReporter::ReportRuns({r});
            judge_.take(r, &GetOutputStream());
        }
    }

    void Finalize() override { judge_.summary(GetOutputStream()); }

private:
    Judge& judge_;
};

/// --benchmark_format=json: the library's JSON on standard output for programs to
/// read, the verdicts on standard error.
class JsonBudgets final : public benchmark::JSONReporter {
public:
    explicit JsonBudgets(Judge& judge) : judge_(judge) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        JSONReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type != Run::RT_Aggregate) judge_.take(r, nullptr);
    }
    void Finalize() override {
        JSONReporter::Finalize();
        judge_.summary(std::cerr);
    }

private:
    Judge& judge_;
};

/// The value of --benchmark_format (the library reads it too, but hands it to no one).
std::string formatFlag(int argc, char** argv) {
    std::string format = "console";
    for (int i = 1; i < argc; ++i)
        if (std::string_view a = argv[i]; a.starts_with("--benchmark_format="))
            format = std::string(a.substr(19));
    return format;
}

} // namespace

int main(int argc, char** argv) {
    // A child of the memory benchmark measures in a process of its own.
    for (int i = 1; i < argc; ++i)
        if (std::string_view a = argv[i]; a.starts_with("--memory-probe="))
            return bench::runMemoryProbe(std::atoi(argv[i] + 15));
    // Read before the library takes its own flags out of argv.
    const bool json = formatFlag(argc, argv) == "json";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bool display = hasDisplay();
    for (const bench::DisplayBenchmark& b : bench::displayBenchmarks()) {
        if (display)
            b.registerIt();
        else if (filterPicks(b.name))
            std::fprintf(json ? stderr : stdout, "%s: needs a display, not run here; run %s\n",
                         b.name.c_str(), b.howToRun.c_str());
    }
    Judge judge;
    if (json) {
        JsonBudgets reporter(judge);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        ConsoleBudgets reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                      : benchmark::ConsoleReporter::OO_None,
                                judge);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
    return judge.failed() ? 1 : 0;
}
