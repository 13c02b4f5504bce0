/*
 * Reads and changes zip archives through libzip. Open loads the entry names into Impl::entries,
 * whose positions are the indexes callers use; adding and deleting change that list and libzip's
 * pending state, and the file on disk is written at Close. One entry at a time is open for
 * reading, through OpenFile, ReadFile and CloseFile, and both ExtractFile methods run that same
 * sequence. Errors from libzip and from system calls are thrown by Impl::fail together with the
 * archive's path.
 */
#include "platform/zip/ZipArchive.h"

#include <zip.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"

#include <ctime>
#include <functional>
#include <string>
#include <unordered_map>

namespace {

// Stored paths may use backslashes and letter case that differs from the disk.
std::string DiskPath(const char* path) { return ResolvePath(path ? path : ""); }

// cause is a CZipException code; sys is an errno value, or 0 when there is none.
struct ZipError
{
    int cause;
    int sys;
};

ZipError Describe(const zip_error_t* e)
{
    int ze = zip_error_code_zip(e);
    // The system code is an errno value only for ZIP_ET_SYS. For zlib errors it is a zlib code,
    // which must not be reported as errno.
    int sys = zip_error_system_type(e) == ZIP_ET_SYS ? zip_error_code_system(e) : 0;
    switch (ze) {
    case ZIP_ER_OK: return {CZipException::genericError, 0};
    case ZIP_ER_NOZIP:
    case ZIP_ER_MULTIDISK: return {CZipException::cdirNotFound, 0};
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF: return {CZipException::badZipFile, 0};
    case ZIP_ER_CRC: return {CZipException::badCrc, 0};
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return {CZipException::dataError, 0};
    case ZIP_ER_MEMORY: return {CZipException::memError, 0};
    case ZIP_ER_COMPNOTSUPP: return {CZipException::platfNotSupp, 0};
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return {CZipException::badPassword, 0};
    case ZIP_ER_NOENT: return {CZipException::errNo, ENOENT};
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
    case ZIP_ER_OPEN:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_REMOVE:
    // errNo is of use only with an errno value, so without one the cause falls back to
    // genericError.
    case ZIP_ER_TELL: return sys ? ZipError{CZipException::errNo, sys} : ZipError{CZipException::genericError, 0};
    case ZIP_ER_INTERNAL: return {CZipException::internalError, 0};
    default: return {CZipException::genericError, 0};
    }
}

// Deflate turns one byte into at most 1032; more is a lie of the headers.
constexpr ZIP_SIZE_TYPE MaxDeflateRatio = 1032;

// A negative level means deflate too; add then uses level 6.
WORD Method(int iComprLevel) { return iComprLevel == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE; }

// Expects '/' as the separator. Whole segments are compared, so "a/../b" is refused while "a..b/c"
// is not.
bool IsUnsafeName(const std::string& rel)
{
    if (rel.empty() || rel[0] == '/') return true;
    if (rel.size() >= 2 && rel[1] == ':') return true; // drive letter
    size_t start = 0;
    // start may equal the size: after a trailing slash one empty segment is compared, and then the
    // loop ends.
    while (start <= rel.size()) {
        size_t stop = rel.find('/', start);
        if (stop == std::string::npos) stop = rel.size();
        if (rel.compare(start, stop - start, "..") == 0) return true;
        start = stop + 1;
    }
    return false;
}

// A new file next to base, created with the permissions the umask leaves; -1 and errno on failure.
int CreateTemp(const std::string& base, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    // O_EXCL makes open fail when the name is taken, and the next counter value is tried. Any
    // other error returns at once with open's errno.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        snprintf(suffix, sizeof suffix, ".%d-%u.tmp", (int)getpid(), counter++);
        name = base + suffix;
        // The mode matters because the file is later renamed into place and keeps its permissions,
        // unless writeEmpty sets those of the old archive.
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

struct CZipArchive::Impl
{
    // Shared by Entry::added and keep, so that the bytes stay at one address for libzip and for an
    // open read while entries move or are replaced.
    typedef std::shared_ptr<const std::vector<BYTE>> Bytes;

    struct Entry
    {
        zip_uint64_t zi; // libzip's index
        std::string name;
        // The name's bytes as the archive holds them. A name that is neither plain ASCII nor marked
        // UTF-8 reads as code page 437 (as the original's archives were written), so a name this
        // kit wrote with a control byte or a byte that is no UTF-8 reads differently: it is found
        // by these bytes too.
        std::string stored;
        bool Named(std::string_view wanted) const { return name == wanted || stored == wanted; }
        Bytes added; // bytes added in this session; null for an entry read from the disk
        DWORD crc = 0;
        time_t mtime = 0;
        WORD method = 0;
    };

    zip_t* za = nullptr;
    // Not cleared by reset, so that an exception thrown after the archive was closed can still
    // name it.
    CZipString path;
    std::string diskPath;
    int mode = zipOpenReadOnly;
    bool changed = false;
    // Bounds the compressed size that header accepts for an entry; 0 for a new archive, which has
    // no entries from the disk.
    ZIP_SIZE_TYPE diskSize = 0;
    // Positions here shift down when an earlier entry is deleted. Entry::zi does not, because
    // libzip keeps its indexes until the archive is closed.
    std::vector<Entry> entries;
    std::vector<Bytes> keep; // libzip reads added bytes only when the archive is written
    // The first entry of each name as it stands and in lower case, for lookups by name; made at
    // the first such lookup and dropped whenever the entries change, so that finding every entry
    // of a large archive by name does not compare every name each time.
    mutable std::unordered_map<std::string, size_t> byName, byLowerName;
    mutable bool namesMade = false;
    void entriesChanged() noexcept
    {
        byName.clear();
        byLowerName.clear();
        namesMade = false;
    }
    void noteName(size_t i) const
    {
        // emplace leaves an existing key alone, so the lowest position wins among entries of the
        // same name.
        byName.emplace(entries[i].name, i);
        byLowerName.emplace(Utf8ToLower(entries[i].name), i);
    }
    // The first entry of exactly that name, else the first whose name equals it ignoring case;
    // entries.size() when there is neither.
    size_t findName(std::string_view wanted, bool noCase) const
    {
        if (!namesMade) {
            byName.reserve(entries.size());
            byLowerName.reserve(entries.size());
            for (size_t i = 0; i < entries.size(); ++i) noteName(i);
            // A pass of its own, so that a name as read wins over the raw bytes of another entry
            // that happen to be equal.
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].stored != entries[i].name) {
                    byName.emplace(entries[i].stored, i);
                    byLowerName.emplace(Utf8ToLower(entries[i].stored), i);
                }
            namesMade = true;
        }
        auto it = byName.find(std::string(wanted));
        if (it != byName.end()) return it->second;
        if (!noCase) return entries.size();
        it = byLowerName.find(Utf8ToLower(wanted));
        return it == byLowerName.end() ? entries.size() : it->second;
    }

