// The Diagrams tree over a model of 10,000 tables and 1,000 diagrams (50
// model subsets of 20), in a tree view on Qt's offscreen platform, the
// subsets open: one change (a diagram renamed, one made in its subset)
// reaching the tree as it follows it item by item and, for comparison, as
// making the tree again with the subsets reopened costs, and the change
// alone, with no tree shown.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include "diagrams_tree.h"
#include "explorer_benchmark_app.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

opf::object* named(opf::object* object, const std::string& name) {
    if (object != nullptr) (void)object->set_property(1, opf::string_property(name));
    return object;
}

// The model, and the subset the change is made in.
struct DiagramsModel {
    opf::model* model = nullptr;
    opf::object* subset = nullptr;
    opf::object* diagram = nullptr;
};

DiagramsModel modelOf1000Diagrams() {
    opf::framework& fw = opf::framework::instance();
    opf::object* root = fw.create_object(1, nullptr);
    DiagramsModel made{root->model()};
    made.model->begin_transaction("Build");
    for (int t = 0; t < 10000; ++t) named(fw.create_object(nbx::meta_type::table, root), "T" + std::to_string(t));
    for (int s = 0; s < 50; ++s) {
        opf::object* subset = named(fw.create_object(nbx::meta_type::model_subset, root), "S" + std::to_string(s));
        std::vector<opf::object*> diagrams;
        opf::children_by_type(subset, diagrams, nbx::meta_type::diagram);  // a new subset may bring its first one
        for (auto d = diagrams.size(); d < 20; ++d) diagrams.push_back(fw.create_object(nbx::meta_type::diagram, subset));
        for (std::size_t d = 0; d < diagrams.size(); ++d) named(diagrams[d], "D" + std::to_string(d));
        if (s == 25) {
            made.subset = subset;
            made.diagram = diagrams[10];
        }
    }
    (void)made.model->end_transaction();
    made.model->clear_history();
    return made;
}

enum class Shown { followed, remade, none };

void changeReachingTheOpenSubsets(benchmark::State& state, Shown shownAs) {
    const bool remade = shownAs == Shown::remade;
    qm::explorer::benchmarks::startExplorerBenchmarkApplication();
    opf::framework& fw = opf::framework::instance();
    const DiagramsModel shown = modelOf1000Diagrams();
    qm::explorer::DiagramsTree items;
    QTreeView view;
    qm::explorer::benchmarks::showInView(view, items);
    items.setModel(shownAs != Shown::none ? shown.model : nullptr);
    view.expandToDepth(1);
    QApplication::processEvents();
    const auto diagramsShown = [&items] {
        const QModelIndex modelItem = items.index(0, 0);
        int count = 0;
        for (int row = 0; row < items.rowCount(modelItem); ++row) count += items.rowCount(items.index(row, 0, modelItem));
        return count;
    };
    const int before = diagramsShown();
    for (auto _ : state) {
        shown.model->begin_transaction("Change");
        (void)shown.diagram->set_property(1, opf::string_property("ZZ"));
        named(fw.create_object(nbx::meta_type::diagram, shown.subset), "D10A");
        (void)shown.model->end_transaction();
        if (remade) {
            items.refresh();
            view.expandToDepth(1);
        }
        QApplication::processEvents();
        state.PauseTiming();
        if (shownAs != Shown::none && diagramsShown() != before + 1) state.SkipWithError("the tree missed the change");
        shown.model->undo();
        if (remade) {
            items.refresh();
            view.expandToDepth(1);
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    view.setModel(nullptr);
    (void)fw.delete_object(shown.model->as_object());
}

void BM_ChangeReachesTheOpenSubsetsOf1000Diagrams(benchmark::State& state) {
    changeReachingTheOpenSubsets(state, Shown::followed);
}
BENCHMARK(BM_ChangeReachesTheOpenSubsetsOf1000Diagrams)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ChangeThenSubsetsOf1000DiagramsMadeAgain(benchmark::State& state) {
    changeReachingTheOpenSubsets(state, Shown::remade);
}
BENCHMARK(BM_ChangeThenSubsetsOf1000DiagramsMadeAgain)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ChangeOf1000DiagramsNotShown(benchmark::State& state) { changeReachingTheOpenSubsets(state, Shown::none); }
BENCHMARK(BM_ChangeOf1000DiagramsNotShown)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
