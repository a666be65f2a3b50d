#pragma once
// The framework as the domain's value tests need it: the domain datatypes
// registered through the domain's own registration, and a small meta model
// whose types carry properties of those datatypes under their real ids.

#include <cstdint>
#include <string>
#include <vector>

#include "opf/model.h"
#include "opf/object.h"

namespace nbx_test {

namespace type {
inline constexpr std::uint32_t table = 6;   // "Table": the properties below
inline constexpr std::uint32_t column = 7;  // "Column", child of a table
inline constexpr std::uint32_t schema = 9;  // "Schema"
}  // namespace type

namespace prop {
inline constexpr std::uint32_t bounds = 6;                 // Rectangle
inline constexpr std::uint32_t comment = 39;               // String
inline constexpr std::uint32_t schema = 54;                // Object Reference
inline constexpr std::uint32_t not_displayed = 77;         // Boolean
inline constexpr std::uint32_t coordinate_transform = 93;  // Transform
inline constexpr std::uint32_t top_left_point = 97;        // Point
inline constexpr std::uint32_t image_data = 211;           // Binary
inline constexpr std::uint32_t meta_datatype = 235;        // Meta Datatype
inline constexpr std::uint32_t meta_types = 659;           // Meta Filter
inline constexpr std::uint32_t auto_naming_macros = 807;   // Vector of Long String Pairs
inline constexpr std::uint32_t unique_name_options = 831;  // Vector of Unique Name Options
inline constexpr std::uint32_t source_model = 1252;        // Model
inline constexpr std::uint32_t instances = 1273;           // Ids Filter
inline constexpr std::uint32_t id_map = 1274;              // Id Map
inline constexpr std::uint32_t elements = 9001;            // Vector: values of any datatype
inline constexpr std::uint32_t flagged = 9002;             // Boolean, default true
inline constexpr std::uint32_t object_type = 9003;         // Object Type
inline constexpr std::uint32_t width = 9004;               // Short
inline constexpr std::uint32_t big = 9005;                 // Long Long
inline constexpr std::uint32_t references = 9006;          // Vector of Object References
}  // namespace prop

// Initialises the framework with the test builder (once per process).
void ensure_domain_framework();

// A new empty model, closed again when the fixture goes.
class scratch_model {
public:
    scratch_model();
    ~scratch_model();
    scratch_model(const scratch_model&) = delete;
    scratch_model& operator=(const scratch_model&) = delete;

    opf::model& model() { return *model_; }
    opf::model* operator->() { return model_; }
    opf::model* get() { return model_; }
    opf::object& root() { return *model_->as_object(); }

    // Creates an object inside a transaction of its own.
    opf::object* create(std::uint32_t type, opf::object* owner = nullptr);
    // Sets a value inside a transaction of its own; false when refused.
    bool set(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value);

private:
    opf::model* model_;
};

// Closes every open model that `before` did not list.
class open_models_guard {
public:
    open_models_guard();
    ~open_models_guard();
    open_models_guard(const open_models_guard&) = delete;
    open_models_guard& operator=(const open_models_guard&) = delete;

private:
    std::vector<opf::model*> before_;
};

}  // namespace nbx_test