    // the entry open for reading
    bool reading = false;
    // zf serves an entry from the disk and rbytes one added in this session; the other of the two
    // stays null.
    zip_file_t* zf = nullptr;
    const std::vector<BYTE>* rbytes = nullptr;
    ZIP_SIZE_TYPE rsize = 0;
    ZIP_SIZE_TYPE rdone = 0;

    [[noreturn]] void fail(int cause, int sys = 0) const { CZipException::Throw(cause, path, sys); }
    [[noreturn]] void fail(const zip_error_t* e) const
    {
        ZipError d = Describe(e);
        fail(d.cause, d.sys);
    }
    [[noreturn]] void failFile()
    {
        // The error lives inside zf, so it is described before closeEntry frees it.
        ZipError d = Describe(zip_file_get_error(zf));
        closeEntry();
        fail(d.cause, d.sys);
    }

    // The sign is tested before the cast, which would turn a negative index into a huge one.
    bool valid(ZIP_INDEX_TYPE i) const { return za && i >= 0 && (size_t)i < entries.size(); }
    bool writable() const { return za && mode != zipOpenReadOnly; }

    void closeEntry() noexcept
    {
        if (zf) zip_fclose(zf);
        zf = nullptr;
        rbytes = nullptr;
        reading = false;
        rsize = rdone = 0;
    }

