#pragma once
// How the compare walks the models: the order of compare nodes of a type
// and the children compared under an object.

#include "nbx/filters_sorters.h"
#include "opf/compare_rules.h"
#include "opf/sorters.h"

namespace nbx::compare_rules {

// Drawables and shapes: by meta type, then by name.
class NBXDrawableSorterPredicate final : public opf::sorter {
public:
    bool do_it(const opf::object* a, const opf::object* b) const override;

private:
    opf::obj_sort_name byName_;
};

class NBXDrawableSorter final : public opf::object_sorter_rule {
public:
    const opf::sorter* do_it() override { return &predicate_; }
    opf::object_sorter_rule* clone() const override { return new NBXDrawableSorter(); }

private:
    NBXDrawableSorterPredicate predicate_;
};

// Column-like children in their owners' order.
class NBXObjectOrderSorter final : public opf::object_sorter_rule {
public:
    const opf::sorter* do_it() override { return &order_; }
    opf::object_sorter_rule* clone() const override { return new NBXObjectOrderSorter(); }

private:
    opf::obj_sort_order order_;
};

// Schema-owned objects by schema and name, when objects match within their
// schemas. A clone starts with no remembered keys.
class NBXDbOwnerAndNameSorter final : public opf::object_sorter_rule {
public:
    const opf::sorter* do_it() override { return &byOwnerAndName_; }
    opf::object_sorter_rule* clone() const override { return new NBXDbOwnerAndNameSorter(); }

private:
    NBXFiltersSorters::DBOwnerAndNameSorter byOwnerAndName_;
};

// A table's columns in its Generation Order (1220): a database compare
// pairs and lists columns in their physical order.
class NBXCompareGetChildrenInPhysicalLeafOrder final : public opf::object_get_children_rule {
public:
    void do_it(opf::object* owner, std::uint32_t child_type, std::vector<opf::object*>& out,
               const opf::sorter& order) override;
    opf::object_get_children_rule* clone() const override { return new NBXCompareGetChildrenInPhysicalLeafOrder(); }
};

}  // namespace nbx::compare_rules
