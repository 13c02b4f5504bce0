// Names, descriptions and the particular behaviour of the shape, text, counter, resource, table
// and calendar commands.
#include "UndoTestSupport.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawRoundText.h"
#include "drawing/DrawTestSupport.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "plugins/common/Effect.h"
#include "project/XmlPage.h"
#include "resources/BCFrame.h"
#include "resources/Background.h"
#include "resources/Mat.h"
#include "resources/Picture.h"
#include "resources/Stencil.h"
#include "specials/counter/CharCounter.h"
#include "specials/counter/DateCounter.h"
#include "specials/counter/DoubleCounter.h"
#include "specials/counter/DrawCounter.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/playlist/DrawPlayList.h"
#include "specials/counter/IntCounter.h"
#include "tables/DrawMonth.h"
#include "undo/BCFrameCommand.h"
#include "undo/BackgroundColorCommand.h"
#include "undo/BackgroundImageCommand.h"
#include "undo/ChangeAlignmentCommand.h"
#include "undo/ChangeAttributeCommand.h"
#include "undo/ChangeFontCommand.h"
#include "undo/ChangeJustifyCommand.h"
#include "undo/ChangePictureCommand.h"
#include "undo/ChangePositionCommand.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/ChangeRoundnessCommand.h"
#include "undo/ChangeTextCommand.h"
#include "undo/ContourThicknessCommand.h"
#include "undo/CounterFormatCommand.h"
#include "undo/CounterStartValueCommand.h"
#include "undo/CounterStepCommand.h"
#include "undo/CounterTextCommand.h"
#include "undo/CounterTypeCommand.h"
#include "undo/DateCounterStartValueCommand.h"
#include "undo/DoubleCounterStepCommand.h"
#include "undo/EffectsCommand.h"
#include "undo/FillColorCommand.h"
#include "undo/FillEffectCommand.h"
#include "undo/FolderListBackgroundCommand.h"
#include "undo/FontEffectsCommand.h"
#include "undo/FrameCommand.h"
#include "undo/LineColorCommand.h"
#include "undo/MonthBorderPenCommand.h"
#include "undo/MonthStartWeekDayCommand.h"
#include "undo/PlayListStyleCommand.h"
#include "undo/RoundTextOrientationCommand.h"
#include "undo/SetFillCommand.h"
#include "undo/StencilCommand.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The caller owns the new object. All four shapes are the same class, so the command names for
// them must come from the shape value and not from the runtime class.
CDrawRect* Shape(int nShape)
{
    auto* r = new CDrawRect(CRect(0, 0, 40, 30));
    r->SetShape(nShape);
    return r;
}

// One solid colour fills the whole picture, so a single pixel is enough to tell later which
// picture is in place.
CPicture* Photo(COLORREF c)
{
    auto* p = new CPicture;
    p->SetPictureInfo(SolidPicture(12, 10, c));
    return p;
}

CBackground* BackgroundOf(COLORREF c)
{
    auto* bg = new CBackground;
    bg->SetPicture(SolidPicture(8, 8, c));
    return bg;
}

// Copies the name into a std::string, so that the checks compare characters and a failure prints
// the text.
std::string Name(CCommand& c) { return std::string(c.GetName()); }

// The handles of the live scratch records.
std::vector<DWORD> LiveHandles()
{
    std::vector<DWORD> out;
    // Handle 0 is left out, and a size above 0 marks a record as in use.
    for (DWORD h = 1; h < SCRATCH_HANDLE_COUNT; ++h)
        if (g_pScratchFileManager->GetRecordSize(h) > 0) out.push_back(h);
    return out;
}

// Installs a counting scratch file as the global manager for the length of one test. The harness
// is declared last and so destroyed first, while the page and the scratch file its commands work
// with still exist.
class ScratchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.Init());
        g_pScratchFileManager = &scratch;
    }
    void TearDown() override
    {
        // Clearing the manager deletes the commands, and they must free their records while the
        // global pointer is still set. The count of zero then proves that no test leaves a record
        // behind, whichever state it ended in.
        h.manager->Clear();
        EXPECT_EQ(scratch.LiveRecords(), 0);
        g_pScratchFileManager = nullptr;
    }
    CountingScratch scratch;
    CXmlPage page;
    UndoHarness h;
};

} // namespace