    // Does not release za: it must have been closed or discarded before, since libzip may refer to
    // the bytes in keep until then.
    void reset() noexcept
    {
        za = nullptr;
        entries.clear();
        entriesChanged();
        keep.clear();
        changed = false;
        diskSize = 0;
    }

    void discard() noexcept
    {
        closeEntry();
        if (za) zip_discard(za);
        reset();
    }

    // Fills the header; an entry whose sizes cannot be true is a damaged archive.
    void header(const Entry& e, CZipFileHeader& h) const
    {
        h = CZipFileHeader();
        h.SetFileName(e.name.c_str());
        if (e.added) {
            h.m_uUncomprSize = e.added->size();
            h.m_uCrc32 = e.crc;
            h.m_uMethod = e.method;
            h.SetTime(e.mtime);
            return;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, e.zi, 0, &st) < 0) fail(zip_get_error(za));
        // A field that libzip does not report is set to 0.
        h.m_uUncomprSize = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        h.m_uComprSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        h.m_uCrc32 = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
        h.m_uMethod = (st.valid & ZIP_STAT_COMP_METHOD) ? st.comp_method : 0;
        h.SetTime((st.valid & ZIP_STAT_MTIME) ? st.mtime : 0);
        // Encryption adds bytes of its own to the compressed size, so the two size relations below
        // are tested on plain entries only.
        bool plain = !(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE;
        if (h.m_uComprSize > diskSize) fail(CZipException::badZipFile);
        if (plain && h.m_uMethod == ZIP_CM_STORE && h.m_uComprSize != h.m_uUncomprSize) fail(CZipException::badZipFile);
        // Dividing instead of multiplying keeps the test from overflowing. For 100 compressed
        // bytes the bound is 164: 170279 bytes give 164 and pass, 170280 give 165 and fail.
        if (plain && h.m_uMethod == ZIP_CM_DEFLATE && h.m_uUncomprSize / MaxDeflateRatio > h.m_uComprSize + 64)
            fail(CZipException::badZipFile);
    }

    void add(Bytes bytes, const char* name, int level, time_t mtime)
    {
        // The final 0 leaves the bytes with the caller, so libzip does not free them. The source
        // itself passes to libzip when zip_file_replace or zip_file_add succeeds; after a failure
        // it is freed here.
        zip_source_t* src = zip_source_buffer(za, bytes->data(), bytes->size(), 0);
        if (!src) fail(zip_get_error(za));
        auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.Named(name); });
        zip_int64_t zi;
        if (same != entries.end()) {
            // Replacing ends an open read, whichever entry it is on.
            if (reading) closeEntry();
            if (zip_file_replace(za, same->zi, src, 0) < 0) {
                zip_source_free(src);
                fail(zip_get_error(za));
            }
            zi = (zip_int64_t)same->zi;
        } else {
            zi = zip_file_add(za, name, src, ZIP_FL_ENC_GUESS);
            if (zi < 0) {
                zip_source_free(src);
                fail(zip_get_error(za));
            }
        }
        // keep is not trimmed when an entry is replaced, so its earlier bytes also stay in memory
        // until the archive is closed.
        keep.push_back(bytes);
        WORD method = Method(level);
        // A replaced entry keeps its name in the archive.
        Entry e{(zip_uint64_t)zi,
                name,
                same != entries.end() ? same->stored : std::string(name),
                bytes,
                (DWORD)crc32_z(0, bytes->data(), bytes->size()),
                mtime,
                method};
        if (same != entries.end()) {
            *same = std::move(e);
        } else {
            entries.push_back(std::move(e));
            // A new last entry joins the lookup as it stands, so that adding many entries and
            // finding each by name stays linear.
            if (namesMade) noteName(entries.size() - 1);
        }
        // A negative level becomes 6, and levels above 9 are cut to 9.
        zip_uint32_t lvl = level < 0 ? 6 : (zip_uint32_t)std::min(level, 9);
        if (zip_set_file_compression(za, (zip_uint64_t)zi, method, lvl) < 0 ||
            zip_file_set_mtime(za, (zip_uint64_t)zi, mtime, 0) < 0)
            fail(zip_get_error(za));
        changed = true;
    }

    // Writes a new archive file with nothing in it; libzip removes the file instead.
    void writeEmpty()
    {
        static const BYTE eocd[22] = {'P', 'K', 5, 6};
        std::string tmp;
        int fd = CreateTemp(diskPath, tmp);
        if (fd < 0) fail(CZipException::errNo, errno);
        struct stat st;
        // The rename below puts a new file in the old one's place, so the permissions of an
        // existing archive are carried over.
        if (stat(diskPath.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
        bool ok = ::write(fd, eocd, sizeof eocd) == (ssize_t)sizeof eocd;
        // errno is saved before close and unlink can change it. A short write may leave it at 0,
        // which is reported as EIO below.
        int err = ok ? 0 : errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            err = errno;
        }
        // The rename comes last, so the old archive stays in place until the new file is written
        // and closed.
        if (ok && rename(tmp.c_str(), diskPath.c_str()) != 0) {
            ok = false;
            err = errno;
        }
        if (!ok) {
            unlink(tmp.c_str());
            fail(CZipException::errNo, err ? err : EIO);
        }
    }

    void commit()
    {
        closeEntry();
        if (entries.empty()) {
            // libzip's pending changes are not needed for an archive without entries. reset comes
            // before writeEmpty, so that a failure there finds the object closed and ready for
            // another Open.
            zip_discard(za);
            reset();
            writeEmpty();
            return;
        }
        // libzip writes a temporary file with the old file's permissions and renames it over
        if (zip_close(za) < 0) {
            // After a failure zip_close leaves za allocated. Its error is read first, because
            // discard frees it.
            ZipError d = Describe(zip_get_error(za));
            discard();
            fail(d.cause, d.sys);
        }
        // zip_close has freed za on success, so the pointer is only forgotten here.
        reset();
    }

    void readFileInto(const std::string& file, std::vector<BYTE>& out, time_t& mtime) const
    {
        FILE* f = fopen(file.c_str(), "rb");
        if (!f) fail(CZipException::errNo, errno);
        struct stat st;
        // mtime keeps the caller's value when fstat fails. The size only reserves room; the bytes
        // really read decide the length.
        if (fstat(fileno(f), &st) == 0) {
            mtime = st.st_mtime;
            out.reserve((size_t)st.st_size);
        }
        BYTE buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
        // errno is taken before fclose can change it.
        int err = ferror(f) ? errno : 0;
        fclose(f);
        if (err) fail(CZipException::errNo, err);
    }
};

