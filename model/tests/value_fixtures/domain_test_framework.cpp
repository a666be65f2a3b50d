#include "domain_test_framework.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "nbx/domain_values.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/meta_model_builder.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/transaction_object.h"
#include "values/domain_datatypes.h"

namespace nbx_test {
namespace {

using namespace opf;

// Supplies the meta property's default value where an object has none, as
// the domain's own read hook of every object does.
class meta_default_supplier final : public post_prop_get_semantic {
public:
    int id() const override { return 1; }
    bool do_it(object* o, std::uint32_t property_id, std::unique_ptr<abstract_property>& value) override {
        if (value) return true;
        const meta_object* meta = meta_type_of(o);
        const meta_property* property = meta != nullptr ? meta->property(property_id) : nullptr;
        const abstract_property* fallback =
            property != nullptr ? property->find_attribute(meta_attr::property_default_value) : nullptr;
        if (fallback != nullptr) value.reset(fallback->clone());
        return true;
    }
};

class test_builder final : public meta_model_builder {
public:
    void register_property_types() override { nbx::registerDomainDatatypes(); }
    void register_meta_attributes() override {}
    void register_meta_objects() override {
        meta_model& mm = framework::instance().meta_model();
        mm.set_version(7);
        mm.set_minor_version(22);
        meta_object* generic = mm.meta_object(meta_type::generic_object);
        meta_object* table = mm.add_meta_object(type::table, "Table", "", "");
        meta_object* column = mm.add_meta_object(type::column, "Column", "", "");
        meta_object* schema = mm.add_meta_object(type::schema, "Schema", "", "");
        for (meta_object* m : {table, column, schema}) {
            m->add_base(generic);
            m->add_kind(m->id());
        }
        meta_object* model = mm.meta_object(meta_type::model);
        model->add_child_type(type::table);
        model->add_child_type(type::schema);
        table->add_child_type(type::column);
        table->add_semantic(new meta_default_supplier);

        table->add_property(prop::bounds, "Bounds", nbx::datatype::rectangle, "");
        table->add_property(prop::comment, "Comment", datatype::string, "");
        table->add_property(prop::schema, "Schema", datatype::object_reference, "");
        table->add_property(prop::not_displayed, "Not Displayed", datatype::boolean, "");
        table->add_property(prop::coordinate_transform, "Coordinate Transform", nbx::datatype::transform, "");
        table->add_property(prop::top_left_point, "Top Left Point", nbx::datatype::point, "");
        table->add_property(prop::image_data, "Image Data", nbx::datatype::binary, "");
        table->add_property(prop::meta_datatype, "Meta Datatype", nbx::datatype::meta_datatype, "");
        table->add_property(prop::meta_types, "Meta Types", nbx::datatype::meta_filter, "");
        table->add_property(prop::auto_naming_macros, "Auto Naming Macros", datatype::vector, "");
        table->add_property(prop::unique_name_options, "Unique Name Options", datatype::vector, "");
        table->add_property(prop::source_model, "Source Model", nbx::datatype::model, "");
        table->add_property(prop::instances, "Instances", nbx::datatype::ids_filter, "");
        table->add_property(prop::id_map, "ID Map", nbx::datatype::id_map, "");
        table->add_property(prop::elements, "Elements", datatype::vector, "");
        table->add_property(prop::flagged, "Flagged", datatype::boolean, "")
            ->set_attribute(meta_attr::property_default_value, bool_property(true));
        table->add_property(prop::object_type, "Object Type", nbx::datatype::object_type, "");
        table->add_property(prop::width, "Width", datatype::short_int, "");
        table->add_property(prop::big, "Big", datatype::long_long, "");
        table->add_property(prop::references, "References", datatype::vector, "");
        column->add_property(prop::not_displayed, "Not Displayed", datatype::boolean, "");
        column->add_property(prop::comment, "Comment", datatype::string, "");
    }
};

}  // namespace

void ensure_domain_framework() {
    static test_builder builder;
    framework::instance().initialize(builder);
}

scratch_model::scratch_model() {
    ensure_domain_framework();
    model_ = framework::instance().create_object(meta_type::model, nullptr)->model();
}

scratch_model::~scratch_model() { EXPECT_TRUE(framework::instance().delete_object(model_->as_object())); }

object* scratch_model::create(std::uint32_t type, object* owner) {
    transaction_object t(model_, "Create");
    object* o = framework::instance().create_object(type, owner != nullptr ? owner : &root());
    EXPECT_TRUE(t.commit());
    return o;
}

bool scratch_model::set(object* o, std::uint32_t property_id, const abstract_property& value) {
    transaction_object t(model_, "Change");
    return o->set_property(property_id, value) && t.commit();
}

open_models_guard::open_models_guard() : before_(framework::instance().models()) {}

open_models_guard::~open_models_guard() {
    // One at a time, the list asked anew: closing a model also closes the
    // libraries placed in it.
    for (;;) {
        const std::vector<model*> open = framework::instance().models();
        const auto added = std::find_if(open.begin(), open.end(), [this](model* m) {
            return std::find(before_.begin(), before_.end(), m) == before_.end();
        });
        if (added == open.end()) return;
        if (!framework::instance().delete_object((*added)->as_object())) {
            ADD_FAILURE() << "a model that was read refuses to close";
            return;
        }
    }
}

}  // namespace nbx_test
