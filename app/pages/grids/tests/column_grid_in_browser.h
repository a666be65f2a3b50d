#pragma once
// The column grid of an object as a user brings it up: the object selected in
// the frame, its columns' children page shown by the Property Browser, the
// window active and the grid focused. Null (with a test failure) when any of
// them is missing.

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/children_page.h"
#include "grids/column_children_grid.h"
#include "opf/object.h"
#include "selection/selection_request.h"

namespace qm::pages::grids::grid_testing {

inline CColumnChildrenGrid* showColumnGridOf(shell::CMainFrame& frame, opf::object* owner, std::uint32_t columnType) {
    const std::vector<opf::object*> objects{owner};
    frame.SelectObjects(shell::singleObjectRequest(objects, columnType));
    QApplication::processEvents();
    auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame.propertyBrowser());
    EXPECT_NE(bar, nullptr) << "the Property Browser";
    if (bar == nullptr) return nullptr;
    auto* page = dynamic_cast<CObjectChildrenPropsPP*>(bar->sheet()->childrenPage());
    EXPECT_NE(page, nullptr) << "the children page";
    if (page == nullptr) return nullptr;
    auto* grid = dynamic_cast<CColumnChildrenGrid*>(page->grid());
    EXPECT_NE(grid, nullptr) << "the column grid";
    if (grid == nullptr) return nullptr;
    frame.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    grid->setFocus();
    return grid;
}

// The names of the grid's rows above its new-child row, top to bottom.
inline QStringList gridRowNames(const CColumnChildrenGrid& grid) {
    QStringList out;
    for (int row = 0; row < grid.newChildRow(); ++row) out << grid.item(row, grid.nameColumn())->text();
    return out;
}

}  // namespace qm::pages::grids::grid_testing