CZipArchive::CZipArchive() : m_p(std::make_unique<Impl>()) {}

// Pending changes are dropped and not written, since commit can throw. Close has to be called to
// keep them.
CZipArchive::~CZipArchive() { m_p->discard(); }

bool CZipArchive::Open(LPCTSTR szPathName, int iMode)
{
    Impl& p = *m_p;
    // An archive that is already open gives false and stays as it is; the failures below throw.
    if (p.za) return false;
    // Set before anything can fail, since fail puts the path into the exception.
    p.path = szPathName;
    p.diskPath = DiskPath(szPathName);
    // An unknown mode counts as zipOpen, which needs an existing file.
    p.mode = iMode == zipOpenReadOnly || iMode == zipCreate ? iMode : zipOpen;

    struct stat st;
    bool exists = stat(p.diskPath.c_str(), &st) == 0;
    if (p.mode == zipOpen && !exists) p.fail(CZipException::errNo, errno);
    // a file without write permission is not changed, even though it could be replaced
    if (p.mode != zipOpenReadOnly && exists && access(p.diskPath.c_str(), W_OK) != 0)
        p.fail(CZipException::errNo, errno);
    if (p.mode != zipOpenReadOnly) {
        // the new file is made in the archive's folder when it is closed; fail now when it cannot be
        size_t slash = p.diskPath.find_last_of('/');
        // "a.zip" gives ".", "/a.zip" gives "/", and "x/a.zip" gives "x".
        std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.diskPath.substr(0, slash);
        if (access(folder.c_str(), W_OK | X_OK) != 0) p.fail(CZipException::errNo, errno);
    }

    // ZIP_TRUNCATE makes libzip ignore the old content; the old file itself stays on the disk
    // until Close.
    int flags = p.mode == zipOpenReadOnly ? ZIP_RDONLY : p.mode == zipCreate ? ZIP_CREATE | ZIP_TRUNCATE : 0;
    int code = 0;
    zip_t* za = zip_open(p.diskPath.c_str(), flags, &code);
    if (!za) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        ZipError d = Describe(&e);
        zip_error_fini(&e);
        p.fail(d.cause, d.sys);
    }
    p.za = za;
    p.diskSize = exists && p.mode != zipCreate ? (ZIP_SIZE_TYPE)st.st_size : 0;
    // A new archive counts as changed, so Close writes it even when nothing was added.
    p.changed = p.mode == zipCreate;

    zip_int64_t n = zip_get_num_entries(za, 0);
    p.entries.reserve(n > 0 ? (size_t)n : 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(za, (zip_uint64_t)i, ZIP_FL_ENC_GUESS);
        std::string read = name ? name : "";
        const char* stored = name ? zip_get_name(za, (zip_uint64_t)i, ZIP_FL_ENC_RAW) : nullptr;
        if (!name || !stored) {
            // za is set by now, so it has to be discarded; otherwise the object would stay open
            // with half a list.
            p.discard();
            p.fail(CZipException::badZipFile);
        }
        p.entries.push_back({(zip_uint64_t)i, std::move(read), stored, nullptr});
    }
    p.entriesChanged();
    return true;
}

