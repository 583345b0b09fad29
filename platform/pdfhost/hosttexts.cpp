/*
 * Keeps strings under handles counted up from 1, so that a text can be passed by number; reading
 * or destroying an unknown or already destroyed handle throws kHostErrorBadHandle.
 */
#include "platform/pdfhost/hosttexts.h"

#include "platform/pdfhost/hosterrorcodes.h"

HostText HostTexts::NewTextFromString(const wxString& text)
{
    const HostText handle(++m_last);
    m_texts[handle] = text;
    return handle;
}

wxString HostTexts::TextContents(HostText text)
{
    const auto it = m_texts.find(text);
    if (it == m_texts.end()) {
        throw HostError(kHostErrorBadHandle, "unknown text object");
    }
    return it->second;
}

void HostTexts::DestroyText(HostText text)
{
    if (m_texts.erase(text) == 0) {
        throw HostError(kHostErrorBadHandle, "destroying an unknown text object");
    }
}
