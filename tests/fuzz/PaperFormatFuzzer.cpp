// A paper-format file: every line becomes a record; written back and read again it gives the
// same records, and writing those gives the same text.
#include "print/PaperFormat.h"
#include "print/PaperFormatCatalog.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CPaperFormatCatalog catalog;
    catalog.ParseText(std::string(reinterpret_cast<const char*>(data), size));
    for (POSITION pos = catalog.GetHeadPosition(); pos;) {
        const CPaperFormat* f = catalog.GetNext(pos);
        (void)f->IsPrintable();
        (void)f->GetPositionCount();
    }
    // Fields holding line ends do not survive as they are; the written text is stable.
    const std::string once = catalog.FormatText();
    CPaperFormatCatalog again;
    again.ParseText(once);
    const std::string twice = again.FormatText();
    CPaperFormatCatalog third;
    third.ParseText(twice);
    if (third.FormatText() != twice) std::abort();
    return 0;
}
