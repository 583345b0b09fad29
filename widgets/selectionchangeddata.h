#pragma once

#include <wx/clntdata.h>

// The client record of a radio panel's change event; alive for the duration of the event.
class SelectionChangedData : public wxClientData {
public:
    SelectionChangedData() = default;
    SelectionChangedData(int value, bool valid) : m_value(value), m_valid(valid) {}

    int GetValue() const { return m_value; }
    bool IsValid() const { return m_valid; }
    void SetValue(int value) { m_value = value; }
    void SetValid(bool valid) { m_valid = valid; }

private:
    int m_value = 0;
    bool m_valid = true;
};
