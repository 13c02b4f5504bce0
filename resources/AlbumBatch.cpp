/*
 * Adds many objects to an album through a pipeline of worker threads, one writer thread and the
 * calling thread. Workers make objects and thumbnails into slots in whatever order they finish;
 * the writer takes the slots strictly by index, so the archive keeps the batch order. The writer
 * closes the archive once per part and only then raises the committed count, up to which the
 * calling thread adds stored objects to the album and deletes refused ones. All three share one
 * State on Run's stack, so Run joins the threads before it returns.
 */
#include "resources/AlbumBatch.h"

#include "core/PathUtils.h"
#include "core/XmlHelpers.h"
#include "platform/base/FileApi.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/RowPool.h"
#include "platform/base/Sync.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/Exception.h"
#include "platform/user/WinUser.h"
#include "platform/zip/ZipArchive.h"
#include "resources/AlbumZip.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/ResTypeTable.h"
#include "resources/ResourcePaths.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

// The mutex guards the slots, the counters and the two flags, and cv is notified after they
// change. The fields from album to path are set by Run before a thread starts and are only read
// afterwards. The names and the error belong to the writer while it runs.
struct CAlbumBatch::State
{
    // A worker fills the slot, the writer takes the bitmap out of it, and the calling thread takes
    // the object.
    struct Slot
    {
        COVObj* obj = nullptr;
        HGLOBAL bmp = nullptr;
        DWORD bmpSize = 0;
        bool ready = false;
        // Set only after the archive holding the object has been closed without an error.
        bool stored = false;
    };

    COVAlbum* album = nullptr;
    const MakeFn* make = nullptr;
    int count = 0;
    int window = 0; // objects made ahead of the writer
    HWND notify = nullptr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CString path;
    // Entry names in use, folded as the archive compares them.
    std::unordered_set<std::string> names;

    std::mutex mu;
    std::condition_variable cv;
    std::vector<Slot> slots;
    int next = 0;      // the next object a worker makes
    int staged = 0;    // objects the writer has dealt with
    // Lags behind staged while a part is open, because a failure can still drop that whole part.
    int committed = 0; // objects whose fate is final: stored in the written archive, or refused
    bool stop = false;
    bool done = false;
    CString error; // why the archive could not be written

    bool used(const CString& name) const { return names.count(Utf8ToLower(name.str())) != 0; }
    void use(const CString& name) { names.insert(Utf8ToLower(name.str())); }
    void uniqueNames(COVObj* obj);
    bool stage(CZipArchive& zip, IXMLElement* objects, Slot& s, std::vector<XmlElementRef>& refs, size_t& bytes);
    void write();
};

namespace {

// An insert position beyond any real child count, so that the element goes to the end.
constexpr LONG kAppend = 0x7FFFFFFF;

DWORD WINAPI WorkerMain(LPVOID param)
{
    auto& st = *static_cast<CAlbumBatch::State*>(param);
    for (;;) {
        int i;
        {
            std::unique_lock<std::mutex> lock(st.mu);
            // Bounds the objects held in memory: with window 256 and nothing staged, indices 0 to
            // 255 are handed out, and 256 waits until the writer has dealt with the first.
            st.cv.wait(lock, [&] { return st.stop || st.next >= st.count || st.next < st.staged + st.window; });
            if (st.stop || st.next >= st.count) return 0;
            i = st.next++;
        }
        // Runs outside the lock so that workers build at the same time; the make function must
        // therefore stand concurrent calls.
        COVObj* obj = (*st.make)(i);
        DWORD size = 0;
        HGLOBAL bmp = obj ? obj->GetThumbnailBmp(size) : nullptr;
        {
            std::lock_guard<std::mutex> lock(st.mu);
            auto& s = st.slots[size_t(i)];
            s.obj = obj;
            s.bmp = bmp;
            s.bmpSize = size;
            // Set even when no object was made, because the writer waits for every index in turn
            // and would otherwise never get past this one.
            s.ready = true;
        }
        st.cv.notify_all();
    }
}

DWORD WINAPI WriterMain(LPVOID param)
{
    static_cast<CAlbumBatch::State*>(param)->write();
    return 0;
}

} // namespace

