#pragma once
// A model written as XML, damaged by editing the text, and read back: the
// states the hooks never let an edit make, as a damaged file holds them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx_test {

class damaged_model {
public:
    damaged_model(opf::model& source, const std::function<void(std::string&)>& damage);
    ~damaged_model();
    damaged_model(const damaged_model&) = delete;
    damaged_model& operator=(const damaged_model&) = delete;

    // The model read back; null when it could not be written or read.
    opf::model* get() const { return model_; }
    // The table of that name anywhere in the model read back.
    opf::object* table(const char* name) const;
    // The binary model file of the model read back.
    std::string bytes() const;

private:
    opf::model* model_ = nullptr;
};

// Where the first value of a property stands in a model file's XML text, at
// or after `from`, in either form the files have held: `<v p="id" t="code">`
// or, for a list of numbers, `<v e="code" p="id" t="1">` (what the program
// writes), or `<prop id="id">` (files written before).
struct value_element {
    std::size_t start = std::string::npos;     // its start tag; npos when there is none
    std::size_t end = std::string::npos;       // one past its end tag
    std::size_t list_end = std::string::npos;  // where a vector's elements end
    bool is_list_text = false;                 // a list of numbers as one text, `<v e="8" p="id" t="1">1 2</v>`
};
value_element findValueElement(const std::string& xml, std::uint32_t property_id, std::size_t from = 0);

// Points the first reference to object `from` in a value of the property
// (a single reference or an element of a list) at object `to`; false when no
// value of the property refers to `from`.
bool replaceReference(std::string& xml, std::uint32_t property_id, std::uint32_t from, std::uint32_t to);

// Removes the first value of the property from the XML text, at or after
// `from` (a position in the text).
void eraseFirstProperty(std::string& xml, std::uint32_t property_id, std::size_t from = 0);

// Removes the element of the object with that id, with everything it owns,
// from the XML text: the file then lacks the object while every reference
// to it stays. False when the text has no such object.
bool eraseObjectElement(std::string& xml, std::uint32_t id);

// Appends references to the objects to the first vector value of the
// property at or after `from`, in the form the list is written in.
void appendReferences(std::string& xml, std::uint32_t property_id, const std::vector<std::uint32_t>& ids,
                      std::size_t from = 0);

}  // namespace nbx_test
