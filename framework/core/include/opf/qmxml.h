#pragma once
// The XML callbacks that the domain library installs in the framework: the
// XML names of domain datatypes and which string properties are escaped
// before they go into a text node.

#include <cstdint>
#include <string>

namespace opf {

class qmxml {
public:
    qmxml() = default;
    qmxml(const qmxml&) = default;
    qmxml& operator=(const qmxml&) = default;
    virtual ~qmxml();

    virtual qmxml* clone() const = 0;
    // XML name of a domain datatype code, with two flags out.
    virtual bool datatype_xml_name(std::uint32_t code, std::string& name, bool& flag1, bool& flag2) const = 0;
    // Datatype code of an XML name, with the same two flags out.
    virtual bool datatype_from_xml_name(const std::string& name, std::uint32_t& code, bool& flag1,
                                        bool& flag2) const = 0;
    // True when a string property with this id is escaped in XML.
    virtual bool escape_text(std::uint32_t property_id) const = 0;
    // A second property-id test kept for the domain library.
    virtual bool special_text(std::uint32_t property_id) const = 0;
};

// The callbacks in force for this process, null while none are installed.
// The framework stores its kept copy here; it keeps ownership.
const qmxml* current_xml_callbacks();
void set_current_xml_callbacks(const qmxml* callbacks);

}  // namespace opf
