#pragma once
// The copier's copy rules (which objects travel with a copied object), its
// order rules (pasted reference pairs and index members follow their key's
// column order) and the rule run before a paste is committed. None keeps
// state between calls.

#include "nbx/copier.h"
#include "opf/copy_rules.h"

namespace nbx {

// The objects the copied one inherits from.
class NBXCopier::copy_inherits_from_rule final : public opf::copy_rule {
public:
    bool do_it(opf::object* copied, std::vector<opf::object*>& also_copy) override;
    opf::copy_rule* clone() const override { return new copy_inherits_from_rule(*this); }
};

// A figure brings its graphics template and the model object it shows.
class NBXCopier::model_object_drawable_copy_rule final : public opf::copy_rule {
public:
    bool do_it(opf::object* copied, std::vector<opf::object*>& also_copy) override;
    opf::copy_rule* clone() const override { return new model_object_drawable_copy_rule(*this); }
};

// A theme brings its templates and the graphics templates it names as defaults.
class NBXCopier::graphics_theme_copy_rule final : public opf::copy_rule {
public:
    bool do_it(opf::object* copied, std::vector<opf::object*>& also_copy) override;
    opf::copy_rule* clone() const override { return new graphics_theme_copy_rule(*this); }
};

// A column brings its template (a foreign-key column does not bring the
// column it migrates from), its valid values list and its default.
class NBXCopier::column_copy_rule final : public opf::copy_rule {
public:
    bool do_it(opf::object* copied, std::vector<opf::object*>& also_copy) override;
    opf::copy_rule* clone() const override { return new column_copy_rule(*this); }
};

// The pasted members of a relation follow its parent key's column order.
class NBXCopier::reference_pair_order_rule final : public opf::object_order_rule {
public:
    bool do_it(opf::object* relation, std::uint32_t child_type, const opf::positioned_children& children) override;
    opf::object_order_rule* clone() const override { return new reference_pair_order_rule(*this); }
};

// The pasted members of an index follow the columns of the key or relation
// that made it.
class NBXCopier::index_member_order_rule final : public opf::object_order_rule {
public:
    bool do_it(opf::object* index, std::uint32_t child_type, const opf::positioned_children& children) override;
    opf::object_order_rule* clone() const override { return new index_member_order_rule(*this); }
};

// Indexes, check constraints and materialized views of the target read
// their SQL again; a materialized view that no longer parses fails the paste.
class NBXCopier::nbx_end_transaction_rule final : public opf::end_transaction_rule {
public:
    bool do_it(opf::model* target) override;
    opf::end_transaction_rule* clone() const override { return new nbx_end_transaction_rule(*this); }
};

}  // namespace nbx