// The step names by the class of the target, one row per object class.
TEST(ShapeCommandNames, PerObjectClass)
{
    struct Row
    {
        // A factory instead of an object, so that each row gets a new target that lives for just
        // one pass of the loop.
        std::function<CDrawObj*()> make;
        // An empty string means that the command has no name for this class. A clipart, for
        // example, can be moved and rotated but has no contour, line or fill entry.
        const char *position, *rotation, *contour, *line, *fill, *fillOn, *fillOff, *effect;
    };
    // The texts are compared exactly, with their uneven capitals and blanks: the image has "change
    // rotation(image)" and the user field "Change rotation(user field)". Tidying up a name in a
    // command therefore breaks its row here.
    const Row rows[] = {
        {[] { return new CDrawPicture(CRect(0, 0, 9, 9), Photo(0)); }, "change position (image)",
         "change rotation(image)", "", "", "", "", "", ""},
        {[] { return new CDrawUserData(CRect(0, 0, 9, 9), 0); }, "change position (user field)",
         "Change rotation(user field)", "", "", "change color (user field)", "", "", ""},
        {[] { return new CDrawClipart(); }, "change position (clipart)", "Change rotation(clipart)", "", "", "", "", "",
         ""},
        {[] { return new CDrawOutline(); }, "change position (outline)", "", "", "", "", "", "", ""},
        {[] { return new CDrawRoundText(); }, "change position (text)", "Change rotation(text)", "", "",
         "change color (text)", "", "", ""},
        {[] { return new CDrawCounter(); }, "change position (counter)", "Change rotation(counter)", "", "",
         "Counter fill color", "", "", ""},
        {[] { return new CDrawGroup(); }, "change position (group)", "", "", "", "", "", "", ""},
        {[] { return new CDrawPoly(CRect(0, 0, 9, 9)); }, "change position (polygon)", "",
         "Contour thickness (polygon)", "change line color (polygon)", "Fill color(polygon)", "Set Fill (polygon)",
         "Set No Fill (polygon)", "Fill effect (polygon)"},
        {[] { return Shape(CDrawRect::line); }, "change position (line)", "change rotation (line)",
         "Contour thickness (line)", "change line color(line)", "", "", "", ""},
        {[] { return Shape(CDrawRect::ellipse); }, "change position (ellipse)", "change rotation (ellipse)",
         "Contour thickness (ellipse)", "change line color(ellipse)", "Fill color(ellipse)", "Set Fill (ellipse)",
         "Set No-Fill (ellipse)", "Fill effect (ellipse)"},
        {[] { return Shape(CDrawRect::roundRectangle); }, "change position (round rectangle)",
         "change rotation (round rectangle)", "Contour thickness (round rectangle)",
         "change line color(round rectangle)", "Fill color(round rectangle)", "Set Fill (round rectangle)",
         "Set No-Fill (rectangle)", "Fill effect (round rectangle)"},
        {[] { return Shape(CDrawRect::rectangle); }, "change position (rectangle)", "change rotation (rectangle)",
         "Contour thickness (rectangle)", "change line color(rectangle)", "Fill color(rectangle)",
         "Set Fill (rectangle)", "Set No-Fill (rectangle)", "Fill effect (rectangle)"},
        {[] { return new CDrawBackground(); }, "", "", "", "", "", "", "", ""},
    };
    for (const Row& r : rows) {
        // Declared before the commands, so the target is destroyed after the commands that point
        // to it.
        std::unique_ptr<CDrawObj> obj(r.make());
        SCOPED_TRACE(obj->GetRuntimeClass()->m_lpszClassName);
        // None of the commands is executed in this test, so a name has to be available from
        // construction on.
        CChangePositionCommand position(obj.get(), 0, 0, 1, 1);
        CChangeRotationCommand rotation(obj.get(), 10);
        CContourThicknessCommand contour(obj.get(), 2);
        CLineColorCommand line(obj.get(), 0);
        CFillColorCommand fill(obj.get(), 0);
        CSetFillCommand fillOn(obj.get(), true), fillOff(obj.get(), false);
        CFillEffectCommand effect(nullptr, obj.get(), 1, 0, 0);
        EXPECT_EQ(Name(position), r.position);
        EXPECT_EQ(Name(rotation), r.rotation);
        EXPECT_EQ(Name(contour), r.contour);
        EXPECT_EQ(Name(line), r.line);
        EXPECT_EQ(Name(fill), r.fill);
        EXPECT_EQ(Name(fillOn), r.fillOn);
        EXPECT_EQ(Name(fillOff), r.fillOff);
        EXPECT_EQ(Name(effect), r.effect);
    }
    // A command without a target must still be able to answer with a name, which is then empty.
    CChangePositionCommand none(nullptr, 0, 0, 1, 1);
    EXPECT_EQ(Name(none), "");
}

