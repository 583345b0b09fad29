#pragma once

#include <cstddef>
#include <cstdint>

#include <wx/font.h>
#include <wx/string.h>

#include "foundation/cmykcolour.h"
#include "foundation/dpoint.h"
#include "foundation/drect.h"
#include "foundation/lengthunit.h"
#include "model/markstrip.h"

class HostLink;
class JobFile;
class wxWindow;
class wxDC;
class wxPoint;
class Margins;
class MarkDrawParams;
class SheetCanvas;
class ViewTransform;
struct GridFrame;
struct MarkSheet;
struct MarkSurface;

// Which printer's marks an imposition prints and how: a master switch, ten kinds of marks,
// their sizes, widths and distances, the common values that locked kinds use, the sides of
// bars, strip and info line, what the info line shows and its font. Lengths are in
// GetLengthUnit(), line widths in GetWidthUnit(); the palettes address fields by control id.
class MarksSettings {
public:
    static constexpr std::int32_t kBlockKey = static_cast<std::int32_t>(0x8000000C);

    // Font codes as job files store them, whatever the toolkit's own values are.
    static constexpr int kFontCodeNormal = 90;
    static constexpr int kFontWeightLight = 91;
    static constexpr int kFontWeightBold = 92;
    static constexpr int kFontStyleItalic = 93;
    static constexpr int kFontStyleSlant = 94;
    // Point sizes of the info font that make sense on a sheet; the toolkit cannot build fonts far
    // outside them, so a file's size outside reads as the default.
    static constexpr int kDefaultFontSize = 10;
    static constexpr int kMinFontSize = 1;
    static constexpr int kMaxFontSize = 1000;
    static bool IsSensibleFontSize(int size) { return size >= kMinFontSize && size <= kMaxFontSize; }

    MarksSettings() = default;
    virtual ~MarksSettings() = default;
    MarksSettings(const MarksSettings&) = default;
    MarksSettings& operator=(const MarksSettings&) = default;

    // What would be printed: the details of a kind that is off do not count.
    bool operator==(const MarksSettings& other) const;
    bool operator!=(const MarksSettings& other) const { return !(*this == other); }
    // Every saved field but the locks.
    bool IsSameSettings(const MarksSettings& other) const;

    bool GetOption(int id) const;
    bool SetOption(int id, bool on);
    double GetValue(int id) const;
    bool SetValue(int id, double value);
    bool GetText(int id, wxString& text) const;
    bool SetText(int id, const wxString& text);
    bool GetChoice(int id, int& value) const;
    bool SetChoice(int id, int value);

    // Builds the info font from face, size, style and weight and takes back what the
    // system actually provides.
    void UpdateFont();
    // A font object made on the calling thread; copies of the settings carry only its
    // description, so no thread destroys another thread's font.
    wxFont GetFont() const;
    bool HasFont() const { return !m_fontDescription.empty(); }

    // Maps between the stored font codes and the toolkit's values; both forms are read.
    static int FontWeightCode(int weight);
    static int FontStyleCode(int style);
    static wxFontWeight ToolkitWeight(int code);
    static wxFontStyle ToolkitStyle(int code);

    LengthUnit GetLengthUnit() const { return m_lengthUnit; }
    LengthUnit GetWidthUnit() const { return m_widthUnit; }
    void ConvertUnits(LengthUnit newUnit);
    void ConvertWidthUnits(LengthUnit newUnit);

    bool IsQuickCompatible(int jobMode) const;
    void ResetForQuickMode(int jobMode);

    MarkStrip& GetStrip() { return m_strip; }
    const MarkStrip& GetStrip() const { return m_strip; }

    void Save(JobFile& writer) const;
    void WriteBlock(JobFile& writer, const wxString& name) const;
    bool Load(JobFile& reader, LengthUnit lengthUnit, LengthUnit widthUnit);
    // False when the block is not in the current group.
    bool ReadBlock(JobFile& reader, wxString& name, LengthUnit lengthUnit, LengthUnit widthUnit, bool optional);

