#pragma once
// A model with tables, columns, primary keys and relations for the relation
// tests: the objects are made in the fixture's open transaction, then
// committed, so that each test's own change is one undo entry.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "nbx/meta_type_ids.h"
#include "opf/message.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace relations_test {

namespace prop = nbx::relations::prop;
namespace type = nbx::meta_type;
using nbx::columns::NBXTableOrViewColumn;
using nbx::relations::NBXTableOrViewRelation;

// Hears the values one property of the observed object is set to as the
// change is made (a replay by undo or redo is not heard): the value as T,
// or `none` when it is missing or of another class.
template <class T>
class property_listener final : public opf::observer {
public:
    property_listener(opf::object* o, std::uint32_t property_id, T none)
        : subject_(o), property_id_(property_id), none_(std::move(none)) {
        const bool attached = subject_->attach(this);
        (void)attached;
    }
    ~property_listener() override { subject_->detach(this); }
    property_listener(const property_listener&) = delete;
    property_listener& operator=(const property_listener&) = delete;

    bool notify(opf::subject&, const opf::message& msg) override {
        const auto* set = dynamic_cast<const opf::property_set_message*>(&msg);
        if (set == nullptr || set->property_id() != property_id_ || !msg.flag_a()) return true;
        const opf::property_ptr_shared value = set->new_value();
        const auto* typed = dynamic_cast<const opf::property<T>*>(value.get());
        heard.push_back(typed != nullptr ? typed->value() : none_);
        return true;
    }
    std::vector<T> heard;

private:
    opf::subject* subject_;
    std::uint32_t property_id_;
    T none_;
};

class relation_model {
public:
    // These tests follow migration without the model's FK column macro: an
    // FK column takes its parent column's name by inheritance. The macro's
    // names are the edit services' tests.
    relation_model() {
        m.begin();
        (void)m.root()->delete_property(807);  // "Auto Naming Macros"
    }

    nbx_test::object_test_model m;

    opf::object* table(const std::string& name) { return m.create(type::table, nullptr, name); }

    opf::object* column(opf::object* table, const std::string& name) { return m.create(type::column, table, name); }

    // A column that joins its table's primary key (made when missing).
    opf::object* keyColumn(opf::object* table, const std::string& name) {
        opf::object* c = column(table, name);
        return c != nullptr && NBXTableOrViewColumn::setIsPk(c, true) ? c : nullptr;
    }

    opf::object* primaryKey(const opf::object* table) const {
        return opf::value_of<opf::object*>(*table, prop::primary_key, nullptr);
    }

    // A relation of the given type (1 non-identifying, 2 identifying) from
    // parent to child that migrates the parent's primary key.
    opf::object* relation(opf::object* parent, opf::object* child, std::int16_t relation_type = 1) {
        opf::object* r = m.create(type::relation, child);
        if (r == nullptr || !m.set(r, prop::relation_type, opf::short_property(relation_type)) ||
            !m.set(r, prop::parent_table, opf::reference_property(parent)))
            return nullptr;
        if (opf::object* key = primaryKey(parent)) {
            if (!m.set(r, prop::parent_key, opf::reference_property(key))) return nullptr;
        }
        return r;
    }

    // A datatype of the model (a Type under the root).
    opf::object* anyDatatype() const { return m.root()->child_at(55, 0); }

    static std::vector<opf::object*> childColumns(const opf::object* r) {
        std::vector<opf::object*> out;
        NBXTableOrViewRelation::childColumns(r, out);
        return out;
    }

    static std::vector<opf::object*> keyColumns(const opf::object* key) {
        std::vector<opf::object*> out;
        const opf::value_ref value = key->read_property(prop::key_columns);
        if (const opf::vector_property* vec = value.as_vector()) {
            for (const opf::abstract_property* e : vec->elements())
                out.push_back(static_cast<const opf::reference_property*>(e)->value());
        }
        return out;
    }

    static std::vector<opf::object*> columnsOf(const opf::object* table) {
        std::vector<opf::object*> out;
        opf::children_by_type(table, out, type::column);
        return out;
    }

    static bool notNull(const opf::object* c) { return opf::value_of<bool>(*c, prop::not_null, false); }

    // The model file without history, with the counter of object ids left
    // out: undo gives a created object's id back to no one, so the counter
    // stays ahead while everything else returns.
    std::string fileBytes() const { return m.bytesWithoutIdCounter(); }

    bool valid() {
        std::string report;
        const bool ok = nbx_test::allValidateHooksPass(m.model(), &report);
        if (!ok) last_report = report;
        return ok;
    }
    std::string last_report;
};

}  // namespace relations_test
