// Inference of keys and relations for bare tables: unique keys from unique
// indexes, a primary key for each table without one, relations proposed from
// matching keys, indexes and column names, FK indexes for existing relations
// and relation optionality from FK nullability.
//
// The relation step compares every table with every other one in list order.
// Only tables that hold a column named like the first column of one of the
// parent's keys can ever match (every rule needs all of the key's columns
// matched by name), so each parent is compared with those tables only, found
// through an index of column names: the same proposals in the same order,
// without work for every pair of a large model.

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hooks/columns/column_nullability.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/index.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/keys/key_index_sync.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/table_base.h"
#include "nbx/auto_naming.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx {

namespace {

using keys::NBXIndex;
using keys::NBXKeyConstraint;

namespace infer_prop {
inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t not_null = 38;
inline constexpr std::uint32_t parent_table = 57;
inline constexpr std::uint32_t index_member_column = 62;
inline constexpr std::uint32_t unique = 65;
inline constexpr std::uint32_t datatype = 236;
inline constexpr std::uint32_t relation_index = 308;
inline constexpr std::uint32_t parent_key = 309;
inline constexpr std::uint32_t index_key = 313;
inline constexpr std::uint32_t primary_key = 314;
inline constexpr std::uint32_t auto_generated_by_key = 325;
inline constexpr std::uint32_t inherits_from = 1232;
inline constexpr std::uint32_t parent_index = 1215;
inline constexpr std::uint32_t relation_type = 1254;
}  // namespace infer_prop

constexpr std::uint32_t inherits_relation = 303;
constexpr std::int16_t identifying = 2;

// A relation, existing or proposed, while the run decides which to make.
struct inferred_relation {
    opf::object* parent_table = nullptr;
    opf::object* parent_key = nullptr;  // a key constraint or an index
    std::vector<opf::object*> parent_columns;
    opf::object* child_table = nullptr;
    opf::object* child_index = nullptr;
    opf::object* child_key = nullptr;
    std::vector<opf::object*> child_columns;
    bool existing = false;
};

bool isInferenceTableKind(const opf::object* o) {
    switch (o->type()) {
    case meta_type::table:
    case meta_type::materialized_view:
    case meta_type::internal_table:
    case meta_type::type_table: return true;
    default: return false;
    }
}

bool inferBool(const opf::object* o, std::uint32_t property_id) {
    bool value = false;
    return getBoolPropValue(o, property_id, value) && value;
}

opf::object* inferReference(const opf::object* o, std::uint32_t property_id) {
    opf::object* target = nullptr;
    getObjectPropValue(o, property_id, target);
    return target;
}

std::vector<opf::object*> inferChildren(const opf::object* o, std::uint32_t type) {
    std::vector<opf::object*> out;
    opf::children_by_type(o, out, type);
    return out;
}

std::vector<opf::object*> inferKeyColumns(const opf::object* key) {
    std::vector<opf::object*> out;
    NBXKeyConstraint::columns(key, out);
    return out;
}

std::vector<opf::object*> inferIndexColumns(const opf::object* index) {
    std::vector<opf::object*> out;
    NBXIndex::columns(index, out);
    return out;
}

std::string inferUpperName(const opf::object* o) {
    std::string name = opf::object_name(o);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

bool isInferenceColumn(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::column || o->type() == meta_type::mview_column);
}

// A Not Null column the database lets into a key.
bool isInferenceKeyColumn(std::uint32_t kind, const opf::object* column) {
    return isInferenceColumn(column) && inferBool(column, infer_prop::not_null) &&
           NBXDatabase::canBeKeyMember(kind, column);
}

// Same name ignoring case, and the same datatype text.
bool inferColumnsMatch(const opf::object* a, const opf::object* b) {
    if (a == nullptr || b == nullptr || inferUpperName(a) != inferUpperName(b)) return false;
    std::string type_a;
    std::string type_b;
    a->get_property_as_string(infer_prop::datatype, type_a);
    b->get_property_as_string(infer_prop::datatype, type_b);
    return type_a == type_b;
}

opf::object* findMatchingColumn(const std::vector<opf::object*>& list, const opf::object* column) {
    for (opf::object* candidate : list) {
        if (inferColumnsMatch(candidate, column)) return candidate;
    }
    return nullptr;
}

bool everyInferColumnMatches(const std::vector<opf::object*>& columns, const std::vector<opf::object*>& among) {
    return std::all_of(columns.begin(), columns.end(),
                       [&among](const opf::object* c) { return findMatchingColumn(among, c) != nullptr; });
}

// The key whose first column's name overlaps the table's name the longest;
// the earlier one on equal overlaps.
opf::object* bestNameMatch(const std::string& table_name, const std::vector<opf::object*>& candidates) {
    opf::object* best = nullptr;
    std::size_t best_score = 0;
    for (opf::object* key : candidates) {
        const std::vector<opf::object*> columns = inferKeyColumns(key);
        const std::string column_name = columns.empty() ? std::string() : opf::object_name(columns.front());
        std::size_t score = 0;
        for (std::size_t j = 0; j < column_name.size(); ++j) {
            std::size_t count = 0;
            while (count < column_name.size() && j + count < table_name.size() &&
                   column_name[count] == table_name[j + count]) {
                ++count;
            }
            score = std::max(score, count);
        }
        if (best == nullptr || score > best_score) {
            best = key;
            best_score = score;
        }
    }
    return best;
}

opf::object* choosePrimaryKey(const opf::object* table, std::uint32_t kind) {
    std::vector<opf::object*> fewest;
    std::size_t fewest_count = 0;
    for (opf::object* key : inferChildren(table, meta_type::key_constraint)) {
        const std::vector<opf::object*> columns = inferKeyColumns(key);
        if (columns.empty() || !std::all_of(columns.begin(), columns.end(),
                                            [kind](const opf::object* c) { return isInferenceKeyColumn(kind, c); })) {
            continue;
        }
        if (fewest.empty() || columns.size() < fewest_count) {
            fewest = {key};
            fewest_count = columns.size();
        } else if (columns.size() == fewest_count) {
            fewest.push_back(key);
        }
    }
    if (fewest.empty()) return nullptr;
    if (fewest.size() == 1) return fewest.front();
    return bestNameMatch(opf::object_name(table), fewest);
}

class inference_run {
public:
    inference_run(opf::model* m, NBXModel::infer_options& options)
        : options_(options), kind_(NBXModel::databaseType(m)) {}

