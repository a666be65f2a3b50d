#pragma once
// What the wizard pages that edit one filter (the model subset wizard's
// filter page, the explorer list wizard's levels) answer the filter editor
// alike: no tree of filters, the type pictures for the value list, and the
// database kind of the model that holds the filter.

#include <cstdint>

#include "images/icon_set.h"
#include "nbx/model.h"
#include "object_filter/object_filter_editor.h"

namespace qm::wizards {

class WizardFilterHandler : public object_filter::IObjectFilterHandler {
public:
    QTreeWidgetItem* treeItemFor(const opf::object*) override { return nullptr; }
    QTreeWidget* filterTree() override { return nullptr; }
    object_filter::FilterImageList filterImageList() override { return &shell::TypeImage; }
    std::uint32_t filterDatabaseType() override { return nbx::NBXModel::databaseType(filterModel()); }
};

}  // namespace qm::wizards
