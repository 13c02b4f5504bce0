// Picture acquisition from scanners and cameras through the TWAIN module: the chosen source
// (kept in the profile), the list of sources, and one acquired picture.
#pragma once

#include "platform/base/Win32Types.h"
#include "plugins/common/PictureInfo.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

#include <functional>
#include <memory>

class CTwainAcquire : public CObject
{
public:
    CTwainAcquire();
    ~CTwainAcquire() override;
    CTwainAcquire(const CTwainAcquire&) = delete;
    CTwainAcquire& operator=(const CTwainAcquire&) = delete;

    // "Settings"/"TwainSource" of the profile.
    BOOL ReadSettings();
    BOOL LoadSettings() { return ReadSettings(); }
    BOOL SaveSettings();

    // Takes the main window as the owner of the module's dialogs; false without an application
    // object or without a main window.
    BOOL AttachMainWindow(HWND hMainWnd);
    BOOL Init(HWND hMainWnd) { return AttachMainWindow(hMainWnd); }
    void SetOwnerWindow(HWND hWnd) { m_hOwnerWnd = hWnd; }
    HWND GetOwnerWindow() const { return m_hOwnerWnd; }

    // The calls into the module that reach the scanner's driver (the session, the sources, the
    // choice of source and the opening of the device before an acquisition) run on a worker; the
    // program waits for each at most kAnswerWait milliseconds with the wait cursor. A call that
    // does not end in time answers as failed, DidNotAnswer tells so until the next call, and the
    // worker ends on its own when the driver answers, changing nothing then.
    static constexpr DWORD kAnswerWait = 5000;
    bool DidNotAnswer() const { return m_bSilent; }
    // When the last call did not answer: says so in a message box and answers true.
    bool TellIfSilent() const;

    BOOL IsSessionReady();
    // Fills the source list on first use; with no source chosen and exactly one listed, that one
    // becomes the source.
    BOOL EnumerateSources();
    // Lists the sources on a worker thread, once for the run (listing can take seconds), and
    // posts nMsg to hNotify when the result is there; nothing is posted when it already is.
    // EnumerateSources waits for the listing and takes its sources. The destructor waits a few
    // seconds at most and then leaves the listing to end on its own, posting nothing.
    void ListSourcesInBackground(HWND hNotify, UINT nMsg);
    // After the background listing: whether scanning can be offered, TWAIN being ready with at
    // least one source. pbKnown is FALSE while the listing runs or when none was started.
    BOOL SourcesOffered(BOOL* pbKnown);
    // Makes the chosen source the module's current source; true when the list is empty.
    BOOL SelectStoredSource();
    // One picture from the current source as a new 24-bit picture that the caller owns; null
    // when the acquisition fails or is cancelled. Callers pass 3 (the settings dialog for the
    // source, modal, when one is installed).
    CPictureInfo* Acquire(UINT nFlags);

    CString GetSourceName() const { return m_strSourceName; }
    void SetSourceName(LPCTSTR lpszName) { m_strSourceName = lpszName ? lpszName : ""; }

    void CloseTwain();

protected:
    struct Listing;
    // Takes the background listing's result once it is done (waiting for it with bWait); false
    // while it runs.
    bool takeListing(bool bWait);
    static DWORD WINAPI listSources(LPVOID pListing);

    // Runs work on a worker and waits for it as said above; false when it did not end in time.
    bool runAnswered(std::function<void()> work);

    CString m_strSourceName;
    bool m_bSilent = false;
    std::shared_ptr<Listing> m_pListing;
    HANDLE m_hListing = nullptr; // the listing's thread until its result is taken
    HMODULE m_hModule = nullptr;
    HWND m_hOwnerWnd = nullptr;
};

extern CTwainAcquire* g_pTwainAcquire;
// The sources the module reported: filled by the first enumeration and kept for the run.
extern CStringList g_TwainSourceList;

// Appends a source's name to the list given as the second value; 0 (stop) without a list.
int TwainSourceCallback(const char* pszName, void* pList);