// As COVAlbum::MakeUniqueEntryNames, against the album's names and those of the batch so far.
void CAlbumBatch::State::uniqueNames(COVObj* obj)
{
    CString xml = obj->GetEntryName();
    CString thumb = obj->GetThumbnailName();
    if (xml.IsEmpty() || thumb.IsEmpty() || xml.CompareNoCase(thumb) == 0 || used(xml) || used(thumb)) {
        CString file =
            ArchiveEntryName(PathFileNamePart(g_pDataManager ? g_pDataManager->GetObjectFilePath(obj) : obj->GetUrl()));
        // Both names must be free under the same number, so the pair stays together: for "a", if
        // "a(0).xml" is taken, the result is "a(1).xml" and "a(1).thumb.bmp".
        for (int n = 0;; ++n) {
            xml.Format("%s(%d).xml", file.GetString(), n);
            thumb.Format("%s(%d).thumb.bmp", file.GetString(), n);
            if (!used(xml) && !used(thumb)) break;
        }
        obj->SetEntryName(xml);
        obj->SetThumbnailName(thumb);
    }
    // The names stay reserved for the rest of the batch even if the object is refused later.
    use(xml);
    use(thumb);
}

// Writes one object's entries into the open archive and its reference into the index; false
// when the album refuses it. Throws what the zip kit throws.
bool CAlbumBatch::State::stage(CZipArchive& zip, IXMLElement* objects, Slot& s, std::vector<XmlElementRef>& refs,
                               size_t& bytes)
{
    COVObj* obj = s.obj;
    const ResTypeId type = ResTypeOfAlbum(album);
    if (type != ResTypeId::None && ResTypeOfObject(obj) != type) return false;
    uniqueNames(obj);
    if (!obj->CreateXml()) return false;
    obj->ExchangeXml(FALSE);
    DWORD xmlSize = 0;
    HGLOBAL xml = XmlSaveToMemory(obj->GetDocument(), xmlSize);
    if (!xml) return false;
    // The reference is made before anything is written, so a failure here leaves no entries of
    // this object in the archive.
    XmlElementRef ref(XmlCreateElement(album->m_pIndexDoc, XMLELEMTYPE_ELEMENT, "OBJECT"));
    if (!ref || !XmlSetAttribute(ref, "href", obj->GetEntryName())) {
        GlobalFree(xml);
        return false;
    }
    try {
        WriteAlbumEntry(zip, obj->GetEntryName(), xml, xmlSize);
        WriteAlbumEntry(zip, obj->GetThumbnailName(), s.bmp, s.bmpSize);
    } catch (...) {
        GlobalFree(xml);
        throw;
    }
    GlobalFree(xml);
    // Joins the index only once both entries are in. The copy in refs lets write() take it out
    // again if the part fails later.
    XmlAddChild(objects, ref, kAppend);
    refs.push_back(std::move(ref));
    bytes += xmlSize + s.bmpSize;
    return true;
}