    // Read-only views of the fields for the drawing code.
    bool IsEnabled() const { return m_enabled; }
    bool IsBlackMarks() const { return m_blackMarks; }
    bool HasRegMarks() const { return m_regMarks; }
    bool HasTrimMarks() const { return m_trimMarks; }
    bool HasBleedMarks() const { return m_bleedMarks; }
    bool HasInnerMarks() const { return m_innerMarks; }
    bool HasCentreMarks() const { return m_centreMarks; }
    bool HasColourBar() const { return m_colourBar; }
    bool HasGreyBar() const { return m_greyBar; }
    bool HasStrip() const { return m_stripOn; }
    bool HasCentreLines() const { return m_centreLines; }
    bool HasInfoLine() const { return m_infoLine; }
    bool IsRegLocked() const { return m_regLocked; }
    bool IsTrimLocked() const { return m_trimLocked; }
    bool IsBleedLocked() const { return m_bleedLocked; }
    bool IsInnerLocked() const { return m_innerLocked; }
    bool IsCentreLocked() const { return m_centreLocked; }
    bool IsInfoLocked() const { return m_infoLocked; }
    double GetCommonLength() const { return m_commonLength; }
    double GetCommonWidth() const { return m_commonWidth; }
    double GetCommonDistance() const { return m_commonDistance; }
    double GetBleedDistance() const { return m_bleedDistance; }
    bool IsBleedByPageBleed() const { return m_bleedByPageBleed; }
    int GetRegShape() const { return m_regShape; }
    int GetInnerShape() const { return m_innerShape; }
    int GetColourBarSide() const { return m_colourBarSide; }
    int GetGreyBarSide() const { return m_greyBarSide; }
    int GetStripSide() const { return m_stripSide; }
    // The locked info line stays at the top.
    int GetInfoSide() const { return m_infoLocked ? 2 : m_infoSide; }
    int GetStripSource() const { return m_stripSource; }
    const wxString& GetInfoText() const { return m_infoText; }
    const wxString& GetFontFace() const { return m_fontFace; }
    int GetFontSize() const { return m_fontSize; }
    int GetFontStyle() const { return m_fontStyle; }
    int GetFontWeight() const { return m_fontWeight; }

    // Drawing state: set by each drawing, copied but neither saved nor compared.
    bool IsFontChecked() const { return m_fontChecked; }
    void SetFontChecked(bool checked) { m_fontChecked = checked; }
    bool IsFontReplaced() const { return m_fontReplaced; }
    void SetFontReplaced(bool replaced) { m_fontReplaced = replaced; }
    const DPoint& GetDrawOrigin() const { return m_drawOrigin; }
    bool GetDrawPreviews() const { return m_drawPreviews; }
    wxWindow* GetDrawCanvas() const { return m_drawCanvas; }
    void SetDrawState(const DPoint& origin, bool previews, wxWindow* canvas);

