// The start wizard's file work off the user-interface thread: a few worker threads open a
// template, read its index into a plain record and its stored preview, decode it and scale it to
// the cell size. A finished job is announced to its window by a posted message (wParam the
// ticket); the window then takes the picture and the record. Everything but the work itself runs
// on the user-interface thread.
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
    // What the thumbnails need of a template's index, read without building the project.
    struct Record
    {
        bool read = false; // the index was read
        CString author, description, keywords;
        // Whether the front page holds fields of the sender's data, drawn over the stored preview;
        // true when the index could not tell.
        bool userFields = true;
    };

    static CThumbnailLoader& Shared();
    ~CThumbnailLoader();
    CThumbnailLoader(const CThumbnailLoader&) = delete;
    CThumbnailLoader& operator=(const CThumbnailLoader&) = delete;

    // Queues the stored preview of the file's page (0 front, 1 back) at the size; the message
    // goes to the window when it is done. The ticket is never 0.
    UINT Submit(HWND hWnd, UINT nMsg, const CString& strFile, int nPage, SIZE size);
    // The picture of a finished ticket as a bitmap of the canvas format at the size, owned by the
    // caller; null when the file had none (or the ticket is unknown). The ticket is forgotten. The
    // record, when asked for, is the template's (an unread one for an unknown ticket).
    HBITMAP Take(UINT nTicket, Record* pRecord = nullptr);
    // Drops the window's queued jobs and its finished pictures; jobs already running are waited
    // for and dropped, so nothing of the window's is read any more when this returns.
    void CancelFor(HWND hWnd);
    // Jobs queued or running.
    int GetPending() const;

    // Reads a template as a worker does, on the calling thread: its record, and its stored preview
    // scaled to the size (the picture, or null).
    static CPictureInfo* ReadTemplate(const CString& strFile, int nPage, SIZE size, Record* pRecord);
    // The record and the front's stored preview as it is stored (or null); without bPicture only
    // the record is read.
    static CPictureInfo* ReadStored(const CString& strFile, Record* pRecord, bool bPicture = true);
    // The record and the front's stored preview as a thumbnail: fitted into the size, centred on
    // the background, decoded at a reduced size where the picture's format allows; null when the
    // template has no readable preview.
    static CPictureInfo* ReadStoredThumbnail(const CString& strFile, SIZE size, COLORREF crBackground,
                                             Record* pRecord = nullptr);
    static CPictureInfo* ReadScaled(const CString& strFile, int nPage, SIZE size, bool* pbUserFields = nullptr);
    // The picture as a bitmap of the canvas format, or null.
    static HBITMAP MakeBitmap(const CPictureInfo* pPicture);

private:
    CThumbnailLoader() = default;
    static CPictureInfo* readStored(const CString& strFile, Record* pRecord, bool bPicture, const SIZE* pThumb,
                                    COLORREF crBackground);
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
        HBITMAP bitmap;
        Record record;
    };
    std::map<UINT, Done> m_done;
    std::vector<std::thread> m_threads;
    UINT m_nextTicket = 1;
    bool m_bQuit = false;
};