void CZipArchive::Close(int iAfterException, bool)
{
    Impl& p = *m_p;
    if (!p.za) return;
    // With afAfterException the pending changes are dropped, so a series of additions that broke
    // off does not reach the disk.
    if (iAfterException == afAfterException || p.mode == zipOpenReadOnly || !p.changed)
        p.discard();
    else
        p.commit();
}

// With bArchive false the question is about the entry being read: the answer is true when none is
// open.
bool CZipArchive::IsClosed(bool bArchive) const { return bArchive ? m_p->za == nullptr : !m_p->reading; }

bool CZipArchive::IsReadOnly() const { return m_p->mode == zipOpenReadOnly; }

CZipString CZipArchive::GetArchivePath() const { return m_p->za ? m_p->path : CZipString(); }

ZIP_INDEX_TYPE CZipArchive::GetCount() const { return (ZIP_INDEX_TYPE)m_p->entries.size(); }

ZIP_INDEX_TYPE CZipArchive::FindFile(LPCTSTR lpszFileName, int iCaseSensitive, bool bFileNameOnly) const
{
    if (!lpszFileName) return ZIP_FILE_INDEX_NOT_FOUND;
    std::string_view wanted(lpszFileName);
    const auto& entries = m_p->entries;
    // Any value other than ffCaseSens ignores case.
    const bool noCase = iCaseSensitive != ffCaseSens;
    // An entry of exactly that name wins over one that differs only in case ("Bild.jpg" and
    // "bild.jpg" are two entries).
    if (!bFileNameOnly && entries.size() > 16) {
        // The lookup holds full names, so a search by file name alone takes the scan below, as
        // does any search in a list of at most 16 entries.
        const size_t i = m_p->findName(wanted, noCase);
        return i == entries.size() ? ZIP_FILE_INDEX_NOT_FOUND : (ZIP_INDEX_TYPE)i;
    }
    auto matches = [&](std::string_view name, bool ignoreCase) {
        if (bFileNameOnly) {
            // Both separators count in the entry's name. wanted is compared as given, so with
            // bFileNameOnly a text that has a folder part finds nothing.
            size_t slash = name.find_last_of("/\\");
            if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
        }
        return ignoreCase ? Utf8CompareNoCase(name, wanted) == 0 : name == wanted;
    };
    // The exact pass covers the whole list before case is ignored: with "bild.jpg" at 0 and
    // "Bild.jpg" at 1, a search for "Bild.jpg" gives 1.
    for (bool ignoreCase : {false, true}) {
        if (ignoreCase && !noCase) break;
        for (size_t i = 0; i < entries.size(); ++i)
            if (matches(entries[i].name, ignoreCase) ||
                (entries[i].stored != entries[i].name && matches(entries[i].stored, ignoreCase)))
                return (ZIP_INDEX_TYPE)i;
    }
    return ZIP_FILE_INDEX_NOT_FOUND;
}

