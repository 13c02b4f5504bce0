// Timing for the benches: whole processes (wall time and the child's peak resident size), and two
// routes in one process taken in turn.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace bench {

struct Sample
{
    double ms;
    long peakKiB;
};

// The best times in milliseconds of two routes over rounds that take turns, so that a busy moment
// of a shared machine falls on both alike. A route that answers false has failed: -1, and it is
// not run again.
template <class F, class G> std::pair<double, double> BestOfTurns(F f, G g, int rounds)
{
    double best[2] = {1e300, 1e300};
    auto once = [&](auto& route, double& b) {
        if (b < 0) return;
        const auto t0 = std::chrono::steady_clock::now();
        bool ok = true;
        if constexpr (std::is_same_v<decltype(route()), bool>)
            ok = route();
        else
            route();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        b = ok ? std::min(b, ms) : -1;
    };
    for (int i = 0; i < rounds; ++i) {
        once(f, best[0]);
        once(g, best[1]);
    }
    return {best[0], best[1]};
}

// Runs a shell command as its own process (the shell replaced by the command).
inline Sample RunProcess(const std::string& command)
{
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "failed (status %d): %s\n", status, command.c_str());
    return {ms, usage.ru_maxrss};
}

// Median time of the runs and the largest peak, for several commands measured side by side: each
// round runs every command once, in turn, so a change in the machine's load falls on all of them
// alike.
inline std::vector<Sample> MedianEach(const std::vector<std::string>& commands, int runs)
{
    std::vector<std::vector<double>> t(commands.size());
    std::vector<Sample> result(commands.size(), Sample{0, 0});
    for (int i = 0; i < runs; ++i)
        for (size_t c = 0; c < commands.size(); ++c) {
            const Sample s = RunProcess(commands[c]);
            t[c].push_back(s.ms);
            result[c].peakKiB = std::max(result[c].peakKiB, s.peakKiB);
        }
    for (size_t c = 0; c < commands.size(); ++c) {
        std::sort(t[c].begin(), t[c].end());
        result[c].ms = t[c][t[c].size() / 2];
    }
    return result;
}

// The same for one command.
inline Sample Median(const std::string& command, int runs) { return MedianEach({command}, runs)[0]; }

} // namespace bench
