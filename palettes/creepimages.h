#pragma once

// Adds the creep images to the program's image lookup; calling it again changes nothing.
// Direction buttons of the creep-correction panel, 16 x 16, plain and pressed-looking ("D"):
// "IDB_POSNONE", "IDB_POSLEFT", "IDB_POSRIGHT", "IDB_POSUP", "IDB_POSDOWN" and the same
// names with "D" appended. The thickness palette's pictures: "PROM_OD" (29 x 36, pages
// shifted outward) and "PROM_K" (33 x 35, pages shifted inward).
void AddCreepImages();
