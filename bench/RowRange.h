// A benchmark row that reports the least and the most of its repetitions
// beside the median, so that the report can show how far each ratio ranges.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

template <typename Fn> void RegisterRowWithRange(const std::string& name, Fn fn)
{
    benchmark::RegisterBenchmark(name.c_str(), fn)
        ->ComputeStatistics(
            "min",
            [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) {
            return *std::max_element(v.begin(), v.end());
        });
}
