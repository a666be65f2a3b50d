#pragma once
// A model of one database kind for the generator's tests, its option sets,
// and a span of history whose summary an alter run reads: what the test does
// between begin_span and end_span is the span.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbf/sg_context_impl.h"
#include "generation_probe.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/schema_gen_options.h"
#include "opf/delta.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace dbf_test {

namespace type = nbx::meta_type;

class generation_model {
public:
    generation_model() : k(type::sql_server_2005) {}

    nbx_test::kind_model k;
    nbx_test::object_test_model& m = k.m;

    opf::object* table(const std::string& name) { return m.create(type::table, nullptr, name); }
    opf::object* column(opf::object* owner, const std::string& name) { return m.create(type::column, owner, name); }
    // A relation from parent to child (non-identifying, no key migrated).
    opf::object* relation(opf::object* parent, opf::object* child) {
        opf::object* r = m.create(type::relation, child);
        if (r == nullptr || !m.set(r, 1254, opf::short_property(1)) || !m.set(r, 57, opf::reference_property(parent)))
            return nullptr;
        return r;
    }

    // The model's current option set of the kind.
    opf::object* options(bool alter) const { return nbx::NBXModel::currentSchemaGenOptionSet(&m.model(), !alter); }
    bool set_option(opf::object* set, std::uint32_t property, bool on) {
        return property != 0 && m.set(set, property, opf::bool_property(on));
    }
    bool set_create(opf::object* set, std::uint32_t object_type, bool on) {
        return set_option(
            set, nbx::NBXSchemaGenOptionSet::createObjectPropertyType(type::schema_gen_option_set, object_type), on);
    }
    bool set_drop(opf::object* set, std::uint32_t object_type, bool on) {
        return set_option(
            set, nbx::NBXSchemaGenOptionSet::dropObjectPropertyType(type::schema_gen_option_set, object_type), on);
    }

    void begin_span() {
        m.commit();
        span_ = m.model().begin_transaction("Span");
    }
    std::shared_ptr<opf::delta> end_span() {
        m.model().end_transaction();
        return m.model().transaction_delta(span_);
    }

private:
    const opf::tran_begin_message* span_ = nullptr;
};

// A forward context over the selected objects with the option set.
inline std::unique_ptr<dbf::sg_context_impl> forward_context(opf::model& model, opf::object* options,
                                                             const std::vector<opf::object*>& selected) {
    auto context = std::make_unique<dbf::sg_context_impl>(&model, nullptr, false);
    context->set_option_set(options);
    for (const opf::object* o : selected) context->objects().insert(o);
    return context;
}

// Names of objects or entries, in list order.
inline std::vector<std::string> names_of(const std::vector<opf::object*>& objects) {
    std::vector<std::string> out;
    for (const opf::object* o : objects) out.push_back(opf::value_of<std::string>(*o, 1));
    return out;
}

template <class Generator>
std::vector<std::string> names_of(const Generator& g, const std::vector<dbf::entry>& entries) {
    std::vector<std::string> out;
    for (const dbf::entry& e : entries) out.push_back(g.entry_name(e));
    return out;
}

}  // namespace dbf_test
