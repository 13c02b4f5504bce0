// A crossword object's "crosswordsobject" element as a page file holds it. What was read generates
// on a small grid, and writes and reads again to the same entries and current grid.
#include "FuzzSupport.h"

#include "core/XmlHelpers.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "specials/crossword/CrosswordModel.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Flattens a model into strings so that two models compare with a single ==: the entries in list
// order, then the size as "12x9", then one string per grid row. A model without a current grid
// ends at the size string, so a grid lost on the way shows up as a difference in length.
std::vector<std::string> Picture(CCrosswordModel& m)
{
    std::vector<std::string> out;
    CCrosswordItemList& items = m.GetItemList(false);
    for (POSITION pos = items.GetHeadPosition(); pos;) {
        const CCrosswordItem* item = items.GetNext(pos);
        // The separator keeps the border between the two texts visible: "ab" with "c" and "a" with
        // "bc" would otherwise join to the same string.
        out.push_back(item->GetHint().str() + "\x01" + item->GetDefinition().str());
    }
    out.push_back(std::to_string(m.GetRows()) + "x" + std::to_string(m.GetColumns()));
    if (const CCrosswordGrid* grid = m.GetCurrentGrid())
        for (INT_PTR r = 0; r < grid->GetSize(); ++r) {
            std::string line;
            // Each cell ends with its own mark, so empty cells count too: "A" followed by an empty
            // cell differs from "A" alone.
            for (INT_PTR c = 0; c < grid->GetAt(r)->GetSize(); ++c)
                line += grid->GetAt(r)->GetAt(c)->m_strString.str() + "\x02";
            out.push_back(line);
        }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
        return true;
    }();
    (void)quiet;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!block) return 0;
    if (size) std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    XmlDocumentRef doc(XmlLoadFromMemory(block, (DWORD)size));
    GlobalFree(block);
    if (!doc) return 0;
    XmlElementRef root(XmlGetRoot(doc));
    CCrosswordModel first;
    first.ReadXml(root);
    FUZZ_CHECK(first.GetRows() >= 1 && first.GetRows() <= 255 && first.GetColumns() >= 1 && first.GetColumns() <= 255);
    // 20 by 20 gives 400 and still generates, 21 by 20 gives 420 and is skipped. The range check
    // above keeps the product at 65025 or less.
    if (first.GetRows() * first.GetColumns() <= 400 && first.GetTotalItemCount() <= 40) {
        int index = -1;
        if (first.Generate(index)) FUZZ_CHECK(first.SetCurrentGridIndex(index));
    }
    XmlElementRef out;
    XmlDocumentRef written(XmlCreateDocumentWithRoot("page", out.put()));
    FUZZ_CHECK(written);
    XmlElementRef element(first.WriteXml(written));
    FUZZ_CHECK(element);
    CCrosswordModel second;
    // The element is read straight from the tree, without being saved as text and parsed again.
    second.ReadXml(element);
    FUZZ_CHECK(Picture(first) == Picture(second));
    return 0;
}
