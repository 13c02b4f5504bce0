/*
 * Turns the text of a paper-format file into owned CPaperFormat records and back. ReadFile hands
 * the bytes to ParseText, which appends, so records already in the list stay ahead of the new
 * ones. WriteFile builds the full text with FormatText before ReplaceFileContents is called.
 */
#include "print/PaperFormatCatalog.h"

#include "platform/base/WholeFile.h"
#include "print/PaperFormat.h"

CPaperFormatCatalog::~CPaperFormatCatalog() { DeleteAll(); }

void CPaperFormatCatalog::DeleteAll()
{
    while (!IsEmpty()) delete RemoveHead();
}

CPaperFormatCatalog* CPaperFormatCatalog::Clone() const
{
    auto* copy = new CPaperFormatCatalog;
    for (POSITION pos = GetHeadPosition(); pos;) copy->AddTail(GetNext(pos)->Clone());
    return copy;
}

void CPaperFormatCatalog::ParseText(const std::string& text)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        size_t stop = end;
        // Only a CR directly before the line end goes, and stop > at keeps the test inside this
        // line: "a;b" CR LF gives "a;b", a bare CR LF gives an empty line, which still becomes a
        // record.
        if (stop > at && text[stop - 1] == '\r') --stop;
        auto* format = new CPaperFormat;
        format->Parse(CString(std::string_view(text).substr(at, stop - at)));
        AddTail(format);
        at = last ? end : end + 1;
    }
}

std::string CPaperFormatCatalog::FormatText() const
{
    std::string text;
    for (POSITION pos = GetHeadPosition(); pos;) {
        text += GetNext(pos)->Format().str();
        text += "\r\n";
    }
    return text;
}

bool CPaperFormatCatalog::ReadFile(const char* path)
{
    std::string bytes;
    if (ReadWholeFile(path, bytes, size_t(64) << 20) != 0) return false;
    ParseText(bytes);
    return true;
}

bool CPaperFormatCatalog::WriteFile(const char* path) const
{
    const std::string text = FormatText();
    return ReplaceFileContents(path, text.data(), text.size()) == 0;
}
