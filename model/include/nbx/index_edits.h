#pragma once
// What the index pages read and change of an index and its members: the key
// the index implements, the columns it may still take, its members in
// order with their sort order, and the SQL expression objects that hold a
// filter or a function-based member. The changes that name a transaction
// say so; the others run in the transaction the caller opened and answer
// false when a rule refused them (the caller then rolls back).

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace nbx {

class NBXIndexEdits {
public:
    NBXIndexEdits() = delete;

    // --- the index -----------------------------------------------------------------------
    static bool isIndex(const opf::object* o);
    // SQL Server's full-text index (194): members without a sort order.
    static bool isFulltextIndex(const opf::object* o);
    // 313 Key: the key constraint or relation the index implements, or null.
    static opf::object* keyConstraint(const opf::object* index);
    // The key is a foreign key's relation: the members follow the relation.
    static bool implementsRelation(const opf::object* index);
    // False when 310 "Dont Sync Key Member Order" is true.
    static bool syncMemberOrderWithKey(const opf::object* index);
    // The table's object-id index (its name is fixed).
    static bool isObjectIdIndex(const opf::object* index);
    // The per-database rule of the index for the property.
    static bool allowsPropToBeSet(const opf::object* index, std::uint32_t propertyId);
    // The datatype name of the column of the index's only member, else "".
    static std::string soleMemberDatatype(const opf::object* index);
    // The MySQL storage engine of the index's table (0 MyISAM, 1 MEMORY, 2
    // InnoDB, 9 NDB, 12 FALCON, ...).
    static int mySqlEngineOfTable(const opf::object* index);

    // --- a member of SQL Server's full-text index ------------------------------------
    // The member takes a language: a SQL Server model's full-text index member.
    static bool takesLanguage(const opf::object* member);
    // And a type column: besides, its column is binary ("varbinary", "image").
    static bool takesTypeColumn(const opf::object* member);
    // The columns of the member's table that may hold the document type of its
    // column, in table order: the others of "char", "nchar", "varchar" or "nvarchar".
    static std::vector<opf::object*> typeColumnChoices(const opf::object* member);

    // --- members -------------------------------------------------------------------------
    // The members (children of type 25) in member order.
    static std::vector<opf::object*> members(const opf::object* index);
    // The member that indexes the column, or null.
    static opf::object* memberOfColumn(const opf::object* index, const opf::object* column);
    // The leaf columns of the index's table, in table order, that are
    // displayed, not yet members and allowed as members by the database
    // (of a full-text index: by its full-text rules).
    static std::vector<opf::object*> availableColumns(const opf::object* index);
    // 62 Column of a member, or null.
    static opf::object* memberColumn(const opf::object* member);
    static bool isExpressionMember(const opf::object* member);
    // In its own transaction "Add Index Member"; the member, or null when refused.
    static opf::object* addMember(opf::object* index, opf::object* column);
    // In its own transaction; false when refused.
    [[nodiscard]] static bool deleteMember(opf::object* member);
    // A member is descending when its Sort Order (1003) is 1; a member that
    // never had a sort order (as read from a database) by its Descending
    // flag (64), which the create scripts read and which the member's rule
    // keeps in step with every sort order set.
    static bool descending(const opf::object* member);
    // Sort Order 0, 1 or 2; a negative order deletes it and the flag.
    [[nodiscard]] static bool setSortOrder(opf::object* member, int order);

    // --- included non-key columns (688) ----------------------------------------------
    static std::vector<opf::object*> includedColumns(const opf::object* index);
    // The leaf columns of the table, in table order, that are displayed, not
    // included yet and may be included (never a member of the index).
    static std::vector<opf::object*> includableColumns(const opf::object* index);

    // --- expression objects ----------------------------------------------------------
    // The first Table Based Expression child (40) of an index (its filter)
    // or of a member (its expression), or null.
    static opf::object* expression(const opf::object* owner);
    // The text of that expression object (191), "" without one.
    static std::string expressionText(const opf::object* owner);
    // Sets the text, creating the expression object when missing.
    [[nodiscard]] static bool setExpressionText(opf::object* owner, const std::string& text);
    // Deletes the expression object (true when there is none).
    [[nodiscard]] static bool deleteExpression(opf::object* owner);
};

}  // namespace nbx
