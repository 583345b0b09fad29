/*
 * Keeps deferred commands in the order they were added and compares them by value. AddUnique and
 * Merge skip an item equal to one already queued, while Append adds repeats; Pop takes an item
 * out.
 */
#include "host/commandqueue.h"

#include <algorithm>

CommandItem::CommandItem(int code, const wxString& text, int value)
    : m_text(text), m_code(code), m_value(value)
{
}

bool CommandItem::operator==(const CommandItem& other) const
{
    return m_code == other.m_code && m_value == other.m_value && m_text == other.m_text;
}

void CommandQueue::AddUnique(const CommandItem& item)
{
    if (!Contains(item))
        m_items.push_back(std::make_unique<CommandItem>(item));
}

void CommandQueue::Append(const CommandItem& item, int count)
{
    for (int i = 0; i < count; ++i)
        m_items.push_back(std::make_unique<CommandItem>(item));
}

void CommandQueue::Merge(CommandQueue& other)
{
    // Moving leaves null pointers in the other list, so it is cleared before anything reads it. An
    // item it holds twice arrives once, because the first is already here when the second is
    // checked.
    for (auto& item : other.m_items) {
        if (!Contains(*item))
            m_items.push_back(std::move(item));
    }
    other.m_items.clear();
}

void CommandQueue::RemoveQueued(const CommandQueue& other)
{
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [&other](const auto& item) { return other.Contains(*item); }),
                  m_items.end());
}

bool CommandQueue::HasItems() const
{
    return !m_items.empty();
}

int CommandQueue::GetCount() const
{
    return static_cast<int>(m_items.size());
}

CommandItem CommandQueue::Pop(int code)
{
    // With codes 5, 7, 7 queued, Pop(7) takes the second item and leaves 5, 7.
    const auto it = std::find_if(m_items.begin(), m_items.end(), [code](const auto& item) {
        return code == 0 || item->GetCode() == code;
    });
    if (it == m_items.end())
        return CommandItem();
    // Copied first, since erasing destroys the queued object.
    CommandItem taken = **it;
    m_items.erase(it);
    return taken;
}

bool CommandQueue::Contains(const CommandItem& item) const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [&item](const auto& queued) { return *queued == item; });
}
