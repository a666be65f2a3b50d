#pragma once
// NBXExpressionColumn: the items of a select list. An item whose text is
// one column reference is simple: it records the column (397), shows that
// column's name and datatype unless it has its own, follows its changes and
// goes with it.

#include <string>
#include <string_view>

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Expression Column (42).
class NBXExpressionColumn {
public:
    NBXExpressionColumn() = delete;

    static bool isExpressionColumn(std::uint32_t type);
    static bool isExpressionColumn(const opf::object* o);

    // While 396 asks for it and a transaction is open: determines 397 again
    // from the (trimmed) text. False only when a needed change was refused.
    [[nodiscard]] static bool evaluateSimpleExpressionColumn(opf::object* expression);
    // Evaluates, then whether 397 is set locally.
    static bool isSimpleExpressionColumn(const opf::object* expression);
    // Whether the text is one column reference that resolves in the select.
    static bool isSimpleExpressionColumn(const opf::object* select, std::string_view text);
    // The column of a simple item; null while 396 is set or when not simple.
    static opf::object* simpleExpressionReferencedColumn(const opf::object* expression);
    // The column a single-reference text names in the select, or null.
    static opf::object* findSimpleExpressionColumn(const opf::object* select, std::string_view text);
    // The column of `table` a single-reference text names (its qualifiers,
    // when written, must be the table's name and schema), or null.
    static opf::object* findSimpleExpressionColumnInTable(const opf::object* table, std::string_view text);
    // A new simple item under `select` for `column`, written through
    // `select_from` (may be null); null when a step was refused.
    static opf::object* createSimpleExpressionColumn(opf::object* select, const opf::object* column,
                                                     const opf::object* select_from, bool qualify,
                                                     bool qualify_with_owner);
    // Writes a simple item's text afresh in the given form.
    [[nodiscard]] static bool reEvaluateSimpleExpressionColumn(opf::object* expression, const opf::object* select_from,
                                                               bool qualify, bool qualify_with_owner);
    // The text of a simple item for `column`: its name, qualified with the
    // alias (or, for a generated select-from name or none, the table name)
    // and then the table's schema as asked.
    // Before an expression without a name of its own goes: observers are
    // told its derived name goes with it.
    [[nodiscard]] static bool reportDerivedNameGone(opf::object* expression);
    static std::string simpleColumnText(const opf::object* column, const opf::object* select_from, bool qualify,
                                        bool qualify_with_owner);

    class ns_post_prop_get;
    class ns_update;
    class ns_post_prop_set;
    class ns_obj_pre_delete;
};

class NBXExpressionColumn::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 11001> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXExpressionColumn::ns_update final : public domain_hook<opf::update_semantic, 11002> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXExpressionColumn::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 11003> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXExpressionColumn::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 11005> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::views
