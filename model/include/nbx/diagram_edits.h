#pragma once
// The edits a diagram window makes on the model objects its boxes and lines
// show, each inside the transaction the caller opened: a relation drawn
// between two tables (which migrates the parent's key as any new relation
// does), a column added next to another, a column renamed in place (a
// foreign-key column through the rename rules of migrated columns).

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace nbx::diagrams {

class NBXDiagramEdits {
public:
    NBXDiagramEdits() = delete;

    // Relation kinds a relation tool draws ("Relation Type").
    static constexpr std::int16_t non_identifying = 1;
    static constexpr std::int16_t identifying = 2;
    static constexpr std::int16_t many_to_many = 4;

    // A relation of the kind from parent to child, under the child, pointing
    // at the parent's primary key when it has one (a many-to-many relation
    // carries no key: it points at none). Null when a step is refused; the
    // caller's transaction then rolls back.
    static opf::object* createRelation(opf::object* parent, opf::object* child, std::int16_t kind);
    // Whether a relation of the kind may be drawn between the two objects:
    // both tables of one model (a table may be its own parent).
    static bool canRelate(const opf::object* parent, const opf::object* child);

    // A new column of the table's column type, just before or after
    // `reference` (at the end without one), in Logical Order when `logical`,
    // joining the primary key when `addToPk`. Null when refused.
    static opf::object* addColumnNextTo(opf::object* table, const opf::object* reference, bool before, bool logical,
                                        bool addToPk);
    // Gives the relation another parent table, pointing at its primary key
    // when it has one (the new key migrates, the old one's columns go as the
    // foreign-key rules say), inside the caller's transaction.
    static bool reconnectParent(opf::object* relation, opf::object* table);
    // Moves the relation under another child table, in a transaction of
    // its own ("Change Relation Child Table"); false when refused.
    static bool changeChildTable(opf::object* relation, opf::object* table);

    // Subtypes, each step inside the caller's transaction. A subtype
    // relation ("Relation Type" 6) is owned by the subtype and leads to its
    // supertype's category; on a diagram of a logical model in Barker
    // notation the subtype's figure is drawn inside the supertype's.
    static constexpr std::int16_t subtype = 6;
    // Whether the table is a subtype of `supertype`.
    static bool isSubtypeOf(const opf::object* table, const opf::object* supertype);
    // The subtype relations the table owns (leading to its supertypes).
    static std::vector<opf::object*> subtypeRelations(const opf::object* table);
    // Deletes the table's subtype relations; on the diagram its figure
    // leaves the supertypes' figures it was drawn in. False when refused.
    [[nodiscard]] static bool removeSubtypeRelations(opf::object* diagram, opf::object* table);
    // Makes `table` a subtype of `supertype`: a subtype relation to the
    // supertype's category (made when it has none), and on the diagram the
    // subtype's figure drawn inside the supertype's. Null when refused.
    static opf::object* addSubtypeRelation(opf::object* diagram, opf::object* supertype, opf::object* table);

    // Sets the object's name; a foreign-key column takes it through the
    // rename rules of migrated columns. False when the model refused it.
    static bool rename(opf::object* o, const std::string& name);
};

}  // namespace nbx::diagrams
