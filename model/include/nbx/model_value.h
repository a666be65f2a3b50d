#pragma once
// Datatype 24 "Model": a model held as a property value (the source and
// previous models of a model source). The value points to the model and
// does not own it: the framework keeps it among its open models.

namespace opf {
class model;
}

namespace nbx {

struct NBXModelProp {
    opf::model* model = nullptr;

    // The same model, not two copies of one.
    bool operator==(const NBXModelProp&) const = default;
};

}  // namespace nbx
