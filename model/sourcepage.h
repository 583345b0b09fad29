#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "foundation/colourantlist.h"
#include "foundation/dpoint.h"
#include "foundation/drect.h"
#include "foundation/fixedrect.h"
#include "foundation/lengthunit.h"
#include "foundation/margins.h"
#include "model/impousagepair.h"
#include "model/usagekeytranslation.h"

class JobFile;
struct PdfPageDescription;

// Scale modes of a page: as the imposition decides, fit or fill the target, the page's own factor.
enum PageScaleMode : int {
    kScaleAsImposition = 0,
    kScaleFit = 1,
    kScaleFill = 2,
    kScaleOwnFactor = 3,
};

// One page of a page group: a page of a source PDF with what placing it needs. Lengths are
// in the job's length unit; the PDF boxes stay in the host's fixed-point points. Trim box and
// bleed are stored unturned; the rotation turns them into what the user sees.
class SourcePage {
public:
    explicit SourcePage(bool placeholder = false);
    static SourcePage SourcePageForFile(const wxString& path, int pageNumber);
    // A page as the host read it; nothing is modified yet.
    static SourcePage InitFromPdfPage(const PdfPageDescription& description);
    // Every field, the flags and the reserved values included; the copy shares nothing with
    // its source. Copy construction and assignment are this same member-wise copy.
    static SourcePage CopyConstruct(const SourcePage& other) { return other; }

    bool IsValid() const { return !m_placeholder; }
    const wxString& GetFileName() const { return m_path; }
    int GetPageNumber() const { return m_pageNumber; }
    // Only a path equal in every character is replaced.
    void ReplaceFileName(const wxString& oldPath, const wxString& newPath);

    bool IsBlank() const { return m_blank; }
    void SetBlank(bool blank) { m_blank = blank; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    bool IsMarked() const { return m_marked; }
    void SetMarked(bool marked) { m_marked = marked; }

    int GetRotation() const { return m_rotation; }
    bool SetRotation(int rotation);
    int GetScaleMode() const { return m_scaleMode; }
    bool SetScaleMode(int mode);
    double GetScaleFactor() const { return m_scaleFactor; }
    // Also switches to the page's own factor.
    bool SetScaleFactor(double factor);
    int GetRepeat() const { return m_repeat; }
    void SetRepeat(int repeat) { m_repeat = repeat; }

    const DRect& GetTrimBox() const { return m_trimBox; }
    DRect GetRotatedTrimBox() const;
    DSize GetRotatedSize() const;
    // Sets the current and the source trim box together.
    void SetTrimBox(const DRect& rect);
    // Side as seen (0 top, 1 right, 2 bottom, 3 left); offset outwards from the source edge.
    void SetTrimSide(int side, double offset);
    Margins GetTrimOffsets() const;
    Margins GetBleed() const;
    void SetBleed(const Margins& seen);
    void SetBleedSide(int side, double value);
    void SetSourceBleed(const Margins& bleed) { m_sourceBleed = bleed; }
    const Margins& GetSourceBleed() const { return m_sourceBleed; }
    const DRect& GetSourceTrimBox() const { return m_sourceTrimBox; }
    DRect GetBleedBox() const;

    void SetPdfTrimBox(const FixedRect& box);
    void SetPdfBleed(const FixedRect& widths);
    void SetPdfMediaBox(const FixedRect& box) { m_pdfMediaBox = box; }
    const FixedRect& GetPdfTrimBox() const { return m_pdfTrimBox; }
    const FixedRect& GetPdfBleed() const { return m_pdfBleed; }
    const FixedRect& GetPdfMediaBox() const { return m_pdfMediaBox; }

    const ColourantList& GetColourants() const { return m_colourants; }
    void SetColourants(const ColourantList& colourants) { m_colourants = colourants; }

    // A blank page is never modified.
    bool IsModified() const { return !m_blank && m_modified; }
    void ConvertUnits(LengthUnit fromUnit, LengthUnit toUnit);

    DSize GetScaledSize(double impoFactor) const;
    // The factor for placing the page into a target; -1 when the page has no extent.
    double ComputeScale(int impoMode, double impoFactor, const DSize& targetSize) const;
    DSize GetPlacedSize(int impoMode, double impoFactor, const DSize& targetSize) const;
    DSize GetPlacedMargins(int impoMode, double impoFactor, const DSize& targetSize, Margins& bleed,
                           double& factor) const;

    bool IsIncluded(int key) const;
    void Include(int key);
    void SetIncluded(bool include, int key);
    void ClearKeys() { m_usageKeys.clear(); }
    const std::vector<int>& GetUsageKeys() const { return m_usageKeys; }
    void SetUsageKeys(const std::vector<int>& keys) { m_usageKeys = keys; }
    // False when the key would be one use more than a job file holds for a page.
    bool CanTakeKey(int key) const;
    // Some key other than this one and the common key.
    bool IsIncludedElsewhere(int key) const;
    // Gives the page to the key unless another imposition drawing from the same group uses it.
    void AssignRemaining(int key, const std::vector<ImpoUsagePair>& usagePairs, int groupId);
    // The same for every imposition to assign in one walk over the list: each takes the page
    // unless one before it uses the group and the page (the common key takes every page).
    void AssignRemaining(const std::vector<ImpoInOrder>& impositions, bool common, int groupId);

    // The page's values inside the page sub-group that the group opens.
    void Save(JobFile& writer) const;
    // Maps stored imposition keys to the keys they have now; false when the key count is
    // out of range, and then the job must not be loaded.
    bool Load(JobFile& reader, const std::vector<int>& storedKeys, const std::vector<int>& newKeys,
              LengthUnit fileUnit);
    bool Load(JobFile& reader, const UsageKeyTranslation& keys, LengthUnit fileUnit);

    int GetReservedA() const { return m_reservedA; }
    bool GetReservedB() const { return m_reservedB; }
    int GetReservedC() const { return m_reservedC; }
    int GetReservedD() const { return m_reservedD; }

private:
    void UpdateModified();
    void ReadUsageKeys(JobFile& reader, int count, const UsageKeyTranslation& keys);

    ColourantList m_colourants;
    bool m_modified = false;
    int m_rotation = 0;
    bool m_placeholder = false;
    std::vector<int> m_usageKeys;
    Margins m_bleed;
    FixedRect m_pdfTrimBox;
    FixedRect m_pdfBleed;
    DRect m_sourceTrimBox;
    Margins m_sourceBleed;
    DRect m_trimBox;
    FixedRect m_pdfMediaBox;
    wxString m_path;
    int m_pageNumber = -1;
    bool m_blank = false;
    int m_scaleMode = kScaleAsImposition;
    bool m_selected = false;
    bool m_marked = false;
    double m_scaleFactor = 1.0;
    int m_reservedA = 0;
    int m_repeat = 0;
    bool m_reservedB = false;
    int m_reservedC = 1;
    int m_reservedD = 1;
};
