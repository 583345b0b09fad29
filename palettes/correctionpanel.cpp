/*
 * Lays out the creep direction controls, a caption, the automatic check box and a row of five
 * bitmap buttons, and repaints the buttons when the direction shown changes. The constructor adds
 * the images to the lookup first, creates the buttons with empty bitmaps and ends with
 * UpdateDirection, which gives them their pictures. One direction code indexes the bitmap names,
 * the buttons and the window ids, so the three must stay in the same order.
 */
#include "palettes/correctionpanel.h"

#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "palettes/creepimages.h"
#include "widgets/imagelookup.h"
#include "widgets/label.h"

namespace {

// In the order of the direction codes.
const char* const kBitmapNames[wxCorrectionPanel::kDirectionCount] = {"IDB_POSNONE", "IDB_POSLEFT",
                                                                        "IDB_POSRIGHT", "IDB_POSUP", "IDB_POSDOWN"};

} // namespace

wxCorrectionPanel::wxCorrectionPanel(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE)
{
    AddCreepImages();
    const wxString tip = LangText("INFO/CORRDIRECTTIP");
    SetToolTip(tip);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* caption = new wxLabel(this, wxID_ANY, LangText("INFO/CORRDIRECT"));
    caption->SetToolTip(tip);
    column->Add(caption, wxSizerFlags().Border(wxBOTTOM, 2));
    m_autoCheck = new wxCheckBox(this, ControlId::kAutoCreepDirection, LangText("INFO/CORRAUTO"));
    m_autoCheck->SetToolTip(tip);
    column->Add(m_autoCheck, wxSizerFlags().Border(wxBOTTOM, 4));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int direction = 0; direction < kDirectionCount; ++direction) {
        auto* button = new wxBitmapButton(this, ControlId::kCreepDirectionFirst + direction, wxBitmap(),
                                          wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
        button->SetToolTip(tip);
        // A gap of 2 between neighbours; the last button gets no border.
        row->Add(button, wxSizerFlags().Border(wxRIGHT, direction + 1 < kDirectionCount ? 2 : 0));
        m_buttons[direction] = button;
    }
    column->Add(row);
    SetSizer(column);
    // Must follow the loop, since it reaches through every entry of m_buttons.
    UpdateDirection(kNone);
}

wxBitmapButton* wxCorrectionPanel::GetButton(int direction) const
{
    if (direction < 0 || direction >= kDirectionCount)
        return nullptr;
    return m_buttons[direction];
}

// The pressed-looking variant is the bitmap name with "D" appended; the button of the
// direction shown swaps the two.
void wxCorrectionPanel::UpdateDirection(int direction)
{
    // A code outside 0 to 4, such as kMixed (5), becomes -1, which matches no button, so all five
    // look raised.
    m_pressed = direction >= 0 && direction < kDirectionCount ? direction : -1;
    for (int i = 0; i < kDirectionCount; ++i) {
        const wxString name = kBitmapNames[i];
        wxBitmap normal = LookupBitmap(name);
        wxBitmap pressed = LookupBitmap(name + "D");
        // For kLeft, button 1 shows IDB_POSLEFTD at rest and IDB_POSLEFT while held down, so a
        // click still changes its look.
        if (i == m_pressed)
            std::swap(normal, pressed);
        m_buttons[i]->SetBitmapLabel(normal);
        m_buttons[i]->SetBitmapPressed(pressed);
    }
}