TEST(TextCommandNames, PerObjectClass)
{
    struct Row
    {
        std::function<CDrawObj*()> make;
        // The user field has no name for a text change, yet it has one for font, effects,
        // alignment and justification. The rectangle stands for the classes without text and is
        // empty throughout.
        const char *text, *font, *effects, *align, *justify;
    };
    const Row rows[] = {
        {[] { return new CDrawRoundText(); }, "Change text(text)", "Change font(text)", "Change font effects (text)",
         "Change alignment(text)", "Change justify(text)"},
        {[] { return new CDrawCounter(); }, "Change text(counter)", "Change font(counter)",
         "Change font effects (counter)", "Change alignment(counter)", "Change justify(counter)"},
        {[] { return new CDrawUserData(CRect(0, 0, 9, 9), 0); }, "", "Change font(user field)",
         "Change font effects (user field)", "Change alignment(user field)", "Change justify(user field)"},
        {[] { return Shape(CDrawRect::rectangle); }, "", "", "", "", ""},
    };
    for (const Row& r : rows) {
        std::unique_ptr<CDrawObj> obj(r.make());
        SCOPED_TRACE(obj->GetRuntimeClass()->m_lpszClassName);
        // Made for each target alike, even for the rectangle, so building a command for an
        // unsuitable class has to work.
        CChangeTextCommand text(obj.get(), "x");
        CChangeFontCommand font(obj.get(), LOGFONT{});
        CFontEffectsCommand effects(obj.get(), 1);
        CChangeAlignmentCommand align(obj.get(), 1, 0);
        CChangeJustifyCommand justify(obj.get(), true);
        EXPECT_EQ(Name(text), r.text);
        EXPECT_EQ(Name(font), r.font);
        EXPECT_EQ(Name(effects), r.effects);
        EXPECT_EQ(Name(align), r.align);
        EXPECT_EQ(Name(justify), r.justify);
    }
}

// "%s (%s)": the action and the kind of the counter item, an unhandled kind giving "()".
TEST(CounterCommandNames, ActionAndKind)
{
    // The counters are declared before the rows, so they outlive the commands that point to them.
    CIntCounter whole;
    CDoubleCounter decimal;
    CCharCounter letter;
    CDateCounter date;
    // Commands that serve several kinds name the kind of the item they were given, so the integer
    // step is "()" for a decimal counter. The decimal step and the date start value serve a single
    // kind and name it whatever the item is: the decimal step made for the whole-number counter
    // still says "Zähler dezimal".
    const struct
    {
        std::unique_ptr<CCommand> command;
        const char* name;
    } rows[] = {
        {std::make_unique<CCounterStepCommand>(&whole, 2), "change step (Zähler ganze Zahl)"},
        {std::make_unique<CCounterStepCommand>(&date, 2), "change step (Zähler Datum)"},
        {std::make_unique<CCounterStepCommand>(&decimal, 2), "change step ()"},
        {std::make_unique<CDoubleCounterStepCommand>(&whole, 0.5), "change step (Zähler dezimal)"},
        {std::make_unique<CCounterFormatCommand>(&letter, 1), "change format (Zähler Buchstabe)"},
        {std::make_unique<CCounterFormatCommand>(&date, 1), "change format (Zähler Datum)"},
        {std::make_unique<CCounterStartValueCommand>(&decimal, 1.5), "change start value (Zähler dezimal)"},
        {std::make_unique<CCounterStartValueCommand>(&date, 1), "change start value ()"},
        {std::make_unique<CDateCounterStartValueCommand>(&whole, COleDateTime()), "change start value (Zähler Datum)"},
    };
    for (auto& r : rows) EXPECT_EQ(Name(*r.command), r.name);
}

