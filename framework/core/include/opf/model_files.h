#pragma once
// Helpers of the readers and writers of model files that need more than
// the model interface: telling what a file's first characters can be, and
// giving a model back its id when a save under a new one failed.

#include <string>
#include <string_view>

#include "opf/guid.h"

namespace opf {

class model;
class object;
class xml_element;

// What stands before the document element of an XML model file: an XML
// declaration, comments, processing instructions and white space, never a
// document type declaration. The program never writes one, and its
// entities could make gigabytes of a small file. False, with the reason,
// when the text (UTF-8, or UTF-16 by its byte order mark or its first
// characters) holds one there; whatever else is wrong is the parser's to
// say.
bool check_xml_model_prolog(std::string_view text, std::string& reason);

// False, with the line, the column and the reason, when an element of the
// text carries more attributes than any element of a model file: checked
// before the parser sees the text, whose own work on each attribute grows
// with the square of their number.
bool check_xml_model_attributes(std::string_view text, std::string& reason);

// "line L, column C" of the start tag of the element with the number (from
// 1, in document order) in the text.
std::string xml_place_of_element(std::string_view text, std::size_t number);

// Gives the model back an id it had: a save under a new id that failed
// leaves the model as it was.
void restore_model_id(model& m, const guid& id);

// Writes the object's record with its sub-tree onto `element`, in the form
// the XML model file gives it (the id as the element's attribute, values,
// links and children inside), for a host that shows one object's XML.
// False for a null element.
bool write_object_xml(const object& o, xml_element* element);

}  // namespace opf
