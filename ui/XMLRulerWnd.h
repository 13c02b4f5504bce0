// A ruler beside an editing or preview area: a scale with ticks and numbers and a marker line
// that follows the mouse. Used in pairs (one horizontal, one vertical) by the scroll-view frame.
#pragma once

#include "ui/XMLDibWnd.h"

#include <vector>

class CXMLRulerWnd : public CXMLDibWnd
{
    DECLARE_DYNCREATE(CXMLRulerWnd)
public:
    CXMLRulerWnd() = default;
    ~CXMLRulerWnd() override;

    static CXMLRulerWnd* CreateFromXML(CWnd* pParent, IXMLElement* pElement);

    void SetOrigin(int n)
    {
        m_nOrigin = n;
        repaint();
    }
    void SetStep(int n)
    {
        m_nStep = n;
        repaint();
    }
    void SetOffset(int n)
    {
        m_nOffset = n;
        repaint();
    }
    // Taken by the next repaint.
    void SetScale(double d) { m_dScale = d; }
    void SetDivisor(int n) { m_nDivisor = n; }
    void SetVertical(bool b) { m_bVertical = b; }
    void SetMarker(int nPos, bool bForce);

    bool IsVertical() const { return m_bVertical; }
    int GetOrigin() const { return m_nOrigin; }
    int GetStep() const { return m_nStep; }
    int GetOffset() const { return m_nOffset; }
    double GetScale() const { return m_dScale; }
    int GetMarker() const { return m_nMarker; }

    struct Tick
    {
        int pos;    // along the ruler, client pixels
        int length; // 15, 10 or 5
        bool label;
        int value; // the number written when label is set
    };
    // The ticks of a ruler of the given client length (width or height), in drawing order.
    // A tick distance below one pixel gives no ticks.
    std::vector<Tick> Ticks(int nLength, int nDivisor) const;

protected:
    virtual void CreateLabelFont();
    // The number written at a tick.
    virtual int LabelDivisor() const { return m_nDivisor; }
    virtual HFONT CreateRotatedFont();
    virtual void PaintBackground(HDC hdc, const RECT& clip);
    virtual POINT VerticalLabelPos(int y) const { return {4, y - 1}; }

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    HFONT m_hLabelFont = nullptr;
    bool m_bVertical = false;
    int m_nStep = 100;
    int m_nOrigin = 0;
    int m_nOffset = 0;
    int m_nDivisor = 1;
    double m_dScale = 1.0;
    int m_nMarker = -2147483647;

private:
    void repaint();
    void drawMarkerLine(HDC hdc, int w, int h) const;
};

// The print preview's ruler: no skin element, a grey background, numbers divided by 10.
class CPreviewRulerWnd : public CXMLRulerWnd
{
    DECLARE_DYNCREATE(CPreviewRulerWnd)
public:
    CPreviewRulerWnd() = default;

protected:
    void CreateLabelFont() override;
    int LabelDivisor() const override { return 10; }
    HFONT CreateRotatedFont() override;
    void PaintBackground(HDC hdc, const RECT& clip) override;
    POINT VerticalLabelPos(int y) const override { return {4, y}; }

    COLORREF m_crBackground = RGB(170, 170, 170);
};
