#pragma once

#include <vector>

#include "model/hostlink.h"

class Impo;

// Finds, before a generation posts anything, the first length its requests would carry that
// the host cannot write: a sheet longer than a PDF page can be (an automatic sheet as long as
// its block would have to be), or a point or box further from the sheet's corner than the
// host's 16.16 fixed-point lengths reach. It draws the sheets as
// the generation does, through a link of its own that posts nothing; the job stays as it was.
class OutputRangeCheck : public HostLink {
public:
    enum class Fault { kNone, kSheetTooLong, kBeyondFixed };

    struct Finding {
        Fault fault = Fault::kNone;
        // The offending length in points.
        double points = 0;
        const Impo* impo = nullptr;
    };

    // The lengths of the requests are in the unit given.
    static Finding Check(const std::vector<Impo*>& impositions, LengthUnit unit);

    void RequestNewSheetPage(const DPoint& origin, const DSize& sheetSize, const DRect& positionsExtent,
                             const DRect& bleedExtent) override;
    void RequestPlacePageForm(const DPoint& origin, const SourcePage& page, const DPoint& placement,
                              const DPoint& trimPosition, double scale, int rotation, const DRect& clip) override;
    void RequestPlacePdfForm(const DPoint& origin, const MarkStrip& strip, const DPoint& placement,
                             const DPoint& trimPosition, double scale, int rotation, const DRect& clip) override;
    void RequestAddHorizontalLine(const DPoint& origin, const DPoint& centre, double length, double lineWidth,
                                  const CmykColour& colour) override;
    void RequestAddVerticalLine(const DPoint& origin, const DPoint& centre, double length, double lineWidth,
                                const CmykColour& colour) override;
    void RequestAddCircle(const DPoint& origin, const DPoint& centre, double radius, double lineWidth,
                          const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked) override;
    void RequestAddRectangle(const DPoint& origin, const DPoint& centre, double side, double lineWidth,
                             const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked) override;
    void RequestAddText(const DPoint& origin, const wxString& text, const DPoint& start, const wxString& faceName,
                        double fontSize, const CmykColour& colour, int orientation, bool newBlock) override;
    // Once a length is found, the rest of the run is not drawn.
    bool IsGenerationCancelled() override;
    bool OnlyCounts() override;

private:
    explicit OutputRangeCheck(LengthUnit unit) : m_unit(unit) {}

    double Points(double length) const;
    void CheckSheetSide(double side);
    void Note(Fault fault, double points);
    // x and y of a point relative to the sheet origin, and y as the host turns it upward.
    void CheckPoint(const DPoint& origin, const DPoint& point);
    void CheckSpan(const DPoint& origin, const DPoint& centre, double halfWidth, double halfHeight);
    void CheckRect(const DPoint& origin, const DRect& rect);

    LengthUnit m_unit;
    double m_sheetHeight = 0;
    const Impo* m_impo = nullptr;
    Finding m_finding;
};
