/*
 * Gives each open of the settings its own current group over one shared configuration. The base
 * class keeps only the path; reads and writes take the store's lock, turn the key into a full one
 * and go to the store's configuration. Calls that work on a whole group enter it through AtHere,
 * which returns to the root afterwards. A successful change marks both this view and the store,
 * and Flush, at the latest from the destructor, has the store write it.
 */
#include "app/settingsview.h"

#include <mutex>

#include <wx/log.h>

#include "app/settingsstore.h"

namespace {

const wxString kRoot = "/";

} // namespace

// The toolkit's base reads and writes no file (no style): its tree only follows this open's
// current group.
SettingsView::SettingsView(std::shared_ptr<SettingsStore> store)
    : wxFileConfig(wxString(), wxString(), wxString(), wxString(), 0), m_store(std::move(store))
{
}

SettingsView::~SettingsView()
{
    // The shared pointer keeps the store alive until this last write is done.
    Flush();
}

wxString SettingsView::FullKey(const wxString& key) const
{
    if (key.StartsWith(kRoot))
        return key;
    // The path is empty at the root, so "units" becomes "/units" there and "/main/units" in the
    // group "/main".
    return GetPath() + kRoot + key;
}

wxString SettingsView::Here() const
{
    return GetPath().empty() ? kRoot : GetPath();
}

wxFileConfig& SettingsView::Config() const
{
    return m_store->Config();
}

// The caller must hold the store's lock, since the shared configuration's path moves while the
// action runs. A false result means either that the group does not exist or that the action itself
// returned false.
template <typename Action>
bool SettingsView::AtHere(Action action) const
{
    wxFileConfig& config = Config();
    if (!config.HasGroup(Here()))
        return false;
    config.SetPath(Here());
    const bool done = action(config);
    // Back to the root, where the next user of the shared configuration expects it.
    config.SetPath(kRoot);
    return done;
}

std::vector<wxString> SettingsView::NamesHere(bool groups) const
{
    // The names are copied out under the lock, because the toolkit's own cookie would lose its
    // place if another open changed the group between two calls.
    std::vector<wxString> names;
    AtHere([&](wxFileConfig& config) {
        wxString name;
        long cookie = 0;
        bool more = groups ? config.GetFirstGroup(name, cookie) : config.GetFirstEntry(name, cookie);
        for (; more; more = groups ? config.GetNextGroup(name, cookie) : config.GetNextEntry(name, cookie))
            names.push_back(name);
        return true;
    });
    return names;
}

size_t SettingsView::CountHere(bool groups, bool recursive) const
{
    size_t count = 0;
    AtHere([&](wxFileConfig& config) {
        count = groups ? config.GetNumberOfGroups(recursive) : config.GetNumberOfEntries(recursive);
        return true;
    });
    return count;
}

bool SettingsView::NextName(const std::vector<wxString>& names, wxString& name, long& cookie)
{
    // The cookie is the index of the next name. With two names, FirstName gives the first and
    // leaves 1, the next call gives the second and leaves 2, and then 2 >= 2 ends the walk.
    if (cookie < 0 || static_cast<size_t>(cookie) >= names.size())
        return false;
    name = names[static_cast<size_t>(cookie++)];
    return true;
}

bool SettingsView::FirstName(bool groups, std::vector<wxString>& names, wxString& name, long& cookie) const
{
    {
        std::lock_guard<std::mutex> hold(m_store->Lock());
        names = NamesHere(groups);
    }
    // From here on only this view's own list is used, so the lock is no longer needed.
    cookie = 0;
    return NextName(names, name, cookie);
}

bool SettingsView::GetFirstGroup(wxString& name, long& cookie) const
{
    // Groups and entries have separate lists, so a walk over one can run inside a walk over the
    // other. A second walk over groups on the same view replaces the first one's list.
    return FirstName(true, m_groups, name, cookie);
}

bool SettingsView::GetNextGroup(wxString& name, long& cookie) const
{
    return NextName(m_groups, name, cookie);
}

bool SettingsView::GetFirstEntry(wxString& name, long& cookie) const
{
    return FirstName(false, m_entries, name, cookie);
}

bool SettingsView::GetNextEntry(wxString& name, long& cookie) const
{
    return NextName(m_entries, name, cookie);
}

size_t SettingsView::GetNumberOfEntries(bool recursive) const
{
    std::lock_guard<std::mutex> hold(m_store->Lock());
    return CountHere(false, recursive);
}