void CAlbumBatch::State::write()
{
    XmlElementRef objects = album->FindIndexChild("OBJECTS");
    if (!objects) {
        objects.reset(XmlCreateElement(album->m_pIndexDoc, XMLELEMTYPE_ELEMENT, "OBJECTS"));
        if (objects) XmlAddChild(album->m_pIndexRoot, objects, kAppend);
    }
    CZipArchive zip;
    std::vector<XmlElementRef> refs; // of the part being written
    std::vector<int> part;           // its stored objects
    size_t bytes = 0;
    bool failed = !objects || path.IsEmpty();
    for (int i = 0; i < count; ++i) {
        Slot s;
        {
            std::unique_lock<std::mutex> lock(mu);
            cv.wait(lock, [&] { return slots[size_t(i)].ready; });
            // The copy takes over the bitmap, and clearing the slot keeps Run's final sweep from
            // freeing it a second time. The object stays in the slot for the calling thread.
            s = slots[size_t(i)];
            slots[size_t(i)].bmp = nullptr;
        }
        bool stored = false;
        try {
            if (s.obj && !failed) {
                // Opened for the first object of a part, so a run of empty slots does not touch
                // the file. The read-only attribute has to go before the archive can be changed.
                if (zip.IsClosed()) {
                    DWORD attrs = GetFileAttributes(path);
                    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY))
                        SetFileAttributes(path, attrs & ~(DWORD)FILE_ATTRIBUTE_READONLY);
                    if (!zip.Open(path, CZipArchive::zipOpen)) CZipException::Throw(CZipException::genericError, path);
                }
                stored = stage(zip, objects, s, refs, bytes);
                if (stored) part.push_back(i);
            }
            // A part ends at the size limit or with the batch: if each object adds 20 MiB, the
            // total passes 48 MiB at the third, and those three are written together.
            if (!zip.IsClosed() && (bytes >= kPartBytes || i + 1 == count)) {
                // The index goes in last, when it holds the references of the whole part.
                if (!album->WriteIndexEntry(zip)) CZipException::Throw(CZipException::genericError, path);
                zip.Close();
                std::lock_guard<std::mutex> lock(mu);
                // Reached only after Close has succeeded; an exception before this leaves the
                // part's objects unstored.
                for (int j : part) slots[size_t(j)].stored = true;
                committed = i + 1;
                part.clear();
                refs.clear();
                bytes = 0;
            }
        } catch (CException* e) {
            error = e->GetMessage();
            e->Delete();
            failed = true;
        }
        if (failed) {
            // The part is dropped whole: the archive keeps the parts before it.
            if (!zip.IsClosed()) zip.Close(CZipArchive::afAfterException);
            // Takes the dropped objects out of the index in memory too, so that it again matches
            // the archive on disk.
            for (XmlElementRef& ref : refs) XmlRemoveChild(objects, ref);
            refs.clear();
            part.clear();
            bytes = 0;
        }
        if (s.bmp) GlobalFree(s.bmp);
        {
            std::lock_guard<std::mutex> lock(mu);
            staged = i + 1;
            // With no part open nothing is pending, so an empty slot, an object refused earlier or
            // a failed part is final at once.
            if (zip.IsClosed() && part.empty()) committed = i + 1;
            if (failed) stop = true;
        }
        cv.notify_all();
        // Posted after the counters are updated, so the message also wakes Run's WaitMessage to
        // find the new values.
        if (s.obj && notify) PostMessage(notify, msg, wParam, lParam);
        // The objects from here on are given back by the waiting thread.
        if (failed) break;
    }
    {
        std::lock_guard<std::mutex> lock(mu);
        done = true;
    }
    cv.notify_all();
    // Wakes the waiting thread, which may sleep in the window system's wait.
    if (notify) PostMessage(notify, WM_NULL, 0, 0);
}

CAlbumBatch::CAlbumBatch(COVAlbum* pAlbum, int nCount, MakeFn make)
    : m_pAlbum(pAlbum), m_nCount(std::max(0, nCount)), m_make(std::move(make))
{
}

CAlbumBatch::~CAlbumBatch() = default;

