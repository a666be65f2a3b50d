#pragma once
// Models. For now only what property values need of a model; the model layer
// fills in the rest of the interface.

#include <cstdint>

namespace opf {

class object;

class model {
public:
    model() = default;
    model(const model&) = delete;
    model& operator=(const model&) = delete;
    virtual ~model() = default;

    // The object with the id, null when the model has none.
    virtual object* find_object(std::uint32_t id) const = 0;
};

}  // namespace opf
