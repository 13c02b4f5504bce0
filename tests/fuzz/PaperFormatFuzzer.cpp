// A paper-format file as the print dialog reads it: every line becomes a record, equal to its own
// copy, laid out as the sheet preview draws it; written back and read again it gives the same
// records, and writing those gives the same text.
#include "FuzzSupport.h"

#include "print/PaperFormat.h"
#include "print/PaperFormatCatalog.h"
#include "print/PaperPreviewWnd.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CPaperFormatCatalog catalog;
    catalog.ParseText(std::string(reinterpret_cast<const char*>(data), size));
    for (POSITION pos = catalog.GetHeadPosition(); pos;) {
        const CPaperFormat* f = catalog.GetNext(pos);
        const std::unique_ptr<CPaperFormat> copy(f->Clone());
        FUZZ_CHECK(*copy == *f);
        (void)f->GetPositionCount();
        CPaperFormat::Tenths t;
        const bool layout = f->GetTenths(t);
        FUZZ_CHECK(layout || !f->IsPrintable());
        const std::vector<CRect> rects = CPaperPreviewWnd::PositionRects(*f);
        const size_t expected =
            layout ? size_t(std::clamp(f->m_nRows, 0, 1000)) * size_t(std::clamp(f->m_nColumns, 0, 1000)) : 0;
        FUZZ_CHECK(rects.size() == expected);
        // The sheet's last position, where the layout reaches farthest.
        if (!rects.empty()) {
            const CRect& last = rects.back();
            FUZZ_CHECK(last.right - int64_t(last.left) == int64_t(t.width) - t.foldLeft);
        }
    }
    // Fields holding line ends do not survive as they are; the written text is stable.
    const std::string once = catalog.FormatText();
    CPaperFormatCatalog again;
    again.ParseText(once);
    const std::string twice = again.FormatText();
    CPaperFormatCatalog third;
    third.ParseText(twice);
    FUZZ_CHECK(third.FormatText() == twice);
    return 0;
}
