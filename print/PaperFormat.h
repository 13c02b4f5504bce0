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
    // significant digits. A line read by Parse that cannot be printed and whose fields were not
    // changed since comes back exactly as it was read.
    CString Format() const;
    CPaperFormat* Clone() const;
    // Texts compared without regard to case, numbers exactly.
    bool operator==(const CPaperFormat& other) const;
    bool operator!=(const CPaperFormat& other) const { return !(*this == other); }

    // Positions per sheet, 0 for a format without rows or columns.
    int64_t GetPositionCount() const;
    // True when the format can be printed: at least one position, a print size above 0, margins
    // and gaps that are numbers, and a sheet whose positions all lie within int in tenths of a
    // millimetre. Other lines of a file stay in it, unused.
    bool IsPrintable() const;

    // The lengths in tenths of a millimetre as the sheet is laid out: cm x 100 + 0.5, truncated.
    struct Tenths
    {
        int left, top, width, height, columnGap, rowGap, foldLeft, foldTop;
    };
    // False when a length is no number or lies beyond int, or when a corner of some position
    // would (counted with a tenth to spare for each term, whatever the rounding): such a format
    // has no layout.
    bool GetTenths(Tenths& tenths) const;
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

private:
    bool SameFieldsAs(const CPaperFormat& other) const; // every field exactly, texts byte for byte

    bool m_bRead = false; // set by Parse: m_strReadLine is the line the fields came from
    CString m_strReadLine;
};

// Locale-independent numbers of the paper-format file: leading white space and a sign are
// skipped, the number ends at the first character that does not fit, no digits give 0 (and so
// do values that are no finite float).
float PaperFormatReadFloat(const char* text);
int PaperFormatReadInt(const char* text);
// "%lg" of the file, always with ".".
CString PaperFormatWriteFloat(float value);
