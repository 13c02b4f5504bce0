// A data manager over a temporary data folder with a frame album ("Rahmen") that holds one mat:
// a 200 x 300 red frame around a window (10, 12)-(189, 250), with its mask and its definition
// file, written through the resource classes and read back by them.
#pragma once

#include "resources/ResourceFixture.h"

#include "resources/Mat.h"
#include "resources/PictureServices.h"
#include "resources/ResTypeTable.h"

class MatAlbumFixture : public ResourceFixture
{
protected:
    static constexpr COLORREF kFrameRed = RGB(255, 0, 0);

    void SetUp() override
    {
        ResourceFixture::SetUp();
        SetProfile("DataPath", "\\Daten");
        SetProfile(FindResTypeRow(ResTypeId::Mat)->installValue, 0);
        SetProfile(FindResTypeRow(ResTypeId::Mat)->dataPathValue, "\\Rahmen");
        Start();
        ASSERT_NE(manager->FindResType(ResTypeId::Mat), nullptr);
        WriteMat("Oval.bmp", "ellipse");
        WriteMat("Eckig.bmp", "rect");
    }

    // A mat of the album by its file name, loaded.
    CMat* LoadedMat(const char* name) const
    {
        auto* mat = new CMat;
        mat->SetUrl(name);
        mat->SetRelativePath(TRUE);
        EXPECT_TRUE(mat->Load()) << name;
        return mat;
    }

    // A mat of the album whose frame and mask leave every pixel as it was, with the given
    // definition text: what shows is only what an object draws into the mat's window.
    void WriteClearMat(const char* name, const char* definition) const
    {
        WriteMatFiles(
            name, [](LONG, LONG) { return RGB(255, 255, 255); }, [](LONG, LONG) { return RGB(0, 0, 0); }, definition);
    }

private:
    static bool InWindow(LONG x, LONG y) { return x >= 10 && x <= 189 && y >= 12 && y <= 250; }

    void WriteMat(const char* name, const char* shape) const
    {
        WriteMatFiles(
            name, [](LONG x, LONG y) { return InWindow(x, y) ? RGB(255, 255, 255) : kFrameRed; },
            [](LONG x, LONG y) { return InWindow(x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255); },
            std::string("0\n0\n10\n12\n189\n250\n") + shape + "\n");
    }

    template <class Frame, class Mask>
    void WriteMatFiles(const char* name, Frame frame, Mask mask, const std::string& definition) const
    {
        // In the user's data folder, which the album reads first: the program's own folder is
        // shared by every test program that runs at the same time.
        const std::string bmp = (DataFolder() / "Rahmen" / name).string();
        fs::create_directories(fs::path(bmp).parent_path());
        const std::string stem = bmp.substr(0, bmp.size() - 4);
        Save(bmp, frame);
        Save(stem + ".msk", mask);
        std::ofstream(stem + ".frm") << definition;
    }

    template <class Colour> static void Save(const std::string& path, Colour colour)
    {
        const LONG w = 200, h = 300;
        CPictureInfo* p = CreateFilledPicture(w, h, 24, RGB(255, 255, 255));
        const DWORD stride = DibRowBytes(w, 24);
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) {
                const COLORREF c = colour(x, y);
                BYTE* px = p->GetBits() + size_t(h - 1 - y) * stride + size_t(x) * 3;
                px[0] = GetBValue(c);
                px[1] = GetGValue(c);
                px[2] = GetRValue(c);
            }
        EXPECT_TRUE(p->SaveBmpFile(path.c_str()));
        delete p;
    }
};
