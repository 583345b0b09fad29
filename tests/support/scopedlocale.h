#pragma once

#include <string>

// Switches the process's numeric locale for the life of the object.
class ScopedNumericLocale {
public:
    explicit ScopedNumericLocale(const char* name);
    ~ScopedNumericLocale();
    ScopedNumericLocale(const ScopedNumericLocale&) = delete;
    ScopedNumericLocale& operator=(const ScopedNumericLocale&) = delete;

    // False when the locale is not installed on this machine.
    bool IsActive() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

// The locale with a comma as decimal separator that the test command generates.
constexpr const char* kCommaLocale = "de_DE.UTF-8";
