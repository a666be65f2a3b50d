#pragma once
// A small model for the catalog's object rules: a new model of a chosen
// database kind, objects made under it with their values, closed when the
// test ends. Every edit runs in a transaction of its own.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "domain_framework.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx_test {

class catalog_model {
public:
    // kind 0: a model without a database object.
    explicit catalog_model(std::uint32_t kind = 0) : fw_(domain_framework()), root_(new_model_root()) {
        if (kind != 0) {
            opf::transaction_object t(model(), "Database");
            database_ = fw_.create_object(kind, root_);
            EXPECT_NE(database_, nullptr) << kind;
            EXPECT_TRUE(root_->set_property(336, opf::reference_property(database_)));
            EXPECT_TRUE(t.commit());
        }
    }
    ~catalog_model() {
        if (root_ != nullptr) {
            EXPECT_TRUE(fw_.delete_object(root_));
        }
    }
    catalog_model(const catalog_model&) = delete;
    catalog_model& operator=(const catalog_model&) = delete;

    opf::object* root() const { return root_; }
    opf::model* model() const { return root_->model(); }
    opf::object* database() const { return database_; }

    // A new object of the type under the owner (the root when null), named when a name is given.
    opf::object* make(std::uint32_t type, opf::object* owner = nullptr, const std::string& name = {}) {
        opf::transaction_object t(model(), "Create");
        opf::object* o = fw_.create_object(type, owner ? owner : root_);
        EXPECT_NE(o, nullptr) << "type " << type;
        if (o != nullptr && !name.empty()) {
            EXPECT_TRUE(o->set_property(1, opf::string_property(name)));
        }
        EXPECT_TRUE(t.commit());
        return o;
    }
    // Deletes the root's children of exactly that type.
    void remove_children_of_type(std::uint32_t type) {
        opf::transaction_object t(model(), "Remove");
        std::vector<opf::object*> doomed;
        opf::children_by_type(root_, doomed, type);
        for (opf::object* child : doomed) {
            EXPECT_TRUE(fw_.delete_object(child));
        }
        EXPECT_TRUE(t.commit());
    }
    void setValue(opf::object* o, std::uint32_t property, const opf::abstract_property& value) {
        opf::transaction_object t(model(), "Set");
        EXPECT_TRUE(o->set_property(property, value)) << "property " << property;
        EXPECT_TRUE(t.commit());
    }
    template <class T>
    void set(opf::object* o, std::uint32_t property, T value) {
        setValue(o, property, opf::property<T>(std::move(value)));
    }
    void setRef(opf::object* o, std::uint32_t property, opf::object* target) { set<opf::object*>(o, property, target); }

private:
    opf::framework& fw_;
    opf::object* root_;
    opf::object* database_ = nullptr;
};

}  // namespace nbx_test
