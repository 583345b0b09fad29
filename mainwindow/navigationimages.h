#pragma once

// The navigation bar's images: the six sheet buttons in their normal and disabled forms
// ("IDB_UPRVNI" .. "IDB_UPOSLEDNID", 16 x 16) and the frames of the busy animation
// ("WORKING1" .. "WORKING8", "WORKDONE"). Adding them twice is harmless.
void AddNavigationImages();

// Frames of the busy animation that the bar loads from "working.gif".
constexpr int kWorkingFrameCount = 8;
