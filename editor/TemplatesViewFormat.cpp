// The editing view's format commands: bold, italic, underline, face, size, colour and alignment
// of every selected text, round text, user field and group of them. Each selected object gets
// the form of its class (a group passes the change on to all its texts and fields); what that
// changed is put back and recorded through the font, alignment and colour commands, so that one
// undo step takes back the whole change.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

#include "drawing/DrawTextRendering.h"
#include "editor/FormatChoiceDlg.h"
#include "platform/user/ColorDialog.h"

#include <type_traits>
#include <vector>

namespace {

bool IsTextLike(const CDrawObj* pObj)
{
    return pObj->IsKindOf(RUNTIME_CLASS(CDrawText)) || pObj->IsKindOf(RUNTIME_CLASS(CDrawUserData));
}

// The form of the object's class: f gets the group, the text (round texts included) or the
// user field; other objects are skipped.
template <class F> void CallForm(CDrawObj* pObj, F f)
{
    if (auto* group = DYNAMIC_DOWNCAST(CDrawGroup, pObj))
        f(group);
    else if (auto* text = DYNAMIC_DOWNCAST(CDrawText, pObj))
        f(text);
    else if (auto* field = DYNAMIC_DOWNCAST(CDrawUserData, pObj))
        f(field);
}

// The texts and user fields an object stands for: itself, or a group's at any depth.
void CollectTextLike(CDrawObj* pObj, std::vector<CDrawObj*>& out)
{
    if (auto* group = DYNAMIC_DOWNCAST(CDrawGroup, pObj)) {
        CDrawObjList& members = group->GetObjects();
        for (POSITION pos = members.GetHeadPosition(); pos;) CollectTextLike(members.GetNext(pos), out);
    } else if (IsTextLike(pObj)) {
        out.push_back(pObj);
    }
}

// What the format commands change in one text or user field.
struct TextState
{
    LOGFONT font{};
    int hAlign = 0;
    int vAlign = 0;
    COLORREF color = 0;
};

TextState ReadState(CDrawObj* pObj)
{
    TextState s;
    if (auto* text = DYNAMIC_DOWNCAST(CDrawText, pObj)) {
        s.font = *text->GetLogFont();
        s.hAlign = text->GetHAlign();
        s.vAlign = text->GetVAlign();
    } else if (auto* field = DYNAMIC_DOWNCAST(CDrawUserData, pObj)) {
        s.font = *field->GetLogFont();
        s.hAlign = field->GetHAlign();
        s.vAlign = field->GetVAlign();
    }
    s.color = pObj->GetFillColor(); // texts and user fields report their text colour
    return s;
}

void WriteState(CDrawObj* pObj, const TextState& s)
{
    if (auto* text = DYNAMIC_DOWNCAST(CDrawText, pObj)) {
        text->SetLogFont(&s.font);
        text->SetHAlign(s.hAlign);
        text->SetVAlign(s.vAlign);
        text->SetTextColor(s.color);
    } else if (auto* field = DYNAMIC_DOWNCAST(CDrawUserData, pObj)) {
        field->GetTextInfo().SetLogFont(&s.font);
        field->SetHAlign(s.hAlign);
        field->SetVAlign(s.vAlign);
        field->SetFillColor(s.color);
    }
}

// The text colour in the slot each class keeps it in.
void SetTextColorForm(CDrawText* pText, COLORREF color) { pText->SetTextColor(color); }
void SetTextColorForm(CDrawUserData* pField, COLORREF color) { pField->SetFillColor(color); }
void SetTextColorForm(CDrawGroup* pGroup, COLORREF color) { pGroup->SetTextColor(color); }

bool HasStyle(CDrawObj* pObj, CTemplatesView::FormatStyle style)
{
    bool result = false;
    CallForm(pObj, [&](auto* t) {
        using T = std::remove_pointer_t<decltype(t)>;
        if constexpr (std::is_same_v<T, CDrawGroup>)
            result = style == CTemplatesView::kStyleBold     ? t->IsAllBold()
                     : style == CTemplatesView::kStyleItalic ? t->IsAllItalic()
                                                             : t->IsAllUnderline();
        else
            result = style == CTemplatesView::kStyleBold     ? t->IsBold()
                     : style == CTemplatesView::kStyleItalic ? t->IsItalic()
                                                             : t->IsUnderline();
    });
    return result;
}

// The value get gives for every selected object, compared by same; empty when they differ.
template <class T, class Get, class Same>
T SharedValue(const CDrawObjList& selection, Get get, Same same)
{
    T shared{};
    bool first = true;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        T value{};
        CallForm(selection.GetNext(pos), [&](auto* t) { value = get(t); });
        if (first)
            shared = value;
        else if (!same(value, shared))
            return T{};
        first = false;
    }
    return shared;
}

} // namespace