    bool uniqueKeys();
    bool primaryKeys();
    bool relations();
    bool joinIndexes();
    bool relationOptionality();

private:
    void candidateRelations(opf::object* a, opf::object* b);
    int pathLength(const opf::object* from, const opf::object* to, const std::vector<opf::object*>& columns,
                   int depth) const;
    void addRecord(inferred_relation record) {
        pairs_.emplace(record.parent_table, record.child_table);
        records_.push_back(std::move(record));
    }
    bool makeRelation(const inferred_relation& record);
    std::vector<std::size_t> childCandidates(std::size_t parent_position) const;

    NBXModel::infer_options& options_;
    std::uint32_t kind_;
    std::vector<opf::object*> created_keys_;
    std::vector<inferred_relation> records_;
    std::set<std::pair<const opf::object*, const opf::object*>> pairs_;  // (parent, child) of every record
    std::map<std::string, std::vector<std::size_t>> tables_by_column_name_;
    std::unordered_map<const opf::object*, std::vector<std::size_t>> records_by_parent_;  // record positions
    std::vector<bool> dropped_;                                                           // redundant records
};

bool inference_run::uniqueKeys() {
    for (opf::object* table : options_.tables) {
        if (table == nullptr || !isInferenceTableKind(table)) continue;
        for (opf::object* index : inferChildren(table, meta_type::index)) {
            if (!inferBool(index, infer_prop::unique) || inferReference(index, infer_prop::index_key) != nullptr)
                continue;
            const std::vector<opf::object*> members = inferChildren(index, meta_type::index_member);
            const bool members_can_be_keyed =
                !members.empty() && std::all_of(members.begin(), members.end(), [this](const opf::object* member) {
                    const opf::object* column = inferReference(member, infer_prop::index_member_column);
                    return isInferenceColumn(column) && NBXDatabase::canBeKeyMember(kind_, column);
                });
            if (!members_can_be_keyed) continue;
            const std::vector<opf::object*> columns = inferIndexColumns(index);
            const std::vector<opf::object*> keys = inferChildren(table, meta_type::key_constraint);
            const bool keyed_already = std::any_of(keys.begin(), keys.end(), [&columns](const opf::object* key) {
                return inferKeyColumns(key).size() == columns.size() &&
                       std::all_of(columns.begin(), columns.end(), [key](const opf::object* c) {
                           return NBXKeyConstraint::columnPosition(key, c) != NBXKeyConstraint::not_found;
                       });
            });
            if (keyed_already) continue;
            // Read first: the index takes its key's name once it is the key's.
            const std::string index_name = opf::object_name(index);
            opf::object* key = opf::framework::instance().create_object(meta_type::key_constraint, table);
            if (key == nullptr || !NBXKeyConstraint::setType(key, NBXKeyConstraint::Unique)) return false;
            for (opf::object* column : columns) {
                if (!NBXKeyConstraint::addColumn(key, column)) return false;
            }
            if (!keys::key_index::createKeyIndex(key, index) ||
                !key->set_property(infer_prop::name, opf::string_property(index_name))) {
                return false;
            }
            created_keys_.push_back(key);
        }
    }
    return true;
}

bool inference_run::primaryKeys() {
    for (opf::object* table : options_.tables) {
        if (table == nullptr || !isInferenceTableKind(table) ||
            inferReference(table, infer_prop::primary_key) != nullptr)
            continue;
        opf::object* key = choosePrimaryKey(table, kind_);
        if (key != nullptr && !NBXKeyConstraint::setType(key, NBXKeyConstraint::Primary)) return false;
    }
    return true;
}

std::vector<std::size_t> inference_run::childCandidates(std::size_t parent_position) const {
    // Names that the first column of some key of the parent carries.
    std::set<std::string> first_names;
    const opf::object* parent = options_.tables[parent_position];
    for (const opf::object* key : inferChildren(parent, meta_type::key_constraint)) {
        const std::vector<opf::object*> columns = inferKeyColumns(key);
        if (!columns.empty()) first_names.insert(inferUpperName(columns.front()));
    }
    std::vector<std::size_t> out;
    for (const std::string& name : first_names) {
        const auto found = tables_by_column_name_.find(name);
        if (found != tables_by_column_name_.end()) out.insert(out.end(), found->second.begin(), found->second.end());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void inference_run::candidateRelations(opf::object* a, opf::object* b) {
    const std::vector<opf::object*> parent_keys = inferChildren(a, meta_type::key_constraint);
    if (parent_keys.empty() || pairs_.count({a, b}) != 0) return;
    const std::vector<opf::object*> child_indexes = inferChildren(b, meta_type::index);
    if (options_.inferRelsFromIndexes && !child_indexes.empty()) {
        for (opf::object* key : parent_keys) {
            const std::vector<opf::object*> key_columns = inferKeyColumns(key);
            if (key_columns.empty()) continue;
            for (opf::object* index : child_indexes) {
                const std::vector<opf::object*> index_columns = inferIndexColumns(index);
                if (index_columns.size() != key_columns.size() ||
                    !everyInferColumnMatches(key_columns, index_columns)) {
                    continue;
                }
                // The child's own primary-key index is no foreign key.
                const opf::object* index_key = inferReference(index, infer_prop::index_key);
                if (index_key != nullptr && index_key->type() == meta_type::key_constraint &&
                    NBXKeyConstraint::type(index_key) == NBXKeyConstraint::Primary) {
                    continue;
                }
                addRecord({a, key, key_columns, b, index, nullptr, index_columns, false});
                return;
            }
        }
        opf::object* parent_pk = inferReference(a, infer_prop::primary_key);
        opf::object* child_pk = inferReference(b, infer_prop::primary_key);
        if (parent_pk != nullptr && child_pk != nullptr) {
            const std::vector<opf::object*> parent_columns = inferKeyColumns(parent_pk);
            const std::vector<opf::object*> child_columns = inferKeyColumns(child_pk);
            if (!parent_columns.empty() && parent_columns.size() < child_columns.size() &&
                everyInferColumnMatches(parent_columns, child_columns)) {
                addRecord({a, parent_pk, parent_columns, b, nullptr, child_pk, child_columns, false});
                return;
            }
        }
    }
    if (!options_.inferRelsFromNames) return;
    const std::vector<opf::object*> child_columns = inferChildren(b, meta_type::column);
    for (opf::object* key : parent_keys) {
        const std::vector<opf::object*> key_columns = inferKeyColumns(key);
        if (key_columns.empty()) continue;
        std::vector<opf::object*> matched;
        for (const opf::object* column : key_columns) {
            opf::object* match = findMatchingColumn(child_columns, column);
            if (match == nullptr) break;
            matched.push_back(match);
        }
        if (matched.size() != key_columns.size()) continue;
        addRecord({a, key, key_columns, b, nullptr, nullptr, std::move(matched), false});
        return;
    }
}

// Through how many proposals of growing keys the columns lead from one table
// to the other; 0 when they do not.
int inference_run::pathLength(const opf::object* from, const opf::object* to, const std::vector<opf::object*>& columns,
                              int depth) const {
    if (from == to) return depth;
    const auto from_parent = records_by_parent_.find(from);
    if (from_parent == records_by_parent_.end()) return 0;
    for (const std::size_t i : from_parent->second) {
        const inferred_relation& r = records_[i];
        if (dropped_[i] || columns.empty() || columns.size() >= r.child_columns.size()) continue;
        if (!everyInferColumnMatches(columns, r.child_columns)) continue;
        const int length = pathLength(r.child_table, to, r.child_columns, depth + 1);
        if (length > 1) return length;
    }
    return 0;
}

bool inference_run::makeRelation(const inferred_relation& record) {
    opf::object* relation = opf::framework::instance().create_object(meta_type::relation, record.child_table);
    if (relation == nullptr ||
        !relation->set_property(infer_prop::parent_table, opf::reference_property(record.parent_table))) {
        return false;
    }
    const std::uint32_t key_property =
        record.parent_key->type() == meta_type::index ? infer_prop::parent_index : infer_prop::parent_key;
    if (!relation->set_property(key_property, opf::reference_property(record.parent_key))) return false;
    if (record.child_index != nullptr) {
        const std::string index_name = opf::object_name(record.child_index);
        if (!relations::NBXRelation::createInitialIndex(relation, record.child_table, record.child_index) ||
            !relation->set_property(infer_prop::name, opf::string_property(index_name))) {
            return false;
        }
    }
    bool identifying_columns = record.child_key != nullptr && record.child_key->type() == meta_type::key_constraint &&
                               NBXKeyConstraint::type(record.child_key) == NBXKeyConstraint::Primary;
    if (!identifying_columns && record.child_index != nullptr) {
        const std::vector<opf::object*> columns = inferIndexColumns(record.child_index);
        identifying_columns = std::all_of(columns.begin(), columns.end(),
                                          [](const opf::object* c) { return columns::NBXTableOrViewColumn::isPK(c); });
    }
    if (identifying_columns &&
        !relations::NBXTableOrViewRelation::identifyingRelationBetweenTablesWouldIntroduceIllegalCycle(
            record.parent_table, record.child_table, nullptr)) {
        return relation->set_property(infer_prop::relation_type, opf::short_property(identifying));
    }
    return true;
}

bool inference_run::relations() {
    for (opf::object* table : options_.tables) {
        if (table == nullptr) continue;
        const std::uint32_t relation_type = tables::NBXTableBase::relationType(table->type());
        if (relation_type == 0) continue;
        for (opf::object* relation : inferChildren(table, relation_type)) {
            opf::object* parent = nullptr;
            if (relation->type() == inherits_relation) {
                parent = inferReference(relation, infer_prop::inherits_from);
            } else if (relation->type() == meta_type::subcat_parent_relation) {
                parent = relation->owner() != nullptr ? relation->owner()->owner() : nullptr;
            } else {
                parent = inferReference(relation, infer_prop::parent_table);
            }
            if (parent == nullptr) continue;
            inferred_relation existing;
            existing.parent_table = parent;
            existing.child_table = table;
            existing.existing = true;
            addRecord(std::move(existing));
        }
    }
    // Every name a match can be found under: the columns, the index columns
    // and the primary-key columns of each table.
    for (std::size_t position = 0; position < options_.tables.size(); ++position) {
        const opf::object* table = options_.tables[position];
        if (table == nullptr) continue;
        std::set<std::string> names;
        for (const std::uint32_t type : {meta_type::column, meta_type::mview_column}) {
            for (const opf::object* column : inferChildren(table, type)) names.insert(inferUpperName(column));
        }
        for (const opf::object* index : inferChildren(table, meta_type::index)) {
            for (const opf::object* column : inferIndexColumns(index)) names.insert(inferUpperName(column));
        }
        for (const opf::object* column : inferKeyColumns(inferReference(table, infer_prop::primary_key))) {
            names.insert(inferUpperName(column));
        }
        for (const std::string& name : names) tables_by_column_name_[name].push_back(position);
    }
    for (std::size_t a = 0; a < options_.tables.size(); ++a) {
        if (options_.tables[a] == nullptr) continue;
        for (const std::size_t b : childCandidates(a)) {
            if (options_.tables[b] != options_.tables[a]) candidateRelations(options_.tables[a], options_.tables[b]);
        }
    }
    // A proposal that a path of other proposals already covers is redundant.
    // The paths are walked through the records of each parent table; a
    // dropped record takes no part in later paths.
    dropped_.assign(records_.size(), false);
    for (std::size_t i = 0; i < records_.size(); ++i) records_by_parent_[records_[i].parent_table].push_back(i);
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const inferred_relation& r = records_[i];
        dropped_[i] = pathLength(r.parent_table, r.child_table, r.parent_columns, 0) > 1;
    }
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const inferred_relation& record = records_[i];
        if (record.existing || dropped_[i]) continue;
        if (record.child_index != nullptr && record.child_key == nullptr) {
            opf::object* key = inferReference(record.child_index, infer_prop::index_key);
            if (key != nullptr && key->type() == meta_type::key_constraint) {
                // An index keyed by this run becomes the relation's; one keyed before keeps its key.
                if (std::find(created_keys_.begin(), created_keys_.end(), key) == created_keys_.end()) continue;
                // The key goes with its link to the index: unlinked first, it
                // would make itself a new index of its own name beside this one.
                const std::string key_name = opf::object_name(key);
                if (!record.child_index->set_property(infer_prop::auto_generated_by_key, opf::bool_property(false)) ||
                    !record.child_index->set_property(infer_prop::name, opf::string_property(key_name)) ||
                    !opf::framework::instance().delete_object(key)) {
                    return false;
                }
                created_keys_.erase(std::find(created_keys_.begin(), created_keys_.end(), key));
            }
        }
        if (!makeRelation(record)) return false;
    }
    return true;
}

bool inference_run::joinIndexes() {
    for (opf::object* table : options_.tables) {
        if (table == nullptr) continue;
        for (opf::object* relation : inferChildren(table, meta_type::relation)) {
            std::vector<opf::object*> fk_columns;
            relations::NBXTableOrViewRelation::childColumns(relation, fk_columns);
            for (opf::object* index : inferChildren(table, meta_type::index)) {
                if (inferReference(index, infer_prop::index_key) != nullptr ||
                    !NBXIndex::hasSameColumns(index, fk_columns)) {
                    continue;
                }
                if (!relations::NBXRelation::setIndex(relation, index)) return false;
                if (opf::object_name(relation) == opf::object_name(index) &&
                    !index->set_property(infer_prop::auto_generated_by_key, opf::bool_property(true))) {
                    return false;
                }
                break;
            }
        }
    }
    return true;
}

bool inference_run::relationOptionality() {
    for (opf::object* table : options_.tables) {
        if (table == nullptr) continue;
        for (opf::object* relation : inferChildren(table, meta_type::relation)) {
            std::vector<opf::object*> fk_columns;
            relations::NBXTableOrViewRelation::childColumns(relation, fk_columns);
            const std::int16_t optionality = columns::NBXColumns::nulls_allowed_rel(fk_columns) ? 0 : 1;
            if (!relations::NBXRelationBaseDomain::setParentOptionality(relation, optionality)) return false;
        }
    }
    return true;
}

// Keeps the foreign-key column macro off while relations are made (their
// columns keep the parent's names) and puts it back on every way out.
class fk_macro_pause {
public:
    explicit fk_macro_pause(opf::model* m)
        : model_(m),
          saved_(NBXAutoNaming::MacroProcessing::getMacroOptionValue(m, NBXAutoNaming::MacroProcessing::FKColumn)) {}
    ~fk_macro_pause() {
        if (paused_)
            (void)NBXAutoNaming::MacroProcessing::setMacroOptionValue(model_, NBXAutoNaming::MacroProcessing::FKColumn,
                                                                      saved_);
    }
    fk_macro_pause(const fk_macro_pause&) = delete;
    fk_macro_pause& operator=(const fk_macro_pause&) = delete;

    bool pause() {
        if (saved_.empty()) return true;
        paused_ =
            NBXAutoNaming::MacroProcessing::setMacroOptionValue(model_, NBXAutoNaming::MacroProcessing::FKColumn, "");
        return paused_;
    }

private:
    opf::model* model_;
    std::string saved_;
    bool paused_ = false;
};

}  // namespace

bool NBXModel::infer(opf::model* m, infer_options& options) {
    if (m == nullptr) return false;
    fk_macro_pause macro(m);
    if (!macro.pause()) return false;
    inference_run run(m, options);
    if (options.inferUniqueKeys && !run.uniqueKeys()) return false;
    if (options.inferPrimaryKeys && !run.primaryKeys()) return false;
    if ((options.inferRelsFromIndexes || options.inferRelsFromNames) && !run.relations()) return false;
    if (options.inferJoinIndexes && !run.joinIndexes()) return false;
    if (options.inferRelAllowsNull && !run.relationOptionality()) return false;
    return true;
}

}  // namespace nbx
