#include "test_meta_model.h"

#include <string>

#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/meta_model_builder.h"
#include "opf/property.h"

namespace opf_test {
namespace {

using namespace opf;

class test_builder final : public meta_model_builder {
public:
    void register_property_types() override {}

    void register_meta_attributes() override {
        framework::instance().add_meta_attribute(attr_reportable, "Reportable", bool_property(false), true);
    }

    void register_meta_objects() override {
        meta_model& mm = framework::instance().meta_model();
        meta_object* generic = mm.meta_object(meta_type::generic_object);

        meta_object* container = mm.add_meta_object(type::container, "Container", "Holds tables", "");
        meta_object* table = mm.add_meta_object(type::table, "Table", "A table", "Entity");
        meta_object* column = mm.add_meta_object(type::column, "Column", "", "");
        meta_object* annotated = mm.add_meta_object(type::annotated, "Annotated", "", "");
        meta_object* view = mm.add_meta_object(type::view, "View", "", "");

        for (meta_object* m : {container, table, column, annotated, view}) {
            m->add_base(generic);
            m->add_kind(m->id());
        }
        annotated->set_abstract(true);
        view->add_base(table);
        view->add_base(annotated);
        view->add_kind(type::view);

        mm.meta_object(meta_type::model)->add_child_type(type::container);
        mm.meta_object(meta_type::model)->add_child_type(type::table);
        container->add_child_type(type::table);
        container->add_child_type(type::view);
        table->add_child_type(type::column);

        table->set_attribute(attr_reportable, bool_property(true));
        table->add_property(prop::comment, "Comment", datatype::string, "Free text");
        table->add_property(prop::width, "Width", datatype::integer, "");
        table->add_property(prop::tags, "Tags", datatype::vector, "");
        table->add_property(prop::buddy, "Buddy", datatype::object_reference, "");
        table->add_property(prop::scratch, "Scratch", datatype::string, "")
            ->set_attribute(meta_attr::non_persistent, bool_property(true));
        table->add_property(prop::local_note, "Local Note", datatype::string, "")
            ->set_attribute(meta_attr::property_not_inheritable, bool_property(true));
        table->add_property(prop::ratio, "Ratio", datatype::real, "");
        table->add_property(prop::flag, "Flag", datatype::boolean, "");
        table->add_property(prop::big, "Big", datatype::long_long, "");

        column->add_property(prop::length, "Length", datatype::long_int, "");
        for (std::uint32_t i = 0; i < prop::column_extra_count; ++i)
            column->add_property(prop::column_extra_first + i, "Extra " + std::to_string(i + 1), datatype::string, "");
        annotated->add_property(prop::note, "Note", datatype::string, "From the mix-in");
        view->add_property(prop::note, "Note", datatype::string, "The view's own");
    }
};

}  // namespace

void ensure_test_framework() {
    static test_builder builder;
    opf::framework::instance().initialize(builder);
}

meta_object* add_generic_type(meta_model& mm, std::uint32_t id, const char* name) {
    meta_object* t = mm.add_meta_object(id, name, "", "");
    t->add_base(mm.meta_object(meta_type::generic_object));
    t->add_kind(id);
    return t;
}

}  // namespace opf_test
