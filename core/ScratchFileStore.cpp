/*
 * Keeps records as byte ranges of one temporary file and finds them by key. Create makes the file
 * and writes its header; Allocate takes a range from the free list or from the end offset without
 * touching the file; Read and Write check the request against the record and then work at its
 * offset. Create has to come before Allocate, because it sets the end offset past the header. The
 * lock on the open descriptor marks the file as in use, and the recorded device and inode let
 * Close delete that file and no other.
 */
#include "core/ScratchFileStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

IMPLEMENT_DYNAMIC(CScratchFileStore, CScratchStore)

namespace {

// One pread may deliver fewer bytes than asked, so the loop moves on by what came until the count
// is used up.
bool ReadAll(int fd, void* buffer, size_t count, off_t offset)
{
    auto* p = static_cast<char*>(buffer);
    while (count) {
        ssize_t n = ::pread(fd, p, count, offset);
        if (n < 0) {
            // A signal interrupted the call before it moved a byte, so the same request is
            // repeated.
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            // Bytes never written read as zeros, as in the gaps of the file.
            std::memset(p, 0, count);
            return true;
        }
        p += n;
        count -= (size_t)n;
        offset += n;
    }
    return true;
}

// Writing past the end of the file extends it; a gap left before the offset reads as zeros.
bool WriteAll(int fd, const void* buffer, size_t count, off_t offset)
{
    auto* p = static_cast<const char*>(buffer);
    while (count) {
        ssize_t n = ::pwrite(fd, p, count, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        count -= (size_t)n;
        offset += n;
    }
    return true;
}

// Gives an empty string when the path cannot be resolved, so test for empty before comparing: two
// unresolvable paths would look equal.
std::string RealFolder(const std::string& path)
{
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

bool IsScratchName(const std::string& name)
{
    // At least one digit is needed: "~ov.tmp" has 7 characters and fails, "~ov1.tmp" has 8. The
    // length test comes first because size() - 4 would wrap on a shorter name.
    if (name.size() < 8 || name.compare(0, 3, "~ov") != 0 || name.compare(name.size() - 4, 4, ".tmp") != 0)
        return false;
    for (size_t i = 3; i < name.size() - 4; ++i)
        if (!std::isxdigit((unsigned char)name[i])) return false;
    return true;
}

} // namespace

CScratchFileStore::~CScratchFileStore() { Close(); }

CString CScratchFileStore::GetScratchFolder()
{
    for (const char* var : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* dir = std::getenv(var);
        struct stat st
        {};
        // A relative path is passed over, as it would depend on the current directory.
        if (dir && *dir == '/' && ::stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) return dir;
    }
    return "/tmp";
}

void CScratchFileStore::CloseFile()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

void CScratchFileStore::Close()
{
    if (m_fd >= 0 && !m_strPath.IsEmpty()) {
        struct stat st
        {};
        // Compared and deleted while the descriptor is still open, so the inode number cannot have
        // gone to another file. lstat looks at a link itself, not at its target.
        if (::lstat(m_strPath, &st) == 0 && st.st_dev == m_dev && st.st_ino == m_ino) ::unlink(m_strPath);
    }
    CloseFile();
}

void CScratchFileStore::RemoveStaleFile()
{
    std::string path = m_strPath.str();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || !IsScratchName(path.substr(slash + 1))) return;
    std::string folder = RealFolder(GetScratchFolder().str());
    // A slash at position 0 means the file lies in the root, where substr(0, 0) would give an
    // empty folder.
    if (folder.empty() || RealFolder(slash ? path.substr(0, slash) : "/") != folder) return;
    // O_NONBLOCK keeps the open from hanging on a pipe of that name, and O_NOFOLLOW refuses a
    // symbolic link.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st
    {};
    char header[SCRATCH_FILE_HEADER_SIZE];
    // The 23 header bytes include the terminating zero of the 22-character text. The lock is tried
    // last; it fails while another descriptor holds it, and then the file stays.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ReadAll(fd, header, sizeof header, 0) && std::memcmp(header, SCRATCH_FILE_HEADER, sizeof header) == 0 &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
    ::close(fd);
}

BOOL CScratchFileStore::Create()
{
    m_nEnd = 0;
    // With a descriptor still open the path names this store's own file, not a leftover.
    if (m_fd < 0 && !m_strPath.IsEmpty()) RemoveStaleFile();
    CloseFile();
    m_strPath.Empty();

    CString folder = GetScratchFolder();
    static unsigned made = 0; // later files of the run take other names
    unsigned start = ((unsigned)std::time(nullptr) ^ ((unsigned)::getpid() << 4)) + made++;
    for (unsigned i = 0; i < 0x10000; ++i) {
        // Keeps the number within four hex digits and wraps: from a start of FFFF the names tried
        // are FFFF, then 0001, as 0 is skipped.
        unsigned unique = (start + i) & 0xFFFF;
        if (!unique) continue;
        CString path;
        path.Format("%s/~ov%04X.tmp", (LPCTSTR)folder, unique);
        // O_EXCL fails on an existing name, so a file made by someone else is never opened here.
        int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Only a taken name leads to the next try; another error, such as a missing folder,
            // would meet every name.
            if (errno == EEXIST) continue;
            break;
        }
        struct stat st
        {};
        ::fstat(fd, &st);
        ::flock(fd, LOCK_EX | LOCK_NB);
        m_fd = fd;
        m_dev = st.st_dev;
        m_ino = st.st_ino;
        m_strPath = path;
        break;
    }
    if (m_fd >= 0) WriteAll(m_fd, SCRATCH_FILE_HEADER, SCRATCH_FILE_HEADER_SIZE, 0);
    m_nEnd = SCRATCH_FILE_HEADER_SIZE;
    return TRUE;
}