TEST(CommandDescriptions, BeforeAndAfterExecution)
{
    CDrawRect rect(CRect(1, 2, 30, 40));
    CChangePositionCommand position(&rect, 5, 6, 70, 80);
    // The old position is read in Execute and not in the constructor, so until then the
    // description shows zeros. The same goes for the old text further down, which is empty at
    // first.
    EXPECT_EQ(std::string(position.GetDescription()), "Old Position: 0,0,0,0\nNew Position: 5,6,70,80");
    ASSERT_TRUE(position.Execute());
    EXPECT_EQ(std::string(position.GetDescription()), "Old Position: 1,2,30,40\nNew Position: 5,6,70,80");

    CDrawText text(CRect(0, 0, 90, 20), "alt");
    CChangeTextCommand change(&text, "neu");
    EXPECT_EQ(std::string(change.GetDescription()), "Old text: \nNew Text: neu");
    ASSERT_TRUE(change.Execute());
    EXPECT_EQ(std::string(change.GetDescription()), "Old text: alt\nNew Text: neu");

    rect.SetShape(CDrawRect::roundRectangle);
    // Both roundness values are passed in, so this description is complete without an execution,
    // unlike the two before it.
    CChangeRoundnessCommand roundness(&rect, CPoint(10, 10), CPoint(4, 5));
    EXPECT_EQ(std::string(roundness.GetDescription()),
              "Applied to object: RoundRectangle\n\nOld Roundness: 10,10\nNew Roundness: 4,5");
    // Without an installed resource type 8 the kind is empty and the text ends in two breaks.
    CContourThicknessCommand contour(&rect, 3);
    EXPECT_EQ(std::string(contour.GetDescription()), "Applied to object: \n\n");
}

// Commands refuse targets of kinds they do not handle, so the manager never records them.
TEST(CommandTargets, WrongKindsAreNeverRecorded)
{
    UndoHarness h;
    CDrawText text(CRect(0, 0, 90, 20), "Text");
    CDrawPicture picture(CRect(0, 0, 9, 9), Photo(0));
    CIntCounter whole;
    CDateCounter date;
    // Most rows pair a command with a target of the wrong kind, or with none. The alignment row is
    // different: text can be aligned, but the last argument 2 is refused, while 0 and 1 are used
    // elsewhere in these tests.
    const std::function<CCommand*()> refused[] = {
        [&] { return new CRoundTextOrientationCommand(&text, 1); },
        [&] { return new CChangeAttributeCommand(&text, 3); },
        [&] { return new CDoubleCounterStepCommand(&whole, 0.5); },
        [&] { return new CCounterStartValueCommand(&date, 3); },
        [&] { return new CFillColorCommand(&picture, 0); },
        [&] { return new CChangeAlignmentCommand(&text, 1, 2); },
        [&] { return new CCounterTextCommand(&text, "x", 1); },
        [&] { return new CChangePositionCommand(nullptr, 0, 0, 1, 1); },
    };
    for (auto& make : refused) h.manager->AddCommand(make());
    // One check after the loop covers all rows, since a single recorded command would make undo
    // possible.
    EXPECT_FALSE(h.manager->CanUndo());
    EXPECT_EQ(text.GetText(), CString("Text"));
}

TEST(TextCommands, UndoAndRedoOnEachTextBearingClass)
{
    CDrawText text(CRect(0, 0, 90, 20), "Text");
    CDrawCounter counter;
    CDrawUserData user(CRect(0, 0, 90, 20), 0);
    // The list type is spelled out because the three pointers have different types and need their
    // common base.
    for (CDrawObj* obj : std::initializer_list<CDrawObj*>{&text, &counter, &user}) {
        SCOPED_TRACE(obj->GetRuntimeClass()->m_lpszClassName);
        LOGFONT lf{};
        // An unusual height that can be recognised at the end, after the font has been changed
        // several times.
        lf.lfHeight = -77;
        CChangeFontCommand font(obj, lf);
        CFontEffectsCommand effects(obj, 6);
        CChangeAlignmentCommand align(obj, 8, 1);
        CChangeJustifyCommand justify(obj, true);
        CCommand* all[] = {&font, &effects, &align, &justify};
        for (CCommand* c : all) ASSERT_TRUE(c->Execute());
        // The probe sets an empty font and then takes that back. Its undo writes what its Execute
        // had read, so the height of -77 survives only if both directions work for this class.
        CChangeFontCommand probeFont(obj, LOGFONT{});
        ASSERT_TRUE(probeFont.Execute()); // reads the font now set
        ASSERT_TRUE(probeFont.Undo());
        // Undo runs in the reverse order of execution, as the manager would do it.
        for (int i = 3; i >= 0; --i) ASSERT_TRUE(all[i]->Undo());
        // Executing a second time is the redo, and the checks after the loop look at the state it
        // leaves.
        for (CCommand* c : all) ASSERT_TRUE(c->Execute());
    }
    EXPECT_EQ(text.GetLogFont()->lfHeight, -77);
    EXPECT_EQ(text.GetTextEffect(), 6u);
    EXPECT_EQ(text.GetVAlign(), 8);
    EXPECT_TRUE(text.IsJustified());
    EXPECT_EQ(counter.GetLogFont().lfHeight, -77);
    EXPECT_EQ(counter.GetVAlign(), 8);
    EXPECT_EQ(user.GetLogFont()->lfHeight, -77);
    EXPECT_TRUE(user.IsJustified());
}

