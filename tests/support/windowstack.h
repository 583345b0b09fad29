#pragma once

class wxTopLevelWindow;

// True when the X server stacks the shown upper window above the shown lower one: what the
// user sees where they overlap. Windows are found by their titles, which must differ; without
// a window manager the toolkit's windows are the root's own children.
bool StackedAbove(const wxTopLevelWindow& upper, const wxTopLevelWindow& lower);
// Puts the shown window at the bottom of the stack behind the toolkit's back, as another
// program may; found by its title as above.
void LowerToBottom(const wxTopLevelWindow& window);
