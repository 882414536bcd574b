// Start-up time and peak memory of the real main window on the shipped data base, against a
// minimal Qt program that shows one empty window, in one run:
//
//   build/bench/bloomscout_bench_startup [RUNS]
//
// Each program runs RUNS times (default 30), alternating, in a folder holding a copy of the data
// base; the platform is $QT_QPA_PLATFORM (offscreen when unset). Times are medians of the wall
// time from fork to exit; memory is the largest peak resident set seen. Linux only.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Sample {
  double seconds;
  long peak_kib;
};

Sample RunOnce(const std::string& program, const char* argument = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", program.c_str(), status);
    std::exit(1);
  }
  return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 30;
  const fs::path here = fs::canonical("/proc/self/exe").parent_path();
  const std::string app = (here / "bloomscout_startup_app").string();
  const std::string minimal = (here / "bloomscout_minimal_app").string();

  const fs::path dir = fs::temp_directory_path() / "bloomscout-bench-startup";
  fs::create_directories(dir);
  // The shipped data base, or another named by $BLOOMSCOUT_DATA_FILE.
  const char* data_file = std::getenv("BLOOMSCOUT_DATA_FILE");
  if (data_file == nullptr) data_file = BLOOMSCOUT_DATA_FILE;
  fs::copy_file(data_file, dir / "fixedbsk.txt", fs::copy_options::overwrite_existing);
  fs::current_path(dir);
  setenv("QT_QPA_PLATFORM",
         std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "offscreen", 1);

  std::vector<double> app_times, minimal_times, text_times;
  long app_peak = 0, minimal_peak = 0, text_peak = 0;
  RunOnce(app);  // warm the caches for all three
  RunOnce(minimal);
  RunOnce(minimal, "--text");
  for (int i = 0; i < runs; ++i) {
    const Sample a = RunOnce(app);
    const Sample m = RunOnce(minimal);
    const Sample t = RunOnce(minimal, "--text");
    app_times.push_back(a.seconds);
    minimal_times.push_back(m.seconds);
    text_times.push_back(t.seconds);
    app_peak = std::max(app_peak, a.peak_kib);
    minimal_peak = std::max(minimal_peak, m.peak_kib);
    text_peak = std::max(text_peak, t.peak_kib);
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);

  const double a = Median(app_times), m = Median(minimal_times), t = Median(text_times);
  std::printf("start-up on %s, %d runs each, platform %s\n", data_file, runs,
              std::getenv("QT_QPA_PLATFORM"));
  std::printf("  minimal Qt window   %7.1f ms   peak %6.1f MB\n", m * 1e3,
              static_cast<double>(minimal_peak) / 1024.0);
  std::printf("  one line of text    %7.1f ms   peak %6.1f MB\n", t * 1e3,
              static_cast<double>(text_peak) / 1024.0);
  std::printf("  Bloomscout          %7.1f ms   peak %6.1f MB\n", a * 1e3,
              static_cast<double>(app_peak) / 1024.0);
  std::printf(
      "  against the empty window: %.2f x (goal: within 1.20), memory +%.1f MB (goal: within 6 "
      "MB)\n",
      a / m, static_cast<double>(app_peak - minimal_peak) / 1024.0);
  std::printf("  against one line of text: %.2f x, memory +%.1f MB\n", a / t,
              static_cast<double>(app_peak - text_peak) / 1024.0);
  return 0;
}
