#include "widgets/imagelookup.h"

#include <string>
#include <unordered_map>

#include "widgets/controlbitmaps.h"
#include "widgets/paletteimages.h"

namespace {

// Drawers by lower-case name; filled on the GUI thread only.
struct ImageIndex {
    std::unordered_map<std::wstring, ImageDrawer> drawers;
    std::unordered_map<const NamedImage*, bool> tables;
};

std::wstring IndexKey(const wxString& name)
{
    return name.Lower().ToStdWstring();
}

void AddTo(ImageIndex& index, const NamedImage* images, std::size_t count)
{
    if (!index.tables.emplace(images, true).second)
        return;
    for (std::size_t i = 0; i < count; ++i)
        index.drawers[IndexKey(images[i].name)] = images[i].draw;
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
    const ImageIndex& index = Index();
    const auto found = index.drawers.find(IndexKey(name));
    if (found == index.drawers.end())
        return wxImage();
    return found->second();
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
