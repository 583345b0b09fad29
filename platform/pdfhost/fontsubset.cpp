/*
 * Hands the wanted glyphs and characters to HarfBuzz's subsetter and returns the reduced font as
 * bytes of its own. Each HarfBuzz object created here sits in a unique_ptr that drops its
 * reference, so a throw at any step releases what was made before it.
 */
#include "platform/pdfhost/fontsubset.h"

#include <memory>

#include <hb-subset.h>

#include "platform/pdfhost/hosterrorcodes.h"
#include "platform/pdfhost/hosttypes.h"

namespace {

struct BlobDeleter {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct FaceDeleter {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct InputDeleter {
    void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};

[[noreturn]] void Fail()
{
    throw HostError(kHostErrorPdf, "The font cannot be cut down to the glyphs the document uses.");
}

} // namespace

std::string SubsetFontProgram(const std::string& program, int faceIndex, const std::set<unsigned>& glyphs,
                              const std::set<char32_t>& characters)
{
    // The blob points into the caller's string without copying it, so the string must stay
    // unchanged until the subset is done.
    std::unique_ptr<hb_blob_t, BlobDeleter> blob(hb_blob_create(
        program.data(), static_cast<unsigned>(program.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    std::unique_ptr<hb_face_t, FaceDeleter> face(hb_face_create(blob.get(), static_cast<unsigned>(faceIndex)));
    std::unique_ptr<hb_subset_input_t, InputDeleter> input(hb_subset_input_create_or_fail());
    if (!input)
        Fail();
    // This set and the character set below belong to the input and go with it; they are not
    // destroyed here.
    hb_set_t* glyphSet = hb_subset_input_glyph_set(input.get());
    for (const unsigned glyph : glyphs)
        hb_set_add(glyphSet, glyph);
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (const char32_t character : characters)
        hb_set_add(unicodes, character);
    // Without this flag the kept glyphs would be renumbered without gaps, so glyph 90 could become
    // glyph 2.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS);
    std::unique_ptr<hb_face_t, FaceDeleter> subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset)
        Fail();
    std::unique_ptr<hb_blob_t, BlobDeleter> out(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(out.get(), &length);
    if (!data || length == 0)
        Fail();
    return std::string(data, length);
}
