#include "objects/object_rules.h"

#include <algorithm>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_property_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx::object_rules {

namespace type = meta_type;

bool isTableOrViewDomain(std::uint32_t t) {
    switch (t) {
    case type::table:
    case type::view:
    case type::materialized_view:
    case type::table_template:
    case type::view_template:
    case type::materialized_view_template:
    case type::internal_table:
    case type::internal_view:
    case type::type_table: return true;
    default: return false;
    }
}

bool isTableBase(std::uint32_t t) {
    switch (t) {
    case type::table:
    case type::view:
    case type::select:
    case type::materialized_view:
    case type::common_table_expression:
    case type::internal_table:
    case type::internal_view:
    case type::type_table: return true;
    default: return false;
    }
}

bool isColumnKind(std::uint32_t t) { return t == type::column || t == type::view_column || t == type::mview_column; }

bool isTableKind(std::uint32_t t) {
    return t == type::table || t == type::materialized_view || t == type::internal_table || t == type::type_table;
}

bool isModelDefaultTemplate(const opf::object* o) {
    if (o == nullptr || o->model() == nullptr || !NBXObject::builtin(o)) return false;
    const opf::object* root = o->model()->as_object();
    return root != o && !root->properties_referencing(o).empty();
}

namespace {

// Whether the vector value of the property holds a reference: what
// getObjectVectorPropValue would list, without making the list.
bool listsAnObject(const opf::object* o, std::uint32_t property_id) {
    const opf::value_ref value = o->read_property(property_id);
    const opf::vector_property* list = value.as_vector();
    if (list == nullptr) return false;
    for (const opf::abstract_property* element : list->elements())
        if (dynamic_cast<const opf::reference_property*>(element) != nullptr) return true;
    return false;
}

bool decideForeignKeyColumn(const opf::object* o) {
    if (o == nullptr || !isColumnKind(o->type())) return false;
    if (o->has_local_property(temp_parent_column)) return true;
    // Every column asks this as it takes its template, before it has any
    // entry: the table-inheritance parents are read only for an entry that
    // is a column of a table, the one case they decide.
    std::vector<opf::object*> entries;
    o->inherits_from_list(entries);
    std::vector<opf::object*> parents;
    bool parents_read = false;
    for (const opf::object* entry : entries) {
        if (!isColumnKind(entry->type()) || NBXObject::ownerTable(entry) == nullptr) continue;
        if (!parents_read) {
            getObjectVectorPropValue(o, object_property::inheritance_dependent_parents, parents);
            parents_read = true;
        }
        if (std::find(parents.begin(), parents.end(), entry) == parents.end()) return true;
    }
    return listsAnObject(o, relations);
}

// The answer kept while a foreign_key_column_memo lives on the thread: a
// plain thread-local record read at a fixed offset from the thread pointer
// (initial-exec, as the rules' memo reaches its state), asked on every
// question.
struct kept_foreign_key_answer {
    int scopes = 0;
    const opf::object* o = nullptr;
    const opf::model* m = nullptr;
    std::uint64_t stamp = 0;
    bool answer = false;
};
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit kept_foreign_key_answer kept_answer;

}  // namespace

foreign_key_column_memo::foreign_key_column_memo() { ++kept_answer.scopes; }

foreign_key_column_memo::~foreign_key_column_memo() {
    if (--kept_answer.scopes == 0) kept_answer = kept_foreign_key_answer{};
}

bool isForeignKeyColumn(const opf::object* o) {
    if (kept_answer.scopes == 0 || o == nullptr) return decideForeignKeyColumn(o);
    const opf::model* m = o->model();
    // An undo notes its change after the observers heard it: while one runs
    // the stamp does not tell.
    if (m == nullptr || m->in_rollback() || m->in_undo() || m->in_redo()) return decideForeignKeyColumn(o);
    const std::uint64_t before = m->change_stamp();
    if (kept_answer.o == o && kept_answer.m == m && kept_answer.stamp == before) return kept_answer.answer;
    const bool answer = decideForeignKeyColumn(o);
    // A question whose reads changed the model leaves nothing to keep.
    if (m->change_stamp() == before) kept_answer = {kept_answer.scopes, o, m, before, answer};
    return answer;
}

bool isOracleSegmentProperty(std::uint32_t property_id) {
    switch (property_id) {
    case 127:  // LOGGING
    case 131:  // TABLESPACE
    case 395:  // Segment Attributes
    case 400:  // Local Properties of Segment Attributes
    case 787:  // Alter Segment Attributes
        return true;
    default: return false;
    }
}

}  // namespace nbx::object_rules