bool CZipArchive::GetFileInfo(CZipFileHeader& fhInfo, ZIP_INDEX_TYPE uIndex) const
{
    if (!m_p->valid(uIndex)) return false;
    // Throws badZipFile when the entry's sizes cannot be true, so false means only an index out of
    // range or a closed archive.
    m_p->header(m_p->entries[(size_t)uIndex], fhInfo);
    return true;
}

bool CZipArchive::OpenFile(ZIP_INDEX_TYPE uIndex)
{
    Impl& p = *m_p;
    if (!p.valid(uIndex)) return false;
    // The entry open before is closed even when this call then throws.
    p.closeEntry();
    const Impl::Entry& e = p.entries[(size_t)uIndex];
    CZipFileHeader h;
    p.header(e, h);
    if (e.added) {
        // Points at the vector and not into entries, so adding further entries does not disturb
        // the read.
        p.rbytes = e.added.get();
    } else {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(p.za, e.zi, 0, &st) < 0) p.fail(zip_get_error(p.za));
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            p.fail(CZipException::badPassword);
        if (!zip_compression_method_supported(st.comp_method, 0)) p.fail(CZipException::platfNotSupp);
        p.zf = zip_fopen_index(p.za, e.zi, 0);
        if (!p.zf) p.fail(zip_get_error(p.za));
    }
    // Set after the last step that can fail, so a throw above leaves no entry open. h was checked
    // by header, and ReadFile measures the data against this size.
    p.rsize = h.m_uUncomprSize;
    p.rdone = 0;
    p.reading = true;
    return true;
}

DWORD CZipArchive::ReadFile(void* pBuf, DWORD uSize)
{
    Impl& p = *m_p;
    if (!p.reading || !pBuf || uSize == 0) return 0;
    if (p.rbytes) {
        // Capped at the bytes left, so the end of an added entry shows as a result of 0.
        size_t n = (size_t)std::min<ZIP_SIZE_TYPE>(uSize, p.rsize - p.rdone);
        if (n) std::memcpy(pBuf, p.rbytes->data() + p.rdone, n);
        p.rdone += n;
        return (DWORD)n;
    }
    zip_int64_t n = zip_fread(p.zf, pBuf, uSize);
    if (n < 0) p.failFile();
    // With rsize 100 and reads of 64 bytes the results are 64, 36 and 0. An end after 64 bytes, or
    // a total of 104, closes the entry and throws.
    p.rdone += (ZIP_SIZE_TYPE)n;
    // the data must end exactly where the headers say
    if (p.rdone > p.rsize || (n == 0 && p.rdone < p.rsize)) {
        p.closeEntry();
        p.fail(CZipException::badZipFile);
    }
    return (DWORD)n;
}

// Returns 1 when the entry was read to its declared size or given up after an exception, 0 when
// none was open, and -1 when bytes were left unread. In that last case the checksum is not tested.
int CZipArchive::CloseFile(bool bAfterException)
{
    Impl& p = *m_p;
    if (!p.reading) return 0;
    if (bAfterException) {
        p.closeEntry();
        return 1;
    }
    if (p.rdone < p.rsize) {
        p.closeEntry();
        return -1;
    }
    if (p.zf) {
        // reading on to the end makes libzip check the size and the checksum
        BYTE probe;
        // A caller that stopped after exactly rsize bytes has not made libzip reach the end yet.
        // One more byte here contradicts the declared size.
        zip_int64_t n = zip_fread(p.zf, &probe, 1);
        if (n < 0) p.failFile();
        if (n > 0) {
            p.closeEntry();
            p.fail(CZipException::badZipFile);
        }
    }
    p.closeEntry();
    return 1;
}

