/*
 * Converts a paper format between one line of semicolon-terminated fields and its members, and
 * judges whether it describes a sheet that can be printed. Parse and Format go through the same
 * twenty fields in the same order, using number readers and writers that do not depend on the
 * locale. Parse also keeps the original line, which Format returns when the format is not
 * printable and its fields are unchanged. IsPrintable relies on GetTenths, which turns the lengths
 * into integers and checks that the whole layout fits an int.
 */
#include "print/PaperFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Handles what std::from_chars does not accept: leading white space and a plus sign. One minus is
// consumed as well and reported through negative, so the caller applies the sign. The text must
// end in a zero.
const char* SkipSpaceAndPlus(const char* p, bool& negative)
{
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    return p;
}

} // namespace

float PaperFormatReadFloat(const char* text)
{
    bool negative = false;
    const char* p = SkipSpaceAndPlus(text, negative);
    if (*p == '+' || *p == '-') return 0; // a second sign is no number
    double v = 0;
    // Reading stops at the first character that does not fit, so "2.5 cm" gives 2.5 and "2,5"
    // gives 2.
    const auto res = std::from_chars(p, p + std::strlen(p), v, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", hence the test for finite values; like unreadable
    // text they become 0.
    if (res.ec != std::errc() || !std::isfinite(v)) return 0;
    const double f = negative ? -v : v;
    // A double beyond the range of float must not be converted, so the bound lies just below the
    // largest float.
    if (std::fabs(f) > 3.0e38) return 0;
    return float(f);
}

int PaperFormatReadInt(const char* text)
{
    bool negative = false;
    const char* p = SkipSpaceAndPlus(text, negative);
    long long v = 0;
    const auto res = std::from_chars(p, p + std::strlen(p), v);
    // Numbers too long even for 64 bits are clamped by their sign, in the same way as those that
    // merely exceed an int, such as 3000000000.
    if (res.ec == std::errc::result_out_of_range) return negative ? INT_MIN : INT_MAX;
    if (res.ec != std::errc()) return 0;
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

CString PaperFormatWriteFloat(float value)
{
    char buf[64];
    // Six significant digits hide the rounding of float: 2.54 is stored as 2.5399999..., yet is
    // written as "2.54".
    const auto res = std::to_chars(buf, buf + sizeof buf, double(value), std::chars_format::general, 6);
    return CString(buf, int(res.ptr - buf));
}

void CPaperFormat::Parse(CString strLine)
{
    const std::string& line = strLine.str();
    size_t at = 0;
    bool ended = false;
    // The next field's text, empty once a field had no ";".
    auto next = [&]() -> CString {
        // Once a semicolon is missing, this and all later fields are empty: "a;b" sets the kind to
        // "a" and leaves the producer empty. Numbers read from empty fields are 0.
        if (ended) return CString();
        const size_t semi = line.find(';', at);
        if (semi == std::string::npos) {
            ended = true;
            return CString();
        }
        CString field(std::string_view(line).substr(at, semi - at));
        at = semi + 1;
        return field;
    };
    auto number = [&]() { return PaperFormatReadFloat(next()); };
    // The order of these calls is the file format. A field added or moved here must change in
    // Format too, or lines will read back shifted.
    m_strKind = next();
    m_strProducer = next();
    m_strOrderNumber = next();
    m_strFormatType = next();
    m_strOrientation = next();
    m_nColumns = PaperFormatReadInt(next());
    m_nRows = PaperFormatReadInt(next());
    m_fTopMargin = number();
    m_fLeftMargin = number();
    m_fColumnGap = number();
    m_fRowGap = number();
    m_fPrintWidth = number();
    m_fPrintHeight = number();
    m_fFoldTop = number();
    m_fFoldLeft = number();
    m_strShape = next();
    m_strContour = next();
    m_strSource = next();
    m_strPaperName = next();
    m_strDescription = next();
    m_bRead = true;
    m_strReadLine = strLine;
}

CString CPaperFormat::Format() const
{
    // A line that holds no usable format is kept as the file had it, unless it was edited.
    if (m_bRead && !IsPrintable()) {
        // Text that is not a number was read as 0, so writing the fields out would lose it. The
        // stored line is parsed again and compared; if nothing differs, the line goes back
        // unchanged.
        CPaperFormat read;
        read.Parse(m_strReadLine);
        if (SameFieldsAs(read)) return m_strReadLine;
    }
    CString s;
    auto text = [&](const CString& t) {
        s += t;
        s += ';';
    };
    auto integer = [&](int v) {
        char buf[16];
        const auto res = std::to_chars(buf, buf + sizeof buf, v);
        s.Append(buf, int(res.ptr - buf));
        s += ';';
    };
    auto number = [&](float v) {
        s += PaperFormatWriteFloat(v);
        s += ';';
    };
    text(m_strKind);
    text(m_strProducer);
    text(m_strOrderNumber);
    text(m_strFormatType);
    text(m_strOrientation);
    integer(m_nColumns);
    integer(m_nRows);
    number(m_fTopMargin);
    number(m_fLeftMargin);
    number(m_fColumnGap);
    number(m_fRowGap);
    number(m_fPrintWidth);
    number(m_fPrintHeight);
    number(m_fFoldTop);
    number(m_fFoldLeft);
    text(m_strShape);
    text(m_strContour);
    text(m_strSource);
    text(m_strPaperName);
    text(m_strDescription);
    return s;
}

CPaperFormat* CPaperFormat::Clone() const
{
    // The copy belongs to the caller and takes the stored line along, so it formats just as the
    // original does.
    auto* p = new CPaperFormat;
    *p = *this;
    return p;
}

// Text is compared without regard to case and numbers exactly. The stored line takes no part, so
// formats read from differently written lines can be equal. A new field has to be added here and
// in SameFieldsAs.
bool CPaperFormat::operator==(const CPaperFormat& o) const
{
    auto same = [](const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; };
    return same(m_strProducer, o.m_strProducer) && same(m_strDescription, o.m_strDescription) &&
           m_fRowGap == o.m_fRowGap && m_fColumnGap == o.m_fColumnGap && same(m_strPaperName, o.m_strPaperName) &&
           same(m_strKind, o.m_strKind) && m_fLeftMargin == o.m_fLeftMargin && m_nColumns == o.m_nColumns &&
           same(m_strOrderNumber, o.m_strOrderNumber) && same(m_strShape, o.m_strShape) &&
           same(m_strSource, o.m_strSource) && m_fTopMargin == o.m_fTopMargin && m_fPrintHeight == o.m_fPrintHeight &&
           m_fPrintWidth == o.m_fPrintWidth && same(m_strContour, o.m_strContour) && m_fFoldLeft == o.m_fFoldLeft &&
           m_fFoldTop == o.m_fFoldTop && same(m_strOrientation, o.m_strOrientation) && m_nRows == o.m_nRows &&
           same(m_strFormatType, o.m_strFormatType);
}

// Unlike operator==, this respects case: changing "a4" to "A4" is an edit, and Format must not
// answer it with the old line.
bool CPaperFormat::SameFieldsAs(const CPaperFormat& o) const
{
    return m_strProducer == o.m_strProducer && m_strDescription == o.m_strDescription && m_fRowGap == o.m_fRowGap &&
           m_fColumnGap == o.m_fColumnGap && m_strPaperName == o.m_strPaperName && m_strKind == o.m_strKind &&
           m_fLeftMargin == o.m_fLeftMargin && m_nColumns == o.m_nColumns && m_strOrderNumber == o.m_strOrderNumber &&
           m_strShape == o.m_strShape && m_strSource == o.m_strSource && m_fTopMargin == o.m_fTopMargin &&
           m_fPrintHeight == o.m_fPrintHeight && m_fPrintWidth == o.m_fPrintWidth && m_strContour == o.m_strContour &&
           m_fFoldLeft == o.m_fFoldLeft && m_fFoldTop == o.m_fFoldTop && m_strOrientation == o.m_strOrientation &&
           m_nRows == o.m_nRows && m_strFormatType == o.m_strFormatType;
}

int64_t CPaperFormat::GetPositionCount() const
{
    if (m_nRows <= 0 || m_nColumns <= 0) return 0;
    // Widened before multiplying, since 100000 rows by 100000 columns already exceed 32 bits.
    return int64_t(m_nRows) * int64_t(m_nColumns);
}

bool CPaperFormat::IsPrintable() const
{
    // A position larger than a metre, or margins and gaps beyond it, are no sheet a printer takes.
    auto length = [](float v) { return std::isfinite(v) && std::fabs(v) <= 100.0f; };
    // The values are not used here; the call serves as a range check. It is also what limits the
    // fold positions and the row and column counts, which length() does not look at.
    Tenths t;
    return GetPositionCount() > 0 && m_fPrintWidth > 0 && m_fPrintHeight > 0 && length(m_fPrintWidth) &&
           length(m_fPrintHeight) && length(m_fLeftMargin) && length(m_fTopMargin) && length(m_fColumnGap) &&
           length(m_fRowGap) && GetTenths(t);
}

bool CPaperFormat::GetTenths(Tenths& t) const
{
    bool ok = true;
    auto tenths = [&ok](float cm) {
        // Centimetres times 100 are tenths of a millimetre; adding 0.5 before truncating rounds
        // positive lengths, so 1.278 gives 128.
        const double v = std::trunc(double(cm) * 100 + 0.5);
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well. Converting such a value to int would be undefined.
        if (!(v >= double(INT_MIN) && v <= double(INT_MAX))) {
            ok = false;
            return 0;
        }
        return int(v);
    };
    // The values are positional and must follow the order of the members of Tenths. t is
    // overwritten even on failure, with 0 for a length out of range, so callers must heed the
    // result.
    t = Tenths{tenths(m_fLeftMargin), tenths(m_fTopMargin), tenths(m_fPrintWidth), tenths(m_fPrintHeight),
               tenths(m_fColumnGap),  tenths(m_fRowGap),    tenths(m_fFoldLeft),   tenths(m_fFoldTop)};
    if (!ok) return false;
    // The farthest any corner lies from the sheet's origin along one axis: every term is below
    // 2^31 and the count below 2^31, so the sum stays far within 64 bits.
    auto within = [](int margin, int size, int gap, int fold, int count) {
        const int64_t n = std::max(count, 0);
        // Widening before std::abs matters, as the absolute value of INT_MIN does not fit an int.
        // With margin 100, size 500, gap 50, no fold and 4 columns the reach is 101 + 4 * 552 + 1
        // = 2310.
        const int64_t reach = (int64_t(std::abs(int64_t(margin))) + 1) +
                              n * (std::abs(int64_t(size)) + std::abs(int64_t(gap)) + 2) +
                              (std::abs(int64_t(fold)) + 1);
        return reach <= INT_MAX;
    };
    // Columns run along the horizontal lengths and rows along the vertical ones; both axes have to
    // fit.
    return within(t.left, t.width, t.columnGap, t.foldLeft, m_nColumns) &&
           within(t.top, t.height, t.rowGap, t.foldTop, m_nRows);
}
