// What the month and the week calendar objects share: the settings both keep (week days, header,
// orientation, borders, cell formats, holiday region, moon phases), their moon icons, the cell
// painting and resizing, and the pieces of their XML and archive forms that read the same.
#pragma once

#include "core/MaskedPicture.h"
#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/mfc/String.h"
#include "tables/DrawTable.h"
#include "tables/calendar/MoonIcons.h"
#include "tables/calendar/TextFormat.h"

class CHolidayRegion;
class CTableModel;

class CDrawCalendar : public CDrawTable
{
public:
    // The day slots both calendars start their formats with.
    enum { kNormal = 0, kWeekend = 1, kHoliday = 2, kOutside = 3 };
    enum { kMaxTextFormats = 6 };

    int GetStartWeekDay() const { return m_nStartWeekDay; }
    void SetStartWeekDay(const int& n) { m_nStartWeekDay = n; }
    int GetOrientation() const { return m_nOrientation; }
    void SetOrientation(const int& n) { m_nOrientation = n; }
    int GetHeaderWeekDays() const { return m_nHeaderWeekDays; }
    void SetHeaderWeekDays(const int& n) { m_nHeaderWeekDays = n; }
    int GetMoonPhasesDisplay() const { return m_nMoonPhases; }
    void SetMoonPhasesDisplay(const int& n) { m_nMoonPhases = n; }
    int GetWeekHeaderAlign() const { return m_nWeekHeaderAlign; }
    void SetWeekHeaderAlign(const int& n) { m_nWeekHeaderAlign = n; }
    int GetBorderLayout() const { return m_nBorderLayout; }
    void SetBorderLayout(const int& n) { m_nBorderLayout = n; }
    LOGPEN GetBorderPen() const { return m_borderPen; }
    void SetBorderPen(const LOGPEN& pen) { m_borderPen = pen; }
    int GetTextFormatCount() const { return m_nFormatCount; }
    // Slots 0 to the calendar's format count - 1; another index gives an all-zero format and sets nothing.
    CTextFormat GetTextFormat(int nIndex) const;
    void SetTextFormat(int nIndex, const CTextFormat& format);
    int GetRegionId() const { return m_nRegionId; }
    void SetRegionId(const int& n) { m_nRegionId = n; }
    CString GetRegionName() const { return m_strRegionName; }
    void SetRegionName(const CString& s) { m_strRegionName = s; }

    // The icon of a phase (0 to 3), turned or not.
    const CMaskedPicture& GetMoonIcon(int nPhase, bool bRotated) const;

    bool SetAngle(int nAngle) override;
    // Scales the column widths and row heights to the tracking rectangle, then takes the rectangle.
    void CommitTrackRect() override;
    bool ContainsText(CStringList& texts) override;
    // The cell's background, its moon icon, then the table's painting of the rest.
    void DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground) override;

    // The cell format every slot starts with, in the given text colour.
    static CTextFormat DefaultTextFormat(COLORREF textColor);

protected:
    // One setting that only one of the calendars has, written among the shared ones.
    struct CExtraSetting
    {
        const char* pszName;
        int* pValue;
    };

    CDrawCalendar(int nFormatCount, const COLORREF* pTextColors);
    CDrawCalendar(int nFormatCount, const COLORREF* pTextColors, const CRect& position);
    CDrawCalendar(int nFormatCount, const COLORREF* pTextColors, const CRect& position, const int& nRows,
                  const int& nColumns);

    // The turned moon icons for the object's angle.
    void RotateMoonIcons() { m_moonIcons.Rotate(m_nAngle); }

    // Gives the model the size, emptied, where it has another; false when it cannot be made.
    static bool ShapeModel(CTableModel* pModel, int nRows, int nColumns);
    // The border pen where the layout has the bit, else no line.
    LOGPEN BorderPenFor(int nBit) const;
    // Borders on all four sides, background, font, colour, alignment and effects.
    static void ApplyCellFormat(CTableCellObject* pCell, const CTextFormat& format, const LOGPEN& pen);
    const CHolidayRegion* FindRegion() const;
    // kOutside, else kHoliday on a holiday of the region, kWeekend on Saturday and Sunday, kNormal.
    static int DaySlot(const COleDateTime& day, bool bOutside, const CHolidayRegion* pRegion);

    // The formats and the shared settings with the extras in their places, as the archive holds
    // them; bClearFaceTails writes zeros after each face name's terminator.
    void StoreSettings(CArchive& ar, bool bClearFaceTails, CExtraSetting head = {}, CExtraSetting tail = {});
    void LoadSettings(CArchive& ar, CExtraSetting head = {}, CExtraSetting tail = {});
    // A "properties" element with the shared settings, for the caller to complete and append.
    XmlElementRef WriteProperties(IXMLDocument* pDoc, CExtraSetting head = {}, CExtraSetting tail = {});
    // From the object's "properties" child, which it returns (none without one); with bKeepFace a
    // font that names no face keeps its face.
    XmlElementRef ReadProperties(IXMLElement* pObject, bool bKeepFace, CExtraSetting head = {},
                                 CExtraSetting tail = {});
    void CopySettingsTo(CDrawCalendar& other) const;

    // The date record's handling, alike for the month's and the week's record.
    template <class Info> static Info* TakeInfo(Info*& pInfo)
    {
        Info* p = pInfo;
        pInfo = nullptr;
        return p;
    }
    template <class Info> static void ReplaceInfo(Info*& pInfo, Info* pNew)
    {
        if (pNew == pInfo) return;
        delete pInfo;
        pInfo = pNew;
    }
    // A flag byte, then the record where there is one.
    template <class Info> static void StoreInfo(CArchive& ar, Info* pInfo)
    {
        ar << BYTE(pInfo ? 1 : 0);
        if (pInfo) pInfo->Serialize(ar);
    }
    // The object's element of the given type with the record's element in it.
    template <class Info> IXMLElement* WriteObjectXml(IXMLDocument* pDoc, CZipArchive* pArchive, const char* pszType,
                                                      Info* pInfo)
    {
        IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
        if (!obj) return nullptr;
        XmlSetAttribute(obj, "type", pszType);
        if (pInfo)
            if (XmlElementRef record{pInfo->WriteXml(pDoc)}) XmlAddChild(obj, record, -1);
        return obj;
    }
    // A record from the object's child of that name, handed to set before it is read.
    template <class Info, class Set> static void ReadInfoXml(IXMLElement* pObject, const char* pszName, Set set)
    {
        if (XmlElementRef record = XmlFindChild(pObject, pszName)) {
            auto* info = new Info;
            set(info);
            info->ReadXml(record);
        }
    }
    // Takes a record from the archive after its flag byte, handing it to set before reading it.
    template <class Info, class Set> static void LoadInfo(CArchive& ar, Set set)
    {
        BYTE hasInfo = 0;
        ar >> hasInfo;
        if (!hasInfo) return;
        auto* info = new Info;
        set(info);
        info->Serialize(ar);
    }

    const int m_nFormatCount;
    int m_nWeekHeaderAlign = 0;
    int m_nMoonPhases = 0;
    CTextFormat m_formats[kMaxTextFormats];
    int m_nStartWeekDay = 1;
    int m_nHeaderWeekDays = 0;
    int m_nOrientation = 0;
    int m_nBorderLayout = 0;
    LOGPEN m_borderPen{PS_NULL, {0, 0}, 0};
    int m_nRegionId = -1;
    CString m_strRegionName;
    CMoonIcons m_moonIcons;

private:
    void SetDefaults(const COLORREF* pTextColors);
};
