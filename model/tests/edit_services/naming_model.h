#pragma once
// A model of the real domain with tables, keys and relations built in the
// fixture's transaction, and helpers that set name macros and rename
// objects each in a transaction of their own, as the program does.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/relations/table_or_view_relation.h"
#include "nbx/auto_naming.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace edit_services_test {

using MP = nbx::NBXAutoNaming::MacroProcessing;
namespace type = nbx::meta_type;

inline constexpr std::uint32_t name_id = 1;
inline constexpr std::uint32_t schema_id = 54;
inline constexpr std::uint32_t relation_type_id = 1254;
inline constexpr std::uint32_t parent_table_id = 57;
inline constexpr std::uint32_t key_index_id = 308;
inline constexpr std::uint32_t parent_key_id = 309;
inline constexpr std::uint32_t key_kind_id = 311;
inline constexpr std::uint32_t index_key_id = 313;
inline constexpr std::uint32_t primary_key_id = 314;
inline constexpr std::uint32_t n_value_id = 805;
inline constexpr std::uint32_t macro_made_id = 806;
inline constexpr std::uint32_t macros_id = 807;
inline constexpr std::uint32_t n_width_id = 820;
inline constexpr std::uint32_t state_id = 1351;

struct naming_model {
    nbx_test::object_test_model m;

    opf::object* root() const { return m.root(); }
    opf::model* model() const { return root()->model(); }

    opf::object* table(const std::string& name) { return m.create(type::table, nullptr, name); }
    opf::object* column(opf::object* t, const std::string& name) { return m.create(type::column, t, name); }
    opf::object* keyColumn(opf::object* t, const std::string& name) {
        opf::object* c = column(t, name);
        return c != nullptr && nbx::columns::NBXTableOrViewColumn::setIsPk(c, true) ? c : nullptr;
    }
    opf::object* primaryKey(const opf::object* t) const {
        return opf::value_of<opf::object*>(*t, primary_key_id, nullptr);
    }
    opf::object* uniqueKey(opf::object* t, opf::object* c) {
        opf::object* k = m.create(type::key_constraint, t);
        return k != nullptr && nbx::keys::NBXKeyConstraint::addColumn(k, c) ? k : nullptr;
    }
    // A non-identifying relation from parent to child over the parent's primary key.
    opf::object* relation(opf::object* parent, opf::object* child) {
        opf::object* r = m.create(type::relation, child);
        if (r == nullptr || !m.set(r, relation_type_id, opf::short_property(1)) ||
            !m.set(r, parent_table_id, opf::reference_property(parent)))
            return nullptr;
        if (opf::object* key = primaryKey(parent))
            if (!m.set(r, parent_key_id, opf::reference_property(key))) return nullptr;
        return r;
    }

    // Each of these is one committed transaction of its own.
    bool setMacro(MP::ObjectType t, const std::string& text) {
        m.commit();
        opf::transaction_object tr(model(), "Naming");
        return MP::setMacroOptionValue(model(), t, text) && tr.commit();
    }
    bool rename(opf::object* o, const std::string& name) {
        m.commit();
        opf::transaction_object tr(model(), "Rename");
        return o->set_property(name_id, opf::string_property(name)) && tr.commit();
    }
    bool setValue(opf::object* o, std::uint32_t property, const opf::abstract_property& value) {
        m.commit();
        opf::transaction_object tr(model(), "Set");
        return o->set_property(property, value) && tr.commit();
    }

    // The column of a relation with one reference pair; null otherwise.
    static opf::object* fkColumnOf(const opf::object* r) {
        std::vector<opf::object*> out;
        nbx::relations::NBXTableOrViewRelation::childColumns(r, out);
        return out.size() == 1 ? out[0] : nullptr;
    }

    // The tables most tests start from: CUSTOMER with its key column ID, and ORDERS.
    void makeCustomerAndOrders() {
        customer = table("CUSTOMER");
        id = keyColumn(customer, "ID");
        orders = table("ORDERS");
        m.commit();
    }
    opf::object* customer = nullptr;
    opf::object* id = nullptr;
    opf::object* orders = nullptr;

    static std::string nameOf(const opf::object* o) { return opf::object_name(o); }
    static bool macroMade(const opf::object* o) { return MP::objecHasMacroName(o); }
};

}  // namespace edit_services_test
