#pragma once

#include <optional>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

#include "platform/pdfhost/hostapi.h"
#include "platform/pdfhost/pageresources.h"

// The inks a page prints with: the four process inks, then the colourants of the Separation
// and DeviceN spaces of its resources, its images and shadings (nested forms included), each
// name once without regard to case; "All" and "None" are no inks.
// With a memo from NewPageInkMemo, what lies below resources that pages share is walked once
// for all of them; the inks are the same as without it.
std::vector<PageInk> CollectPageInks(QPDFObjectHandle page, PageResourceMemo* memo = nullptr);

// A memo for the ink walks of one unchanged document.
PageResourceMemo NewPageInkMemo();

// The display colour of full tint of one colourant: the tint transform evaluated for it and
// the result taken from the alternate space to RGB. None when either cannot be evaluated.
std::optional<PageInk> DisplayColourOf(QPDFObjectHandle alternate, QPDFObjectHandle tintTransform,
                                       const std::vector<double>& tints);