bool CTemplatesView::IsFormatSelection() const
{
    if (m_selection.IsEmpty()) return false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_selection.GetNext(pos);
        if (auto* group = DYNAMIC_DOWNCAST(CDrawGroup, obj)) {
            if (!group->ContainsOnlyTextObjects()) return false;
        } else if (!IsTextLike(obj)) {
            return false;
        }
    }
    return true;
}

bool CTemplatesView::IsSelectionAll(FormatStyle style) const
{
    if (m_selection.IsEmpty()) return false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        if (!HasStyle(m_selection.GetNext(pos), style)) return false;
    return true;
}

void CTemplatesView::ApplyFormat(const std::function<void(CDrawObj*)>& form)
{
    CUndoManager* undo = GetUndoManager();
    if (!GetProject() || !undo || m_selection.IsEmpty()) return;
    const bool opened = undo->BeginGroup();
    bool changed = false;
    std::vector<CDrawObj*> leaves;
    std::vector<TextState> before;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_selection.GetNext(pos);
        leaves.clear();
        CollectTextLike(obj, leaves);
        if (leaves.empty()) continue;
        InvalidateObject(obj); // the text margin follows the size
        before.clear();
        for (CDrawObj* leaf : leaves) before.push_back(ReadState(leaf));
        form(obj);
        // The form's result goes back through the commands, which apply it when the group closes.
        for (size_t i = 0; i < leaves.size(); ++i) {
            const TextState after = ReadState(leaves[i]);
            const TextState& was = before[i];
            WriteState(leaves[i], was);
            auto add = [&](CCommand* c) {
                undo->AddCommand(c);
                changed = true;
            };
            if (LogFontDiffers(after.font, was.font)) add(new CChangeFontCommand(leaves[i], after.font));
            if (after.hAlign != was.hAlign) add(new CChangeAlignmentCommand(leaves[i], after.hAlign, 0));
            if (after.vAlign != was.vAlign) add(new CChangeAlignmentCommand(leaves[i], after.vAlign, 1));
            if (after.color != was.color) add(new CFillColorCommand(leaves[i], after.color));
        }
    }
    if (opened) undo->EndGroup();
    if (!changed) return;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) InvalidateObject(m_selection.GetNext(pos));
    SetModified();
}

void CTemplatesView::ToggleStyle(FormatStyle style)
{
    const bool on = !IsSelectionAll(style);
    ApplyFormat([style, on](CDrawObj* obj) {
        CallForm(obj, [&](auto* t) {
            if (style == kStyleBold)
                t->SetBold(on);
            else if (style == kStyleItalic)
                t->SetItalic(on);
            else
                t->SetUnderline(on);
        });
    });
}

void CTemplatesView::OnFormatBold() { ToggleStyle(kStyleBold); }

void CTemplatesView::OnFormatItalic() { ToggleStyle(kStyleItalic); }

void CTemplatesView::OnFormatUnderline() { ToggleStyle(kStyleUnderline); }