ScratchKey CScratchFileStore::Allocate(DWORD nSize)
{
    // An exact fit is taken at once, else the smallest larger block.
    auto taken = m_free.end();
    for (auto it = m_free.begin(); it != m_free.end(); ++it) {
        if (it->size == nSize) {
            taken = it;
            break;
        }
        if (it->size > nSize && (taken == m_free.end() || it->size < taken->size)) taken = it;
    }
    ScratchBlock block;
    if (taken != m_free.end()) {
        block = *taken;
        m_free.erase(taken);
        // The rest goes back as a free block: 100 bytes taken from a block of 300 at offset 500
        // leave 200 bytes at 600.
        if (block.size > nSize) {
            m_free.push_back(ScratchBlock{block.offset + nSize, block.size - nSize});
            block.size = nSize;
        }
    } else {
        block = ScratchBlock{m_nEnd, nSize};
        m_nEnd += nSize;
    }
    ScratchKey key = m_nextKey++;
    m_used.emplace(key, block);
    return key;
}

// With free blocks at 100 and 120, each of 10 bytes, freeing 10 bytes at 110 extends whichever
// comes first in the list; the other stays a separate block. The end offset does not go down.
void CScratchFileStore::Free(ScratchKey key)
{
    auto it = m_used.find(key);
    if (it == m_used.end()) return;
    ScratchBlock record = it->second;
    m_used.erase(it);
    // The first adjoining free block takes the record in; at most one does.
    for (ScratchBlock& block : m_free) {
        if (block.offset == record.offset + record.size) {
            block.offset = record.offset;
            block.size += record.size;
            return;
        }
        if (block.offset + block.size == record.offset) {
            block.size += record.size;
            return;
        }
    }
    m_free.push_back(record);
}

BOOL CScratchFileStore::Write(ScratchKey key, const void* pBuffer, DWORD nCount, DWORD nOffset)
{
    const ScratchBlock* block = FindRecord(key);
    // The sum is made in 64 bits: offset FFFFFFFF plus 2 would wrap to 1 in 32 bits and pass the
    // test.
    if (!block || (uint64_t)nOffset + nCount > block->size || !pBuffer) return FALSE;
    if (nCount == 0) return TRUE;
    if (m_fd < 0) return FALSE;
    return WriteAll(m_fd, pBuffer, nCount, (off_t)(block->offset + nOffset));
}

BOOL CScratchFileStore::Read(ScratchKey key, void* pBuffer, DWORD nCount, DWORD nOffset)
{
    const ScratchBlock* block = FindRecord(key);
    // Reading zero bytes fails, whereas writing zero bytes to a live record succeeds.
    if (nCount == 0 || !block || (uint64_t)nOffset + nCount > block->size || !pBuffer || m_fd < 0) return FALSE;
    return ReadAll(m_fd, pBuffer, nCount, (off_t)(block->offset + nOffset));
}
