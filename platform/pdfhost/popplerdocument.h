#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A PDF document drawn by poppler's own renderer, kept for every page as pdftoppm keeps it, so
// that the fonts it loads are loaded once. Every page draws its whole media box, turned as the
// host reads its rotation. Kept apart from the host's types, whose names poppler's headers use
// for their own. A call in which poppler's repair of a damaged file goes round without end
// throws std::runtime_error, and so does every later call but the page check.
class PopplerDocument {
public:
    // The data must outlive the document. Throws std::runtime_error when poppler cannot read it.
    explicit PopplerDocument(const std::string& data);
    // The file open at the descriptor, which the document takes over and reads as it needs it.
    // Throws std::runtime_error when poppler cannot read it.
    explicit PopplerDocument(int descriptor);
    ~PopplerDocument();
    PopplerDocument(const PopplerDocument&) = delete;
    PopplerDocument& operator=(const PopplerDocument&) = delete;

    int PageCount() const;
    // The descriptor of the file read; -1 for data in memory.
    int FileDescriptor() const;
    // Whether the page at the index is the object of that number and generation; not when
    // poppler's repair of the file goes round without end.
    bool IsPageObject(int pageIndex, int number, int generation) const;

    // RGB rows of the slice (x, y, width, height) of the page drawn at the resolution, in
    // pixels from the top-left corner of the page as displayed; rowBytes apart.
    struct Slice {
        const std::uint8_t* data = nullptr;
        int width = 0;
        int height = 0;
        int rowBytes = 0;
    };
    // Valid until the next call. Throws std::runtime_error when the page cannot be drawn.
    Slice Draw(int pageIndex, double resolution, int rotation, int x, int y, int width, int height);

    // The image pixels that drawing the page decodes, as its images declare them in the page
    // as poppler reads it; counted once per page. Throws std::out_of_range for no page.
    double ImagePixels(int pageIndex);

private:
    void Start();
    Slice DrawSlice(int pageIndex, double resolution, int rotation, int x, int y, int width, int height);
    double WalkForImages(int pageIndex);

    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
