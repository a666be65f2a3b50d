// The Template Explorer's templates tree over a model of 10,000 table
// templates, in a tree view on Qt's offscreen platform: the first level and
// the table templates' category opened and painted, listed by name; a change
// (a template renamed, one made) reaching that open category, as the tree
// follows it item by item and, for comparison, as making the tree again
// with the category reopened costs, and the change alone, with no tree shown.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <memory>
#include <string>

#include "explorer_benchmark_app.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "templates_tree.h"

namespace {

// A model of 10,000 table templates, TT0 to TT9999.
opf::model* modelOf10000TableTemplates() {
    opf::framework& fw = opf::framework::instance();
    opf::object* root = fw.create_object(1, nullptr);
    opf::model* m = root->model();
    m->begin_transaction("Build");
    for (int t = 0; t < 10000; ++t) {
        opf::object* made = fw.create_object(nbx::meta_type::table_template, root);
        (void)made->set_property(1, opf::string_property("TT" + std::to_string(t)));
    }
    (void)m->end_transaction();
    m->clear_history();
    return m;
}

QModelIndex tableTemplatesCategory(const QAbstractItemModel& items) {
    for (int row = 0; row < items.rowCount(); ++row)
        if (items.index(row, 0).data().toString() == "Table Templates") return items.index(row, 0);
    return {};
}

void BM_FirstLevelAndCategoryOf10000TableTemplates(benchmark::State& state) {
    qm::explorer::benchmarks::startExplorerBenchmarkApplication();
    opf::framework& fw = opf::framework::instance();
    opf::model* m = modelOf10000TableTemplates();
    opf::object* root = m->as_object();
    qm::explorer::TemplatesTree items(qm::shell::ExplorerTreeModel::Shape::Templates);
    QTreeView view;
    qm::explorer::benchmarks::showInView(view, items);
    for (auto _ : state) {
        items.setModel(m);
        const QModelIndex category = tableTemplatesCategory(items);
        view.expand(category);
        view.scrollTo(category, QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
        if (items.rowCount(category) != 10001) state.SkipWithError("the category does not list every template");
        state.PauseTiming();
        items.setModel(nullptr);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    view.setModel(nullptr);
    (void)fw.delete_object(root);
}
BENCHMARK(BM_FirstLevelAndCategoryOf10000TableTemplates)->Unit(benchmark::kMillisecond)->Iterations(5);

// One change in the open category of 10,000: TT5000 renamed (it moves to
// the end) and a new template made, then undone; measured until the view
// has shown it. `remade`: the tree made again after the change, the
// category reopened, as the pane did before the tree followed changes.
enum class Shown { followed, remade, none };

void changeReachingTheOpenCategory(benchmark::State& state, Shown shownAs) {
    const bool remade = shownAs == Shown::remade;
    qm::explorer::benchmarks::startExplorerBenchmarkApplication();
    opf::framework& fw = opf::framework::instance();
    opf::model* m = modelOf10000TableTemplates();
    opf::object* root = m->as_object();
    opf::object* renamed = nullptr;
    for (opf::object* t : root->children())
        if (t->type() == nbx::meta_type::table_template && opf::object_name(t) == "TT5000") renamed = t;
    qm::explorer::TemplatesTree items(qm::shell::ExplorerTreeModel::Shape::Templates);
    QTreeView view;
    qm::explorer::benchmarks::showInView(view, items);
    items.setModel(shownAs != Shown::none ? m : nullptr);
    view.expand(tableTemplatesCategory(items));
    QApplication::processEvents();
    for (auto _ : state) {
        m->begin_transaction("Change");
        (void)renamed->set_property(1, opf::string_property("ZZ"));
        (void)fw.create_object(nbx::meta_type::table_template, root)->set_property(1, opf::string_property("TT5000A"));
        (void)m->end_transaction();
        if (remade) {
            items.refresh();
            view.expand(tableTemplatesCategory(items));
        }
        QApplication::processEvents();
        if (shownAs != Shown::none && items.rowCount(tableTemplatesCategory(items)) != 10002)
            state.SkipWithError("the category missed the change");
        state.PauseTiming();
        m->undo();
        if (remade) {
            items.refresh();
            view.expand(tableTemplatesCategory(items));
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    view.setModel(nullptr);
    (void)fw.delete_object(root);
}

void BM_ChangeReachesTheOpenCategoryOf10000TableTemplates(benchmark::State& state) {
    changeReachingTheOpenCategory(state, Shown::followed);
}
BENCHMARK(BM_ChangeReachesTheOpenCategoryOf10000TableTemplates)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ChangeThenCategoryOf10000TableTemplatesMadeAgain(benchmark::State& state) {
    changeReachingTheOpenCategory(state, Shown::remade);
}
BENCHMARK(BM_ChangeThenCategoryOf10000TableTemplatesMadeAgain)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ChangeOf10000TableTemplatesNotShown(benchmark::State& state) {
    changeReachingTheOpenCategory(state, Shown::none);
}
BENCHMARK(BM_ChangeOf10000TableTemplatesNotShown)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
