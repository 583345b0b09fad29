#pragma once

class PDFDoc;

// The image pixels that poppler's drawing of a page decodes, as its images declare them: the
// page read the way poppler reads the file, every image, image mask and soft mask drawn by its
// contents, forms, patterns, Type 3 glyphs and shown annotations. Nothing is decoded, so a
// file that declares far more pixels than it holds is counted at once.
double PopplerPageImagePixels(PDFDoc& pdf, int pageNumber);
