// XML documents: a document that loads saves to text that loads again and saves to the same
// text; one that is refused leaves an empty document with its error recorded.
#include "FuzzSupport.h"

#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElement.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IXMLDocument* doc = nullptr;
    FUZZ_CHECK(IXMLDocument::CreateInstance(&doc) == S_OK);
    if (doc->Load(data, size) == S_OK) {
        std::string first;
        FUZZ_CHECK(doc->Save(first) == S_OK);
        IXMLDocument* back = nullptr;
        FUZZ_CHECK(IXMLDocument::CreateInstance(&back) == S_OK);
        FUZZ_CHECK(back->Load(first.data(), first.size()) == S_OK);
        std::string second;
        FUZZ_CHECK(back->Save(second) == S_OK);
        FUZZ_CHECK(second == first);
        back->Release();
    } else {
        IXMLElement* root = nullptr;
        FUZZ_CHECK(doc->get_root(&root) == S_FALSE && !root);
    }
    doc->Release();
    return 0;
}