TEST(ShapeCommands, FillColourOfTextAndInBetweenFillSwitch)
{
    CDrawText text(CRect(0, 0, 90, 20), "Text");
    // For a text object the fill colour is the text colour: what is set here is what the undo
    // brings back through GetFillColor.
    text.SetTextColor(RGB(1, 2, 3));
    CFillColorCommand colour(&text, RGB(9, 8, 7));
    ASSERT_TRUE(colour.Execute());
    EXPECT_EQ(text.GetFillColor(), RGB(9, 8, 7));
    ASSERT_TRUE(colour.Undo());
    EXPECT_EQ(text.GetFillColor(), RGB(1, 2, 3));

    CDrawRect rect(CRect(0, 0, 9, 9));
    rect.SetFilled(true);
    // Execute and Undo both swap the object's value with the one the command holds. After Execute
    // the command holds true; Undo puts that back and takes the in-between true; the last Execute
    // therefore sets true, not the false the command was made with.
    CSetFillCommand fill(&rect, false);
    ASSERT_TRUE(fill.Execute());
    EXPECT_EQ(fill.GetName(), CString("Set No-Fill (rectangle)"));
    rect.SetFilled(true); // changed without a command
    ASSERT_TRUE(fill.Undo());
    EXPECT_TRUE(rect.IsFilled());
    // Set to false so that the following Execute has something visible to change.
    rect.SetFilled(false);
    ASSERT_TRUE(fill.Execute());
    EXPECT_TRUE(rect.IsFilled()); // the in-between value
}

TEST(CounterCommands, StartValuesStepsAndItems)
{
    CIntCounter whole;
    whole.SetStartValue(1);
    // The current value 9 differs from the start value, to show what happens to it: the command
    // sets both to 5, and undo sets both to the old start value 1. The 9 does not come back,
    // whereas the date counter below gets its old current date again.
    whole.SetCurrentValue(9);
    CCounterStartValueCommand start(&whole, 5);
    ASSERT_TRUE(start.Execute());
    EXPECT_EQ(whole.GetStartValue(), 5);
    EXPECT_EQ(whole.GetCurrentValue(), 5);
    ASSERT_TRUE(start.Undo());
    EXPECT_EQ(whole.GetStartValue(), 1);
    EXPECT_EQ(whole.GetCurrentValue(), 1);

    // The new date is shown at once; undo gives back the old start date, not the date that was
    // current, and the current date it had.
    CDateCounter date;
    date.SetStartDate(COleDateTime(40000.0));
    date.SetCurrentDate(COleDateTime(41000.0));
    CDateCounterStartValueCommand dateStart(&date, COleDateTime(42000.0));
    ASSERT_TRUE(dateStart.Execute());
    EXPECT_EQ((DATE)date.GetStartDate(), 42000.0);
    EXPECT_EQ((DATE)date.GetCurrentDate(), 42000.0);
    ASSERT_TRUE(dateStart.Undo());
    EXPECT_EQ((DATE)date.GetStartDate(), 40000.0);
    EXPECT_EQ((DATE)date.GetCurrentDate(), 41000.0);

    CCharCounter letter;
    letter.SetStartValue('x');
    // The letter goes in as its character code, through the same numeric argument that the
    // whole-number counter uses.
    CCounterStartValueCommand letterStart(&letter, (BYTE)'c');
    ASSERT_TRUE(letterStart.Execute());
    EXPECT_EQ(letter.GetCurrentValue(), 'c');

    // An applied preset undone gives the counter its previous item back.
    CDrawCounter counter;
    // The pointer is kept in order to check identity: undo must hand back this very object, so it
    // has to stay alive while the preset is in place.
    auto* previous = new CIntCounter;
    counter.SetCounterItem(previous);
    CCounterTypeCommand preset(&counter, new CDoubleCounter);
    EXPECT_EQ(Name(preset), "Change type (counter)");
    ASSERT_TRUE(preset.Execute());
    ASSERT_TRUE(preset.Undo());
    EXPECT_EQ(counter.GetCounterItem(), previous);
    CDrawCounter empty;
    // The verb depends on what the counter has and what it is given. An empty counter gives "add",
    // a null item gives "delete", and an item for a counter that already holds one gives "change",
    // as with the preset above.
    CCounterTypeCommand first(&empty, new CIntCounter), removal(&counter, nullptr);
    EXPECT_EQ(Name(first), "add object (counter)");
    EXPECT_EQ(Name(removal), "delete object (counter)");

    CCounterTextCommand counterText(&counter, "Nr. ", 4);
    // Moved only after the command was made, so that the undo shows which of the two positions the
    // command had noted.
    counter.SetCounterPos(1);
    ASSERT_TRUE(counterText.Execute());
    EXPECT_EQ(counter.GetCounterPos(), 4);
    EXPECT_EQ(counter.GetText(), CString("Nr. "));
    ASSERT_TRUE(counterText.Undo());
    EXPECT_EQ(counter.GetCounterPos(), 0); // the position when the command was made
    EXPECT_EQ(std::string(counterText.GetDescription()), "");
}

