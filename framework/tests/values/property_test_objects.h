#pragma once
// Real objects for the value tests: a model of the test meta model whose
// objects take the ids a test asks for, so that reference values can be
// written, read and resolved against them.

#include <cstdint>
#include <string>

#include "model/model_impl.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "test_meta_model.h"

namespace opf_test {

class id_model {
public:
    id_model() {
        ensure_test_framework();
        root_ = opf::framework::instance().create_object(opf::meta_type::model, nullptr);
    }
    ~id_model() { EXPECT_TRUE(opf::framework::instance().delete_object(root_)); }
    id_model(const id_model&) = delete;
    id_model& operator=(const id_model&) = delete;

    opf::model& model() { return *root_->model(); }
    const opf::model& model() const { return *root_->model(); }

    // A table with that id and name under the root. Id 1 is the model's
    // root itself.
    opf::object& add(std::uint32_t id, const std::string& name = "object") {
        opf::object* o = root_;
        opf::transaction_object t(&model(), "Add");
        if (id != 1) {
            // The next object takes the counter plus one.
            dynamic_cast<opf::model_impl&>(model()).set_last_id(id - 1);
            o = opf::framework::instance().create_object(type::table, root_);
        }
        EXPECT_TRUE(o->set_property(opf::property_id::name, opf::string_property(name)));
        EXPECT_TRUE(t.commit());
        return *o;
    }

private:
    opf::object* root_ = nullptr;
};

}  // namespace opf_test