bool CZipArchive::ExtractFile(ZIP_INDEX_TYPE uIndex, CZipMemFile& mf, bool bRewind, DWORD nBufSize)
{
    Impl& p = *m_p;
    if (!p.valid(uIndex)) return false;
    CZipFileHeader h;
    p.header(p.entries[(size_t)uIndex], h);
    // Tests the declared size before any memory is taken for the content.
    if (h.m_uUncomprSize > MaxMemoryExtract) p.fail(CZipException::tooLongData);

    // A failure below puts the position and length of mf back to these values.
    ULONGLONG start = mf.GetPosition();
    ULONGLONG oldLength = mf.GetLength();
    try {
        OpenFile(uIndex);
        // room for the declared size at once; the headers were checked to be possible
        if (start + h.m_uUncomprSize > mf.GetLength()) mf.SetLength(start + h.m_uUncomprSize);
        std::vector<BYTE> buf(nBufSize ? nBufSize : 65536);
        ULONGLONG pos = start;
        for (;;) {
            DWORD n = ReadFile(buf.data(), (DWORD)buf.size());
            if (n == 0) break;
            mf.Seek((LONGLONG)pos, CZipMemFile::begin);
            mf.Write(buf.data(), n);
            pos += n;
        }
        // Stays inside the try, because a wrong checksum may show only here and must undo the
        // growth of mf as well.
        CloseFile();
        // Content of mf behind the entry is kept: with an old length of 100, 30 bytes written at
        // 20 leave 100, while 30 bytes written at 90 give 120.
        mf.SetLength(std::max(oldLength, pos));
        mf.Seek((LONGLONG)(bRewind ? start : pos), CZipMemFile::begin);
    } catch (CException*) {
        p.closeEntry();
        mf.SetLength(oldLength);
        mf.Seek((LONGLONG)start, CZipMemFile::begin);
        throw;
    }
    return true;
}

bool CZipArchive::ExtractFile(ZIP_INDEX_TYPE uIndex, LPCTSTR lpszPath, bool bFullPath, LPCTSTR lpszNewName,
                              DWORD nBufSize)
{
    Impl& p = *m_p;
    if (!p.valid(uIndex)) return false;
    CZipFileHeader h;
    p.header(p.entries[(size_t)uIndex], h);

    // A given new name stands for the whole relative path, so bFullPath has no effect then.
    std::string rel = ToNativeSeparators(lpszNewName ? lpszNewName : p.entries[(size_t)uIndex].name.c_str());
    if (!lpszNewName && !bFullPath) {
        // Trailing slashes are set aside for the search only: "a/b/" gives "b/", which still
        // counts as a folder below.
        std::string trimmed = rel;
        while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
        size_t slash = trimmed.find_last_of('/');
        if (slash != std::string::npos) rel = rel.substr(slash + 1);
    }
    // Tests a name given by the caller too. An empty name is refused here, and rel.back() below
    // relies on that.
    if (IsUnsafeName(rel)) p.fail(CZipException::badPath);

    std::string folder = DiskPath(lpszPath);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty()) folder = ".";
    std::string target = folder + "/" + rel;

    // create the folders on the way, the target folder among them
    bool isDir = rel.back() == '/';
    size_t upto = isDir ? target.size() - 1 : target.find_last_of('/');
    // For "out/a/b.txt" upto is 5, so "out" and "out/a" are made. A folder that exists gives
    // EEXIST, which is no failure.
    for (size_t i = 1; i <= upto; ++i) {
        if (i == upto || target[i] == '/') {
            std::string sub = target.substr(0, i);
            if (mkdir(sub.c_str(), 0777) != 0 && errno != EEXIST) p.fail(CZipException::errNo, errno);
        }
    }
    if (isDir) return true;

    std::string tmp;
    // Lies in the target's folder, so that the rename stays within one file system. An existing
    // target is left alone until the entry was read in full and checked.
    int fd = CreateTemp(target, tmp);
    if (fd < 0) p.fail(CZipException::errNo, errno);
    try {
        OpenFile(uIndex);
        std::vector<BYTE> buf(nBufSize ? nBufSize : 65536);
        for (;;) {
            DWORD n = ReadFile(buf.data(), (DWORD)buf.size());
            if (n == 0) break;
            // A short write counts as a failure and is not continued.
            if (::write(fd, buf.data(), n) != (ssize_t)n) p.fail(CZipException::errNo, errno ? errno : EIO);
        }
        // Comes before the rename, because a checksum error must leave the target as it was.
        CloseFile();
        if (::close(fd) != 0) {
            // The descriptor must not be closed again after a failed close; -1 tells the handler
            // so.
            fd = -1;
            p.fail(CZipException::errNo, errno);
        }
        fd = -1;
        if (rename(tmp.c_str(), target.c_str()) != 0) p.fail(CZipException::errNo, errno);
    } catch (CException*) {
        p.closeEntry();
        if (fd >= 0) ::close(fd);
        unlink(tmp.c_str());
        throw;
    }
    // Access and modification time both get the entry's time in whole seconds. The result is not
    // tested, so an extraction succeeds even when the time cannot be set.
    struct timespec times[2] = {{h.GetTime(), 0}, {h.GetTime(), 0}};
    utimensat(AT_FDCWD, target.c_str(), times, 0);
    return true;
}