// A picture swapped out waits in the scratch file and comes back with its pixels.
TEST_F(ScratchTest, PictureSwapsThroughTheScratchFile)
{
    auto* obj = new CDrawPicture(CRect(0, 0, 60, 50), Photo(RGB(255, 0, 0)));
    page.AddObject(obj);
    // Kept in order to check that undo brings back the same CPicture object and not a copy of it.
    CPicture* red = obj->GetPicture();
    auto* cmd = new CChangePictureCommand(obj, Photo(RGB(0, 255, 0)));
    h.manager->AddCommand(cmd);
    // The one record holds the red pixels. The red CPicture itself still exists but has been
    // emptied.
    EXPECT_EQ(scratch.LiveRecords(), 1);
    EXPECT_FALSE(red->HasPicture());
    h.manager->Undo(1);
    EXPECT_EQ(obj->GetPicture(), red);
    ASSERT_TRUE(red->HasPicture());
    EXPECT_EQ(red->GetPictureInfo()->GetPixel(POINT{3, 3}), RGB(255, 0, 0));
    // Undo exchanged the roles: red was read back and its record freed, green was written out. At
    // each point exactly one of the two pictures is in the file.
    EXPECT_EQ(scratch.LiveRecords(), 1);
    h.manager->Redo(1);
    ASSERT_TRUE(obj->GetPicture()->HasPicture());
    EXPECT_EQ(obj->GetPicture()->GetPictureInfo()->GetPixel(POINT{3, 3}), RGB(0, 255, 0));
    EXPECT_EQ(scratch.LiveRecords(), 1);
}

// A record that cannot be read back is freed when it is replaced, not left behind.
TEST_F(ScratchTest, UnreadableRecordIsFreedWhenReplaced)
{
    auto* obj = new CDrawPicture(CRect(0, 0, 60, 50), Photo(RGB(255, 0, 0)));
    page.AddObject(obj);
    h.manager->AddCommand(new CChangePictureCommand(obj, Photo(RGB(0, 255, 0))));
    // With a single command recorded, the one live handle must belong to the red picture that was
    // swapped out.
    auto live = LiveHandles();
    ASSERT_EQ(live.size(), 1u);
    const DWORD zero = 0;
    ASSERT_TRUE(scratch.Write(live[0], &zero, 4, 0)); // the picture's size: nothing to read back
    h.manager->Undo(1);
    EXPECT_EQ(scratch.LiveRecords(), 1); // the new picture's record only
    // The old picture came back without pixels, so nothing of it is written away again.
    h.manager->Redo(1);
    // Redo reads green back and frees its record, and the empty red picture needs none, which
    // leaves zero.
    EXPECT_EQ(scratch.LiveRecords(), 0);
}

