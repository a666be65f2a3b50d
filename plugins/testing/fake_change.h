#pragma once
// A change record as an alter script's summary holds it, for tests of the
// generators' rules on changes: its kind, type and id, and what a test sets
// of its modified properties, moved children and owner.

#include <memory>
#include <string>
#include <vector>

#include "opf/delta.h"

namespace plugin_test {

class fake_change : public opf::delta_detail,
                    public opf::detail_modified,
                    public opf::detail_delete,
                    public opf::detail_create {
public:
    fake_change(int kind, std::uint32_t object_type, std::uint32_t id) : kind_(kind), type_(object_type), id_(id) {}

    int kind() const override { return kind_; }
    std::string object_name() const override { return "changed"; }
    std::uint32_t object_type() const override { return type_; }
    std::uint32_t object_id() const override { return id_; }
    opf::delta* delta() const override { return nullptr; }
    std::vector<opf::position_change*> child_order_changes() const override {
        std::vector<opf::position_change*> moved;
        for (const auto& change : moved_) moved.push_back(change.get());
        return moved;
    }
    std::vector<std::uint32_t> changed_properties() const override { return changed_; }
    std::vector<opf::position_change*> inherits_from_changes() const override { return {}; }
    opf::object* old_owner() const override { return nullptr; }
    opf::delta_detail* parent() const override { return nullptr; }
    opf::object* owner() const override { return owner_; }
    std::vector<opf::delta_detail*> children() const override { return {}; }
    std::int32_t position() const override { return -1; }

    std::vector<std::uint32_t> changed_;
    opf::object* owner_ = nullptr;
    std::vector<std::unique_ptr<opf::position_change>> moved_;

private:
    int kind_;
    std::uint32_t type_;
    std::uint32_t id_;
};

}  // namespace plugin_test
