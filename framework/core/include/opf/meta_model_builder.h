#pragma once
// The application's declaration of its domain: datatypes, meta attributes and
// meta types, called once by the framework's initialisation in this order.

namespace opf {

class meta_model_builder {
public:
    virtual ~meta_model_builder() = default;
    virtual void register_property_types() = 0;
    virtual void register_meta_attributes() = 0;
    virtual void register_meta_objects() = 0;
};

}  // namespace opf
