// A project of a 1280 x 1020 category over temporary data folders holding every resource a page
// names: photos, stencils, mats (the fixture's "Oval.bmp" and "Eckig.bmp" beside "oval.bmp"),
// cliparts, outlines, backgrounds, design papers and border frames; and the page's XML to and
// from text.
#pragma once

#include "drawing/ResourceRefSupport.h"

#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"

#include <string>

class PageFixture : public ResourceRefFixture
{
protected:
    static constexpr COLORREF kMeadow = RGB(0, 160, 0);  // the plain background
    static constexpr COLORREF kPaper = RGB(240, 200, 0); // the design paper
    static constexpr COLORREF kBorder = RGB(128, 0, 64); // the border frame
    static constexpr COLORREF kWhite = RGB(255, 255, 255);

    CCategory category;
    CXmlProject project;

    void SetUp() override
    {
        ResourceRefFixture::SetUp();
        const std::pair<ResTypeId, const char*> types[] = {{ResTypeId::Stencil, "\\Masken"},
                                                           {ResTypeId::Background, "\\Hintergrund"},
                                                           {ResTypeId::DPBackground, "\\Designpapier"},
                                                           {ResTypeId::BCFrame, "\\Bordueren"}};
        for (const auto& [id, folder] : types) {
            SetProfile(FindResTypeRow(id)->installValue, 0);
            SetProfile(FindResTypeRow(id)->dataPathValue, folder);
        }
        Start();
        SaveFilled(DataFolder() / "Masken" / "herz.bmp", 10, 10, RGB(0, 0, 0));
        SaveFilled(DataFolder() / "Hintergrund" / "wiese.bmp", 8, 8, kMeadow);
        // The design paper: its left half coloured, so that tiling and stretching differ.
        SavePainted(DataFolder() / "Designpapier" / "karo.bmp", 8, 8,
                    [](int x, int) { return x < 4 ? kPaper : kWhite; });
        // The border frame covers one pixel of ten around and leaves the inside open (white in the
        // picture, black in the mask); the mats frame a window likewise.
        auto edge = [](int n, int width) {
            return [n, width](int x, int y) { return x < width || y < width || x >= n - width || y >= n - width; };
        };
        SaveMasked(DataFolder() / "Bordueren" / "rand", 10, edge(10, 1), kBorder);
        for (const char* mat : {"Oval", "Eckig"}) {
            SaveMasked(DataFolder() / "Rahmen" / mat, 20, edge(20, 2), RGB(255, 0, 0));
            std::ofstream(DataFolder() / "Rahmen" / (std::string(mat) + ".frm"))
                << "0\n0\n2\n2\n17\n17\n"
                << (mat[0] == 'O' ? "ellipse" : "rect") << "\n";
        }
        category.SetSize(CSize(1280, 1020));
        project.SetCategory(&category);
    }

    template <class Colour> static void SavePainted(const fs::path& path, int w, int h, Colour colour)
    {
        fs::create_directories(path.parent_path());
        CPictureInfo* p = CreateFilledPicture(w, h, 24, kWhite);
        const DWORD stride = DibRowBytes(w, 24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF c = colour(x, y);
                BYTE* px = p->GetBits() + size_t(h - 1 - y) * stride + size_t(x) * 3;
                px[0] = GetBValue(c);
                px[1] = GetGValue(c);
                px[2] = GetRValue(c);
            }
        ASSERT_TRUE(p->SaveBmpFile(path.c_str()));
        delete p;
    }

    // stem.bmp in the colour where covered, white elsewhere, and its mask stem.msk.
    template <class Covered> static void SaveMasked(const fs::path& stem, int n, Covered covered, COLORREF color)
    {
        SavePainted(stem.string() + ".bmp", n, n, [&](int x, int y) { return covered(x, y) ? color : kWhite; });
        SavePainted(stem.string() + ".msk", n, n, [&](int x, int y) { return covered(x, y) ? kWhite : RGB(0, 0, 0); });
    }

    static void SaveFilled(const fs::path& path, int w, int h, COLORREF color)
    {
        fs::create_directories(path.parent_path());
        CPictureInfo* p = CreateFilledPicture(w, h, 24, color);
        ASSERT_TRUE(p->SaveBmpFile(path.c_str()));
        delete p;
    }

    // The first "page" of the text read into the page; false when the parser refuses the text.
    static bool ReadPage(CXmlPage& page, const std::string& xml)
    {
        XmlDocumentRef doc = ParseXml(xml);
        if (!doc) return false;
        XmlElementRef root(XmlGetRoot(doc));
        page.ReadXml(XmlFindChild(root, "page"));
        return true;
    }

    static std::string WritePage(CXmlPage& page)
    {
        XmlElementRef root;
        XmlDocumentRef doc(XmlCreateDocumentWithRoot("pages", root.put()));
        XmlElementRef e(page.WriteXml(doc, nullptr));
        XmlAddChild(root, e, 0);
        return XmlTextOf(doc);
    }

    static std::string PageXml(const std::string& children)
    {
        return "<?xml version=\"1.0\"?><pages><page>" + children + "</page></pages>";
    }

    static CDrawObj* At(CDrawObjList& list, int i) { return list.GetAt(list.FindIndex(i)); }
};
