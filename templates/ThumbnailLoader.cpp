#include "templates/ThumbnailLoader.h"

#include "core/PicturePluginManager.h"
#include "core/ZipEntry.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Exception.h"
#include "platform/user/WinUser.h"
#include "platform/zip/ZipArchive.h"
#include "plugins/common/PictureInfo.h"
#include "project/XmlProject.h"

#include <algorithm>
#include <memory>
#include <string>

CThumbnailLoader& CThumbnailLoader::Shared()
{
    static CThumbnailLoader loader;
    return loader;
}

CThumbnailLoader::~CThumbnailLoader()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bQuit = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
    for (auto& [ticket, done] : m_done) delete done.picture;
}

void CThumbnailLoader::start()
{
    if (!m_threads.empty()) return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned count = std::clamp(cores - 1, 2u, 8u);
    for (unsigned i = 0; i < count; ++i) m_threads.emplace_back([this] { work(); });
}

UINT CThumbnailLoader::Submit(HWND hWnd, UINT nMsg, const CString& strFile, int nPage, SIZE size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    start();
    UINT ticket = m_nextTicket++;
    if (m_nextTicket == 0) m_nextTicket = 1;
    m_queue.push_back(Job{ticket, hWnd, nMsg, strFile, nPage, size});
    m_wake.notify_one();
    return ticket;
}

CPictureInfo* CThumbnailLoader::Take(UINT nTicket, bool* pbUserFields)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_done.find(nTicket);
    if (pbUserFields) *pbUserFields = true;
    if (it == m_done.end()) return nullptr;
    CPictureInfo* picture = it->second.picture;
    if (pbUserFields) *pbUserFields = it->second.userFields;
    m_done.erase(it);
    return picture;
}

void CThumbnailLoader::CancelFor(HWND hWnd)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    std::erase_if(m_queue, [&](const Job& j) { return j.hwnd == hWnd; });
    for (auto& [ticket, job] : m_running)
        if (job.hwnd == hWnd) job.cancelled = true; // its result is dropped when it ends
    m_ended.wait(lock, [&] {
        for (const auto& [ticket, job] : m_running)
            if (job.hwnd == hWnd) return false;
        return true;
    });
    // Finished pictures whose message is still queued: the window's handler finds none.
    for (auto it = m_done.begin(); it != m_done.end();) {
        if (it->second.hwnd == hWnd) {
            delete it->second.picture;
            it = m_done.erase(it);
        } else {
            ++it;
        }
    }
}

int CThumbnailLoader::GetPending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_queue.size() + m_running.size());
}

CPictureInfo* CThumbnailLoader::ReadScaled(const CString& strFile, int nPage, SIZE size, bool* pbUserFields)
{
    if (pbUserFields) *pbUserFields = true;
    // Only the front has a stored preview.
    if (strFile.IsEmpty() || nPage != 0 || size.cx <= 0 || size.cy <= 0) return nullptr;
    CZipArchive zip;
    HGLOBAL block = nullptr;
    DWORD bytes = 0;
    std::string index;
    try {
        if (!zip.Open(strFile, CZipArchive::zipOpenReadOnly)) return nullptr;
        if (!ExtractZipEntry(zip, "index.xml", block, bytes)) return nullptr;
        index.assign(static_cast<const char*>(GlobalLock(block)), bytes);
        GlobalUnlock(block);
        GlobalFree(block);
        block = nullptr;
    } catch (CException* e) {
        e->Delete();
        if (block) GlobalFree(block);
        return nullptr;
    }
    // The text is searched, not parsed: a false hit only costs drawing the fields.
    if (pbUserFields) *pbUserFields = index.find("user_field") != std::string::npos;
    const std::string key = "preview_filename=\"";
    const size_t at = index.find(key);
    if (at == std::string::npos) return nullptr;
    const size_t end = index.find('"', at + key.size());
    if (end == std::string::npos || end == at + key.size()) return nullptr;
    const CString name = index.substr(at + key.size(), end - at - key.size()).c_str();
    try {
        if (!ExtractZipEntry(zip, name, block, bytes)) return nullptr;
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    if (!g_pPicturePluginManager) {
        GlobalFree(block);
        return nullptr;
    }
    CPictureInfo* alpha = nullptr;
    std::unique_ptr<CPictureInfo> stored(
        g_pPicturePluginManager->LoadFromMemory(block, bytes, CXmlProject::GetExtension(name), alpha));
    delete alpha;
    GlobalFree(block);
    if (!stored || !stored->IsValid()) return nullptr;
    LONG h = stored->GetHeight();
    if (stored->GetWidth() == size.cx && h == size.cy && stored->Is24Bit()) return stored.release();
    CPictureInfo* scaled = stored->Scale(size, TRUE);
    if (!scaled) scaled = stored->StretchTo(size.cx, size.cy, FALSE);
    return scaled;
}

void CThumbnailLoader::work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_bQuit || !m_queue.empty(); });
            if (m_bQuit) return;
            job = m_queue.front();
            m_queue.pop_front();
            m_running[job.ticket] = Running{job.hwnd, false};
        }
        bool userFields = true;
        CPictureInfo* picture = ReadScaled(job.file, job.page, job.size, &userFields);
        HWND to = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const Running ran = m_running[job.ticket];
            m_running.erase(job.ticket);
            to = ran.cancelled ? nullptr : ran.hwnd;
            if (to) m_done[job.ticket] = Done{to, picture, userFields};
        }
        m_ended.notify_all();
        // A window that was cancelled gets nothing; nor does one that went away, whose picture
        // goes here unless a cancel took it meanwhile.
        if (!to) {
            delete picture;
        } else if (!::PostMessage(to, job.msg, job.ticket, 0)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_done.find(job.ticket);
            if (it != m_done.end()) {
                delete it->second.picture;
                m_done.erase(it);
            }
        }
    }
}
