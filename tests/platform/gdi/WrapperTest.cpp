// The class library's wrappers over DCs and GDI objects.
#include "GdiTestSupport.h"
#include "platform/Afx.h"

#include <gtest/gtest.h>

namespace {

TEST(Wrappers, SelectObjectReturnsTheOldWrapperAndTemporariesFollowHandles)
{
    Canvas c(8, 8);
    CDC* dc = CDC::FromHandle(c.dc);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(CDC::FromHandle(c.dc), dc); // one temporary per handle
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&red);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc->SelectObject(old), &red); // the permanent wrapper comes back
    CBrush* stock = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    EXPECT_EQ(stock->m_hObject, GetStockObject(WHITE_BRUSH));
    dc->SelectObject(stock);
    // A temporary wrapper goes when its handle is deleted; a new one answers for a new handle.
    HPEN h = CreatePen(PS_DOT, 1, 0);
    CPen* t = CPen::FromHandle(h);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_hObject, h);
    DeleteObject(h);
    EXPECT_EQ(CPen::FromHandle(h), nullptr);
    // FillSolidRect paints with the colour and leaves the background colour as it was.
    dc->SetBkColor(RGB(1, 2, 3));
    RECT r{2, 2, 4, 4};
    dc->FillSolidRect(&r, RGB(9, 8, 7));
    EXPECT_EQ(c.At(3, 3), RGB(9, 8, 7));
    EXPECT_EQ(dc->GetBkColor(), RGB(1, 2, 3));
}

TEST(Wrappers, OwningWrappersReleaseTheirHandles)
{
    HGDIOBJ h;
    {
        CBitmap bm;
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bm.CreateCompatibleBitmap(&mem, 4, 4));
        h = bm.m_hObject;
        CBitmap* old = mem.SelectObject(&bm);
        mem.PatBlt(0, 0, 4, 4, BLACKNESS);
        mem.SelectObject(old);
        CRgn a, b, both;
        a.CreateRectRgn(0, 0, 2, 2);
        b.CreateRectRgn(1, 1, 3, 3);
        both.CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
        EXPECT_TRUE(both.PtInRegion(2, 2));
    }
    EXPECT_EQ(GetObjectType(h), 0);
}

} // namespace
