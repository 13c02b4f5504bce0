/*
 * Reads the previews stored in template archives on a small pool of threads and turns them into
 * bitmaps. Submit queues a job and returns a ticket; a worker reads and converts the picture
 * without the lock, files the result under the ticket and posts the window a message, after which
 * Take hands the bitmap over. One mutex guards the queued, running and finished jobs. CancelFor
 * withdraws a window from all three.
 */
#include "templates/ThumbnailLoader.h"

#include "core/PicturePluginManager.h"
#include "core/XmlHelpers.h"
#include "core/ZipEntry.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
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
    // The lock is released before the join, since a worker in the middle of a job needs it to file
    // its result before it can see m_bQuit.
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
    for (auto& [ticket, done] : m_done)
        if (done.bitmap) ::DeleteObject(done.bitmap);
}

// Submit calls this with the mutex held, so the pool is made once. The count is one less than the
// cores, kept within 2 to 8: 1 core gives 2 threads, 4 give 3 and 16 give 8. An unknown core
// count, reported as 0, is taken as 1.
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
    // After the largest value the count goes on at 1, so a wrap does not hand out ticket 0.
    if (m_nextTicket == 0) m_nextTicket = 1;
    m_queue.push_back(Job{ticket, hWnd, nMsg, strFile, nPage, size});
    m_wake.notify_one();
    return ticket;
}

// The bitmap becomes the caller's to delete and its entry is gone, so a second call with the
// ticket finds nothing. Null can mean an unknown or cancelled ticket, but also a job that ended
// without a picture; the record then still holds what was read.
HBITMAP CThumbnailLoader::Take(UINT nTicket, Record* pRecord)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_done.find(nTicket);
    if (pRecord) *pRecord = Record();
    if (it == m_done.end()) return nullptr;
    HBITMAP picture = it->second.bitmap;
    if (pRecord) *pRecord = std::move(it->second.record);
    m_done.erase(it);
    return picture;
}

