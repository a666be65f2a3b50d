#pragma once
// The framework's own escaping of some string values before they go into a
// text node (the serializer escapes once more). The entity texts are part of
// the model file format.

#include <string>

namespace opf {

// & < > " ' CR LF become "&amp;" "&lt;" "&gt;" "&quot;" "&apos;" "&#13" "&#10".
std::string process_xml_data(std::string text);

// Exact inverse of process_xml_data: each entity that escaping produces is
// turned back into its character in one left-to-right pass, so text that
// held an entity literally (a user's "&lt;") comes back unchanged.
std::string& reverse_process_xml_data(std::string& text);

}  // namespace opf
