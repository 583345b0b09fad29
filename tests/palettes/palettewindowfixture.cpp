/*
 * Puts one palette at a time over the main window in full job mode and works it through real
 * clicks and typing. Open keeps the palette for the destructor, and each action on it ends by
 * waiting for the palettes, so a test can read the result directly afterwards.
 */
#include "tests/palettes/palettewindowfixture.h"

#include <wx/checkbox.h>

#include "foundation/jobmode.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/paletteframe.h"
#include "widgets/spintext.h"

PaletteWindowFixture::PaletteWindowFixture()
{
    m_previous = OptionWindows::Install(&m_finder);
    // A new job starts in quick mode; the palettes show all they have in the full mode.
    Controller().SetJobMode(JobMode::kFull, false);
    Controller().PushUndo("start", true);
}

PaletteWindowFixture::~PaletteWindowFixture()
{
    // Null when the test never called Open. Destroying a frame is deferred in wxWidgets, so Settle
    // runs before the finder is swapped back.
    if (m_palette)
        m_palette->Destroy();
    Settle();
    OptionWindows::Install(m_previous);
}

void PaletteWindowFixture::Open(wxPaletteFrame* palette)
{
    m_palette = palette;
    m_palette->Show();
    m_palette->Move(60, 60);
    RefreshViews();
}

void PaletteWindowFixture::CloseOpenedPalette(int windowId)
{
    if (wxWindow* opened = wxWindow::FindWindowById(windowId))
        opened->Destroy();
    Settle();
}

void PaletteWindowFixture::RefreshViews()
{
    Controller().RefreshAllViews();
    WaitForPalettes();
}

void PaletteWindowFixture::ClickBox(wxCheckBox* box)
{
    ASSERT_NE(box, nullptr);
    // The label side of a box is as good as the box itself; the left edge is the box.
    ClickAt(box, wxPoint(8, box->GetSize().y / 2));
    WaitForPalettes();
}

void PaletteWindowFixture::TypeInto(int fieldId, const wxString& text)
{
    auto* field = Find<SpinText>(fieldId);
    ASSERT_NE(field, nullptr);
    TypeAndLeave(TextOf(field), text);
    WaitForPalettes();
}

wxString PaletteWindowFixture::FieldText(int fieldId)
{
    auto* field = Find<SpinText>(fieldId);
    // Find has already recorded a failure for a missing field; the empty string only avoids a null
    // dereference.
    return field ? TextOf(field)->GetValue() : wxString();
}

size_t PaletteWindowFixture::UndoCount()
{
    return static_cast<size_t>(Controller().GetUndoCount());
}

void PaletteWindowFixture::SelectPositions(std::initializer_list<int> indices)
{
    // Clearing first makes the given indices the whole selection: {0, 2} leaves just those two
    // selected, an empty list none. Each index must exist in positions.
    Current().SelectAll(false);
    for (int index : indices)
        Current().positions[static_cast<size_t>(index)].SetSelected(true, false);
    RefreshViews();
}