void CThumbnailLoader::CancelFor(HWND hWnd)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    std::erase_if(m_queue, [&](const Job& j) { return j.hwnd == hWnd; });
    for (auto& [ticket, job] : m_running)
        if (job.hwnd == hWnd) job.cancelled = true; // its result is dropped when it ends
    // The wait releases the mutex, so workers can file their results. The call blocks until the
    // reads already begun for this window end; jobs of other windows are not waited for.
    m_ended.wait(lock, [&] {
        for (const auto& [ticket, job] : m_running)
            if (job.hwnd == hWnd) return false;
        return true;
    });
    // Finished pictures whose message is still queued: the window's handler finds none.
    for (auto it = m_done.begin(); it != m_done.end();) {
        if (it->second.hwnd == hWnd) {
            if (it->second.bitmap) ::DeleteObject(it->second.bitmap);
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

namespace {

// Whether the element or anything below it is a field of the sender's data.
bool holdsUserField(IXMLElement* pElement)
{
    CString type;
    if (XmlGetStringAttribute(pElement, "type", type) && type == "user_field") return true;
    bool found = false;
    // Once a field is found, the short circuit keeps later children from being searched.
    XmlForEachChild(pElement, [&](IXMLElement* child) { found = found || holdsUserField(child); });
    return found;
}

} // namespace

CPictureInfo* CThumbnailLoader::ReadScaled(const CString& strFile, int nPage, SIZE size, bool* pbUserFields)
{
    Record record;
    CPictureInfo* picture = ReadTemplate(strFile, nPage, size, &record);
    if (pbUserFields) *pbUserFields = record.userFields;
    return picture;
}

// The record can be filled although the result is null: record.read becomes true once index.xml is
// parsed, whether or not a preview follows. A null pThumb decodes the preview at its full size.
CPictureInfo* CThumbnailLoader::readStored(const CString& strFile, Record* pRecord, bool bPicture, const SIZE* pThumb,
                                           COLORREF crBackground)
{
    Record local;
    Record& record = pRecord ? *pRecord : local;
    record = Record();
    if (strFile.IsEmpty()) return nullptr;
    CZipArchive zip;
    HGLOBAL block = nullptr;
    DWORD bytes = 0;
    XmlDocumentRef doc;
    try {
        if (!zip.Open(strFile, CZipArchive::zipOpenReadOnly)) return nullptr;
        if (!ExtractZipEntry(zip, "index.xml", block, bytes)) return nullptr;
        doc = XmlDocumentRef(XmlLoadFromMemory(block, bytes));
        GlobalFree(block);
        block = nullptr;
    } catch (CException* e) {
        e->Delete();
        // Still set when parsing threw after the entry was extracted.
        if (block) GlobalFree(block);
        return nullptr;
    }
    XmlElementRef root(doc ? XmlGetRoot(doc) : nullptr);
    if (!root) return nullptr;
    record.read = true;
    XmlGetStringAttribute(root, "author", record.author);
    XmlGetStringAttribute(root, "description", record.description);
    XmlGetStringAttribute(root, "keywords", record.keywords);
    CString name;
    XmlGetStringAttribute(root, "preview_filename", name);
    // The fields that matter are those of the front page, the one the stored preview shows.
    record.userFields = false;
    if (XmlElementRef pages = XmlFindChild(root, "pages")) {
        XmlCollectionRef kids(XmlGetChildren(pages));
        if (XmlGetLength(kids) > 0)
            if (XmlElementRef first{XmlGetItem(kids, 0)}) record.userFields = holdsUserField(first);
    }
    if (!bPicture || name.IsEmpty()) return nullptr;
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
    const CString extension = CXmlProject::GetExtension(name);
    std::unique_ptr<CPictureInfo> stored;
    if (pThumb) {
        // Decoded straight at the thumbnail's size: the preview is never built whole.
        stored.reset(g_pPicturePluginManager->CreateThumbnailFromMemory(
            block, bytes, extension, CSize(pThumb->cx, pThumb->cy), crBackground, TRUE, TRUE));
    } else {
        CPictureInfo* alpha = nullptr;
        stored.reset(g_pPicturePluginManager->LoadFromMemory(block, bytes, extension, alpha));
        delete alpha;
    }
    GlobalFree(block);
    if (!stored || !stored->IsValid()) return nullptr;
    return stored.release();
}

CPictureInfo* CThumbnailLoader::ReadStored(const CString& strFile, Record* pRecord, bool bPicture)
{
    return readStored(strFile, pRecord, bPicture, nullptr, 0);
}

CPictureInfo* CThumbnailLoader::ReadStoredThumbnail(const CString& strFile, SIZE size, COLORREF crBackground,
                                                    Record* pRecord)
{
    // Returns before the record is touched, unlike ReadTemplate, which still reads the record for
    // a size that is not positive.
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    return readStored(strFile, pRecord, true, &size, crBackground);
}

CPictureInfo* CThumbnailLoader::ReadTemplate(const CString& strFile, int nPage, SIZE size, Record* pRecord)
{
    Record local;
    Record& record = pRecord ? *pRecord : local;
    // Only the front has a stored preview.
    if (nPage != 0 || size.cx <= 0 || size.cy <= 0) {
        ReadStored(strFile, &record, false);
        return nullptr;
    }
    std::unique_ptr<CPictureInfo> stored(ReadStored(strFile, &record));
    if (!stored) return nullptr;
    LONG h = stored->GetHeight();
    // An exact 24-bit match skips the resampling. A negative height, such as -300 against 300,
    // does not match and takes the scaling path.
    if (stored->GetWidth() == size.cx && h == size.cy && stored->Is24Bit()) return stored.release();
    CPictureInfo* scaled = stored->Scale(size, TRUE);
    if (!scaled) scaled = stored->StretchTo(size.cx, size.cy, FALSE);
    return scaled;
}

HBITMAP CThumbnailLoader::MakeBitmap(const CPictureInfo* pPicture)
{
    if (!pPicture || !pPicture->IsValid()) return nullptr;
    // A DIB header holds a negative height when its rows run from the top, so -300 becomes 300
    // here; the header passed to SetDIBits keeps its sign and with it the row order.
    const LONG width = pPicture->GetWidth(), height = std::abs(pPicture->GetHeight());
    if (width <= 0 || height <= 0) return nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = dc ? ::CreateCompatibleBitmap(dc, width, height) : nullptr;
    if (bitmap && !::SetDIBits(dc, bitmap, 0, UINT(height), pPicture->GetBits(),
                               reinterpret_cast<const BITMAPINFO*>(pPicture->GetHeader()), DIB_RGB_COLORS)) {
        ::DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (dc) ::DeleteDC(dc);
    return bitmap;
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
            // Entered under the same lock that took the job off the queue, so CancelFor and
            // GetPending find it in one place or the other.
            m_running[job.ticket] = Running{job.hwnd, false};
        }
        Record record;
        HBITMAP picture = nullptr;
        {
            // Reading and decoding run without the lock, so workers go on side by side and Submit
            // does not wait for a file.
            std::unique_ptr<CPictureInfo> read(ReadTemplate(job.file, job.page, job.size, &record));
            picture = MakeBitmap(read.get());
        }
        HWND to = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const Running ran = m_running[job.ticket];
            m_running.erase(job.ticket);
            to = ran.cancelled ? nullptr : ran.hwnd;
            // Filed before the message is posted, because the window may call Take as soon as it
            // arrives. A null picture is filed and announced too, so the window learns that the
            // job has ended.
            if (to) m_done[job.ticket] = Done{to, picture, std::move(record)};
        }
        // Wakes a CancelFor that waits for this job to leave m_running.
        m_ended.notify_all();
        // A window that was cancelled gets nothing; nor does one that went away, whose picture
        // goes here unless a cancel took it meanwhile.
        if (!to) {
            if (picture) ::DeleteObject(picture);
        } else if (!::PostMessage(to, job.msg, job.ticket, 0)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_done.find(job.ticket);
            if (it != m_done.end()) {
                if (it->second.bitmap) ::DeleteObject(it->second.bitmap);
                m_done.erase(it);
            }
        }
    }
}