TEST_F(ScratchTest, BackgroundColourUndoRestoresPictureAndColour)
{
    page.SetColor(RGB(1, 1, 1));
    page.SetBackground(new CDrawBackground(BackgroundOf(RGB(0, 0, 255))));
    // The pointer is compared after the undo, so the same background object must return and not a
    // newly built one.
    CDrawBackground* old = page.GetBackground();
    h.manager->AddCommand(new CBackgroundColorCommand(&page, RGB(200, 0, 0)));
    EXPECT_FALSE(page.HasBackground());
    EXPECT_EQ(page.GetColor(), RGB(200, 0, 0));
    // Setting a plain colour takes the background off the page, and its picture waits in the
    // scratch file.
    EXPECT_EQ(scratch.LiveRecords(), 1);
    h.manager->Undo(1);
    ASSERT_EQ(page.GetBackground(), old);
    ASSERT_NE(old->GetBackground()->GetPicture(), nullptr);
    EXPECT_EQ(old->GetBackground()->GetPicture()->GetPixel(POINT{1, 1}), RGB(0, 0, 255));
    EXPECT_EQ(page.GetColor(), RGB(1, 1, 1));
    // Unlike a picture for picture swap, undo leaves no record here, because the colour that is
    // taken off has no pixels to store.
    EXPECT_EQ(scratch.LiveRecords(), 0);
    // The test ends in the redone state, so TearDown also checks that clearing the manager frees
    // what the redo has written.
    h.manager->Redo(1);
    EXPECT_FALSE(page.HasBackground());
}

TEST_F(ScratchTest, BackgroundImageDeletedAndBack)
{
    page.SetColor(RGB(1, 1, 1));
    page.SetBackground(new CDrawBackground(BackgroundOf(RGB(0, 0, 255))));
    // A null background stands for deleting the image.
    auto* removal = new CBackgroundImageCommand(&page, nullptr);
    EXPECT_EQ(Name(*removal), "delete image (background)");
    h.manager->AddCommand(removal);
    EXPECT_FALSE(page.HasBackground());
    h.manager->Undo(1);
    ASSERT_TRUE(page.HasBackground());
    EXPECT_NE(page.GetBackground()->GetBackground()->GetPicture(), nullptr);
    // Deleting the image and bringing it back must leave the page colour as it was.
    EXPECT_EQ(page.GetColor(), RGB(1, 1, 1));

    // These two commands are only named, not executed. The bare page has no background, so the
    // step is an "add"; the other page has its background again after the undo, so the same step
    // is a "change".
    CXmlPage bare;
    CBackgroundImageCommand add(&bare, new CDrawBackground(BackgroundOf(0)));
    EXPECT_EQ(Name(add), "add image (background)");
    CBackgroundImageCommand change(&page, new CDrawBackground(BackgroundOf(0)));
    EXPECT_EQ(Name(change), "change image (background)");
}

TEST(ResourceCommandNames, ByWhatChanged)
{
    CXmlPage page;
    CBCFrameCommand add(&page, new CBCFrame);
    EXPECT_EQ(Name(add), "add bcframe");
    // Gives the page a frame. Without one the next two commands would have nothing to replace or
    // delete.
    ASSERT_TRUE(add.Execute());
    CBCFrameCommand replace(&page, new CBCFrame), remove(&page, nullptr);
    EXPECT_EQ(Name(replace), "replace bcframe");
    EXPECT_EQ(Name(remove), "delete bcframe");

    CDrawPicture picture(CRect(0, 0, 9, 9), Photo(0));
    CFrameCommand frame(&picture, new CMat);
    EXPECT_EQ(Name(frame), "add frame (image)");
    // As above, the picture needs a frame before a null frame can count as deleting one.
    ASSERT_TRUE(frame.Execute());
    CFrameCommand noFrame(&picture, nullptr);
    EXPECT_EQ(Name(noFrame), "delete frame (image)");
    CDrawText text(CRect(0, 0, 9, 9), "t");
    // The same command on a text object, so that the kind in brackets is seen to follow the
    // target.
    CFrameCommand textFrame(&text, new CMat);
    EXPECT_EQ(Name(textFrame), "add frame (text)");
    CStencilCommand stencil(&picture, new CStencil);
    EXPECT_EQ(Name(stencil), "add stencil (image)");

    // Effects on a background that already has some.
    CDrawBackground back(BackgroundOf(0));
    CEffectArray fx;
    fx.Add(new CEffect("Negativ"));
    // The background now has one effect, so a non-empty array is a "change" and an empty one a
    // "remove". The picture further down has none, so the same array is an "add" there.
    back.SetEffects(fx);
    CEffectsCommand change(&back, fx, nullptr);
    EXPECT_EQ(Name(change), "change effects (background)");
    CEffectsCommand remove2(&back, CEffectArray(), nullptr);
    EXPECT_EQ(Name(remove2), "remove effects (background)");
    CEffectsCommand add2(&picture, fx, nullptr);
    EXPECT_EQ(Name(add2), "add effects (image)");
    delete fx[0];
}

