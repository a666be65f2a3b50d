// Leaf columns: a column is generated as a column of its own unless it lies
// inside a composite (an object-typed column or a nested table) that the
// database generates as a whole, or it holds columns of its own. Only the
// generated leaves belong in a table's leaf order lists. Also the index and
// table questions asked of whole selections of columns.

#include "hooks/columns/column_owner.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation_property_ids.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::columns {

namespace {

constexpr std::uint32_t leaves_generic_database = 34;
constexpr std::uint32_t auto_created = 370;
constexpr std::uint32_t leaves_type_kind = 227;  // of a Type: 1 scalar, 2 object, 4 table, 5 alias, ...
constexpr std::int32_t leaves_object_type_kind = 2;

std::uint32_t leavesKindOrGeneric(const opf::object* o) {
    const std::uint32_t kind = NBXObject::databaseType(o);
    return kind != 0 ? kind : leaves_generic_database;
}

bool leavesIsColumnType(std::uint32_t t) {
    return t == meta_type::column || t == meta_type::view_column || t == meta_type::mview_column;
}

bool isObjectType(const opf::object* datatype) {
    return datatype != nullptr &&
           opf::value_of<std::int32_t>(*datatype, leaves_type_kind, 0) == leaves_object_type_kind;
}

// The owner, or the owner's table when the owner is not a table or view kind.
const opf::object* leavesMemberTable(const opf::object* column) {
    const opf::object* owner = column != nullptr ? column->owner() : nullptr;
    if (owner == nullptr) return nullptr;
    return object_rules::isTableOrViewDomain(owner->type()) ? owner : NBXObject::ownerTable(owner);
}

// The column's own part of isGeneratedLeaf, asked first: it is cheaper
// than what the column's owners and model say.
bool generatedAndNotAutoCreated(const opf::object* column) {
    return column != nullptr && opf::value_of<bool>(*column, column_property::generate, true) &&
           !opf::value_of<bool>(*column, auto_created, false);
}

// isLeafColumn of a column inside no generated composite, by its datatype:
// `composites` says whether the database has composite types, asked only
// for a column of an object type.
template <class Composites>
bool isLeafByDatatype(const opf::object* column, Composites composites) {
    const opf::object* datatype = relations::referenceOf(column, relations::prop::datatype);
    if (datatype == nullptr) return true;
    if (!isObjectType(datatype)) return column->num_children_of_type(column->type()) == 0;
    return composites() && NBXObject::generateToDb(datatype);
}

// isLeafColumn of a column whose siblings share `context`.
bool isLeafAmongSiblings(const opf::object* column, const NBXTableOrViewColumn::sibling_leaf_context& context) {
    if (context.inside_generated_composite) return false;
    return isLeafByDatatype(column, [&context] { return context.composites; });
}

// isGeneratedLeaf reads the column's Generate before it asks isLeafColumn,
// and on a column in the normal state that read's hook asks isLeafColumn
// itself (a column that is no leaf reads false). The answer worked out inside
// the read is kept for the one isGeneratedLeaf asking, while the model's
// change stamp says that nothing changed in between.
class leaf_question;

// Asked on every isLeafColumn: at the thread's own offset, not looked up
// through the loader.
__attribute__((tls_model("initial-exec")))
thread_local leaf_question* open_leaf_question = nullptr;

class leaf_question {
public:
    explicit leaf_question(const opf::object* column) : column_(column), outer_(open_leaf_question) {
        open_leaf_question = this;
    }
    ~leaf_question() { close(); }
    leaf_question(const leaf_question&) = delete;
    leaf_question& operator=(const leaf_question&) = delete;

    // Called with every isLeafColumn answer: kept when it is about the
    // column of the question open on this thread.
    static void answered(const opf::object* column, bool leaf) {
        leaf_question* q = open_leaf_question;
        if (q == nullptr || q->column_ != column) return;
        q->model_ = column->model();
        if (q->model_ == nullptr) return;
        q->stamp_ = q->model_->change_stamp();
        q->leaf_ = leaf;
        q->kept_ = true;
    }
    // The answer kept, if it still stands; the question is closed either way.
    bool keptAnswer(bool& leaf) {
        close();
        if (!kept_ || column_->model() != model_ || model_->change_stamp() != stamp_) return false;
        leaf = leaf_;
        return true;
    }

private:
    void close() {
        if (open_leaf_question == this) open_leaf_question = outer_;
    }

