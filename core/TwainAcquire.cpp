#include "core/TwainAcquire.h"

#include "platform/acquire/TwainModule.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Module.h"
#include "platform/base/Sync.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/WaitCursor.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

CTwainAcquire* g_pTwainAcquire = nullptr;
CStringList g_TwainSourceList(10);

namespace {
const char kSection[] = "Settings";
const char kEntry[] = "TwainSource";
// How long shut-down waits for a listing that still runs: a scanner backend that never answers
// must not keep the program from ending.
constexpr DWORD kShutDownWait = 3000;

// One call into the module on a thread of its own, shared with the thread: a call that ends after
// its caller gave up finds nobody waiting and goes with its last reference.
struct ModuleCall
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

// The last call that did not end in time. The driver answers one call at a time, so the next call
// waits for that one first instead of starting another worker behind it.
std::shared_ptr<ModuleCall> g_pStuckCall;

bool WaitForCall(const std::shared_ptr<ModuleCall>& call, std::chrono::steady_clock::time_point until)
{
    std::unique_lock<std::mutex> lock(call->mutex);
    return call->ended.wait_until(lock, until, [&] { return call->done; });
}
} // namespace

bool CTwainAcquire::runAnswered(std::function<void()> work)
{
    CWaitCursor wait;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerWait);
    m_bSilent = false;
    if (g_pStuckCall) {
        if (!WaitForCall(g_pStuckCall, until)) {
            m_bSilent = true;
            return false;
        }
        g_pStuckCall.reset();
    }
    auto call = std::make_shared<ModuleCall>();
    try {
        std::thread([call, work = std::move(work)] {
            work();
            std::lock_guard<std::mutex> lock(call->mutex);
            call->done = true;
            call->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return false; // no thread: the call fails as the module's would
    }
    if (WaitForCall(call, until)) return true;
    g_pStuckCall = call;
    m_bSilent = true;
    return false;
}

bool CTwainAcquire::TellIfSilent() const
{
    if (!m_bSilent) return false;
    AfxMessageBox(IDS_SCANNER_SILENT, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

int TwainSourceCallback(const char* pszName, void* pList)
{
    if (!pList) return 0;
    static_cast<CStringList*>(pList)->AddTail(pszName ? pszName : "");
    return 1;
}

// What the listing thread finds; the windows to tell are added while it runs.
struct CTwainAcquire::Listing
{
    HWND owner = nullptr;
    std::mutex mutex;
    bool done = false;
    bool listed = false;
    bool offered = false;
    std::vector<std::string> names;
    std::vector<std::pair<HWND, UINT>> notify;
};

DWORD WINAPI CTwainAcquire::listSources(LPVOID param)
{
    // The thread shares the listing: shut-down may leave it running.
    const std::unique_ptr<std::shared_ptr<Listing>> shared(static_cast<std::shared_ptr<Listing>*>(param));
    Listing* listing = shared->get();
    std::vector<std::string> names;
    auto collect = [](const char* name, void* list) {
        static_cast<std::vector<std::string>*>(list)->push_back(name ? name : "");
        return 1;
    };
    const bool listed = TwainEnumSources(listing->owner, collect, &names) == TWAIN_SUCCESS;
    const bool offered = listed && !names.empty() && TwainIsAvailable(listing->owner) != 0;
    std::lock_guard<std::mutex> lock(listing->mutex);
    listing->names = std::move(names);
    listing->listed = listed;
    listing->offered = offered;
    listing->done = true;
    // a window that is gone by now gets nothing
    for (const auto& [hWnd, nMsg] : listing->notify) ::PostMessage(hWnd, nMsg, 0, 0);
    return 0;
}

CTwainAcquire::CTwainAcquire() { g_pTwainAcquire = this; }

CTwainAcquire::~CTwainAcquire()
{
    if (m_hListing) {
        // A listing that does not end in time is left to end on its own, telling nobody.
        {
            std::lock_guard<std::mutex> lock(m_pListing->mutex);
            m_pListing->notify.clear();
        }
        WaitForSingleObject(m_hListing, kShutDownWait);
        CloseHandle(m_hListing);
        m_hListing = nullptr;
    }
    CloseTwain();
    if (m_hModule) FreeLibrary(m_hModule);
    if (g_pTwainAcquire == this) g_pTwainAcquire = nullptr;
}

BOOL CTwainAcquire::ReadSettings()
{
    CWinApp* app = AfxGetApp();
    m_strSourceName = app ? app->GetProfileString(kSection, kEntry, "") : ProfileGetString(kSection, kEntry, "");
    return TRUE;
}

BOOL CTwainAcquire::SaveSettings()
{
    CWinApp* app = AfxGetApp();
    if (app)
        app->WriteProfileString(kSection, kEntry, m_strSourceName);
    else
        ProfileWriteString(kSection, kEntry, m_strSourceName);
    return TRUE;
}

BOOL CTwainAcquire::AttachMainWindow(HWND hMainWnd)
{
    if (!AfxGetApp() || !hMainWnd) return FALSE;
    SetOwnerWindow(hMainWnd);
    return TRUE;
}

BOOL CTwainAcquire::IsSessionReady()
{
    auto available = std::make_shared<int>(0);
    const HWND owner = m_hOwnerWnd;
    if (!runAnswered([available, owner] { *available = TwainIsAvailable(owner); })) return FALSE;
    return *available != 0;
}

void CTwainAcquire::ListSourcesInBackground(HWND hNotify, UINT nMsg)
{
    if (!m_pListing) {
        m_pListing = std::make_shared<Listing>();
        m_pListing->owner = m_hOwnerWnd;
        m_pListing->notify.emplace_back(hNotify, nMsg);
        auto* shared = new std::shared_ptr<Listing>(m_pListing);
        m_hListing = CreateThread(nullptr, 0, listSources, shared, 0, nullptr);
        if (!m_hListing) {
            delete shared;
            m_pListing.reset();
        }
        return;
    }
    std::lock_guard<std::mutex> lock(m_pListing->mutex);
    if (!m_pListing->done) m_pListing->notify.emplace_back(hNotify, nMsg);
}

bool CTwainAcquire::takeListing(bool bWait)
{
    if (!m_hListing) return m_pListing != nullptr;
    if (!bWait) {
        std::lock_guard<std::mutex> lock(m_pListing->mutex);
        if (!m_pListing->done) return false;
    }
    m_bSilent = false;
    if (bWait) {
        CWaitCursor wait;
        if (WaitForSingleObject(m_hListing, kAnswerWait) != WAIT_OBJECT_0) {
            m_bSilent = true;
            return false;
        }
    }
    WaitForSingleObject(m_hListing, INFINITE); // ended by now
    CloseHandle(m_hListing);
    m_hListing = nullptr;
    if (g_TwainSourceList.IsEmpty())
        for (const std::string& name : m_pListing->names) g_TwainSourceList.AddTail(name.c_str());
    if (m_strSourceName.IsEmpty() && g_TwainSourceList.GetCount() == 1) m_strSourceName = g_TwainSourceList.GetHead();
    return true;
}

BOOL CTwainAcquire::SourcesOffered(BOOL* pbKnown)
{
    const bool known = takeListing(false);
    if (pbKnown) *pbKnown = known;
    return known && m_pListing->offered;
}

BOOL CTwainAcquire::EnumerateSources()
{
    if (!g_TwainSourceList.IsEmpty()) return TRUE;
    if (m_hListing) return takeListing(true) && m_pListing->listed;
    // The names come in on the worker and join the list here, once the call has ended.
    struct Found
    {
        int result = TWAIN_FAILURE;
        CStringList names{10};
    };
    auto found = std::make_shared<Found>();
    const HWND owner = m_hOwnerWnd;
    if (!runAnswered([found, owner] { found->result = TwainEnumSources(owner, TwainSourceCallback, &found->names); }))
        return FALSE;
    for (POSITION pos = found->names.GetHeadPosition(); pos;) g_TwainSourceList.AddTail(found->names.GetNext(pos));
    if (m_strSourceName.IsEmpty() && g_TwainSourceList.GetCount() == 1) m_strSourceName = g_TwainSourceList.GetHead();
    return found->result == TWAIN_SUCCESS;
}

BOOL CTwainAcquire::SelectStoredSource()
{
    if (g_TwainSourceList.IsEmpty()) return TRUE;
    auto read = std::make_shared<bool>(false);
    const HWND owner = m_hOwnerWnd;
    const std::string source = m_strSourceName.str();
    const bool ended = runAnswered([read, owner, source] {
        BYTE record[kTwainPropertiesSize];
        std::memset(record, 0, sizeof record);
        const DWORD size = kTwainPropertiesSize;
        std::memcpy(record, &size, sizeof size);
        TwainGetProperties(record);
        // a name longer than the field is cut to it, at a character boundary
        TwainCopyTextField(record + kTwainSourceNameOffset, kTwainSourceNameLength, source.c_str());
        TwainCopyTextField(record + kTwainAppNameOffset, kTwainAppNameLength, "Papyrel CD-Label");
        TwainSetProperties(owner, record, TWAIN_PROPERTIES_SOURCE);
        *read = TwainGetProperties(record) == TWAIN_SUCCESS;
    });
    return ended && *read;
}

CPictureInfo* CTwainAcquire::Acquire(UINT nFlags)
{
    // The device is opened once on a worker first: one that does not answer is found within the
    // wait, before the acquisition (whose settings dialog runs here) opens it again.
    const std::string current = TwainGetCurrentSource().str();
    if (!runAnswered([current] {
            std::string source = current;
            if (source.empty()) {
                std::vector<ScanDeviceInfo> devices;
                if (CSaneScanner::ListDevices(devices) && !devices.empty()) source = devices.front().name.str();
            }
            CSaneScanner probe;
            if (!source.empty()) probe.Open(source.c_str());
        }))
        return nullptr;
    HGLOBAL dib = nullptr;
    if (TwainAcquireDib(m_hOwnerWnd, &dib, nFlags) != TWAIN_SUCCESS) {
        if (dib) GlobalFree(dib);
        return nullptr;
    }
    CPictureInfo* picture = new CPictureInfo;
    BOOL copied = picture->CopyOutside(GlobalLock(dib), GlobalSize(dib));
    GlobalUnlock(dib);
    GlobalFree(dib);
    if (!copied) {
        delete picture;
        return nullptr;
    }
    return picture;
}

void CTwainAcquire::CloseTwain() { TwainClose(m_hOwnerWnd); }
