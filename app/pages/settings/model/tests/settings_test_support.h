#pragma once
// Steps the settings pages' window tests and the program-level tests share:
// choosing from a combo's list as a user does, and the sample diagram theme
// previews draw.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/model_subsets.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "support/combo_list.h"

namespace qm::pages::settings_testing {

// Opens the combo's list and clicks the item of that row.
inline void chooseRow(QComboBox* combo, int row) {
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(qm::shell::testing::clickComboRow(*combo, row));
}

// The sample diagram, as the template model holds one: the first diagram of
// an Internal Model Subset, showing the two tables.
inline void makeSampleDiagram(opf::model* m, opf::object* first, opf::object* second) {
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    opf::transaction_object change(m, "Make Sample Diagram");
    opf::framework& framework = opf::framework::instance();
    opf::object* subset = framework.create_object(nbx::meta_type::internal_model_subset, m->as_object());
    ASSERT_NE(subset, nullptr);
    std::vector<opf::object*> diagrams;
    nbx::NBXObject::childObjs(subset, diagrams, nbx::meta_type::diagram);
    if (diagrams.empty()) { ASSERT_NE(framework.create_object(nbx::meta_type::diagram, subset), nullptr); }
    ASSERT_TRUE(nbx::NBXModelSubsets::addObjectAtPoint(subset, first, {20, 20}));
    ASSERT_TRUE(nbx::NBXModelSubsets::addObjectAtPoint(subset, second, {20, 220}));
    ASSERT_TRUE(change.commit());
}

}  // namespace qm::pages::settings_testing
