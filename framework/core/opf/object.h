#pragma once
// Model objects. For now only what property values need of an object; the
// object layer fills in the rest of the interface.

#include <cstdint>
#include <string>

namespace opf {

class object {
public:
    object() = default;
    object(const object&) = delete;
    object& operator=(const object&) = delete;
    virtual ~object() = default;

    virtual std::uint32_t id() const = 0;
    // The object's name as shown to users (the Name property).
    virtual std::string name() const = 0;
};

}  // namespace opf
