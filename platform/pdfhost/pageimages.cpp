/*
 * Adds up the declared width times height of the images a page draws. A resource walk gathers the
 * XObjects, which are measured from their dictionaries, and the content streams, which are decoded
 * and tokenized to find inline images. A size that is missing or unusable counts as zero, so one
 * damaged image does not spoil the sum.
 */
#include "platform/pdfhost/pageimages.h"

#include <cmath>
#include <memory>

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFTokenizer.hh>

#include "platform/pdfhost/pageresources.h"

namespace {

// Turns a declared size into whole pixels: 12.7 gives 12, while a negative, infinite or
// non-numeric value gives 0. The result stays a double, so multiplying two huge sizes cannot
// overflow an integer.
double Dimension(QPDFObjectHandle value)
{
    if (!value.isNumber()) {
        return 0;
    }
    const double number = value.getNumericValue();
    return std::isfinite(number) && number > 0 ? std::floor(number) : 0;
}

double ImagePixels(QPDFObjectHandle image)
{
    if (!image.isStream()) {
        return 0;
    }
    QPDFObjectHandle dictionary = image.getDict();
    if (!dictionary.getKey("/Subtype").isNameAndEquals("/Image")) {
        return 0;
    }
    double pixels = Dimension(dictionary.getKey("/Width")) * Dimension(dictionary.getKey("/Height"));
    QPDFObjectHandle mask = dictionary.getKey("/SMask");
    if (mask.isStream()) {
        // A soft mask is an image with a size of its own: 100 by 50 with a mask of the same size
        // counts 10000.
        pixels += Dimension(mask.getDict().getKey("/Width")) * Dimension(mask.getDict().getKey("/Height"));
    }
    return pixels;
}

double NumberOf(const QPDFTokenizer::Token& token)
{
    if (token.getType() != QPDFTokenizer::tt_integer && token.getType() != QPDFTokenizer::tt_real) {
        return 0;
    }
    const double number = std::strtod(token.getValue().c_str(), nullptr);
    return std::isfinite(number) && number > 0 ? std::floor(number) : 0;
}

// The inline images of one content stream: BI, its entries, ID and the data.
double InlineImagePixels(QPDFObjectHandle stream)
{
    std::shared_ptr<Buffer> data;
    try {
        data = stream.getStreamData(qpdf_dl_generalized);
    } catch (const std::exception&) {
        return 0; // a stream that cannot be decoded draws nothing
    }
    const std::string_view text(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    // A plain search spares most of the work for streams without inline images; a hit may still be
    // part of other text, which the tokens below decide.
    if (text.find("BI") == std::string_view::npos) {
        return 0;
    }
    auto input = std::make_shared<BufferInputSource>("content", data.get());
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    double pixels = 0;
    bool inImage = false;
    double width = 0;
    double height = 0;
    std::string key;
    for (;;) {
        // With the last argument true a malformed token is returned as tt_bad instead of thrown,
        // and the images counted before it still stand.
        const QPDFTokenizer::Token token = tokenizer.readToken(input, "content", true);
        const QPDFTokenizer::token_type_e type = token.getType();
        if (type == QPDFTokenizer::tt_eof || type == QPDFTokenizer::tt_bad) {
            break;
        }
        if (type == QPDFTokenizer::tt_word && token.getValue() == "BI") {
            inImage = true;
            width = height = 0;
            key.clear();
        } else if (inImage && type == QPDFTokenizer::tt_word && token.getValue() == "ID") {
            pixels += width * height;
            inImage = false;
            // The binary data up to EI is then read as one token; read as ordinary syntax, its
            // bytes could pass for operators.
            tokenizer.expectInlineImage(input);
        } else if (inImage && type == QPDFTokenizer::tt_name) {
            key = token.getValue();
            // The key must last until the next token, its value, so this skips the clearing below.
            // In "/CS /G /W 8" the value /G becomes the key for a moment, then /W replaces it
            // before 8 arrives.
            continue;
        } else if (inImage && (key == "/W" || key == "/Width")) {
            width = NumberOf(token);
        } else if (inImage && (key == "/H" || key == "/Height")) {
            height = NumberOf(token);
        }
        key.clear();
    }
    return pixels;
}

} // namespace

double PageImagePixels(QPDFObjectHandle page)
{
    // Previews draw what a screen shows.
    PageResourceWalk walk("XObject", PageResourceWalk::Annotations::kShown);
    walk.AddPage(page);
    double pixels = 0;
    for (const auto& found : walk.Found()) {
        pixels += ImagePixels(found.second);
    }
    for (QPDFObjectHandle stream : walk.ContentStreams()) {
        pixels += InlineImagePixels(stream);
    }
    return pixels;
}
