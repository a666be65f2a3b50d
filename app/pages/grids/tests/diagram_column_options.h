#pragma once
// The entry of a diagram's current perspective that says how its tables'
// columns are shown (their order, alphabetical, top level only): what the
// Perspective page edits, for window tests to set as the user would there.

#include <gtest/gtest.h>

#include "nbx/display_definition.h"
#include "nbx/meta_type_ids.h"

namespace qm::pages::grids {

inline opf::object* diagramColumnOptions(const opf::object* diagram) {
    using nbx::diagrams::NBXDisplayDefinition;
    opf::object* perspective = NBXDisplayDefinition::currentPerspective(diagram);
    EXPECT_NE(perspective, nullptr);
    opf::object* tables =
        perspective != nullptr ? NBXDisplayDefinition::displayedType(perspective, nbx::meta_type::table) : nullptr;
    EXPECT_NE(tables, nullptr);
    opf::object* columns = tables != nullptr ? NBXDisplayDefinition::displayedType(tables, nbx::meta_type::column) : nullptr;
    EXPECT_NE(columns, nullptr);
    return columns;
}

}  // namespace qm::pages::grids