TEST(ListCommands, FolderBackgroundKeepsItsTypeAndStyleRebuilds)
{
    CDrawFolderList list;
    list.GetBackground()->SetType(2);
    list.GetBackground()->SetColor(RGB(4, 4, 4));
    // Setting a colour also switches the background type, from 2 to 0, so undo has to restore both
    // values and not the colour alone.
    CFolderListBackgroundCommand back(&list, RGB(9, 9, 9), 1);
    ASSERT_TRUE(back.Execute());
    EXPECT_EQ(list.GetBackground()->GetType(), 0);
    EXPECT_EQ(list.GetBackground()->GetColor(), RGB(9, 9, 9));
    ASSERT_TRUE(back.Undo());
    EXPECT_EQ(list.GetBackground()->GetType(), 2);
    EXPECT_EQ(list.GetBackground()->GetColor(), RGB(4, 4, 4));

    CDrawPlayList playlist;
    CPlayListStyleCommand same(&playlist, playlist.GetStyle());
    ASSERT_TRUE(same.Execute());
    // Setting the style the list already has succeeds but must not rebuild it.
    EXPECT_EQ(playlist.GetBuildCount(), 0);
    CPlayListStyleCommand other(&playlist, 3);
    ASSERT_TRUE(other.Execute());
    // The count is a running total, so the changed style alone accounts for this one rebuild.
    EXPECT_EQ(playlist.GetBuildCount(), 1);
}

// A month sheet's OK: the first command rebuilds, the later ones do not; undo restores both and
// rebuilds once.
TEST(CalendarCommands, GroupRebuildsOnce)
{
    UndoHarness h;
    CDrawMonth month;
    // Set explicitly to differ from the 0 of the command, so that both the change and its undo can
    // be seen.
    month.SetStartWeekDay(1);
    const LOGPEN oldPen = month.GetBorderPen();
    // Commands added before EndGroup form one step, which is why a single Undo(1) takes both of
    // them back.
    ASSERT_TRUE(h.manager->BeginGroup());
    auto* start = new CMonthStartWeekDayCommand(&month, 0);
    auto* pen = new CMonthBorderPenCommand(&month, LOGPEN{PS_DASH, {3, 0}, 5});
    // Must come before AddCommand, because adding a command executes it and would already trigger
    // the second rebuild.
    pen->SetRebuildTarget(false);
    h.manager->AddCommand(start);
    h.manager->AddCommand(pen);
    h.manager->EndGroup();
    EXPECT_EQ(month.GetStartWeekDay(), 0);
    EXPECT_EQ(month.GetBorderPen().lopnStyle, (UINT)PS_DASH);
    EXPECT_EQ(month.GetBuildCount(), 1);
    h.manager->Undo(1);
    EXPECT_EQ(month.GetStartWeekDay(), 1);
    EXPECT_EQ(month.GetBorderPen().lopnStyle, oldPen.lopnStyle);
    // Two in total: one rebuild from applying the group and one from undoing it.
    EXPECT_EQ(month.GetBuildCount(), 2);
}

// A preset applied and undone gives the counter its item back; the next step deletes the preset's
// item with the undone command, which the sanitizers watch.
TEST(CounterCommands, PresetUndoneThenReplacedByANewStep)
{
    UndoHarness h;
    CDrawCounter counter;
    auto* previous = new CIntCounter;
    counter.SetCounterItem(previous);
    h.manager->AddCommand(new CCounterTypeCommand(&counter, new CCharCounter));
    EXPECT_TRUE(counter.GetCounterItem()->IsKindOf(RUNTIME_CLASS(CCharCounter)));
    // From here on the letter counter belongs to the undone command and no longer to the drawing
    // object.
    h.manager->Undo(1);
    EXPECT_EQ(counter.GetCounterItem(), previous);
    // A new step discards what could have been redone, and the undone command is deleted with it.
    // It may take the letter counter along but not previous, which is back in use.
    h.manager->AddCommand(new CCounterTextCommand(&counter, "Nr. ", 4));
    EXPECT_FALSE(h.manager->CanRedo());
    EXPECT_EQ(counter.GetCounterItem(), previous);
    // The counter is declared after the harness and so destroyed first. Clearing here deletes the
    // commands while the object they point to still exists.
    h.manager->Clear();
}
