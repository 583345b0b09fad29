#pragma once

#include <memory>
#include <vector>

#include <wx/fileconf.h>

class SettingsStore;

// One open of the settings over the shared store, with its own current group. What it
// writes is seen at once by every other open, and written to the file when this open is
// flushed or goes, as an open with a file of its own would. Of the toolkit's file kind, so
// that a reader of the file's own order (Save) gets the user's file.
class SettingsView : public wxFileConfig {
public:
    explicit SettingsView(std::shared_ptr<SettingsStore> store);
    ~SettingsView() override;

    bool GetFirstGroup(wxString& name, long& cookie) const override;
    bool GetNextGroup(wxString& name, long& cookie) const override;
    bool GetFirstEntry(wxString& name, long& cookie) const override;
    bool GetNextEntry(wxString& name, long& cookie) const override;
    size_t GetNumberOfEntries(bool recursive = false) const override;
    size_t GetNumberOfGroups(bool recursive = false) const override;
    bool HasGroup(const wxString& name) const override;
    bool HasEntry(const wxString& name) const override;

    bool Flush(bool currentOnly = false) override;
    bool RenameEntry(const wxString& oldName, const wxString& newName) override;
    bool RenameGroup(const wxString& oldName, const wxString& newName) override;
    bool DeleteEntry(const wxString& key, bool groupIfEmptyAlso = true) override;
    bool DeleteGroup(const wxString& key) override;
    bool DeleteAll() override;
    bool Save(wxOutputStream& out, const wxMBConv& conv = wxConvAuto()) override;

protected:
    bool DoReadString(const wxString& key, wxString* value) const override;
    bool DoReadLong(const wxString& key, long* value) const override;
    bool DoReadBinary(const wxString& key, wxMemoryBuffer* value) const override;
    bool DoWriteString(const wxString& key, const wxString& value) override;
    bool DoWriteLong(const wxString& key, long value) override;
    bool DoWriteBinary(const wxString& key, const wxMemoryBuffer& value) override;

private:
    // The key from the root. The shared configuration stays at its root, and a group is
    // entered only when it exists: the toolkit makes every group it is sent to, even to read,
    // and in a shared store an empty group made by one open would show in the next.
    wxString FullKey(const wxString& key) const;
    wxString Here() const;
    wxFileConfig& Config() const;
    // The names of the groups or the entries of this open's group, in the toolkit's order.
    std::vector<wxString> NamesHere(bool groups) const;
    size_t CountHere(bool groups, bool recursive) const;
    // Runs the action with the configuration at this open's group; false when it has none.
    template <typename Action>
    bool AtHere(Action action) const;
    // A value of any of the toolkit's kinds, read or written under its full key.
    template <typename Value>
    bool ReadFull(const wxString& key, Value* value) const;
    template <typename Value>
    bool WriteFull(const wxString& key, const Value& value);
    // Lists the names afresh into the list and gives the first.
    bool FirstName(bool groups, std::vector<wxString>& names, wxString& name, long& cookie) const;
    static bool NextName(const std::vector<wxString>& names, wxString& name, long& cookie);
    bool Changed(bool done);

    std::shared_ptr<SettingsStore> m_store;
    bool m_dirty = false;
    mutable std::vector<wxString> m_groups;
    mutable std::vector<wxString> m_entries;
};