    // ---- Drawing the marks, bars, strip and info line of one sheet side: one code for the
    // screen, the output document and measuring (engine/printermarks.cpp, edgeelements.cpp,
    // colourbars.cpp, infoline.cpp). Geometry is in the job's unit on the display's axes.
    // Edge-element kinds: 0 grey bar, 1 colour bar, 2 strip mark, 3 info line.
    // On screen or into the document; true when the info line's font was replaced or the
    // line had to be switched off, so that the palettes must follow.
    bool Draw(wxDC* dc, wxWindow* canvas, const ViewTransform* view, bool back, bool oneSided,
              const DPoint& sheetOrigin, const MarkSheet& sheet, double displayWidth, bool previews,
              bool toDocument);
    // Into the output document through the link given.
    bool DrawToDocument(HostLink& output, bool back, bool oneSided, const DPoint& sheetOrigin, const MarkSheet& sheet,
                        double displayWidth);
    // Draws nothing: raises the extents to the room the marks need beyond the grid.
    void DrawOnDC(wxDC* dc, const ViewTransform* view, bool back, bool oneSided, const MarkSheet& sheet,
                  Margins& extents);
    void DrawSheetMarks(const MarkSurface& surface, const MarkSheet& sheet, Margins& extents);
    // A group by its kind's switch (trim, bleed, registration, centre, inner marks) or by the
    // vertical or horizontal centre line's; a locked group takes the common values.
    MarkDrawParams GetMarkParams(int groupId, const DRect& layoutBlock) const;
    // Side index 0 top, 1 right, 2 bottom, 3 left.
    double GetBleedMarkDistance(int sideIndex, const Margins& bleeds) const;
    // The params' distance is the start of the line along it.
    void DrawMarkHLine(const MarkSurface& surface, double y, const MarkDrawParams& params) const;
    void DrawMarkVLine(const MarkSurface& surface, double x, const MarkDrawParams& params) const;
    // A registration or inner mark by the top-left corner of its square.
    void DrawTarget(const MarkSurface& surface, int shape, double x, double y, double size, double lineWidth) const;
    void AddHorizontalLine(const MarkSurface& surface, const DPoint& start, double length, double lineWidth,
                           const CmykColour& colour) const;
    void AddVerticalLine(const MarkSurface& surface, const DPoint& start, double length, double lineWidth,
                         const CmykColour& colour) const;
    void AddCircle(const MarkSurface& surface, const DPoint& centre, double radius, double lineWidth, bool filled,
                   const CmykColour& stroke, const CmykColour& fill) const;
    void DrawEdgeElement(int kind, const MarkSurface& surface, const MarkSheet& sheet, const GridFrame& frame,
                         Margins& extents);
    double GetEdgeElementLength(int kind, const DRect& layoutBlock) const;
    static void GetCellColour(CmykColour& out, int kind, int cell);
    void AddRectangle(const MarkSurface& surface, const DRect& rect, const CmykColour& stroke,
                      const CmykColour& fill, double lineWidth, bool stroked) const;
    // The info text without the colourant names.
    wxString FormatInfoText(const wxString& title, int sheetNumber, bool back, bool oneSided) const;
    void GetInfoPreview(wxString& text, bool& colourNames, bool& processOnly, const wxString& title,
                        int sheetNumber, bool oneSided) const;
    // One piece of text; on screen returns the pixel where the next piece continues.
    wxPoint AddText(const MarkSurface& surface, const wxString& text, const CmykColour& colour, int orientation,
                    const DPoint& position, int screenSize) const;
    // The registration colour, or process black with marks in black; the paper colour knocks out.
    CmykColour GetMarkColour() const;
    CmykColour GetPaperColour() const;

private:
    void DrawTrimMarks(const MarkSurface& surface, const MarkSheet& sheet, const GridFrame& frame,
                       Margins& extents) const;
    void DrawBleedMarks(const MarkSurface& surface, const MarkSheet& sheet, const GridFrame& frame,
                        Margins& extents) const;
    void DrawCentreMarks(const MarkSurface& surface, const MarkSheet& sheet, const GridFrame& frame,
                         Margins& extents) const;
    void DrawRegMarks(const MarkSurface& surface, const MarkSheet& sheet, const GridFrame& frame,
                      Margins& extents) const;
    void DrawInnerMarks(const MarkSurface& surface, const MarkSheet& sheet) const;
    void DrawCentreLines(const MarkSurface& surface, const MarkSheet& sheet) const;
    void AddLine(const MarkSurface& surface, const DPoint& start, double length, double lineWidth,
                 const CmykColour& colour, bool vertical) const;
    void DrawCells(int kind, const MarkSurface& surface, const DRect& element, int edge, double length) const;
    void DrawPdfStrip(const MarkSurface& surface, const DRect& element, int edge) const;
    void DrawStripPreview(const MarkSurface& surface, SheetCanvas& canvas, const DRect& element, int turns) const;
    bool DrawOnSurface(MarkSurface& surface, const MarkSheet& sheet);
    // False when the info line is to be skipped.
    bool CheckInfoFont(const MarkSurface& surface);
    void DrawInfoLine(const MarkSurface& surface, const MarkSheet& sheet, const DRect& element, int orientation,
                      int screenSize) const;
    // Takes the face, size, style and weight of a usable font.
    void AdoptFont(const wxFont& font);
    // ---- End of drawing ----

