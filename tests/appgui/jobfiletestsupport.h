#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/arrstr.h>

#include "app/filechooser.h"
#include "foundation/userquery.h"
#include "tests/appgui/controllertestsupport.h"

// A job file read straight from its bytes, without the program's reader: the header words,
// the index and the values at the offsets the index gives.
class ContainerImage {
public:
    struct Entry {
        std::int32_t key = 0;
        std::uint32_t offset = 0;
    };
    static constexpr std::int32_t kEnd = 0x7FFFFFFF;

    explicit ContainerImage(const std::filesystem::path& path);

    bool IsWellFormed() const { return m_wellFormed; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    std::int32_t IntAt(const Entry& entry) const;
    double DoubleAt(const Entry& entry) const;
    std::string StringAt(const Entry& entry) const;
    // The entries of the first group with the key, nested ones included, without its start
    // and end.
    std::vector<Entry> GroupContents(std::int32_t groupKey) const;
    // The group starts at the top level, with their values, in file order: "80000002:1".
    std::vector<std::string> TopLevelGroups() const;
    // The keys of a list of entries: "G80000009" for a group start, "end" for its end.
    static std::vector<std::string> Keys(const std::vector<Entry>& entries);
    // Replaces the int32 value of the first entry with the key.
    static void PatchInt(const std::filesystem::path& path, std::int32_t key, std::int32_t value,
                         std::int32_t afterGroupKey = 0);

private:
    std::vector<std::uint8_t> m_bytes;
    std::vector<Entry> m_entries;
    bool m_wellFormed = false;
};

// Answers the controller's file dialogs in place of a person, one queued answer per dialog
// (an empty list cancels), and keeps every request.
class ScriptedChooser : public FileChooser {
public:
    bool Choose(const FileDialogRequest& request, wxArrayString& paths) override;

    std::deque<wxArrayString> answers;
    std::vector<FileDialogRequest> requests;
};

// A controller whose data folder, message boxes and file dialogs the test controls, and a
// folder for the test's files.
class JobFileTest : public ControllerTest {
protected:
    JobFileTest();
    ~JobFileTest() override;

    wxImpoController& Files();
    // A new controller on the same settings, data folder and files.
    void Reopen();
    wxString FilePath(const std::string& name) const { return filesDir.FileWx(name); }
    // A source file on disk (its content does not matter while no host reads it).
    wxString MakeSourceFile(const std::string& name);
    // Pages 1..count of the file appended to the group, each used by the keys.
    void AddPages(int groupId, const wxString& file, int count, const std::vector<int>& keys);
    std::vector<std::string> QueryTexts() const;

    TempDir dataDir;
    TempDir filesDir;
    ScriptedChooser* chooser = nullptr;
    std::vector<UserQuery> queries;
    // Answers to the message boxes in order; OK (or YES where there is no OK) after them.
    std::deque<int> answers;

private:
    UserQueryHandler m_previousHandler;
};
