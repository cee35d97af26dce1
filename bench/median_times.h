#pragma once
// The console reporter every ratio-printing benchmark starts from: it keeps
// each benchmark's CPU time, wall time and items per second (the medians when
// repetitions are asked for, by --benchmark_repetitions or Repetitions(); the
// machine is shared) for the ratios a program prints in its Finalize or after
// the run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianTimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      const std::string name = NameOf(r);
      times_[name] = r.GetAdjustedCPUTime();
      wall_times_[name] = r.GetAdjustedRealTime();
      const auto rate = r.counters.find("items_per_second");
      if (rate != r.counters.end()) rates_[name] = rate->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // What was kept for the benchmark `name` (its arguments included), 0 when
  // it did not run.
  double CpuTime(const std::string& name) const { return Find(times_, name); }
  double WallTime(const std::string& name) const { return Find(wall_times_, name); }
  double Rate(const std::string& name) const { return Find(rates_, name); }  // items per second

 protected:
  // The run's name without the "repeats:N" a Repetitions() call adds.
  static std::string NameOf(const Run& r) {
    benchmark::BenchmarkName name = r.run_name;
    name.repetitions.clear();
    return name.str();
  }

  std::map<std::string, double> times_;       // CPU time by run name, in the run's time unit
  std::map<std::string, double> wall_times_;  // wall time by run name, in the run's time unit
  std::map<std::string, double> rates_;       // items per second by run name

 private:
  static double Find(const std::map<std::string, double>& values, const std::string& name) {
    const auto it = values.find(name);
    return it == values.end() ? 0 : it->second;
  }
};
