// The start wizard's file work off the user-interface thread: a few worker threads read a
// template's stored preview, decode it and scale it to the cell size. A finished job is announced
// to its window by a posted message (wParam the ticket); the window then takes the picture.
// Everything but the work itself runs on the user-interface thread.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class CPictureInfo;

class CThumbnailLoader
{
public:
    static CThumbnailLoader& Shared();
    ~CThumbnailLoader();
    CThumbnailLoader(const CThumbnailLoader&) = delete;
    CThumbnailLoader& operator=(const CThumbnailLoader&) = delete;

    // Queues the stored preview of the file's page (0 front, 1 back) at the size; the message
    // goes to the window when it is done. The ticket is never 0.
    UINT Submit(HWND hWnd, UINT nMsg, const CString& strFile, int nPage, SIZE size);
    // The picture of a finished ticket, owned by the caller; null when the file had none (or the
    // ticket is unknown). The ticket is forgotten. pbUserFields, when given, tells whether the
    // template has fields of the sender's data to draw over the picture.
    CPictureInfo* Take(UINT nTicket, bool* pbUserFields = nullptr);
    // Drops the window's queued jobs and its finished pictures; jobs already running are waited
    // for and dropped, so nothing of the window's is read any more when this returns.
    void CancelFor(HWND hWnd);
    // Jobs queued or running.
    int GetPending() const;

    // Reads a stored preview as a worker does (the picture, or null), on the calling thread.
    static CPictureInfo* ReadScaled(const CString& strFile, int nPage, SIZE size, bool* pbUserFields = nullptr);

private:
    CThumbnailLoader() = default;
    struct Job
    {
        UINT ticket;
        HWND hwnd;
        UINT msg;
        CString file;
        int page;
        SIZE size;
    };
    void start();
    void work();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    struct Running
    {
        HWND hwnd;
        bool cancelled;
    };
    std::map<UINT, Running> m_running;
    std::condition_variable m_ended;
    struct Done
    {
        HWND hwnd;
        CPictureInfo* picture;
        bool userFields;
    };
    std::map<UINT, Done> m_done;
    std::vector<std::thread> m_threads;
    UINT m_nextTicket = 1;
    bool m_bQuit = false;
};