void CTemplatesView::OnFormatFace()
{
    if (!IsFormatSelection()) return;
    // The face every selected object shares, compared without case; none when they differ.
    const CString shared = SharedValue<CString>(
        m_selection, [](auto* t) { return CString(t->GetFontFaceName()); },
        [](const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; });
    CFormatChoiceDlg dlg(CFormatChoiceDlg::kFace, shared, this);
    if (dlg.DoModal() != IDOK || dlg.GetChoice().IsEmpty()) return;
    const CString face = dlg.GetChoice();
    ApplyFormat([&face](CDrawObj* obj) { CallForm(obj, [&](auto* t) { t->SetFontFaceName(face); }); });
}

void CTemplatesView::OnFormatSize()
{
    if (!IsFormatSelection()) return;
    const int shared = SharedValue<int>(
        m_selection, [](auto* t) { return t->GetFontPointSize(); }, [](int a, int b) { return a == b; });
    CString current;
    if (shared > 0) current.Format("%d", shared);
    CFormatChoiceDlg dlg(CFormatChoiceDlg::kSize, current, this);
    if (dlg.DoModal() != IDOK || dlg.GetPoints() <= 0) return;
    const int height = TextRendering::PointsToHeight(dlg.GetPoints());
    ApplyFormat([height](CDrawObj* obj) { CallForm(obj, [&](auto* t) { t->SetFontHeight(height); }); });
}

void CTemplatesView::OnFormatColor()
{
    if (!IsFormatSelection()) return;
    std::vector<CDrawObj*> leaves;
    CollectTextLike(m_selection.GetHead(), leaves);
    CColorDialog dlg(leaves.empty() ? RGB(0, 0, 0) : leaves.front()->GetFillColor(), CC_RGBINIT, this);
    if (dlg.DoModal() != IDOK) return;
    const COLORREF color = dlg.GetColor();
    ApplyFormat([color](CDrawObj* obj) { CallForm(obj, [&](auto* t) { SetTextColorForm(t, color); }); });
}

void CTemplatesView::OnFormatAlign(UINT nID)
{
    static const struct
    {
        UINT id;
        bool vertical;
        int value;
    } aligns[] = {
        {ID_FORMAT_ALIGN_LEFT, false, 0}, {ID_FORMAT_ALIGN_CENTER, false, 1}, {ID_FORMAT_ALIGN_RIGHT, false, 2},
        {ID_FORMAT_ALIGN_TOP, true, 0},   {ID_FORMAT_ALIGN_MIDDLE, true, 4},  {ID_FORMAT_ALIGN_BOTTOM, true, 8},
    };
    for (const auto& a : aligns) {
        if (a.id != nID) continue;
        ApplyFormat([a](CDrawObj* obj) {
            CallForm(obj, [&](auto* t) { a.vertical ? t->SetVAlign(a.value) : t->SetHAlign(a.value); });
        });
        return;
    }
}

void CTemplatesView::PrepareFormatMenu(CMenu* pPopup)
{
    for (int i = 0; i < int(pPopup->GetMenuItemCount()); ++i) {
        CMenu* format = pPopup->GetSubMenu(i);
        if (!format || format->GetMenuItemID(0) != ID_FORMAT_BOLD) continue;
        const bool offered = IsFormatSelection();
        pPopup->EnableMenuItem(UINT(i), MF_BYPOSITION | (offered ? MF_ENABLED : MF_GRAYED));
        if (!offered) return;
        const struct
        {
            UINT id;
            FormatStyle style;
        } styles[] = {
            {ID_FORMAT_BOLD, kStyleBold}, {ID_FORMAT_ITALIC, kStyleItalic}, {ID_FORMAT_UNDERLINE, kStyleUnderline}};
        for (const auto& s : styles) format->CheckMenuItem(s.id, IsSelectionAll(s.style) ? MF_CHECKED : MF_UNCHECKED);
        return;
    }
}
