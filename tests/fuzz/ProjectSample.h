// A data folder with one project type (id 3) and its categories, and a sample project file for
// the project-file fuzz target and its seeds.
#pragma once

#include "AlbumSample.h"

#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "platform/zip/ZipArchive.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/User.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/OVFontAlbum.h"

#include <fstream>

namespace project_sample {

namespace fs = std::filesystem;

// The type archive below root's data folder; call after album_sample::UseRoot.
inline void WriteType(const fs::path& root)
{
    const fs::path types = root / "data" / "Ostravel" / "Papyrel CD-Label" / "Daten" / "Types";
    fs::create_directories(types);
    CZipArchive zip;
    zip.Open((types / "karten.zip").c_str(), CZipArchive::zipCreate);
    const std::string index = "<?xml version=\"1.0\"?><prjtype version=\"2.0\" id=\"3\" name=\"Karten\" "
                              "tpl_ext=\"tpl\" prj_ext=\"prj\" data_path=\"\\Karten\"/>";
    CZipMemFile mf;
    mf.Write(index.data(), index.size());
    mf.SeekToBegin();
    zip.AddNewFile(mf, "index.xml");
    zip.Close();
}

// A data manager knowing the type, with a two-sided and a one-sided category.
inline std::unique_ptr<CDataManager> StartManager()
{
    auto manager = std::make_unique<CDataManager>();
    SetFontFaceSource([](std::vector<FontFaceEntry>& faces) { faces.clear(); });
    manager->LoadSettings();
    SetFontFaceSource(nullptr);
    manager->LoadProjectTypes();
    if (CPrjType* type = manager->FindPrjTypeById(3)) {
        const struct
        {
            int id;
            const char* name;
            CSize size;
            bool verso;
        } rows[] = {{5, "Klappkarte", CSize(1000, 500), true}, {7, "Postkarte", CSize(700, 500), false}};
        for (const auto& r : rows) {
            auto* c = new CCategory;
            c->SetId(r.id);
            c->SetName(r.name);
            c->SetSize(r.size);
            c->SetVerso(r.verso);
            c->SetPreviewExt("bmp");
            c->SetPrjType(type);
            type->GetBlankoCategories().AddTail(c);
        }
    }
    return manager;
}

// A two-sided project with a sender, a text, a gradient rectangle and a line, saved as a project.
inline std::string MakeProjectFile(const fs::path& path)
{
    auto manager = StartManager();
    CPrjType* type = manager->FindPrjTypeById(3);
    CUser sender(TRUE);
    CXmlProject project(&sender, type->FindCategoryById(5));
    project.SetName("Einladung");
    project.GetPage(0)->AddObject(new CDrawText(CRect(100, 100, 600, 200), "Hallo"));
    auto* rect = new CDrawRect(CRect(50, 50, 300, 300));
    rect->SetFillEffect(CFillEffectInfo(1, RGB(255, 0, 0), RGB(0, 0, 255)));
    project.GetPage(1)->AddObject(rect);
    project.GetPage(1)->SetColor(RGB(10, 20, 30));
    project.SaveAs(path.c_str(), TRUE, FALSE);
    return album_sample::Slurp(path);
}

// The fuzz input as the project file at path: byte 0 odd, the rest is a whole archive; even,
// the rest is the archive's "index.xml". The input holds at least byte 0.
inline void WriteFuzzedProject(const fs::path& path, const uint8_t* data, size_t size)
{
    if (data[0] & 1) {
        std::ofstream(path, std::ios::binary).write((const char*)data + 1, std::streamsize(size - 1));
        return;
    }
    CZipArchive zip;
    zip.Open(path.c_str(), CZipArchive::zipCreate);
    CZipMemFile mf;
    mf.Write(data + 1, size - 1);
    mf.SeekToBegin();
    zip.AddNewFile(mf, "index.xml", 0);
    zip.Close();
}

// The fuzz input written afresh as root's "in.prj" (its "out.prj" gone too) and opened quietly
// into project; false when it does not open.
inline bool LoadFuzzedProject(const fs::path& root, const uint8_t* data, size_t size, CXmlProject& project)
{
    const fs::path in = root / "in.prj";
    std::error_code ec;
    fs::remove(in, ec);
    fs::remove(root / "out.prj", ec);
    WriteFuzzedProject(in, data, size);
    bool quiet = true;
    return project.Load(in.c_str(), TRUE, &quiet);
}

} // namespace project_sample