int CAlbumBatch::Run(HWND hNotify, UINT nMsg, WPARAM wParam, LPARAM lParam, const StoredFn& stored)
{
    m_nStored = 0;
    if (!m_pAlbum || m_nCount == 0 || !m_make) return 0;
    // Undone by a call with FALSE on every later way out of this method.
    if (g_pDataManager) g_pDataManager->SetAlbumShown(m_pAlbum, TRUE);
    if (!m_pAlbum->IsLoaded()) {
        if (g_pDataManager)
            g_pDataManager->LoadAlbum(m_pAlbum, nullptr, 0);
        else
            m_pAlbum->Load(nullptr, 0);
    }
    if (!m_pAlbum->IsLoaded()) {
        if (g_pDataManager) g_pDataManager->SetAlbumShown(m_pAlbum, FALSE);
        return 0;
    }
    // An album that names no archive in its type's folder can take nothing: said before any
    // object is made.
    if (m_pAlbum->GetArchivePath().IsEmpty()) {
        if (g_pDataManager) g_pDataManager->SetAlbumShown(m_pAlbum, FALSE);
        ReportAlbumArchiveError("'" + m_pAlbum->GetTitle() + "'",
                                "Es ist keine Archivdatei bekannt, in die das Album geschrieben werden kann.", true);
        return 0;
    }

    State st;
    st.album = m_pAlbum;
    st.make = &m_make;
    st.count = m_nCount;
    st.notify = hNotify;
    st.msg = nMsg;
    st.wParam = wParam;
    st.lParam = lParam;
    st.path = m_pAlbum->GetArchivePath();
    st.slots.resize(size_t(m_nCount));
    // Reserved first, so that no object's entry can replace the index.
    st.use("index.xml");
    for (POSITION pos = m_pAlbum->m_objects.GetHeadPosition(); pos;) {
        const COVObj* o = m_pAlbum->m_objects.GetNext(pos);
        st.use(o->GetEntryName());
        st.use(o->GetThumbnailName());
    }
    // Names of damaged references count as used as well, since writing an entry first deletes any
    // other of that name.
    for (POSITION pos = m_pAlbum->m_damagedRefs.GetHeadPosition(); pos;) st.use(m_pAlbum->m_damagedRefs.GetNext(pos));

    // The window that asked takes no input until the batch has ended; it still paints and steps
    // its progress.
    HWND top = hNotify ? GetAncestor(hNotify, GA_ROOT) : nullptr;
    // Remembered so that a window already disabled by someone else is not enabled at the end.
    const bool disabled = top && IsWindowEnabled(top);
    if (disabled) EnableWindow(top, FALSE);

    // The count is at least 1 here, which keeps the clamp's range valid; 3 objects with a limit of
    // 16 get 3 workers.
    const int workers = std::clamp(CRowPool::Shared().GetThreadLimit(), 1, m_nCount);
    // Made objects wait for the writer while it writes a part; their number stays bounded.
    st.window = std::max(2 * workers, 256);
    std::vector<HANDLE> threads;
    for (int i = 0; i < workers; ++i)
        if (HANDLE h = CreateThread(nullptr, 0, WorkerMain, &st, 0, nullptr)) threads.push_back(h);
    // Without workers no slot would ever become ready and the writer would wait forever, so it is
    // not started.
    HANDLE writer = threads.empty() ? nullptr : CreateThread(nullptr, 0, WriterMain, &st, 0, nullptr);
    if (!writer) {
        {
            std::lock_guard<std::mutex> lock(st.mu);
            // Lets workers already started finish, while done ends the loop below.
            st.stop = true;
            st.done = true;
        }
        st.cv.notify_all();
    } else {
        threads.push_back(writer);
    }

    bool quit = false;
    int quitCode = 0;
    int handed = 0;
    for (;;) {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                // The quit message is held back so that the batch can finish, and is posted again
                // at the end for the outer message loop.
                quit = true;
                quitCode = int(m.wParam);
                continue;
            }
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        int upto;
        bool done;
        {
            std::lock_guard<std::mutex> lock(st.mu);
            // Read under one lock with done: once done is seen, this count is final, and the
            // hand-over below covers it before the loop ends.
            upto = st.committed;
            done = st.done;
        }
        // Neither the workers nor the writer touch slots below the committed count any more, so no
        // lock is needed.
        for (; handed < upto; ++handed) {
            State::Slot& s = st.slots[size_t(handed)];
            if (!s.obj) continue;
            if (s.stored) {
                m_pAlbum->m_objects.AddTail(s.obj);
                ++m_nStored;
                if (stored) stored(s.obj);
            } else {
                // Made for the batch alone: no cache holds it.
                delete s.obj;
            }
            s.obj = nullptr;
        }
        if (done) break;
        if (hNotify) {
            // The queue was emptied before the counters were read, so a message the writer posts
            // after that still ends this wait.
            WaitMessage();
        } else {
            std::unique_lock<std::mutex> lock(st.mu);
            st.cv.wait(lock, [&] { return st.done || st.committed > handed; });
        }
    }
    for (HANDLE h : threads) {
        // The threads use st, which lives on this stack frame, so they must have ended before it
        // goes.
        WaitForSingleObject(h, INFINITE);
        CloseHandle(h);
    }
    // The last steps reach the progress before the caller hides it.
    if (hNotify) {
        MSG m;
        while (PeekMessage(&m, hNotify, nMsg, nMsg, PM_REMOVE)) DispatchMessage(&m);
    }
    // What was made after a failed part, or never reached by the writer.
    for (State::Slot& s : st.slots) {
        // Slots already handed over hold null here, so nothing is deleted twice.
        delete s.obj;
        if (s.bmp) GlobalFree(s.bmp);
    }
    if (disabled) EnableWindow(top, TRUE);
    if (g_pDataManager) g_pDataManager->SetAlbumShown(m_pAlbum, FALSE);
    if (quit) PostQuitMessage(quitCode);
    if (!st.error.IsEmpty()) ReportAlbumArchiveError(st.path, st.error, true);
    return m_nStored;
}
