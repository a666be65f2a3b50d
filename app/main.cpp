// Starts the object framework with the domain's meta model and prints what it
// registered: the meta model version, then datatypes, meta attributes and meta
// types.

#include <iostream>
#include <string>

#include "nbx/meta_builder.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"

namespace {

void print_summary(opf::framework& fw) {
    std::vector<std::uint32_t> attributes;
    fw.meta_attributes(attributes);
    const opf::meta_model& application = fw.meta_model();
    std::cout << "Meta model " << application.version() << '.' << application.minor_version() << ": "
              << attributes.size() << " meta attributes, " << application.meta_object_list().size() << " meta types\n";
}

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
    nbx::NBXMetaBuilder domain;
    fw.initialize(domain);

    std::cout << "Quillmarsh object framework\n";
    print_summary(fw);
    std::cout << '\n';
    print_datatypes(fw);
    std::cout << '\n';
    print_meta_attributes(fw);
    std::cout << '\n';
    print_meta_types(fw);
    return 0;
}
