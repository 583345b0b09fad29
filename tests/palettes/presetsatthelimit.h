#pragma once

#include <cstdio>
#include <vector>

#include "foundation/settingsfile.h"
#include "palettes/markspresets.h"
#include "palettes/paletteids.h"

// The most presets whose Marks.trv, in millimetres and points, stays within the settings files'
// limit: one more would pass it. Names of one width give every preset the same size.
inline std::vector<NamedMarksSettings> PresetsAtTheLimit()
{
    MarksSettings trim;
    trim.SetOption(PaletteId::kTrimMarks, true);
    const auto named = [&](int count) {
        std::vector<NamedMarksSettings> presets;
        for (int i = 0; i < count; ++i)
            presets.push_back({wxString::Format("Preset %05d", i), trim});
        return presets;
    };
    const std::size_t one = FormatMarksPresets(kUnitMillimetre, kUnitPoint, named(1)).size();
    const std::size_t each = FormatMarksPresets(kUnitMillimetre, kUnitPoint, named(2)).size() - one;
    return named(static_cast<int>((kSettingsFileLimit - (one - each)) / each));
}
