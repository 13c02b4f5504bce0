// Paper-format records: lines of the file, numbers whatever the locale, equality, the round trip.
#include "print/PaperFormat.h"
#include "print/PaperFormatCatalog.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <memory>

namespace {

const char kLine[] = "Visitenkarten;Zweckform;C32011;A4;Hoch;2;5;1.35;1.5;1.5;0;8.5;5.4;0;0;Rechteck;Nein;File;A4;"
                     "10 Visitenkarten 85 x 54 mm;";

TEST(PaperFormat, ParsesTheTwentyFieldsOfALine)
{
    CPaperFormat f;
    f.Parse(kLine);
    EXPECT_EQ(f.m_strKind, "Visitenkarten");
    EXPECT_EQ(f.m_strProducer, "Zweckform");
    EXPECT_EQ(f.m_strOrderNumber, "C32011");
    EXPECT_EQ(f.m_strFormatType, "A4");
    EXPECT_TRUE(f.IsPortrait());
    EXPECT_EQ(f.m_nColumns, 2);
    EXPECT_EQ(f.m_nRows, 5);
    EXPECT_FLOAT_EQ(f.m_fTopMargin, 1.35f);
    EXPECT_FLOAT_EQ(f.m_fLeftMargin, 1.5f);
    EXPECT_FLOAT_EQ(f.m_fColumnGap, 1.5f);
    EXPECT_FLOAT_EQ(f.m_fPrintWidth, 8.5f);
    EXPECT_FLOAT_EQ(f.m_fPrintHeight, 5.4f);
    EXPECT_EQ(f.m_strShape, "Rechteck");
    EXPECT_EQ(f.m_strContour, "Nein");
    EXPECT_EQ(f.m_strSource, "File");
    EXPECT_EQ(f.m_strPaperName, "A4");
    EXPECT_EQ(f.m_strDescription, "10 Visitenkarten 85 x 54 mm");
    EXPECT_EQ(f.GetPositionCount(), 10);
    EXPECT_TRUE(f.IsPrintable());
}

struct LineCase
{
    const char* line;
    int columns, rows;
    float top, width;
    const char* paper;
    const char* producer;
};

TEST(PaperFormat, OddLinesGiveWhatTheirFieldsHold)
{
    const LineCase cases[] = {
        {"", 0, 0, 0, 0, "", ""},
        // Seven fields: kind to rows, the rest empty or 0.
        {"Etiketten;Herma;4360;A4;Quer;3;8;", 3, 8, 0, 0, "", "Herma"},
        // A decimal comma ends the number; leading space and sign are read.
        {"k;p;o;A4;Hoch; 2;+4;12,5; 1.5;0;0;-3;x;0;0;Ellipse;Ja;File; A4;d;", 2, 4, 12, -3, " A4", "p"},
        // Text after the twentieth ";" is dropped; a last field without ";" is lost.
        {"k;p;o;A4;Hoch;1;1;0;0;0;0;5;5;0;0;R;N;S;Letter;d;extra", 1, 1, 0, 5, "Letter", "p"},
        {"k;p;o;A4;Hoch;1;1;0;0;0;0;5;5;0;0;R;N;S;Letter", 1, 1, 0, 5, "", "p"},
        // Numbers that are no finite float, or too long integers, do not reach the record.
        {"k;p;o;A4;Hoch;99999999999;1;nan;0;0;0;inf;1e39;0;0;R;N;S;A4;d;", 2147483647, 1, 0, 0, "A4", "p"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        CPaperFormat f;
        f.Parse(c.line);
        EXPECT_EQ(f.m_nColumns, c.columns);
        EXPECT_EQ(f.m_nRows, c.rows);
        EXPECT_FLOAT_EQ(f.m_fTopMargin, c.top);
        EXPECT_FLOAT_EQ(f.m_fPrintWidth, c.width);
        EXPECT_EQ(f.m_strPaperName, c.paper);
        EXPECT_EQ(f.m_strProducer, c.producer);
    }
}

TEST(PaperFormat, FormatsWithAPointAndSixDigitsWhateverTheLocale)
{
    // The process may run under a German number locale (Qt sets the user's); files keep ".".
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    CPaperFormat f;
    f.Parse(kLine);
    EXPECT_EQ(f.Format(), kLine);
    f.m_fTopMargin = 0.3f;
    f.m_fPrintWidth = 10.26f;
    f.m_fLeftMargin = 1.0f / 3.0f;
    const CString line = f.Format();
    EXPECT_NE(line.Find(";0.3;0.333333;"), -1) << line.GetString();
    EXPECT_NE(line.Find(";10.26;"), -1) << line.GetString();
    CPaperFormat back;
    back.Parse(line);
    EXPECT_FLOAT_EQ(back.m_fPrintWidth, 10.26f);
    EXPECT_EQ(back.Format(), line);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(PaperFormat, EqualityIgnoresTheCaseOfTextsOnly)
{
    CPaperFormat a, b;
    a.Parse(kLine);
    b.Parse(kLine);
    b.m_strProducer = "ZWECKFORM";
    EXPECT_TRUE(a == b);
    b.m_fPrintWidth = std::nextafter(a.m_fPrintWidth, 100.0f);
    EXPECT_TRUE(a != b);
    std::unique_ptr<CPaperFormat> c(a.Clone());
    EXPECT_TRUE(*c == a);
}

TEST(PaperFormat, UnprintableFormatsAreRecognised)
{
    struct Case
    {
        int rows, columns;
        float width, height;
        bool printable;
    } cases[] = {{5, 2, 8.5f, 5.4f, true},  {0, 2, 8.5f, 5.4f, false}, {5, -1, 8.5f, 5.4f, false},
                 {5, 2, 0, 5.4f, false},    {5, 2, 8.5f, -1, false},   {5, 2, 1e30f, 5.4f, false},
                 {65536, 65536, 1, 1, true}};
    for (const Case& c : cases) {
        CPaperFormat f;
        f.m_nRows = c.rows;
        f.m_nColumns = c.columns;
        f.m_fPrintWidth = c.width;
        f.m_fPrintHeight = c.height;
        EXPECT_EQ(f.IsPrintable(), c.printable) << c.rows << " " << c.columns << " " << c.width << " " << c.height;
    }
    CPaperFormat big;
    big.m_nRows = big.m_nColumns = 65536;
    EXPECT_EQ(big.GetPositionCount(), int64_t(1) << 32);
}

// Lengths or sheets beyond int (the fuzzed layouts) have no layout and cannot be printed; a
// sheet at the edge still has one.
TEST(PaperFormat, LayoutsBeyondIntAreUnusable)
{
    struct Case
    {
        const char* line;
        bool layout, printable;
    } cases[] = {
        {";;;;;1;1;;;2e7;;2e7;1;", false, false},           // width plus gap beyond int
        {";;;;;1;1;1e9;;;;1;1;", false, false},             // a margin beyond int in tenths
        {";;;;;4;1;;33333333;;;1;1;", false, false},        // a left margin beyond int in tenths
        {";;;;;2147483647;1;0;0;0;0;1;1;", false, false},   // two billion columns of 1 cm
        {";;;;;1;1;0;0;0;0;150;1;", true, false},           // a layout, but a position 1.5 m wide
        {";;;;;2;5;1;1.5;0.5;0;9;5;0;0;", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CPaperFormat f;
        f.Parse(c.line);
        CPaperFormat::Tenths t;
        EXPECT_EQ(f.GetTenths(t), c.layout);
        EXPECT_EQ(f.IsPrintable(), c.printable);
    }
    CPaperFormat f;
    f.Parse(";;;;;2;5;1;1.5;0.5;0;9;5;0.25;0;");
    CPaperFormat::Tenths t;
    ASSERT_TRUE(f.GetTenths(t));
    EXPECT_EQ(t.left, 150);
    EXPECT_EQ(t.top, 100);
    EXPECT_EQ(t.columnGap, 50);
    EXPECT_EQ(t.width, 900);
    EXPECT_EQ(t.height, 500);
    EXPECT_EQ(t.foldTop, 25);
}

// A text field holding a NUL byte: the record still equals its copy, and differs from a record
// whose field stops at the NUL.
TEST(PaperFormat, FieldsAreComparedWhole)
{
    const char line[] = "K;A\0B;1;A4;Hoch;1;1;0;0;0;0;5;5;0;0;R;N;File;A4;d;";
    CPaperFormat f;
    f.Parse(CString(std::string(line, sizeof line - 1)));
    ASSERT_EQ(f.m_strProducer.GetLength(), 3);
    std::unique_ptr<CPaperFormat> copy(f.Clone());
    EXPECT_TRUE(*copy == f);
    copy->m_strProducer = "A";
    EXPECT_TRUE(*copy != f);
    copy->m_strProducer = CString(std::string("a\0b", 3));
    EXPECT_TRUE(*copy == f) << "case still folds";
}

// Lines that hold no usable format are written back as they were read, until they are edited;
// usable lines are written in the file's own form.
TEST(PaperFormatCatalog, UnusableLinesAreWrittenBackAsTheyWereRead)
{
    const std::string text = std::string(kLine) + "\r\n" +
                             "\r\n"
                             "Etiketten;Herma;4360;A4;Quer;3;8;\r\n"
                             ";;;;;1;1;;;2e7;;2e7;1;\r\n"
                             "k;p;o;A4;Hoch;2;5;1.50;1.5;1.5;0;8.5;5.4;0;0;R;N;S;A4;d;tail\r\n";
    CPaperFormatCatalog catalog;
    catalog.ParseText(text);
    ASSERT_EQ(catalog.GetCount(), 5);
    std::unique_ptr<CPaperFormatCatalog> copy(catalog.Clone());
    EXPECT_EQ(copy->FormatText(), std::string(kLine) + "\r\n" +
                                      "\r\n"
                                      "Etiketten;Herma;4360;A4;Quer;3;8;\r\n"
                                      ";;;;;1;1;;;2e7;;2e7;1;\r\n"
                                      "k;p;o;A4;Hoch;2;5;1.5;1.5;1.5;0;8.5;5.4;0;0;R;N;S;A4;d;\r\n");
    // An edited unusable line is written from its fields.
    CPaperFormat* short_ = copy->GetAt(copy->FindIndex(2));
    short_->m_strDescription = "Herma 3 x 8";
    EXPECT_EQ(short_->Format(), "Etiketten;Herma;4360;A4;Quer;3;8;0;0;0;0;0;0;0;0;;;;;Herma 3 x 8;");
}

TEST(PaperFormatCatalog, ReadsEveryLineAndWritesTheFileBack)
{
    TempDir dir;
    const std::string path = dir.File("Visitenkarten.txt");
    WriteFileBytes(path, std::string(kLine) + "\r\n\r\nEtiketten;Herma;4360;A4;Quer;3;8;\n");
    CPaperFormatCatalog catalog;
    ASSERT_TRUE(catalog.ReadFile(path.c_str()));
    ASSERT_EQ(catalog.GetCount(), 3);
    EXPECT_EQ(catalog.GetHead()->m_strProducer, "Zweckform");
    EXPECT_EQ(catalog.GetTail()->m_nRows, 8);
    std::unique_ptr<CPaperFormatCatalog> copy(catalog.Clone());
    ASSERT_TRUE(copy->WriteFile(path.c_str()));
    EXPECT_EQ(ReadFileBytes(path).substr(0, sizeof kLine + 1), std::string(kLine) + "\r\n");
    CPaperFormatCatalog again;
    ASSERT_TRUE(again.ReadFile(path.c_str()));
    ASSERT_EQ(again.GetCount(), 3);
    EXPECT_TRUE(*again.GetHead() == *catalog.GetHead());
    EXPECT_FALSE(again.ReadFile(dir.File("missing.txt").c_str()));
}

} // namespace
