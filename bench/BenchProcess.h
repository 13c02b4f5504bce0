// Timing whole processes for the benches: wall time and the child's peak resident size.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct Sample
{
    double ms;
    long peakKiB;
};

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
