#pragma once
// The console reporter every ratio-printing benchmark starts from: it keeps
// each benchmark's CPU time (the median when --benchmark_repetitions is given;
// the machine is shared) for the ratios a program prints in its Finalize.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianTimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      times_[r.run_name.str()] = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

 protected:
  std::map<std::string, double> times_;  // by run name, nanoseconds
};
