#pragma once

#include <optional>
#include <string>

// Simple properties of an XMP packet (UTF-8), read and written in place so that the rest of
// the packet stays as it was. A property is found as an element or an attribute of an
// rdf:Description under any prefix bound to its namespace; a language alternative gives its
// first item.
std::optional<std::string> ReadXmpProperty(const std::string& packet, const std::string& namespaceUri,
                                           const std::string& property);
// Answers the changed packet; an empty packet becomes a new one.
std::string WriteXmpProperty(const std::string& packet, const std::string& namespaceUri, const std::string& prefix,
                             const std::string& property, const std::string& value);
