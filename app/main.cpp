// Starts the object framework and prints what it registered: datatypes,
// meta attributes and meta types.

#include <iostream>
#include <string>

#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/meta_model_builder.h"

namespace {

// The domain library is not built yet: an empty domain.
class no_domain final : public opf::meta_model_builder {
public:
    void register_property_types() override {}
    void register_meta_attributes() override {}
    void register_meta_objects() override {}
};

void print_datatypes(const opf::framework& fw) {
    std::cout << "Datatypes:\n";
    for (std::uint32_t code : opf::datatype_registry::instance().codes())
        std::cout << "  " << code << "  " << fw.datatype_name(code) << '\n';
}

void print_meta_attributes(const opf::framework& fw) {
    std::vector<std::uint32_t> ids;
    fw.meta_attributes(ids);
    std::cout << "Meta attributes:\n";
    for (std::uint32_t id : ids) {
        const opf::meta_attribute* a = fw.meta_attribute(id);
        std::cout << "  " << id << "  " << a->name() << (a->is_inherited() ? "" : "  (not inherited)") << '\n';
    }
}

void print_meta_types(opf::framework& fw) {
    std::cout << "Meta types:\n";
    for (const opf::meta_object* m : fw.meta_model().meta_objects()) {
        std::cout << "  " << m->id() << "  " << m->name() << (m->is_abstract() ? "  (abstract)" : "");
        for (const opf::meta_object* base : m->bases()) std::cout << "  : " << base->name();
        std::cout << '\n';
        for (const opf::meta_property* p : m->properties())
            std::cout << "      property " << p->id() << "  " << p->name() << "  [" << fw.datatype_name(p->datatype())
                      << "]\n";
        for (const opf::meta_composition* c : m->compositions())
            std::cout << "      child type " << c->id() << "  " << c->name() << '\n';
    }
}

}  // namespace

int main() {
    opf::framework& fw = opf::framework::instance();
    no_domain domain;
    fw.initialize(domain);

    std::cout << "Quillmarsh object framework\n\n";
    print_datatypes(fw);
    std::cout << '\n';
    print_meta_attributes(fw);
    std::cout << '\n';
    print_meta_types(fw);
    return 0;
}
