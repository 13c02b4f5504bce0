// Undo and redo of replacing a 4000 x 3000 picture (36 MB into the scratch file and back per
// call) beside writing and reading the same number of bytes with plain file calls in the same
// directory, into new memory as the picture is. Prints both times and their ratio.
#include "core/ScratchFileManager.h"
#include "drawing/DrawPicture.h"
#include "plugins/common/PictureInfo.h"
#include "project/XmlPage.h"
#include "resources/Picture.h"
#include "undo/ChangePictureCommand.h"
#include "undo/UndoManager.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kWidth = 4000, kHeight = 3000, kRounds = 5;

CPicture* Photo(BYTE shade)
{
    const DWORD stride = DWORD((kWidth * 3 + 3) & ~3);
    const DWORD size = sizeof(BITMAPINFOHEADER) + stride * DWORD(kHeight);
    auto* info = new CPictureInfo;
    BYTE* b = info->Alloc(size);
    std::memset(b, shade, size);
    auto* hdr = reinterpret_cast<BITMAPINFOHEADER*>(b);
    std::memset(hdr, 0, sizeof(*hdr));
    hdr->biSize = sizeof(BITMAPINFOHEADER);
    hdr->biWidth = kWidth;
    hdr->biHeight = kHeight;
    hdr->biPlanes = 1;
    hdr->biBitCount = 24;
    auto* p = new CPicture;
    p->SetPictureInfo(info);
    return p;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Writes nBytes to a file and reads them back into new memory, as often as the command does per
// call: each call puts one picture out of memory and brings the other one back.
double PlainFileCalls(const std::string& path, const std::vector<BYTE>& bytes, int nCalls)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < nCalls; ++i) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0) return -1;
        if (::pwrite(fd, bytes.data(), bytes.size(), 0) != (ssize_t)bytes.size()) return -1;
        BYTE* back = static_cast<BYTE*>(std::malloc(bytes.size()));
        if (!back || ::pread(fd, back, bytes.size(), 0) != (ssize_t)bytes.size()) return -1;
        std::free(back);
        ::close(fd);
    }
    const double s = Seconds(std::chrono::steady_clock::now() - t0);
    ::unlink(path.c_str());
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    char home[] = "/tmp/orvik-undo-bench-XXXXXX";
    if (!mkdtemp(home)) return 1;
    setenv("XDG_CONFIG_HOME", home, 1);
    QGuiApplication app(argc, argv);
    CScratchFileManager scratch;
    if (!scratch.Init()) {
        std::fprintf(stderr, "no scratch file\n");
        return 1;
    }
    g_pScratchFileManager = &scratch;

    double best = 1e9, bestPlain = 1e9;
    {
        CXmlPage page;
        auto* obj = new CDrawPicture(CRect(0, 0, 4000, 3000), Photo(0x40));
        page.AddObject(obj);
        CUndoManager manager;
        manager.AddCommand(new CChangePictureCommand(obj, Photo(0xC0)));
        const DWORD nBytes = obj->GetPicture()->GetPictureInfo()->GetSize();
        for (int r = 0; r < kRounds; ++r) {
            const auto t0 = std::chrono::steady_clock::now();
            manager.Undo(1);
            manager.Redo(1);
            best = std::min(best, Seconds(std::chrono::steady_clock::now() - t0));
        }
        // Each call writes one picture into the scratch file and reads the other back.
        const std::string dir =
            scratch.GetFileStoreCount() ? std::string(scratch.GetFileStore(0)->GetPath()) : "/tmp/x";
        const std::string plain = dir.substr(0, dir.rfind('/') + 1) + "orvik-plain-bench.tmp";
        std::vector<BYTE> bytes(nBytes, 0x5A);
        for (int r = 0; r < kRounds; ++r) bestPlain = std::min(bestPlain, PlainFileCalls(plain, bytes, 2));
        std::printf("picture %dx%d, %.1f MB per call\n", kWidth, kHeight, nBytes / 1e6);
        manager.Clear();
    }
    g_pScratchFileManager = nullptr;
    std::printf("undo + redo: %.3f s, plain write + read twice: %.3f s, ratio %.2f\n", best, bestPlain,
                best / bestPlain);
    std::string rm = std::string("rm -rf ") + home;
    return std::system(rm.c_str()) == 0 ? 0 : 1;
}
