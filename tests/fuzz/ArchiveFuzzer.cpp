// The class-library archive: strings, counts, and objects with their class references and the
// collections. What was read, stored again and read back, stores to the same bytes; a refused
// archive leaves nothing allocated (the leak checker watches).
#include "FuzzSupport.h"

#include "platform/mfc/Collections.h"

#include <set>

namespace {

// Deletes the objects read, their elements with them (collections do not own them), once each.
void DeleteAll(std::vector<CObject*>& objects)
{
    std::set<CObject*> seen;
    std::vector<CObject*> todo(objects.begin(), objects.end());
    while (!todo.empty()) {
        CObject* o = todo.back();
        todo.pop_back();
        if (!o || !seen.insert(o).second) continue;
        if (auto* list = dynamic_cast<CObList*>(o))
            for (POSITION pos = list->GetHeadPosition(); pos;) todo.push_back(list->GetNext(pos));
        else if (auto* array = dynamic_cast<CObArray*>(o))
            for (INT_PTR i = 0; i < array->GetSize(); ++i) todo.push_back(array->GetAt(i));
    }
    for (CObject* o : seen) delete o;
    objects.clear();
}

std::vector<CObject*> ReadObjects(CArchive& ar, std::vector<CObject*>& out)
{
    // Reads objects until the archive ends; those read before a throw stay in `out`.
    for (;;) out.push_back(ar.ReadObject(nullptr));
}

Bytes StoreObjects(const std::vector<CObject*>& objects)
{
    return Stored([&](CArchive& ar) {
        for (CObject* o : objects) ar.WriteObject(o);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const int mode = data[0] % 3;
    ++data, --size;
    if (mode == 0) {
        // Objects until the end: every object read completely is kept.
        std::vector<CObject*> objects;
        Loaded(data, size, [&](CArchive& ar) { ReadObjects(ar, objects); });
        if (!objects.empty()) {
            Bytes first = StoreObjects(objects);
            std::vector<CObject*> again;
            Loaded(first, [&](CArchive& ar) {
                for (size_t i = 0; i < objects.size(); ++i) again.push_back(ar.ReadObject(nullptr));
            });
            FUZZ_CHECK(again.size() == objects.size());
            FUZZ_CHECK(StoreObjects(again) == first);
            DeleteAll(again);
        }
        DeleteAll(objects);
    } else if (mode == 1) {
        std::vector<CString> strings;
        Loaded(data, size, [&](CArchive& ar) {
            for (;;) {
                CString s;
                ar >> s;
                strings.push_back(s);
            }
        });
        Bytes first = Stored([&](CArchive& ar) {
            for (const CString& s : strings) ar << s;
        });
        std::vector<CString> back;
        FUZZ_CHECK(Loaded(first, [&](CArchive& ar) {
            for (size_t i = 0; i < strings.size(); ++i) {
                CString s;
                ar >> s;
                back.push_back(s);
            }
        }));
        FUZZ_CHECK(back == strings);
    } else {
        // Counts, each followed by that many bytes, as a collection of bytes would be.
        std::vector<Bytes> runs;
        Loaded(data, size, [&](CArchive& ar) {
            for (;;) {
                Bytes run(ar.ReadCount());
                if (!run.empty()) FUZZ_CHECK(ar.Read(run.data(), (UINT)run.size()) == run.size());
                runs.push_back(std::move(run));
            }
        });
        Bytes first = Stored([&](CArchive& ar) {
            for (const Bytes& run : runs) {
                ar.WriteCount(run.size());
                ar.Write(run.data(), (UINT)run.size());
            }
        });
        std::vector<Bytes> back;
        FUZZ_CHECK(Loaded(first, [&](CArchive& ar) {
            for (size_t i = 0; i < runs.size(); ++i) {
                Bytes run(ar.ReadCount());
                if (!run.empty()) ar.Read(run.data(), (UINT)run.size());
                back.push_back(std::move(run));
            }
        }));
        FUZZ_CHECK(back == runs);
    }
    return 0;
}
