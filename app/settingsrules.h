#pragma once

#include "foundation/settingsfile.h"

// What the program reads of its two settings files, for a damaged one that is mended: only the
// entries the program reads, with values it can parse, stay.
SettingsFileRules UserSettingsRules();
// The installer's file, besides, is refused when it no longer names the program folder: it is
// then left as it was.
SettingsFileRules MachineSettingsRules();
