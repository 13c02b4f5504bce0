// A small pool of worker threads that splits the rows of a large picture into bands. The
// calling thread takes bands too; every band is handed to exactly one thread, so a body that
// writes only the rows of its band gives the same bytes as one thread running all rows in order.
#pragma once

#include "platform/base/Win32Types.h"

#include <cstdint>
#include <functional>

class CRowPool
{
public:
    // The process's pool; its threads start at the first split and live until the process ends.
    static CRowPool& Shared();

    // Calls body(first, last) for bands of at most `grain` rows covering [begin, end); 0 asks
    // for a few bands per thread, and -n for the same with bands of at least n rows (for bodies
    // that pay to start a band): both give one band when the call is not split. Work below the split threshold (rows x pixelsPerRow) runs on the
    // calling thread alone, as does a call made while the pool is busy (from a band, or from a
    // second thread). progress, when given, is called on the calling thread after each of its
    // bands with the number of rows done; false from it hands out no more bands, and Run then
    // answers false once the bands already running have ended. An exception from a band stops the
    // job and is thrown again on the calling thread when the other bands have ended.
    bool Run(LONG begin, LONG end, int64_t pixelsPerRow, LONG grain, const std::function<void(LONG, LONG)>& body,
             const std::function<bool(LONG)>& progress = {});

    // Threads a split may use, the calling thread included (1: no split). Starts at the number of
    // cores, at most kMaxThreads.
    void SetThreadLimit(int nThreads);
    int GetThreadLimit() const { return m_limit; }

    // Pixels below which a call is not split.
    static constexpr int64_t kSplitThreshold = 1 << 18;
    static constexpr int kMaxThreads = 8;

    struct Job;

private:
    CRowPool();
    ~CRowPool() = delete;
    bool StartWorkers(int nWanted);
    static DWORD WINAPI WorkerMain(LPVOID pParam);

    int m_limit = 1;
    int m_started = 0;
    HANDLE m_wake[kMaxThreads] = {};
    HANDLE m_finished = nullptr;
    LONG volatile m_busy = 0;
    LONG volatile m_running = 0;
    Job* volatile m_pJob = nullptr;
};
