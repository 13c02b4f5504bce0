// A crossword object as a pasted crossword brings it in an archive: the draw object's part and
// the model. What was read builds its tables (on a small grid), stores, reads again and stores to
// the same bytes.
#include "FuzzSupport.h"

#include "platform/base/MessageBox.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"
#include "tables/crossword/DrawCrosswordsTable.h"

#include <QGuiApplication>

#include <cstdlib>

// The tables measure their fonts on the screen.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(*argc, *argv);
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDrawCrosswords first;
    const bool whole = Loaded(data, size, [&](CArchive& ar) { first.Serialize(ar); });
    if (CCrosswordModel* model = first.GetModel()) {
        FUZZ_CHECK(model->GetRows() >= 1 && model->GetRows() <= 255);
        FUZZ_CHECK(model->GetColumns() >= 1 && model->GetColumns() <= 255);
        // The tables are built where the object stands; a small one keeps the runs fast.
        const CRect r = first.GetPosition();
        // Measured in 64 bits: a damaged position may span more than an int holds.
        const long long w = (long long)r.right - r.left, h = (long long)r.bottom - r.top;
        if (model->GetRows() * model->GetColumns() <= 400 && std::llabs(w) <= 4000 && std::llabs(h) <= 4000) {
            FUZZ_CHECK(first.LoadResources());
            FUZZ_CHECK(first.GetHintsTable() && first.GetDefsTable());
            FUZZ_CHECK(first.GetHintsTable()->GetCrosswords() == &first);
        }
    }
    if (!whole) return 0;
    const Bytes once = Stored([&](CArchive& ar) { first.Serialize(ar); });
    CDrawCrosswords second;
    FUZZ_CHECK(Loaded(once, [&](CArchive& ar) { second.Serialize(ar); }));
    FUZZ_CHECK(Stored([&](CArchive& ar) { second.Serialize(ar); }) == once);
    return 0;
}
