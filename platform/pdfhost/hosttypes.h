#pragma once

// Handles and the error type shared by every part of the host contract (hostapi.h).

#include <cstdint>
#include <stdexcept>
#include <string>

#include <wx/string.h>

// An object that lives in the host, known to the plug-in only by its number. Zero is none.
template <class Tag>
class HostHandle {
public:
    HostHandle() = default;
    explicit HostHandle(std::uint32_t id) : m_id(id) {}
    std::uint32_t Id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }
    bool operator==(const HostHandle& other) const { return m_id == other.m_id; }
    bool operator!=(const HostHandle& other) const { return m_id != other.m_id; }
    bool operator<(const HostHandle& other) const { return m_id < other.m_id; }

private:
    std::uint32_t m_id = 0;
};

using Document = HostHandle<struct DocumentTag>;
using Page = HostHandle<struct PageTag>;

// A failure inside the host: a code and a text a user can act on.
class HostError : public std::runtime_error {
public:
    HostError(int code, const std::string& text) : std::runtime_error(text), m_code(code) {}
    int Code() const { return m_code; }

private:
    int m_code;
};

// The error's text as the user reads it.
inline wxString HostErrorText(const HostError& error)
{
    return wxString::FromUTF8(error.what());
}