    const opf::object* column_;
    leaf_question* outer_;
    const opf::model* model_ = nullptr;
    std::uint64_t stamp_ = 0;
    bool leaf_ = false;
    bool kept_ = false;
};

// isLeafColumn, worked out.
bool workOutLeaf(const opf::object* column) {
    if (!NBXTableOrViewColumn::isColumnOfATopLevelTable(column))
        return isLeafAmongSiblings(column, NBXTableOrViewColumn::siblingLeafContext(column));
    return isLeafByDatatype(column,
                            [column] { return NBXDatabase::supportsCompositeType(leavesKindOrGeneric(column)); });
}

}  // namespace

bool NBXTableOrViewColumn::isInsideGeneratedComposite(const opf::object* column, std::uint32_t database_kind) {
    if (column == nullptr || !NBXDatabase::supportsCompositeType(database_kind)) return false;
    // Each step climbs one owner; the object tree has no cycles, so the
    // climb ends at the model root at the latest.
    for (const opf::object* owner = column->owner(); owner != nullptr; owner = owner->owner()) {
        if (object_rules::isTableKind(owner->type())) {
            const opf::object* above = owner->owner();
            return above != nullptr && above->type() != opf::meta_type::model;
        }
        if (!leavesIsColumnType(owner->type())) return false;
        const opf::object* datatype = relations::referenceOf(owner, relations::prop::datatype);
        if (datatype == nullptr) return false;
        if (isObjectType(datatype) && NBXObject::generateToDb(datatype)) return true;
    }
    return false;
}

bool NBXTableOrViewColumn::isColumnOfATopLevelTable(const opf::object* column) {
    const opf::object* owner = column->owner();
    if (owner == nullptr || !object_rules::isTableKind(owner->type())) return false;
    const opf::object* above = owner->owner();
    return above == nullptr || above->type() == opf::meta_type::model;
}

NBXTableOrViewColumn::sibling_leaf_context NBXTableOrViewColumn::siblingLeafContext(const opf::object* column) {
    const std::uint32_t kind = leavesKindOrGeneric(column);
    const bool composites = NBXDatabase::supportsCompositeType(kind);
    return {composites, composites && isInsideGeneratedComposite(column, kind)};
}

bool NBXTableOrViewColumn::isLeafColumn(const opf::object* column) {
    if (column == nullptr) return false;
    const bool leaf = workOutLeaf(column);
    leaf_question::answered(column, leaf);
    return leaf;
}

bool NBXTableOrViewColumn::isGeneratedLeaf(const opf::object* column) {
    leaf_question question(column);
    if (!generatedAndNotAutoCreated(column)) return false;
    bool leaf = false;
    return question.keptAnswer(leaf) ? leaf : isLeafColumn(column);
}

bool NBXTableOrViewColumn::isGeneratedLeaf(const opf::object* column, const sibling_leaf_context& context) {
    return generatedAndNotAutoCreated(column) && isLeafAmongSiblings(column, context);
}

bool NBXTableOrViewColumn::updateColumnOrders(opf::object* column) {
    if (column == nullptr || column->state() != opf::state_normal) return true;
    return isGeneratedLeaf(column) ? NBXColumnOwner::addToColumnOrders(column)
                                   : NBXColumnOwner::removeFromColumnOrders(column);
}

bool NBXTableOrViewColumn::canBeFulltextIndexMember(const opf::object* column) {
    if (leavesMemberTable(column) == nullptr) return false;
    return NBXDatabase::canBeFulltextIndexMember(leavesKindOrGeneric(column), column);
}

bool NBXTableOrViewColumn::ownerIsTable(const std::vector<opf::object*>& columns) {
    if (columns.empty()) return false;
    for (const opf::object* column : columns) {
        const opf::object* owner = column != nullptr ? column->owner() : nullptr;
        if (owner == nullptr || !object_rules::isTableKind(owner->type())) return false;
    }
    return true;
}

}  // namespace nbx::columns
