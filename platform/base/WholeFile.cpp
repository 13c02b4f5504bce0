/*
 * Reads a file into memory up to a size limit, and replaces a file's contents through a temporary
 * file. Both functions work on raw descriptors and pass errors back as errno values, closing the
 * descriptor on every path once it is open. A replacement goes in a fixed order: resolve the
 * target, create the temporary file, write, set permissions, flush, close, rename. Any failure
 * after creation removes the temporary file and leaves the target as it was.
 */
#include "platform/base/WholeFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first error wins: a failed close is reported only when nothing failed before it. Callers
// pass errno as an argument, so it is read before close can change it.
int CloseKeepingError(int fd, int err)
{
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

// write may accept only part of the data, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated.
int WriteAll(int fd, const char* p, size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return 0;
}

} // namespace

int ReadWholeFile(const char* path, std::string& bytes, size_t maxBytes)
{
    bytes.clear();
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st;
    if (::fstat(fd, &st) != 0) return CloseKeepingError(fd, errno);
    if (S_ISDIR(st.st_mode)) return CloseKeepingError(fd, EISDIR);
    // This is an early refusal only. Some files report size 0 or grow while being read, so the
    // loop checks the limit again.
    if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) return CloseKeepingError(fd, EFBIG);
    try {
        bytes.reserve(static_cast<size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            ssize_t r = ::read(fd, buf, sizeof buf);
            if (r < 0) {
                if (errno == EINTR) continue;
                return CloseKeepingError(fd, errno);
            }
            if (r == 0) break;
            // Exactly maxBytes is still accepted. On this failure bytes keeps what was read so
            // far, so callers must check the result before using it.
            if (bytes.size() + static_cast<size_t>(r) > maxBytes) return CloseKeepingError(fd, EFBIG);
            bytes.append(buf, static_cast<size_t>(r));
        }
    } catch (const std::bad_alloc&) {
        return CloseKeepingError(fd, ENOMEM);
    }
    return CloseKeepingError(fd, 0);
}

int ReplaceFileContents(const char* path, const void* data, size_t size, bool userOnly)
{
    std::string target = path;
    struct stat st;
    bool exists = ::lstat(path, &st) == 0;
    // Renaming over the link would replace the link itself, so the path it leads to becomes the
    // target and st is refilled from the real file.
    if (exists && S_ISLNK(st.st_mode)) {
        char* real = ::realpath(path, nullptr);
        if (real) {
            target = real;
            std::free(real);
            exists = ::stat(target.c_str(), &st) == 0;
        } else {
            exists = false; // a dangling link: the new file takes its place
        }
    }
    if (exists && S_ISDIR(st.st_mode)) return EISDIR;

    // The temporary file must share the target's folder because rename does not work across file
    // systems. Without a slash the folder is empty and the current directory is used.
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

    std::random_device rd;
    std::string temp;
    int fd = -1;
    // O_EXCL refuses a name already taken, and only that error leads to another random suffix.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(rd()));
        temp = folder + "." + name + suffix + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, userOnly ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;

    int err = WriteAll(fd, static_cast<const char*>(data), size);
    // An existing file keeps its permissions, made writable by its owner.
    if (err == 0 && userOnly && ::fchmod(fd, 0600) != 0) err = errno;
    // Creation applied the process's umask, so the old permission bits are set explicitly here.
    if (err == 0 && !userOnly && exists && ::fchmod(fd, (st.st_mode & 0777) | S_IWUSR) != 0) err = errno;
    // Flushing before the rename keeps the target name from pointing at data that has not reached
    // the disk if the system stops in between.
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    err = CloseKeepingError(fd, err);
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) ::unlink(temp.c_str());
    return err;
}
