// The data set's business-card template: its photo refers to a photo the data set installs.
#include "core/ZipEntry.h"
#include "platform/zip/ZipArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string IndexOf(const fs::path& tpl)
{
    CZipArchive zip;
    zip.Open(tpl.c_str(), CZipArchive::zipOpenReadOnly);
    HGLOBAL block = nullptr;
    DWORD size = 0;
    std::string text;
    // Without an index.xml the text stays empty, the name search in the test then fails, and the
    // archive is passed over. The block has no promised end mark, so its length comes from size.
    if (ExtractZipEntry(zip, "index.xml", block, size)) {
        text.assign(static_cast<const char*>(GlobalLock(block)), size);
        GlobalUnlock(block);
        GlobalFree(block);
    }
    zip.Close();
    return text;
}

TEST(BusinessCardTemplate, ItsPhotoIsPartOfTheDataSet)
{
    const fs::path data = ORVIK_DATASET_DIR;
    int templates = 0;
    for (const auto& e : fs::recursive_directory_iterator(data / "Templates" / "visitenkarten")) {
        if (e.path().extension() != ".tvk") continue;
        const std::string index = IndexOf(e.path());
        if (index.find("name=\"Visitenkarte mit Absender\"") == std::string::npos) continue;
        ++templates;
        SCOPED_TRACE(e.path().string());
        // The tag takes in the leading backslash, so the name starts behind it: path="\a.jpg"
        // gives a.jpg, which can be joined to the photo folder.
        const std::string tag = "<picture path=\"\\";
        const size_t at = index.find(tag);
        ASSERT_NE(at, std::string::npos);
        const size_t end = index.find('"', at + tag.size());
        const std::string name = index.substr(at + tag.size(), end - at - tag.size());
        EXPECT_NE(index.find("relpath=\"true\"", at), std::string::npos);
        EXPECT_TRUE(fs::is_regular_file(data / "Fotos" / name)) << name;
    }
    // Without this the test would pass when no template carries the name, as the loop would have
    // checked nothing.
    EXPECT_GT(templates, 0);
}

} // namespace
