#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include <wx/fileconf.h>
#include <wx/string.h>

#include "app/settings.h"

// The settings files as read once, shared by every open of the settings while the files on
// disk stay as they were read: a start opens the settings many times, and the toolkit's
// parse of a large file is slow. One configuration of the toolkit holds both files, the
// user's over the machine's, and writes the user's as it always has.
class SettingsStore {
public:
    explicit SettingsStore(const SettingsLocation& location);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Whether the store still holds what the two files hold: the same files, unchanged since
    // they were read or last written here.
    bool IsCurrentFor(const SettingsLocation& location);

    // Held around every use of the configuration: the settings are opened on more than one
    // thread.
    std::mutex& Lock() { return m_lock; }
    // Kept at its root group between uses.
    wxFileConfig& Config() { return *m_config; }

    // A value was written: the user's file is due to be written.
    void Changed() { m_unsaved = true; }
    // Writes the user's file when something is due, quietly; false when it cannot be written.
    bool Flush();
    // The user's file's text, as the toolkit gives it.
    bool Save(wxOutputStream& out, const wxMBConv& conv);
    // Removes the user's file; the machine's values stay.
    bool DeleteAll();

private:
    // What the file system said of a file when it was read: a change shows as another size or
    // last-write time. A file written moments before its read may change again within the
    // same tick of the file system's clock: it is read again at the next open, and taken as
    // unchanged only when it still holds the text written here.
    struct FileState {
        bool present = false;
        std::int64_t size = 0;
        std::int64_t lastWriteTime = 0;
        bool settled = false;
        bool textKnown = false;
        wxString text;
    };
    static FileState Observe(const wxString& path);
    static bool IsUnchanged(FileState& state, const wxString& path);

    const SettingsLocation m_location;
    std::mutex m_lock;
    FileState m_userState;
    FileState m_machineState;
    std::unique_ptr<wxFileConfig> m_config;
    bool m_unsaved = false;
    // The user's file as the configuration held it when read or last written: a write makes
    // only the change from this.
    wxString m_userBase;
    // A user's file left unread is not written either, nor one made read-only, nor a damaged
    // one whose bytes could not be kept aside.
    bool m_userRead = false;
    bool m_userReadOnly = false;
};
