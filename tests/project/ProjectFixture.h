// A data folder with one project type (id 3) and its categories, the program's picture plug-ins,
// and helpers that look into project files.
#pragma once

#include "resources/ResourceFixture.h"

#include "core/PicturePluginManager.h"
#include "platform/zip/ZipArchive.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/OVFontAlbum.h"

#include <string>
#include <utility>
#include <vector>

// Builds on disk and in memory what a project needs before it can be created, saved or rendered.
// SetUp writes a type archive, lets the data manager load it, finds the type by its id, hangs
// three categories on it and then loads the plug-ins, so each step relies on the one before. The
// tests share these objects through raw pointers that the fixture itself never deletes. The static
// helpers reopen saved archives independently of the project classes.
class ProjectFixture : public ResourceFixture
{
protected:
    std::unique_ptr<CPicturePluginManager> plugins;
    CPrjType* type = nullptr;
    CCategory* folded = nullptr;   // two-sided, 1000 x 500, previews as BMP
    CCategory* postcard = nullptr; // one-sided, 700 x 500, previews as JPEG
    CCategory* paper = nullptr;    // design paper, one-sided

    void SetUp() override
    {
        ResourceFixture::SetUp();
        UseTextAndClipartTypes();
        fs::path types = DataFolder() / "Types";
        fs::create_directories(types);
        WriteArchive(types / "karten.zip",
                     {{"index.xml", "<?xml version=\"1.0\"?><prjtype version=\"2.0\" id=\"3\" name=\"Karten\" "
                                    "tpl_ext=\"tpl\" prj_ext=\"prj\" data_path=\"\\Karten\"/>"}});
        manager = std::make_unique<CDataManager>();
        // Settings are loaded with an empty font list, so the result does not depend on the fonts
        // of the machine; the source is reset right afterwards.
        SetFontFaceSource([](std::vector<FontFaceEntry>& faces) { faces.clear(); });
        manager->LoadSettings();
        SetFontFaceSource(nullptr);
        ASSERT_TRUE(manager->LoadProjectTypes());
        type = manager->FindPrjTypeById(3);
        // AddCategory dereferences the type, so a failed lookup has to end SetUp here.
        ASSERT_NE(type, nullptr);
        folded = AddCategory(5, "Klappkarte", CSize(1000, 500), true, "bmp", true);
        postcard = AddCategory(7, "Postkarte", CSize(700, 500), false, "jpg", true);
        // Sizes are in tenths of a millimetre: 2100 x 2970 is an A4 sheet.
        paper = AddCategory(9, "Briefpapier", CSize(2100, 2970), false, "bmp", false);
        plugins = std::make_unique<CPicturePluginManager>();
        plugins->LoadPlugins();
    }

    void TearDown() override
    {
        plugins.reset();
        ResourceFixture::TearDown();
    }

    // Must run after the type is found. The blanko flag picks the list: true appends to the blanko
    // categories, false to the Dp categories, as for the design paper.
    CCategory* AddCategory(int id, const char* name, CSize size, bool verso, const char* ext, bool blanko)
    {
        auto* c = new CCategory;
        c->SetId(id);
        c->SetName(name);
        c->SetSize(size);
        c->SetVerso(verso);
        c->SetPreviewExt(ext);
        c->SetPrjType(type);
        (blanko ? type->GetBlankoCategories() : type->GetDpCategories()).AddTail(c);
        return c;
    }

    std::string Path(const char* name) const { return (root / name).string(); }

    // The entry names of the archive in archive order.
    static std::vector<std::string> EntryNames(const fs::path& path)
    {
        std::vector<std::string> names;
        CZipArchive zip;
        zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly);
        for (int i = 0; i < zip.GetCount(); ++i) {
            CZipFileHeader h;
            zip.GetFileInfo(h, i);
            names.push_back(h.GetFileName().GetString());
        }
        zip.Close(CZipArchive::afAfterException);
        return names;
    }

    // unzip's own test of the archive: every entry's data and checksum.
    static bool UnzipTestPasses(const fs::path& path) { return Run("unzip -tq '" + path.string() + "'") == 0; }

    // Saves and checks the archive with unzip.
    static bool SaveChecked(CXmlProject& project, BOOL asProject, BOOL withPreview)
    {
        if (!project.Save(asProject, withPreview)) return false;
        std::string target = (asProject ? project.GetProjectPath() : project.GetFilePath()).GetString();
        // A bad archive is recorded as a test failure here, yet the function still returns true:
        // the result tells only whether Save succeeded.
        EXPECT_TRUE(UnzipTestPasses(target)) << target;
        return true;
    }
};
