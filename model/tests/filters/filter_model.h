#pragma once
// A new model with tables, a model subset and its Attached Types, made and
// changed one transaction at a time; closed when the test ends.

#include <cstdint>
#include <string>
#include <vector>

#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx_test {

inline constexpr std::uint32_t table_type = 6;
inline constexpr std::uint32_t view_type = 14;
inline constexpr std::uint32_t model_subset_type = 4;
inline constexpr std::uint32_t attached_type = 261;
inline constexpr std::uint32_t filter_type = 268;

namespace prop {
inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t comment = 39;
inline constexpr std::uint32_t not_displayed = 77;
inline constexpr std::uint32_t built_in = 471;
inline constexpr std::uint32_t object_type = 1117;
inline constexpr std::uint32_t property_type = 1162;
inline constexpr std::uint32_t property_value = 1163;
inline constexpr std::uint32_t combine_op = 1164;
inline constexpr std::uint32_t is_not = 1166;
inline constexpr std::uint32_t members = 1169;
inline constexpr std::uint32_t value_type = 1170;
inline constexpr std::uint32_t filtered_objects = 1171;
inline constexpr std::uint32_t candidate_objects = 1173;
}  // namespace prop

class filter_model {
public:
    // kind 0: the kind new models get.
    explicit filter_model(std::uint32_t kind = 0);
    ~filter_model();
    filter_model(const filter_model&) = delete;
    filter_model& operator=(const filter_model&) = delete;

    opf::model* model() const { return root_->model(); }
    opf::object* root() const { return root_; }
    // A new object under the owner (the root when null), named when a name is given.
    opf::object* make(std::uint32_t type, opf::object* owner = nullptr, const std::string& name = {});
    // An Attached Type of a new model subset, listing the type.
    opf::object* attachedTypeOf(std::uint32_t type);
    // Each change in a transaction of its own; the change's answer.
    bool set(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value);
    bool remove(opf::object* o, std::uint32_t property_id);
    // The model's binary form without history.
    std::string bytes() const;

private:
    opf::object* root_;
};

std::vector<opf::object*> listed(const opf::object* holder, std::uint32_t property_id);

}  // namespace nbx_test
