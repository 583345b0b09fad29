#include "widgets/imagelookup.h"

#include <string>
#include <unordered_map>

#include "widgets/controlbitmaps.h"
#include "widgets/paletteimages.h"

namespace {

// Drawers by lower-case name, and what each has drawn; used on the GUI thread only. Every
// window draws its buttons' images as it is made, and drawing them again for each window took
// longer than making the window.
struct ImageIndex {
    std::unordered_map<std::wstring, ImageDrawer> drawers;
    std::unordered_map<const NamedImage*, bool> tables;
    std::unordered_map<std::wstring, wxImage> drawn;
};

std::wstring IndexKey(const wxString& name)
{
    return name.Lower().ToStdWstring();
}

void AddTo(ImageIndex& index, const NamedImage* images, std::size_t count)
{
    if (!index.tables.emplace(images, true).second)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        const std::wstring key = IndexKey(images[i].name);
        index.drawers[key] = images[i].draw;
        index.drawn.erase(key);
    }
}

ImageIndex& Index()
{
    static ImageIndex index = [] {
        ImageIndex made;
        const ImageTableView controls = ControlImages();
        AddTo(made, controls.images, controls.count);
        const ImageTableView palettes = PaletteImages();
        AddTo(made, palettes.images, palettes.count);
        return made;
    }();
    return index;
}

} // namespace

void AddImageTable(const NamedImage* images, std::size_t count)
{
    AddTo(Index(), images, count);
}

wxImage LookupImage(const wxString& name)
{
    ImageIndex& index = Index();
    const std::wstring key = IndexKey(name);
    auto drawn = index.drawn.find(key);
    if (drawn == index.drawn.end()) {
        const auto found = index.drawers.find(key);
        if (found == index.drawers.end())
            return wxImage();
        drawn = index.drawn.emplace(key, found->second()).first;
    }
    // A copy of its own: a caller may write into the pixels it was given.
    return drawn->second.Copy();
}

wxBitmap LookupBitmap(const wxString& name)
{
    const wxImage image = LookupImage(name);
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}

wxIcon LookupIcon(const wxString& name)
{
    const wxBitmap bitmap = LookupBitmap(name);
    wxIcon icon;
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}

wxCursor LookupCursor(const wxString& name)
{
    const wxImage image = LookupImage(name);
    return image.IsOk() ? wxCursor(image) : wxNullCursor;
}
