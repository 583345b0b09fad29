#pragma once

// GUI thread; once at start, after the toolkit is up (again is harmless). Every tool tip the
// toolkit shows from then on lets the pointer through: a click on it reaches the control
// beneath. Otherwise the tip of the control just clicked, standing over the next one, takes the
// next click whenever the program is too busy to hide it first, and the keys typed after it
// go nowhere.
void LetClicksThroughToolTips();
