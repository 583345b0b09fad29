#pragma once

#include <optional>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

#include "platform/pdfhost/hostapi.h"
#include "platform/pdfhost/pageresources.h"

// The inks a page prints with: the four process inks, then the colourants of the Separation
// and DeviceN spaces of its resources, its images and shadings (nested forms included), each
// name once without regard to case; "All" and "None" are no inks.
// With the document's memo, what pages share is walked once for all of them; the inks are the
// same as without it.
class PageInkMemo;
std::vector<PageInk> CollectPageInks(QPDFObjectHandle page, PageInkMemo* memo = nullptr);

// What the ink walks of one unchanged document found: what lies below the resources its pages
// share, and the inks of the last page read that draws no annotation, with its shared resource
// dictionary (pages that share one mostly follow each other).
class PageInkMemo {
public:
    PageInkMemo();

private:
    friend std::vector<PageInk> CollectPageInks(QPDFObjectHandle page, PageInkMemo* memo);

    PageResourceMemo m_below;
    QPDFObjGen m_lastResources;
    std::vector<PageInk> m_lastInks;
};

// The display colour of full tint of one colourant: the tint transform evaluated for it and
// the result taken from the alternate space to RGB. None when either cannot be evaluated.
std::optional<PageInk> DisplayColourOf(QPDFObjectHandle alternate, QPDFObjectHandle tintTransform,
                                       const std::vector<double>& tints);
