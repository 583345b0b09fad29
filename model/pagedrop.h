#pragma once

class PageSources;

// Moves the selected pages of a group to a slot of a pages list's group (slot k: before page
// k; the page count: after the last page). The group's marked page arrives at the slot first;
// every other selected page keeps, in the list's order, its distance to the marked page, so a
// contiguous selection arrives as one block. Pages from another group leave it, stay selected
// and are included for the usage key. Nothing moves, and false is returned, when the source
// group does not exist or has no marked page; pageIndex is the page the reference carried.
bool MoveSelectedPages(PageSources& sources, int targetGroupId, int slot, int pageIndex, int sourceGroupId,
                       int usageKey);
