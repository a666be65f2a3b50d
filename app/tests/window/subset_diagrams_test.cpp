// A model subset that joins the model brings its diagrams' windows, once the
// change that added it is over: made from the explorer, made with diagrams
// in one change, or brought back by redo. A change rolled back opens nothing.

#include <QStringList>

#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class SubsetDiagramsTest : public WindowTest {
protected:
    static std::string shown(const QStringList& titles) { return titles.join(" | ").toStdString(); }
    QStringList windowTitles() const {
        QStringList titles;
        for (const CnubixDoc* document : frame().documents().openDocuments()) titles << document->pathName();
        titles.sort();
        return titles;
    }
    // A new subset with diagrams of those names, in one change.
    void addSubset(const std::string& name, const std::vector<std::string>& diagrams, bool commit) {
        opf::framework& framework = opf::framework::instance();
        opf::transaction_object change(currentModel(), "Create Model Subset");
        opf::object* subset = framework.create_object(nbx::meta_type::model_subset, currentModel()->as_object());
        ASSERT_NE(subset, nullptr);
        ASSERT_TRUE(subset->set_property(opf::property_id::name, opf::string_property(name)));
        for (const std::string& diagramName : diagrams) {
            opf::object* diagram = framework.create_object(nbx::meta_type::diagram, subset);
            ASSERT_NE(diagram, nullptr);
            ASSERT_TRUE(diagram->set_property(opf::property_id::name, opf::string_property(diagramName)));
        }
        if (commit) {
            ASSERT_TRUE(change.commit());
        } else {
            change.rollback();
        }
    }
};

TEST_F(SubsetDiagramsTest, ANewModelSubsetOpensItsDiagramsWhenItsChangeEnds) {
    start({examplePath("orders-postgresql.nbx")});
    const QStringList before = windowTitles();
    ASSERT_EQ(before, QStringList({"Model Subset 1.Diagram 1"}));

    // Rolled back: the subset never was, no window opens.
    addSubset("Gone", {"Never"}, false);
    EXPECT_EQ(windowTitles(), before);

    addSubset("Sales", {"Orders", "Customers"}, true);
    QStringList withSales = before;
    // A new subset comes with a first diagram of its own.
    withSales << "Sales.Customers"
              << "Sales.Diagram 1"
              << "Sales.Orders";
    withSales.sort();
    EXPECT_EQ(shown(windowTitles()), shown(withSales));

    // Undo takes the subset and its windows away; redo brings both back.
    ASSERT_TRUE(frame().commands().run(command::editUndo));
    EXPECT_EQ(windowTitles(), before);
    ASSERT_TRUE(frame().commands().run(command::editRedo));
    EXPECT_EQ(shown(windowTitles()), shown(withSales));

    // Made from the explorer, as the user does: its diagrams, if it has any, open.
    const int subsetsBefore = opf::num_children_of_type(currentModel()->as_object(), nbx::meta_type::model_subset);
    frame().modelExplorer()->contextMenu()->run(explorer_command::createModelSubset);
    std::vector<opf::object*> subsets;
    opf::children_by_type(currentModel()->as_object(), subsets, nbx::meta_type::model_subset);
    ASSERT_EQ(static_cast<int>(subsets.size()), subsetsBefore + 1);
    QStringList expected = withSales;
    std::vector<opf::object*> views;
    opf::children_by_type(subsets.back(), views, nbx::meta_type::diagram);
    for (const opf::object* view : views)
        expected << QString::fromStdString(opf::object_name(subsets.back()) + "." + opf::object_name(view));
    expected.sort();
    EXPECT_EQ(shown(windowTitles()), shown(expected));
    screenshot("new-model-subset-diagrams");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

}  // namespace
}  // namespace qm::shell::testing
