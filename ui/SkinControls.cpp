#include "ui/SkinControls.h"

#include "ui/SkinMenu.h"
#include "ui/XMLAniButton.h"
#include "ui/XMLCheckButton.h"
#include "ui/XMLColorBitmapButton.h"
#include "ui/XMLDialog.h"
#include "ui/XMLGroupWnd.h"
#include "ui/XMLMenuTextButton.h"
#include "ui/XMLRadioButton.h"
#include "ui/XMLRadioGroupWnd.h"
#include "ui/XMLTextBitmapButton.h"
#include "ui/XMLTextRadioButton.h"
#include "ui/XMLUIManager.h"

void RegisterSkinControls()
{
    static bool done = false;
    if (done) return;
    done = true;

    CXMLDibWnd::SetChildCreator("bmpbutton", [](CXMLDibWnd* p, IXMLElement* e, bool child) -> CWnd* {
        return CXMLBitmapButton::CreateFromXML(p, e, child);
    });
    CXMLDibWnd::SetChildCreator("colorbmpbutton", [](CXMLDibWnd* p, IXMLElement* e, bool child) -> CWnd* {
        return CXMLColorBitmapButton::CreateFromXML(p, e, child);
    });
    CXMLDibWnd::SetChildCreator("textbmpbutton", [](CXMLDibWnd* p, IXMLElement* e, bool child) -> CWnd* {
        return CXMLTextBitmapButton::CreateFromXML(p, e, child);
    });
    CXMLDibWnd::SetChildCreator("menubutton", [](CXMLDibWnd* p, IXMLElement* e, bool child) -> CWnd* {
        return CXMLMenuTextButton::CreateFromXML(p, e, child);
    });
    CXMLDibWnd::SetChildCreator("textradiobutton", [](CXMLDibWnd* p, IXMLElement* e, bool child) -> CWnd* {
        return CXMLTextRadioButton::CreateFromXML(p, e, child);
    });
    CXMLDibWnd::SetChildCreator("radiobutton", [](CXMLDibWnd* p, IXMLElement* e, bool) -> CWnd* {
        return CXMLRadioButton::CreateFromXML(e, p);
    });
    CXMLDibWnd::SetChildCreator("checkbutton", [](CXMLDibWnd* p, IXMLElement* e, bool) -> CWnd* {
        return CXMLCheckButton::CreateFromXML(e, p);
    });
    CXMLDibWnd::SetAniRadioCreator([](CXMLDibWnd* p, IXMLElement* e) { return CXMLAniRadioButton::CreateFromXML(p, e); });

    // Only the bitmap buttons follow their parent's resize; animated buttons keep their place.
    CXMLDibWnd::AddChildLayout([](CWnd* child, SIZE* design, SIZE* now) {
        auto* b = dynamic_cast<CXMLBitmapButton*>(child);
        if (!b) return false;
        b->LayoutFromDll(design, now);
        return true;
    });

    CXMLGroupWnd::AddShownKind(RUNTIME_CLASS(CXMLBitmapButton));
    CXMLGroupWnd::AddShownKind(RUNTIME_CLASS(CXMLAniButton));
    CXMLRadioGroupWnd::AddMemberKind({RUNTIME_CLASS(CXMLAniRadioButton), true,
                                      [](CWnd* w) -> BOOL { return static_cast<CXMLAniRadioButton*>(w)->GetChecked(); },
                                      [](CWnd* w, BOOL b) { static_cast<CXMLAniRadioButton*>(w)->SetChecked(b ? 1 : 0); },
                                      [](CWnd* w, CXMLRadioGroupWnd* g) { static_cast<CXMLAniRadioButton*>(w)->SetGroup(g); }});
    CXMLRadioGroupWnd::AddMemberKind({RUNTIME_CLASS(CXMLRadioButton), false,
                                      [](CWnd* w) -> BOOL { return static_cast<CXMLRadioButton*>(w)->GetCheck(); },
                                      [](CWnd* w, BOOL b) { static_cast<CXMLRadioButton*>(w)->SetCheck(b ? 1 : 0); },
                                      [](CWnd* w, CXMLRadioGroupWnd* g) { static_cast<CXMLRadioButton*>(w)->SetGroup(g); }});

    CXMLUIManager::SetMenuReader(CSkinMenu::FromElement, CSkinMenu::NameOf);
    CXMLUIManager::SetXmlDialogFactory([](CWnd* parent) -> CWnd* { return new CXMLDialog(parent); });
}
