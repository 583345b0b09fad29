/*
 * Keeps text objects as lists of runs and writes them out as PDF text operators. Adding a run
 * encodes and measures its characters at once, in ems; the run's matrix turns these into page
 * units, font size included. Boxes, advances and operators are worked out from the stored run and
 * its current matrix, so a run can be moved without encoding it again.
 */
#include "platform/pdfhost/hosttextobjects.h"

namespace {

std::u32string Characters(const wxString& text)
{
    std::u32string out;
    for (const wxUniChar character : text)
        out += static_cast<char32_t>(character.GetValue());
    return out;
}

std::string MatrixOperands(const PdfMatrix& m)
{
    const double values[6] = {m.a, m.b, m.c, m.d, m.h, m.v};
    return ContentNumbers(values, 6);
}

} // namespace

std::vector<HostTextObjects::Run>& HostTextObjects::RunsOf(TextObject text)
{
    const auto it = m_texts.find(text);
    if (it == m_texts.end())
        throw HostError(kHostErrorBadHandle, "The text object is not known.");
    return it->second;
}

// Runs count from 0. The reference holds only until a run is added or the object is released.
HostTextObjects::Run& HostTextObjects::RunOf(TextObject text, int run)
{
    std::vector<Run>& runs = RunsOf(text);
    if (run < 0 || run >= static_cast<int>(runs.size()))
        throw HostError(kHostErrorBadArgument, "The text object has no run " + std::to_string(run) + ".");
    return runs[static_cast<std::size_t>(run)];
}

TextObject HostTextObjects::NewTextObject()
{
    m_documents.EnterService();
    const TextObject text(++m_last);
    m_texts[text];
    return text;
}

void HostTextObjects::AddTextRun(TextObject text, const wxString& characters, ContentFont font,
                                 const GraphicState& state, const PdfMatrix& textMatrix)
{
    m_documents.EnterService();
    std::vector<Run>& runs = RunsOf(text);
    // Filled apart and added last, so an exception from the font or the colours leaves the object
    // unchanged.
    Run run;
    run.document = m_fonts.DocumentOf(font);
    const HostDocumentFonts::Encoded encoded = m_fonts.Encode(font, Characters(characters));
    run.hex = encoded.hex;
    run.advance = encoded.advance;
    run.ascent = m_fonts.Ascent(font);
    run.descent = m_fonts.Descent(font);
    run.font = m_fonts.FontObject(font);
    m_colourSpaces.AppendFillOperators(run.colours, state, run.document);
    run.matrix = textMatrix;
    runs.push_back(std::move(run));
}

int HostTextObjects::TextRunCount(TextObject text)
{
    return static_cast<int>(RunsOf(text).size());
}

PdfBox HostTextObjects::TextRunBox(TextObject text, int index)
{
    const Run& run = RunOf(text, index);
    return TransformBox(run.matrix, PdfBox{0, run.descent, run.advance, run.ascent});
}

PdfPoint HostTextObjects::TextRunAdvance(TextObject text, int index)
{
    const Run& run = RunOf(text, index);
    // A displacement, so the matrix's h and v play no part: 2.5 ems with a = 12 and b = 0 give
    // (30, 0), and with a = 0 and b = 12 they give (0, 30).
    return PdfPoint{run.advance * run.matrix.a, run.advance * run.matrix.b};
}

PdfMatrix HostTextObjects::TextRunMatrix(TextObject text, int index)
{
    return RunOf(text, index).matrix;
}

void HostTextObjects::SetTextRunMatrix(TextObject text, int index, const PdfMatrix& matrix)
{
    RunOf(text, index).matrix = matrix;
}

void HostTextObjects::ReleaseTextObject(TextObject text)
{
    // Called for its check: erase alone would pass over an unknown handle in silence.
    RunsOf(text);
    m_texts.erase(text);
}

ContentOperators HostTextObjects::Operators(TextObject text, Document document)
{
    ContentOperators out;
    out.Add("BT\n");
    // The colours and the font hold within the text object: a run in those of the run before
    // it does not set them again (an info line is a dozen runs in two or three colours).
    const Run* before = nullptr;
    for (const Run& run : RunsOf(text)) {
        if (run.document != document)
            throw HostError(kHostErrorBadArgument, "The text's font belongs to another document than the page.");
        if (!before || !run.colours.SameAs(before->colours))
            out.Append(run.colours);
        // Fonts are compared by object identity. Tf sets size 1 because the matrix carries the
        // real size.
        if (!before || !run.font.isSameObjectAs(before->font))
            out.AddResource("Font", run.font).Add(" 1 Tf\n");
        // Tm replaces the text matrix instead of adding to it, so each run stands at its own place
        // whatever was drawn before.
        out.Add(MatrixOperands(run.matrix) + "Tm\n<" + run.hex + "> Tj\n");
        before = &run;
    }
    out.Add("ET\n");
    return out;
}
