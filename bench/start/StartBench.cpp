#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace lumo {

// Each program of the suite, started as a whole process until its first
// window has been painted (LUMO_EXIT_AFTER_FIRST_PAINT=1), alternately with
// the bare window of BareWindow.cpp in the same iterations. The counters give
// the program's time over the bare window's: ratio (medians), ratio_min
// (fastest runs) and cpu_ratio (processor time, medians). Run it under the
// display to be measured, for example
//     xvfb-run -a build/bench/bin/lumo_start_bench
// Settings go to a temporary folder, so the user's own are not read.

namespace {

class Environment
{
public:
    Environment()
    {
        for (char **e = environ; *e; ++e) {
            const std::string entry(*e);
            if (entry.rfind("LUMO_EXIT_AFTER_FIRST_PAINT=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0)
                m_entries.push_back(entry);
        }
        m_entries.push_back("LUMO_EXIT_AFTER_FIRST_PAINT=1");
        m_entries.push_back("XDG_CONFIG_HOME=" + m_config.path().toStdString());
        for (std::string &entry : m_entries)
            m_pointers.push_back(entry.data());
        m_pointers.push_back(nullptr);
    }
    char **get() { return m_pointers.data(); }

private:
    QTemporaryDir m_config;
    std::vector<std::string> m_entries;
    std::vector<char *> m_pointers;
};

Environment &environment()
{
    static Environment instance;
    return instance;
}

struct Times
{
    double wall = -1;
    double cpu = -1;
};

// Seconds from the start of the process to its end, and the processor time
// it used (user and system, its children included); wall negative when it
// could not start or did not end with status 0. The processor time tells
// the work apart from the waiting for a busy display or a shared machine.
Times run(const std::string &path)
{
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environment().get()) != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {std::chrono::duration<double>(end - start).count(), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StartToFirstPaint(benchmark::State &state, const char *program)
{
    const std::string bare = LUMO_BENCH_BARE_WINDOW;
    const std::string path = std::string(LUMO_BENCH_BIN_DIR) + program;
    std::vector<double> programTimes;
    std::vector<double> bareTimes;
    std::vector<double> programCpu;
    std::vector<double> bareCpu;
    bool programFirst = false;
    for (auto _ : state) {
        Times program;
        Times bareWindow;
        if (programFirst) {
            program = run(path);
            bareWindow = run(bare);
        } else {
            bareWindow = run(bare);
            program = run(path);
        }
        programFirst = !programFirst;
        if (program.wall < 0 || bareWindow.wall < 0) {
            state.SkipWithError(program.wall < 0 ? "the program did not start and end cleanly"
                                                 : "the bare window did not start and end cleanly");
            return;
        }
        state.SetIterationTime(program.wall);
        programTimes.push_back(program.wall);
        bareTimes.push_back(bareWindow.wall);
        programCpu.push_back(program.cpu);
        bareCpu.push_back(bareWindow.cpu);
    }
    if (programTimes.empty())
        return;
    state.counters["bare_ms"] = median(bareTimes) * 1000;
    state.counters["ratio"] = median(programTimes) / median(bareTimes);
    state.counters["bare_cpu_ms"] = median(bareCpu) * 1000;
    state.counters["cpu_ratio"] = median(programCpu) / median(bareCpu);
    state.counters["ratio_min"] = *std::min_element(programTimes.begin(), programTimes.end())
        / *std::min_element(bareTimes.begin(), bareTimes.end());
}

}

BENCHMARK_CAPTURE(BM_StartToFirstPaint, LumoCode, "LumoCode")->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstPaint, LumoCalc, "LumoCalc")->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstPaint, LumoQuiz, "LumoQuiz")->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace lumo
