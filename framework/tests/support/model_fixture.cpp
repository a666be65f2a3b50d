#include "model_fixture.h"

#include <gtest/gtest.h>

#include "opf/property.h"
#include "opf/transaction_object.h"

namespace opf_test {

scratch_model::scratch_model() {
    ensure_test_framework();
    model_ = opf::framework::instance().create_object(opf::meta_type::model, nullptr)->model();
}

scratch_model::~scratch_model() { close(); }

void scratch_model::close() {
    if (model_) {
        EXPECT_TRUE(opf::framework::instance().delete_object(model_->as_object()));
    }
    model_ = nullptr;
}

opf::object* scratch_model::create(std::uint32_t type, opf::object* owner, const std::string& name) {
    opf::transaction_object t(model_, "Create");
    opf::object* o = opf::framework::instance().create_object(type, owner ? owner : &root());
    if (o && !name.empty()) {
        EXPECT_TRUE(o->set_property(opf::property_id::name, opf::string_property(name)));
    }
    EXPECT_TRUE(t.commit());
    return o;
}

std::string name_of(const opf::object* o) {
    auto value = o ? o->get_property(opf::property_id::name) : nullptr;
    return value ? value->as_string() : std::string();
}

void set_name(opf::object* o, const std::string& name) {
    EXPECT_TRUE(o->set_property(opf::property_id::name, opf::string_property(name)));
}

}  // namespace opf_test
