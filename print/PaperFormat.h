// One kind of pre-cut sheet: its producer, rows and columns of equal positions, margins, gaps,
// position size, fold lines, orientation and paper name. Lengths are centimetres. A record is one
// line of a paper-format file: 20 fields, each followed by ";".
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

#include <cstdint>

class CPaperFormat : public CObject
{
public:
    CPaperFormat() = default;
    ~CPaperFormat() override = default;

    // Sets all 20 fields from one line (without its line end). A field without its ";" and every
    // later one come out empty or 0; numbers are read with "." whatever the locale, a number
    // followed by other characters gives its leading part ("12,5" gives 12), no digits give 0.
    void Parse(CString strLine);
    // The line as the file holds it (without the line end): numbers with "." and at most six
    // significant digits.
    CString Format() const;
    CPaperFormat* Clone() const;
    // Texts compared without regard to case, numbers exactly.
    bool operator==(const CPaperFormat& other) const;
    bool operator!=(const CPaperFormat& other) const { return !(*this == other); }

    // Positions per sheet, 0 for a format without rows or columns.
    int64_t GetPositionCount() const;
    // True when the format can be printed: at least one position and a print size above 0 (and
    // margins and gaps that are numbers).
    bool IsPrintable() const;
    // Any text but "Hoch" is landscape.
    bool IsPortrait() const { return m_strOrientation.CompareNoCase("Hoch") == 0; }

    CString m_strProducer;
    CString m_strDescription;
    float m_fRowGap = 0;
    float m_fColumnGap = 0;
    CString m_strPaperName;
    CString m_strKind;
    float m_fLeftMargin = 0;
    int m_nColumns = 0;
    CString m_strOrderNumber;
    CString m_strShape;
    CString m_strSource;
    float m_fTopMargin = 0;
    float m_fPrintHeight = 0;
    float m_fPrintWidth = 0;
    CString m_strContour;
    float m_fFoldLeft = 0;
    float m_fFoldTop = 0;
    CString m_strOrientation;
    int m_nRows = 0;
    CString m_strFormatType;
};

// Locale-independent numbers of the paper-format file: leading white space and a sign are
// skipped, the number ends at the first character that does not fit, no digits give 0 (and so
// do values that are no finite float).
float PaperFormatReadFloat(const char* text);
int PaperFormatReadInt(const char* text);
// "%lg" of the file, always with ".".
CString PaperFormatWriteFloat(float value);