size_t SettingsView::GetNumberOfGroups(bool recursive) const
{
    std::lock_guard<std::mutex> hold(m_store->Lock());
    return CountHere(true, recursive);
}

bool SettingsView::HasGroup(const wxString& name) const
{
    // FullKey would turn an empty name into the current path with a slash at its end, which names
    // no child group.
    if (name.empty())
        return false;
    std::lock_guard<std::mutex> hold(m_store->Lock());
    return Config().HasGroup(FullKey(name));
}

bool SettingsView::HasEntry(const wxString& name) const
{
    std::lock_guard<std::mutex> hold(m_store->Lock());
    return Config().HasEntry(FullKey(name));
}

bool SettingsView::Flush(bool)
{
    // A view that changed nothing leaves the file alone, even when another open has changes due.
    if (!m_dirty)
        return true;
    std::lock_guard<std::mutex> hold(m_store->Lock());
    // On failure the view stays dirty, so a later Flush or the destructor tries again. The store
    // writes the changes of all opens together, not just this one's.
    if (!m_store->Flush())
        return false;
    m_dirty = false;
    return true;
}

bool SettingsView::RenameEntry(const wxString& oldName, const wxString& newName)
{
    std::lock_guard<std::mutex> hold(m_store->Lock());
    // The toolkit renames within the current group and takes plain names, not paths, so this has
    // to go through AtHere.
    return AtHere([&](wxFileConfig& config) { return Changed(config.RenameEntry(oldName, newName)); });
}

bool SettingsView::RenameGroup(const wxString& oldName, const wxString& newName)
{
    std::lock_guard<std::mutex> hold(m_store->Lock());
    return AtHere([&](wxFileConfig& config) { return Changed(config.RenameGroup(oldName, newName)); });
}

bool SettingsView::DeleteEntry(const wxString& key, bool groupIfEmptyAlso)
{
    std::lock_guard<std::mutex> hold(m_store->Lock());
    const wxString full = FullKey(key);
    // Checked first, so that a missing key neither reaches the toolkit's delete nor marks anything
    // as changed.
    return Config().HasEntry(full) && Changed(Config().DeleteEntry(full, groupIfEmptyAlso));
}

bool SettingsView::DeleteGroup(const wxString& key)
{
    std::lock_guard<std::mutex> hold(m_store->Lock());
    const wxString full = FullKey(key);
    return Config().HasGroup(full) && Changed(Config().DeleteGroup(full));
}

bool SettingsView::DeleteAll()
{
    std::lock_guard<std::mutex> hold(m_store->Lock());
    // Nothing is left to write: the file is gone.
    m_dirty = false;
    return m_store->DeleteAll();
}

bool SettingsView::Save(wxOutputStream& out, const wxMBConv& conv)
{
    std::lock_guard<std::mutex> hold(m_store->Lock());
    return m_store->Save(out, conv);
}

template <typename Value>
bool SettingsView::ReadFull(const wxString& key, Value* value) const
{
    std::lock_guard<std::mutex> hold(m_store->Lock());
    const wxString full = FullKey(key);
    // For a missing entry the value is left untouched and the caller's default applies.
    return Config().HasEntry(full) && Config().Read(full, value);
}

template <typename Value>
bool SettingsView::WriteFull(const wxString& key, const Value& value)
{
    std::lock_guard<std::mutex> hold(m_store->Lock());
    // The type of the value selects the toolkit's overload for text, number or binary data.
    return Changed(Config().Write(FullKey(key), value));
}

bool SettingsView::DoReadString(const wxString& key, wxString* value) const
{
    return ReadFull(key, value);
}

bool SettingsView::DoReadLong(const wxString& key, long* value) const
{
    return ReadFull(key, value);
}

bool SettingsView::DoReadBinary(const wxString& key, wxMemoryBuffer* value) const
{
    return ReadFull(key, value);
}

bool SettingsView::DoWriteString(const wxString& key, const wxString& value)
{
    return WriteFull(key, value);
}

bool SettingsView::DoWriteLong(const wxString& key, long value)
{
    return WriteFull(key, value);
}

bool SettingsView::DoWriteBinary(const wxString& key, const wxMemoryBuffer& value)
{
    return WriteFull(key, value);
}

// Passes on the result of a change and records it only when it succeeded. Call it with the store's
// lock held: the store's flag is a plain bool shared by all opens.
bool SettingsView::Changed(bool done)
{
    if (!done)
        return false;
    // Both flags are needed: this one makes the view's Flush go to the store, and the store's
    // makes it write.
    m_dirty = true;
    m_store->Changed();
    return true;
}
