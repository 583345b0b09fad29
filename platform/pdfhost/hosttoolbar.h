#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/pdfhost/hostapi.h"

// The viewer's toolbar, kept in memory. It starts with the button that marks the end of the
// tools group, "endToolsGroup", and has room for a fixed number of buttons and separators.
class HostToolbar {
public:
    struct Button {
        Atom name;
        ToolbarIcon icon;
        wxString label;
        int labelPriority = 0;
        wxString helpText;
        HostCallback execute;
        void* executeData = nullptr;
        HostCallback computeEnabled;
        void* computeEnabledData = nullptr;
    };

    static constexpr int kCapacity = 40;

    explicit HostToolbar(Atom endToolsGroup);

    Toolbar Bar() const { return Toolbar(1); }
    bool HasRoomFor(Toolbar toolbar, int buttons, int separators) const;
    // Only buttons placed on the toolbar are found.
    ToolButton ByName(Toolbar toolbar, Atom name) const;
    ToolButton NewButton(Atom name, const ToolbarIcon& icon);
    void SetLabel(ToolButton button, const wxString& label, int priority);
    void Add(Toolbar toolbar, ToolButton button, bool before, ToolButton other);
    void SetExecute(ToolButton button, HostCallback callback, void* clientData);
    void SetComputeEnabled(ToolButton button, HostCallback callback, void* clientData);
    void SetHelpText(ToolButton button, const wxString& text);

    const std::vector<ToolButton>& Placed() const { return m_placed; }
    const Button& ButtonData(ToolButton button) const;

private:
    void CheckBar(Toolbar toolbar) const;
    Button& ButtonOf(ToolButton button);

    std::map<ToolButton, Button> m_buttons;
    std::vector<ToolButton> m_placed;
    std::uint32_t m_last = 0;
};
