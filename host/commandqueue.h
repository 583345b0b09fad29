#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

// One deferred command: what to do (code), its text and the number of the event behind it.
class CommandItem {
public:
    CommandItem() = default;
    CommandItem(int code, const wxString& text, int value);
    virtual ~CommandItem() = default;

    int GetCode() const { return m_code; }
    const wxString& GetText() const { return m_text; }
    int GetValue() const { return m_value; }

    // Equal codes, values and texts (with regard to case).
    bool operator==(const CommandItem& other) const;

private:
    wxString m_text;
    int m_code = 0;
    int m_value = 0;
};

// An ordered list of deferred commands that owns copies of what it is given.
class CommandQueue {
public:
    virtual ~CommandQueue() = default;

    void AddUnique(const CommandItem& item);
    void Append(const CommandItem& item, int count);
    // Moves the other queue's items here in order, dropping those already here.
    void Merge(CommandQueue& other);
    // Removes every item equal to one of the other queue.
    void RemoveQueued(const CommandQueue& other);
    bool HasItems() const;
    int GetCount() const;
    // The first item (code 0) or the first with the code; an empty item when there is none.
    CommandItem Pop(int code = 0);

private:
    bool Contains(const CommandItem& item) const;

    std::vector<std::unique_ptr<CommandItem>> m_items;
};
