/*
 * Turns the argument list into HostOptions in one pass, from left to right. Flags are handled
 * first; the other known options consume the next argument as their value. The first error ends
 * the pass with a message, and the options set before it stay set. Asking for help does not end
 * the pass, so a later bad argument still fails.
 */
#include "platform/pdfhost/hostoptions.h"

#include <cstdlib>

#include "platform/pdfhost/filenametext.h"

const char* const kHostUsage =
    "usage: pdfhost [--plugin PATH] [--open FILE]... [--launch] [--tick-ms N]"
    " [--script FILE] [--log FILE] [--output-dir DIR] [--no-autosave] [--help]";

namespace {

bool ParseTick(const std::string& text, int& tickMs)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "20ms" fails because parsing stops at the "m", and a number too large for long is clamped
    // and then fails the range. Zero is refused here, as it stands for ticks without a fixed
    // length.
    if (text.empty() || *end != '\0' || value < 1 || value > 1000) {
        return false;
    }
    tickMs = static_cast<int>(value);
    return true;
}

} // namespace

bool ParseHostOptions(const std::vector<std::string>& arguments, HostOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--launch") {
            options.launch = true;
            continue;
        }
        if (name == "--no-autosave") {
            options.autosave = false;
            continue;
        }
        const bool takesValue = name == "--plugin" || name == "--open" || name == "--tick-ms" ||
                                name == "--script" || name == "--log" || name == "--output-dir";
        if (!takesValue) {
            error = "unknown option \"" + name + "\"";
            return false;
        }
        if (i + 1 == arguments.size()) {
            error = name + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--log --launch" names a log file
        // "--launch".
        const std::string& value = arguments[++i];
        wxString text;
        if (!FileNameText(value, text, error)) {
            error = name + ": " + error;
            return false;
        }
        if (name == "--plugin") {
            options.plugin = text;
        } else if (name == "--open") {
            // Repeats add up here, while for the other options with a value the last one wins.
            options.openFiles.push_back(text);
        } else if (name == "--script") {
            options.script = text;
        } else if (name == "--log") {
            options.log = text;
        } else if (name == "--output-dir") {
            // Only --tick-ms is left after this, and it parses the raw value, not the converted
            // text.
            options.outputDir = text;
        } else if (!ParseTick(value, options.tickMs)) {
            error = "--tick-ms takes a number of milliseconds from 1 to 1000";
            return false;
        }
    }
    return true;
}
