/*
 * Keeps the toolbar in two parts: a map of the buttons made and an ordered list of those placed. A
 * button is made first, takes its label, help text and callbacks before or after it is placed, and
 * is found by name only once placed. An unknown button or toolbar handle throws
 * kHostErrorBadHandle.
 */
#include "platform/pdfhost/hosttoolbar.h"

#include <algorithm>

#include "platform/pdfhost/hosterrorcodes.h"

HostToolbar::HostToolbar(Atom endToolsGroup)
{
    const ToolButton end = NewButton(endToolsGroup, ToolbarIcon());
    m_placed.push_back(end);
}

bool HostToolbar::HasRoomFor(Toolbar toolbar, int buttons, int separators) const
{
    CheckBar(toolbar);
    // The end marker counts too: with it alone on the bar, 37 buttons and 2 separators fill the 40
    // places and 38 do not fit. Nothing is reserved.
    return static_cast<int>(m_placed.size()) + buttons + separators <= kCapacity;
}

ToolButton HostToolbar::ByName(Toolbar toolbar, Atom name) const
{
    CheckBar(toolbar);
    for (ToolButton button : m_placed) {
        // at finds every placed button, since Add checks the handle and no button is ever removed.
        // Among equal names the first on the bar wins.
        if (m_buttons.at(button).name == name) {
            return button;
        }
    }
    return ToolButton();
}

ToolButton HostToolbar::NewButton(Atom name, const ToolbarIcon& icon)
{
    // Three entries for each pixel: a 16 by 16 icon needs 768. The cast makes the product a
    // size_t, like size().
    if (icon.rgb.size() != static_cast<std::size_t>(icon.width) * icon.height * 3) {
        throw HostError(kHostErrorBadArgument, "the icon's pixels do not match its size");
    }
    const ToolButton button(++m_last);
    Button data;
    data.name = name;
    data.icon = icon;
    m_buttons[button] = data;
    return button;
}

void HostToolbar::SetLabel(ToolButton button, const wxString& label, int priority)
{
    Button& data = ButtonOf(button);
    data.label = label;
    data.labelPriority = priority;
}

void HostToolbar::Add(Toolbar toolbar, ToolButton button, bool before, ToolButton other)
{
    CheckBar(toolbar);
    ButtonOf(button);
    if (std::find(m_placed.begin(), m_placed.end(), button) != m_placed.end()) {
        throw HostError(kHostErrorState, "the button is on the toolbar already");
    }
    if (!HasRoomFor(toolbar, 1, 0)) {
        throw HostError(kHostErrorState, "the toolbar is full");
    }
    // The checks are all done by now, so a refused button leaves the bar unchanged. If other is
    // not on the bar, the new button goes to the end, whatever before says.
    auto at = std::find(m_placed.begin(), m_placed.end(), other);
    if (at != m_placed.end() && !before) {
        ++at;
    }
    m_placed.insert(at, button);
}

void HostToolbar::SetExecute(ToolButton button, HostCallback callback, void* clientData)
{
    Button& data = ButtonOf(button);
    data.execute = callback;
    data.executeData = clientData;
}

void HostToolbar::SetComputeEnabled(ToolButton button, HostCallback callback, void* clientData)
{
    Button& data = ButtonOf(button);
    data.computeEnabled = callback;
    data.computeEnabledData = clientData;
}

void HostToolbar::SetHelpText(ToolButton button, const wxString& text)
{
    ButtonOf(button).helpText = text;
}

const HostToolbar::Button& HostToolbar::ButtonData(ToolButton button) const
{
    const auto it = m_buttons.find(button);
    if (it == m_buttons.end()) {
        throw HostError(kHostErrorBadHandle, "unknown toolbar button");
    }
    return it->second;
}

void HostToolbar::CheckBar(Toolbar toolbar) const
{
    if (toolbar != Bar()) {
        throw HostError(kHostErrorBadHandle, "unknown toolbar");
    }
}

HostToolbar::Button& HostToolbar::ButtonOf(ToolButton button)
{
    const auto it = m_buttons.find(button);
    if (it == m_buttons.end()) {
        throw HostError(kHostErrorBadHandle, "unknown toolbar button");
    }
    return it->second;
}
