// A data manager over temporary data folders with a few files to name, and a draw object that
// holds every kind of resource reference as the picture, clipart and outline objects do.
#pragma once

#include "../resources/ResourceFixture.h"
#include "DrawTestSupport.h"

#include "core/XmlHelpers.h"
#include "drawing/DrawObj.h"
#include "drawing/ResourceRefXml.h"
#include "resources/Clipart.h"
#include "resources/Mat.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/PictureServices.h"
#include "resources/Stencil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// Runs fn while a helper watches the FIFOs; true when fn opened one of them. A reader that
// opens one is given an empty file, so that a fault fails the test instead of hanging it.
inline bool OpensAnyFifo(const std::vector<fs::path>& fifos, const std::function<void()>& fn)
{
    std::atomic<bool> done{false}, opened{false};
    std::thread watch([&] {
        while (!done) {
            for (const fs::path& f : fifos)
                if (int fd = ::open(f.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
                    opened = true;
                    ::close(fd);
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    fn();
    done = true;
    watch.join();
    return opened;
}

// A photo with its stencil and frame, a clipart, and an outline named by its file path.
class CRefTestObj : public CDrawObj
{
public:
    CPicture* m_pPicture = nullptr;
    COVObj* m_pClipart = nullptr;
    COVObj* m_pOutline = nullptr;

    ~CRefTestObj() override
    {
        delete m_pPicture;
        delete m_pClipart;
        delete m_pOutline;
    }

    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override
    {
        IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
        if (!obj) return nullptr;
        XmlSetAttribute(obj, "type", "refs");
        WriteResourceFilePath(obj, m_pOutline);
        XmlElementRef props(XmlCreateElement(pDoc, 0, "properties"));
        XmlAddChild(obj, props, -1);
        WriteResourceRef(pDoc, props, "picture", m_pPicture);
        if (m_pPicture) {
            WriteResourceRef(pDoc, props, "stencil", m_pPicture->GetStencil());
            WriteResourceRef(pDoc, props, "frame", m_pPicture->GetFrame());
        }
        WriteResourceRef(pDoc, props, "clipart", m_pClipart);
        return obj;
    }

    void ReadXml(IXMLElement* pElement) override
    {
        CDrawObj::ReadXml(pElement);
        if (!pElement) return;
        if (COVObj* outline = ReadResourceFilePath(pElement, ResTypeId::Outline, m_pOutline)) m_pOutline = outline;
        XmlElementRef props = XmlFindChild(pElement, "properties");
        m_pPicture = static_cast<CPicture*>(ReadResourceRef(props, "picture", ResTypeId::Photo));
        if (m_pPicture) {
            m_pPicture->SetStencil(static_cast<CStencil*>(ReadResourceRef(props, "stencil", ResTypeId::Stencil)));
            m_pPicture->SetFrame(static_cast<CMat*>(ReadResourceRef(props, "frame", ResTypeId::Mat)));
        }
        m_pClipart = ReadResourceRef(props, "clipart", ResTypeId::Clipart);
    }

    // Every resource held loads its files; true when all of them could.
    bool LoadResources() override
    {
        bool ok = true;
        if (m_pPicture) {
            ok = m_pPicture->LoadPicture(TRUE) && ok;
            if (m_pPicture->HasStencil()) ok = m_pPicture->GetStencil()->Load() && ok;
            if (m_pPicture->HasFrame()) ok = m_pPicture->GetFrame()->Load() && ok;
        }
        if (m_pClipart) ok = m_pClipart->Load() && ok;
        if (m_pOutline) ok = m_pOutline->Load() && ok;
        return ok;
    }
};

// Photos, frames, cliparts, outlines, page backgrounds, design papers and page frames installed
// below the user's data folder; stencils are not installed. Files: a photo, a mat with its mask
// and definition, a clipart, an outline, the user's own picture outside the data folders, a
// secret one beside them, a FIFO and a folder among the cliparts.
class ResourceRefFixture : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        SetProfile("DataPath", "\\Daten");
        for (const char* type : {"Picture", "Frame", "Clipart", "Outline", "Background", "DPBackground", "BCFrame"})
            SetProfile((std::string(type) + "InstallType").c_str(), 0);
        SetProfile("PictureDataPath", "\\Fotos");
        SetProfile("FrameDataPath", "\\Rahmen");
        SetProfile("ClipartDataPath", "\\Clipart");
        SetProfile("OutlineDataPath", "\\Umrisse");
        SetProfile("BackgroundDataPath", "\\Hintergrund");
        SetProfile("DPBackgroundDataPath", "\\Designpapier");
        SetProfile("BCFrameDataPath", "\\Seitenrahmen");
        // No font album: it would ask fontconfig, whose caches outlive the test.
        SetProfile("FontInstallType", -1);
        Start();
        SavePicture(DataFolder() / "Fotos" / "strand.bmp");
        SavePicture(DataFolder() / "Rahmen" / "oval.bmp");
        SavePicture(DataFolder() / "Rahmen" / "oval.msk");
        std::ofstream(DataFolder() / "Rahmen" / "oval.frm") << "0\n0\n2\n2\n7\n7\nellipse\n";
        SavePicture(DataFolder() / "Clipart" / "blumen" / "rose.bmp");
        SavePicture(DataFolder() / "Umrisse" / "katze.bmp");
        SavePicture(root / "eigen" / "urlaub.bmp");
        SavePicture(DataFolder() / "geheim.bmp");
        ASSERT_EQ(mkfifo(Fifo().c_str(), 0600), 0);
    }

    fs::path Fifo() const { return DataFolder() / "Clipart" / "rohr.bmp"; }

    static void SavePicture(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        CPictureInfo* p = CreateFilledPicture(10, 10, 24, RGB(0, 128, 255));
        ASSERT_TRUE(p->SaveBmpFile(path.c_str()));
        delete p;
    }
};
