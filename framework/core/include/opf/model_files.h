#pragma once
// Helpers of the readers and writers of model files that need more than
// the model interface: telling what a file's first characters can be, and
// giving a model back its id when a save under a new one failed.

#include <cstdint>
#include <functional>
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

// While it lives, the reads of model files on this thread (both forms) tell
// `advanced` every few thousand objects how far they came: the largest
// object id read so far, against the counter of ids the file's header holds
// (ids are handed out in order, so the objects come in the order of their
// ids, mostly; a damaged file may hold a counter too low: `made` can pass
// it). The call comes in the middle of the read: it may show what it is
// told, but must not touch the model.
class model_read_progress {
public:
    using callback = std::function<void(std::uint64_t made, std::uint64_t promised)>;
    explicit model_read_progress(callback advanced);
    model_read_progress(const model_read_progress&) = delete;
    model_read_progress& operator=(const model_read_progress&) = delete;
    ~model_read_progress();

    // How often the reads tell: every this many objects.
    static constexpr std::uint64_t objects_between_calls = 4096;
    // Called by the reads for each object made: the count of them, the
    // largest id read and the header's counter.
    static void object_made(std::uint64_t count, std::uint64_t largest_id, std::uint64_t promised) {
        if (count % objects_between_calls == 0) tell(largest_id, promised);
    }

private:
    static void tell(std::uint64_t made, std::uint64_t promised);
    model_read_progress* outer_;
    callback advanced_;
};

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