bool CZipArchive::AddNewFile(CZipMemFile& mf, LPCTSTR lpszFileNameInZip, int iComprLevel)
{
    Impl& p = *m_p;
    if (!p.writable() || !lpszFileNameInZip || !*lpszFileNameInZip) return false;
    const BYTE* data = mf.GetData();
    // Copied, so the caller may change or drop mf before Close, when libzip reads the bytes.
    auto bytes = std::make_shared<std::vector<BYTE>>(data, data + mf.GetLength());
    p.add(std::move(bytes), lpszFileNameInZip, iComprLevel, time(nullptr));
    return true;
}

bool CZipArchive::AddNewFile(LPCTSTR lpszFilePath, int iComprLevel, bool bFullPath)
{
    std::string name = DiskPath(lpszFilePath);
    if (bFullPath) {
        // Makes the name relative: "/home/x.txt" becomes "home/x.txt". A path of nothing but
        // slashes becomes empty, and the overload called below then returns false.
        if (name.size() >= 2 && name[1] == ':') name.erase(0, 2);
        name.erase(0, name.find_first_not_of('/'));
    } else {
        size_t slash = name.find_last_of('/');
        if (slash != std::string::npos) name.erase(0, slash + 1);
    }
    return AddNewFile(lpszFilePath, name.c_str(), iComprLevel);
}

bool CZipArchive::AddNewFile(LPCTSTR lpszFilePath, LPCTSTR lpszFileNameInZip, int iComprLevel)
{
    Impl& p = *m_p;
    if (!p.writable() || !lpszFilePath || !lpszFileNameInZip || !*lpszFileNameInZip) return false;
    auto bytes = std::make_shared<std::vector<BYTE>>();
    // Used when the file's own time cannot be read.
    time_t mtime = time(nullptr);
    // The file is read in full first, so an unreadable one throws before the archive's entries are
    // touched.
    p.readFileInto(DiskPath(lpszFilePath), *bytes, mtime);
    p.add(std::move(bytes), lpszFileNameInZip, iComprLevel, mtime);
    return true;
}

bool CZipArchive::DeleteFile(ZIP_INDEX_TYPE uIndex)
{
    Impl& p = *m_p;
    if (!p.writable() || !p.valid(uIndex)) return false;
    // Ends an open read, whichever entry it is on.
    p.closeEntry();
    if (zip_delete(p.za, p.entries[(size_t)uIndex].zi) < 0) p.fail(zip_get_error(p.za));
    // Later entries move down by one, so indexes a caller got before are out of date.
    p.entries.erase(p.entries.begin() + uIndex);
    p.entriesChanged();
    p.changed = true;
    return true;
}

bool CZipArchive::DeleteFiles(const CZipIndexesArray& aIndexes)
{
    if (!m_p->writable()) return false;
    CZipIndexesArray sorted(aIndexes);
    // Highest first, so that a deletion does not move the entries still to go: for 1 and 3,
    // deleting 1 first would make 3 mean the former 4. Duplicates go too, since a second 3 would
    // delete the entry that moved into its place.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    bool all = true;
    // DeleteFile stands before &&, so it runs for the remaining indexes even after one was out of
    // range.
    for (ZIP_INDEX_TYPE i : sorted) all = DeleteFile(i) && all;
    return all;
}

bool CZipArchive::DeleteFiles(const CZipStringArray& aNames)
{
    if (!m_p->writable()) return false;
    for (const CZipString& name : aNames) {
        // Looked up afresh for each name, because each deletion moves the later positions. A name
        // that is not found is skipped and does not change the result.
        ZIP_INDEX_TYPE i = FindFile(name);
        if (i != ZIP_FILE_INDEX_NOT_FOUND) DeleteFile(i);
    }
    return true;
}
