#include "filter_model.h"

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "nbx/property_access.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/transaction_object.h"

namespace nbx_test {

filter_model::filter_model(std::uint32_t kind) : root_(new_model_root()) {
    if (kind == 0) return;
    opf::transaction_object t(model(), "Database");
    opf::object* database = opf::framework::instance().create_object(kind, root_);
    EXPECT_NE(database, nullptr) << kind;
    EXPECT_TRUE(root_->set_property(336, opf::reference_property(database)));
    EXPECT_TRUE(t.commit());
}

filter_model::~filter_model() { EXPECT_TRUE(opf::framework::instance().delete_object(root_)); }

opf::object* filter_model::make(std::uint32_t type, opf::object* owner, const std::string& name) {
    opf::transaction_object t(model(), "Create");
    opf::object* o = opf::framework::instance().create_object(type, owner != nullptr ? owner : root_);
    EXPECT_NE(o, nullptr) << "type " << type;
    if (o != nullptr && !name.empty()) {
        EXPECT_TRUE(o->set_property(prop::name, opf::string_property(name)));
    }
    EXPECT_TRUE(t.commit());
    return o;
}

opf::object* filter_model::attachedTypeOf(std::uint32_t type) {
    opf::object* subset = make(model_subset_type);
    opf::object* w = make(attached_type, subset);
    EXPECT_TRUE(set(w, prop::object_type, opf::int_property(static_cast<std::int32_t>(type))));
    return w;
}

bool filter_model::set(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value) {
    opf::transaction_object t(model(), "Set");
    return o->set_property(property_id, value) && t.commit();
}

bool filter_model::remove(opf::object* o, std::uint32_t property_id) {
    opf::transaction_object t(model(), "Delete");
    return o->delete_property(property_id) && t.commit();
}

std::string filter_model::bytes() const {
    opf::binary_output out;
    EXPECT_TRUE(model()->write(out, false, 0, false, nullptr));
    return out.bytes();
}

std::vector<opf::object*> listed(const opf::object* holder, std::uint32_t property_id) {
    std::vector<opf::object*> objects;
    nbx::getObjectVectorPropValue(holder, property_id, objects);
    return objects;
}

}  // namespace nbx_test
