#pragma once

class wxWindow;

// Whoever owns the dialogs' parent window (the controller, installed by the layer above).
class DialogParentSource {
public:
    virtual ~DialogParentSource() = default;
    virtual wxWindow* GetParentWindow() const = 0;
};