    struct BoolChoice {
        int id;
        bool MarksSettings::*field;
        bool value;
    };
    static const BoolChoice* FindBoolChoice(int id);
    // One field of the job-file block; exactly one pointer is set.
    struct FieldTag {
        std::int32_t tag;
        bool MarksSettings::*flag;
        int MarksSettings::*number;
        double MarksSettings::*length;
        wxString MarksSettings::*text;
    };
    static const FieldTag* FieldTags(std::size_t& count);
    bool* SwitchField(int id);
    bool* LockField(int id);
    int* ChoiceField(int id, int& value);
    double* ValueField(int id);
    bool GetChoiceOption(int id, bool& on) const;
    // Called with the sources already equal.
    bool SameStrip(const MarksSettings& other) const;
    bool SetLinePair(int id);
    void ConvertLengthFields(LengthUnit newUnit);
    void WriteFields(JobFile& writer) const;
    void ReadFields(JobFile& reader);

    MarkStrip m_strip;
    bool m_fontChecked = false;
    bool m_fontReplaced = false;
    // The native description of the font that UpdateFont built; empty: none.
    wxString m_fontDescription;
    DPoint m_drawOrigin;
    bool m_drawPreviews = false;
    wxWindow* m_drawCanvas = nullptr;
    LengthUnit m_lengthUnit = kUnitMillimetre;
    LengthUnit m_widthUnit = kUnitPoint;
    bool m_enabled = false;
    bool m_blackMarks = false;
    bool m_regMarks = false;
    bool m_trimMarks = false;
    bool m_bleedMarks = false;
    bool m_innerMarks = false;
    bool m_centreMarks = false;
    bool m_colourBar = false;
    bool m_greyBar = false;
    bool m_stripOn = false;
    bool m_centreLines = false;
    bool m_infoLine = false;
    bool m_regLocked = true;
    bool m_trimLocked = true;
    bool m_bleedLocked = true;
    bool m_innerLocked = true;
    bool m_centreLocked = true;
    bool m_colourBarLocked = true;
    bool m_greyBarLocked = true;
    bool m_stripLocked = true;
    bool m_spareLock = true;
    bool m_infoLocked = true;
    double m_commonLength = 5.0;
    double m_commonWidth = 0.2;
    double m_commonDistance = 3.0;
    double m_regSize = 5.0;
    double m_regWidth = 0.2;
    double m_regDistance = 3.0;
    double m_trimLength = 5.0;
    double m_trimWidth = 0.2;
    double m_trimDistance = 3.0;
    double m_bleedLength = 5.0;
    double m_bleedWidth = 0.2;
    double m_bleedDistance = 3.0;
    double m_bleedDistLeft = 3.0;
    double m_bleedDistTop = 3.0;
    double m_bleedDistBottom = 3.0;
    double m_bleedDistRight = 3.0;
    double m_innerSize = 5.0;
    double m_innerWidth = 0.2;
    double m_centreLength = 5.0;
    double m_centreWidth = 0.2;
    double m_centreDistance = 3.0;
    bool m_bleedByPageBleed = true;
    int m_regShape = 1;
    int m_innerShape = 1;
    bool m_infoName = true;
    bool m_regAtSheetCentre = false;
    bool m_regAtPageCentre = false;
    bool m_regAtSheetEdge = true;
    bool m_innerAtPageCentre = false;
    bool m_innerAtPageEdge = true;
    int m_colourBarSide = 0;
    int m_greyBarSide = 0;
    int m_stripSide = 2;
    int m_infoSide = 2;
    int m_stripSource = 1;
    bool m_verticalLines = false;
    bool m_verticalOnFront = true;
    bool m_verticalOnBack = true;
    bool m_horizontalLines = false;
    bool m_horizontalOnFront = true;
    bool m_horizontalOnBack = true;
    double m_lineDistance = 5.0;
    double m_lineWidth = 1.0;
    bool m_infoTextOn = true;
    wxString m_infoText;
    bool m_infoNumber = true;
    bool m_infoNumberFrom = false;
    int m_infoFirstNumber = 1;
    bool m_infoSidesEqual = true;
    bool m_infoColours = true;
    bool m_infoProcessOnly = false;
    bool m_infoDate = true;
    wxString m_fontFace;
    int m_fontSize = kDefaultFontSize;
    int m_fontStyle = kFontCodeNormal;
    int m_fontWeight = kFontCodeNormal;
    bool m_centreAtSheet = true;
    bool m_centreAtPages = false;
};
