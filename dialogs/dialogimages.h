#pragma once

// Adds the dialogs' images to the program's image lookup; calling it again changes nothing.
// Drag feedback of the pages lists (32 x 32, transparent around the picture):
// "IDC_STRANADROP" a page that may be dropped, "IDC_SCROLL" the list scrolls,
// "dnd_none" no drop here.
void AddDialogImages();
