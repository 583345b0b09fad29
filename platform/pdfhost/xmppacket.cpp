/*
 * Reads and writes single XMP properties by searching the packet's text, without an XML parser.
 * Both public functions first collect the prefixes bound to the namespace, then let FindProperty
 * locate the value under each prefix in turn. Reading unescapes the span that is found; writing
 * replaces it with the escaped value, or adds a new description when there is none. The caller's
 * packet is left alone and the changed text is returned.
 */
#include "platform/pdfhost/xmppacket.h"

#include <vector>

namespace {

// Serves both as the test for a usable packet and as the place where new descriptions go in.
const std::string kRdfEnd = "</rdf:RDF>";

std::string Escape(const std::string& text)
{
    std::string out;
    // Goes over the input once, so the ampersand of an entity just added is not escaped again:
    // "a<b" becomes "a&lt;b".
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& text)
{
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    // Moves past each entity it replaces and never reads its own output: "&amp;lt;" becomes
    // "&lt;", not "<". Entities outside the table are copied as they stand.
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : kEntities) {
            const std::string name(entity);
            if (text.compare(i, name.size(), name) == 0) {
                out += c;
                i += name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += text[i++];
        }
    }
    return out;
}

// The prefixes bound to the namespace anywhere in the packet.
std::vector<std::string> PrefixesOf(const std::string& packet, const std::string& namespaceUri)
{
    std::vector<std::string> prefixes;
    for (const char quote : {'"', '\''}) {
        // Both quotes belong to the search text, so a longer URI that merely starts with this one
        // does not match.
        const std::string tail = "=" + std::string(1, quote) + namespaceUri + std::string(1, quote);
        for (std::size_t at = packet.find(tail); at != std::string::npos; at = packet.find(tail, at + 1)) {
            // Looks back from the equals sign to the nearest declaration: in xmlns:dc="..." the
            // prefix is the "dc" between the colon and the sign. A prefix declared several times
            // is listed several times, which only repeats a search.
            const std::size_t colon = packet.rfind("xmlns:", at);
            if (colon != std::string::npos && colon + 6 <= at) {
                prefixes.push_back(packet.substr(colon + 6, at - colon - 6));
            }
        }
    }
    return prefixes;
}

// Where a property's value stands: [begin, end) of its text.
struct Span {
    std::size_t begin = std::string::npos;
    std::size_t end = std::string::npos;
    // Testing begin is enough, since FindProperty returns either both ends or neither. An empty
    // value counts as found, with begin equal to end.
    bool Found() const { return begin != std::string::npos; }
};

Span FindProperty(const std::string& packet, const std::string& name)
{
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    const std::size_t element = packet.find(open);
    if (element != std::string::npos) {
        Span span{element + open.size(), packet.find(close, element)};
        // An element that is never closed counts as not found; the attribute form is not tried
        // after it.
        if (span.end == std::string::npos) {
            return Span();
        }
        // A language alternative: the first rdf:li.
        const std::size_t li = packet.find("<rdf:li", span.begin);
        // The bound keeps an item of a later property from being taken for this one's.
        if (li != std::string::npos && li < span.end) {
            // The item's tag may carry attributes such as xml:lang, so its text starts after the
            // next ">".
            const std::size_t start = packet.find('>', li);
            const std::size_t stop = packet.find("</rdf:li>", li);
            if (start != std::string::npos && stop != std::string::npos && stop < span.end) {
                return Span{start + 1, stop};
            }
        }
        return span;
    }
    for (const char quote : {'"', '\''}) {
        // The leading space makes the name match whole, not as the tail of a longer one.
        const std::string attribute = " " + name + "=" + std::string(1, quote);
        const std::size_t at = packet.find(attribute);
        if (at != std::string::npos) {
            const std::size_t begin = at + attribute.size();
            const std::size_t end = packet.find(quote, begin);
            if (end != std::string::npos) {
                return Span{begin, end};
            }
        }
    }
    return Span();
}

std::string NewPacket()
{
    // Holds an empty rdf:RDF, so that WriteXmpProperty finds the closing tag it inserts before.
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "</rdf:RDF>\n"
           "</x:xmpmeta>\n"
           "<?xpacket end=\"w\"?>";
}

} // namespace

std::optional<std::string> ReadXmpProperty(const std::string& packet, const std::string& namespaceUri,
                                           const std::string& property)
{
    for (const std::string& prefix : PrefixesOf(packet, namespaceUri)) {
        const Span span = FindProperty(packet, prefix + ":" + property);
        if (span.Found()) {
            // An empty property gives an empty string; only a missing one gives nullopt.
            return Unescape(packet.substr(span.begin, span.end - span.begin));
        }
    }
    return std::nullopt;
}

std::string WriteXmpProperty(const std::string& packet, const std::string& namespaceUri, const std::string& prefix,
                             const std::string& property, const std::string& value)
{
    // A packet without the closing tag, an empty one included, is replaced whole by a new one.
    std::string out = packet.find(kRdfEnd) == std::string::npos ? NewPacket() : packet;
    for (const std::string& bound : PrefixesOf(out, namespaceUri)) {
        const Span span = FindProperty(out, bound + ":" + property);
        if (span.Found()) {
            // Only the text of the value is exchanged, so the surrounding markup stays, and so do
            // the further items of a language alternative.
            return out.replace(span.begin, span.end - span.begin, Escape(value));
        }
    }
    // The description declares the prefix itself, so it need not be bound elsewhere in the packet.
    const std::string description = "<rdf:Description rdf:about=\"\" xmlns:" + prefix + "=\"" + namespaceUri +
                                    "\">\n<" + prefix + ":" + property + ">" + Escape(value) + "</" + prefix + ":" +
                                    property + ">\n</rdf:Description>\n";
    // The tag is certain to be there, as a packet without it was replaced above.
    return out.insert(out.rfind(kRdfEnd), description);
}
