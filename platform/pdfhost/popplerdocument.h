#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A PDF document in memory drawn by poppler's own renderer, kept for every page as pdftoppm
// keeps it, so that the fonts it loads are loaded once. Kept apart from the host's types,
// whose names poppler's headers use for their own.
class PopplerDocument {
public:
    // The data must outlive the document. Throws std::runtime_error when poppler cannot read it.
    explicit PopplerDocument(const std::string& data);
    ~PopplerDocument();
    PopplerDocument(const PopplerDocument&) = delete;
    PopplerDocument& operator=(const PopplerDocument&) = delete;

    int PageCount() const;

    // RGB rows of the slice (x, y, width, height) of the page drawn at the resolution, in
    // pixels from the top-left corner of the page as displayed; rowBytes apart.
    struct Slice {
        const std::uint8_t* data = nullptr;
        int width = 0;
        int height = 0;
        int rowBytes = 0;
    };
    // Valid until the next call. Throws std::runtime_error when the page cannot be drawn.
    Slice Draw(int pageIndex, double resolution, int x, int y, int width, int height);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
