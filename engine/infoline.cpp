/*
 * Composes a sheet's info line and draws it into an output document or on the screen. One
 * formatter serves both the preview and the drawing, so their texts follow the same rules. Drawing
 * splits the line into pieces, since each colourant's name has its own colour, and on the screen
 * the end of one piece gives the start of the next. The font check stores a usable font in the
 * settings, which the screen drawing then reads.
 */
#include <wx/datetime.h>
#include <wx/dc.h>

#include "engine/drawingprimitives.h"
#include "engine/marksurface.h"
#include "engine/viewtransform.h"
#include "foundation/colourantlist.h"
#include "foundation/langtext.h"
#include "model/hostlink.h"
#include "model/markssettings.h"

namespace {

// The separator depends on what is already there, so an empty title or a part switched off leaves
// no separator at the start.
void AppendWithSeparator(wxString& text, const wxString& piece)
{
    if (!text.empty())
        text += LangText("DRAW/INFOSEP");
    text += piece;
}

} // namespace

wxString MarksSettings::FormatInfoText(const wxString& title, int sheetNumber, bool back, bool oneSided) const
{
    wxString text;
    if (m_infoName)
        text = title;
    if (m_infoTextOn && !m_infoText.empty())
        AppendWithSeparator(text, m_infoText);
    if (m_infoNumber) {
        // Numbering by side gives each sheet two numbers: sheet 3 has 5 on its front and 6 on its
        // back.
        const bool perSide = !m_infoSidesEqual && !oneSided;
        int number = sheetNumber;
        if (perSide)
            number = back ? 2 * sheetNumber : 2 * sheetNumber - 1;
        // The start number shifts the result after the sides are counted: starting from 10, the
        // front of sheet 3 becomes 5 + 9 = 14.
        if (m_infoNumberFrom)
            number += m_infoFirstNumber - 1;
        AppendWithSeparator(text, wxString::Format("%s%i", LangText("DRAW/INFOSHEET"), number));
        if (perSide)
            text += LangText(back ? "DRAW/INFOREVERS" : "DRAW/INFOAVERS");
    }
    if (m_infoDate) {
        const wxDateTime now = wxDateTime::Now();
        AppendWithSeparator(text, now.Format("%x") + ", " + now.Format("%X"));
    }
    return text;
}

void MarksSettings::GetInfoPreview(wxString& text, bool& colourNames, bool& processOnly, const wxString& title,
                                   int sheetNumber, bool oneSided) const
{
    colourNames = m_infoColours;
    processOnly = m_infoProcessOnly;
    // The preview passes false for the back, so it shows the front's number.
    text = FormatInfoText(title, sheetNumber, false, oneSided);
}

// A nested drawing while the check runs (a repaint behind a font dialog) skips the line. A
// drawing that only counts what the output would hold checks nothing: the check may change
// the job's font, and text places no form.
bool MarksSettings::CheckInfoFont(const MarkSurface& surface)
{
    if (m_fontChecked || (surface.InDocument() && surface.output->OnlyCounts()))
        return false;
    // Set only while the check runs, to stop a nested call; both ways out below must clear it, or
    // later checks would be skipped.
    m_fontChecked = true;
    if (!GetFont().IsOk()) {
        HostLink& host = surface.InDocument() ? *surface.output : HostLink::Get();
        const wxFont font = host.CreateCheckedFont(m_fontSize, wxFONTFAMILY_SWISS, ToolkitStyle(m_fontStyle),
                                                   ToolkitWeight(m_fontWeight), m_fontFace);
        m_fontReplaced = true;
        if (!font.IsOk()) {
            // With no usable font the whole line is switched off, not just this drawing.
            m_infoLine = false;
            m_fontChecked = false;
            return false;
        }
        AdoptFont(font);
    }
    m_fontChecked = false;
    return true;
}

// The text in the mark colour, then each shown colourant's name in its own colour, the names
// a blank apart; every piece continues where the one before ended.
void MarksSettings::DrawInfoLine(const MarkSurface& surface, const MarkSheet& sheet, const DRect& element,
                                 int orientation, int screenSize) const
{
    const wxString text = FormatInfoText(sheet.title, sheet.sheetNumber, surface.back, surface.oneSided);
    const CmykColour mark = GetMarkColour();
    MarkSurface pieceSurface = surface;
    DPoint position = element.GetPosition();
    const auto add = [&](const wxString& piece, const CmykColour& colour) {
        const wxPoint end = AddText(pieceSurface, piece, colour, orientation, position, screenSize);
        // In a document AddText returns (0, 0), which is no end point, so the position must stay
        // as it is.
        if (!pieceSurface.OnScreen())
            return;
        position = surface.view->PixelsToPoint(end.x, end.y, pieceSurface.back, surface.displayWidth,
                                               surface.oneSided, true);
    };
    if (!text.empty())
        add(text, mark);
    if (!m_infoColours || !sheet.colourants)
        return;
    if (!text.empty())
        add(LangText("DRAW/INFOSEP"), mark);
    const ColourantList& colourants = *sheet.colourants;
    bool first = true;
    for (int i = 0; i < colourants.GetCount(); ++i) {
        const CmykColour colour = colourants.GetCmyk(i, 1.0);
        // A skipped colourant leaves first set, so the first name shown gets no leading blank.
        if (!colour.IsProcess() && m_infoProcessOnly)
            continue;
        // A blank keeps the names apart; it leads the name so that it takes no piece of its own.
        add(first ? colourants.GetName(i) : " " + colourants.GetName(i), colour);
        first = false;
    }
}

wxPoint MarksSettings::AddText(const MarkSurface& surface, const wxString& text, const CmykColour& colour,
                               int orientation, const DPoint& position, int screenSize) const
{
    if (surface.InDocument()) {
        if (text.empty())
            return wxPoint(0, 0);
        // The back is mirrored across the sheet: at a width of 600, x = 100 becomes 500.
        const double x = surface.back ? surface.displayWidth - position.GetX() : position.GetX();
        surface.output->RequestAddText(m_drawOrigin, text, DPoint(x, position.GetY()), m_fontFace, m_fontSize,
                                       colour, orientation, false);
        return wxPoint(0, 0);
    }
    if (!surface.OnScreen())
        return wxPoint(0, 0);
    const wxPoint start = surface.view->PointToPixels(position, surface.back, surface.displayWidth);
    wxFont font = GetFont();
    // Nothing is drawn here, so the start is returned as the end and the next piece does not move
    // on.
    if (screenSize < 1 || !font.IsOk())
        return start;
    // This changes a local copy; the font in the settings keeps its size.
    if (font.GetPointSize() != screenSize)
        font.SetPointSize(screenSize);
    return DrawTextRun(*surface.dc, text, colour.ToWxColour(), orientation, start.x, start.y, false, font,
                       surface.back);
}
