#pragma once
// Private to the library: the first damaged text a reader met while a file
// was read, and where it stands. The readers of the XML forms take numbers
// and texts through the helpers of opf/xml.h, most of them without a way to
// hand a reason back; while a model file is read, those helpers note what
// they refuse here, and the file's reader refuses the file with the first
// note and its place.

#include <cstddef>
#include <string>
#include <string_view>

#include "opf/xml_node.h"

namespace opf {

class xml_fault_scope {
public:
    // The scope of this thread while it lives; an earlier one comes back
    // when it ends.
    xml_fault_scope();
    xml_fault_scope(const xml_fault_scope&) = delete;
    xml_fault_scope& operator=(const xml_fault_scope&) = delete;
    ~xml_fault_scope();

    // The scope open on this thread, or null.
    static xml_fault_scope* current();

    bool failed() const { return !reason_.empty(); }
    const std::string& reason() const { return reason_; }
    // Where the fault stands: the element of a whole tree it was found in
    // (null when it was found in a streamed part), and the number of the
    // element in document order, counted from 1 (0: unknown).
    const xml_element* element() const { return element_; }
    std::size_t element_number() const { return element_number_; }

    void note(const xml_element* at, std::string reason);
    // A parse handing elements out as they come counts them here, so that a
    // note made meanwhile knows the element it came from: the last one
    // started, unless a place is given (xml_fault_place).
    void follow(const std::size_t* elements_started) { elements_started_ = elements_started; }
    std::size_t elements_started() const { return elements_started_ != nullptr ? *elements_started_ : 0; }
    void clear();

private:
    friend class xml_fault_place;

    xml_fault_scope* outer_;
    std::string reason_;
    const xml_element* element_ = nullptr;
    std::size_t element_number_ = 0;
    const std::size_t* elements_started_ = nullptr;
    std::size_t placed_number_ = 0;
    const xml_element* placed_element_ = nullptr;
};

// While it lives, damage noted on this thread stands at the part of a
// record being read (a value's element, a record's element) rather than
// wherever inside it the reader found it, so that a file reads to the same
// place whether it is read as a tree or as it is parsed: given as an
// element of a whole tree, or as the number of a streamed one (which wins).
// The outermost place holds: damage anywhere in a history stands at the
// history's element, as its reader reads it once the parse is over.
class xml_fault_place {
public:
    explicit xml_fault_place(const xml_element* element);
    explicit xml_fault_place(std::size_t element_number);
    xml_fault_place(const xml_fault_place&) = delete;
    xml_fault_place& operator=(const xml_fault_place&) = delete;
    ~xml_fault_place();

private:
    xml_fault_scope* scope_;
    std::size_t number_before_ = 0;
    const xml_element* element_before_ = nullptr;
};

// The reason a read of the text refuses it for the scope's fault: its place
// ("line L, column C: ") and what was found there.
std::string describe_xml_fault(const xml_fault_scope& faults, std::string_view text);

// The fault's description followed by what the record's reader made of it
// (which value of which object), when it said anything.
std::string with_context(std::string fault, std::string_view context);

// The number in document order (from 1) of an element of a whole tree; 0
// when it is not found under its document.
std::size_t xml_element_number(const xml_element& element);

}  // namespace opf
