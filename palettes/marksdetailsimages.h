#pragma once

// Adds the images of the marks details and job-check palettes to the program's image lookup;
// calling it again changes nothing.
// "IDB_MARK1" to "IDB_MARK3" (20 x 20): the three target styles as the sheet shows them,
// "IDB_LISTA1" (60 x 10): the built-in strip's cells, "INFO", "WARNING", "ERROR" (12 x 12,
// transparent around the picture): the tab icons of the check results.
void AddMarksDetailsImages();
