#pragma once

#include <cstdint>
#include <map>

#include "platform/pdfhost/hostapi.h"

// Text objects the plug-in makes to hand texts to other host operations.
class HostTexts : public ASExtraServices {
public:
    HostText NewTextFromString(const wxString& text) override;
    wxString TextContents(HostText text) override;
    void DestroyText(HostText text) override;

    std::size_t LiveCount() const { return m_texts.size(); }

private:
    std::map<HostText, wxString> m_texts;
    std::uint32_t m_last = 0;
};
