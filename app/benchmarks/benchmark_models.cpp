#include "benchmark_models.h"

#include <QApplication>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "nbx/column_keys.h"
#include "nbx/display_definition.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_builder.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace qm::shell::benchmarks {

QApplication& benchmarkApplication() {
    static int argc = 1;
    static char name[] = "shell_benchmark";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(argc, argv);  // lives as long as the process
    return *application;
}

QTemporaryDir& benchmarkFolder() {
    static QTemporaryDir folder;
    return folder;
}

QString modelFileOf(int tables) {
    // The application meta model, as the program's start makes it (later calls do nothing).
    nbx::NBXMetaBuilder builder;
    opf::framework::instance().initialize(builder);
    static std::map<int, QString> written;
    if (auto found = written.find(tables); found != written.end()) return found->second;
    opf::framework& fw = opf::framework::instance();
    opf::object* root = fw.create_object(1, nullptr);
    opf::model* m = root->model();
    m->begin_transaction("Build");
    for (int t = 0; t < tables; ++t) {
        opf::object* table = fw.create_object(nbx::meta_type::table, root);
        (void)table->set_property(1, opf::string_property("T" + std::to_string(t)));
        for (int c = 0; c < 3; ++c) {
            opf::object* column = fw.create_object(nbx::meta_type::column, table);
            (void)column->set_property(1, opf::string_property("C" + std::to_string(c)));
        }
    }
    (void)m->end_transaction();
    const QString path = benchmarkFolder().filePath(QString("tables-%1.nbx").arg(tables));
    (void)nbx::NBXModel::saveFile(m, path.toStdString(), false, true);
    (void)fw.delete_object(root);
    return written[tables] = path;
}

QString diagramModelFileOf(int tables) {
    constexpr std::uint32_t kName = 1;
    constexpr std::uint32_t kTopLeft = 97;
    constexpr std::uint32_t kParentTable = 57;
    constexpr std::uint32_t kParentKey = 309;
    constexpr std::uint32_t kPrimaryKey = 314;
    constexpr std::uint32_t kIndexMemberColumn = 62;
    constexpr std::uint32_t kModelObject = 36;
    constexpr int kColumnsPerTable = 30;
    const auto createNamed = [](opf::object* owner, std::uint32_t type, const std::string& name) {
        opf::object* o = opf::framework::instance().create_object(type, owner);
        if (o != nullptr) (void)o->set_property(kName, opf::string_property(name));
        return o;
    };
    nbx::NBXMetaBuilder builder;
    opf::framework::instance().initialize(builder);
    static std::map<int, QString> written;
    if (auto found = written.find(tables); found != written.end()) return found->second;
    namespace type = nbx::meta_type;
    opf::framework& fw = opf::framework::instance();
    opf::object* root = fw.create_object(1, nullptr);
    opf::model* m = root->model();
    m->begin_transaction("Build");
    // The diagram the new model comes with, which takes every new table: a
    // subset made beside it would bring a second diagram of every table
    // (and an empty one of its own), opened as well at the start.
    opf::object* diagram = nullptr;
    std::vector<opf::object*> subsets;
    (void)nbx::NBXModel::modelSubsets(root, subsets);
    for (opf::object* subset : subsets)
        for (opf::object* child : subset->children())
            if (diagram == nullptr && child->type() == type::diagram) diagram = child;
    if (diagram == nullptr)
        diagram = createNamed(createNamed(root, type::model_subset, "Main Subset"), type::diagram, "Main Diagram");
    opf::object* parent = nullptr;
    for (int t = 0; t < tables; ++t) {
        const std::string tableName = "T" + std::to_string(t);
        opf::object* table = createNamed(root, type::table, tableName);
        opf::object* first = nullptr;
        for (int c = 0; c < kColumnsPerTable; ++c) {
            opf::object* column = createNamed(table, type::column, tableName + "_C" + std::to_string(c));
            if (first == nullptr) first = column;
        }
        (void)nbx::NBXColumnKeys::setIsPk({first}, true);
        opf::object* index = createNamed(table, type::index, "IX_" + tableName);
        if (opf::object* member = fw.create_object(type::index_member, index))
            (void)member->set_property(kIndexMemberColumn, opf::reference_property(first));
        opf::object* figure = nbx::diagrams::NBXDisplayDefinition::addObjectDrawable(diagram, table);
        const int x = (t % kDiagramBoxesPerRow) * kDiagramBoxPitchX + 20;
        const int y = (t / kDiagramBoxesPerRow) * kDiagramBoxPitchY + 20;
        if (figure != nullptr) (void)figure->set_property(kTopLeft, nbx::point_property(nbx::OPFPoint{x, y}));
        if (parent != nullptr) {
            opf::object* relation = createNamed(table, type::relation, "R" + std::to_string(t));
            (void)relation->set_property(kParentTable, opf::reference_property(parent));
            if (opf::object* key = opf::value_of<opf::object*>(*parent, kPrimaryKey, nullptr))
                (void)relation->set_property(kParentKey, opf::reference_property(key));
            if (nbx::diagrams::NBXDiagramFigures::findObjectDrawable(diagram, relation) == nullptr) {
                opf::object* line = fw.create_object(type::relation_graphics, diagram);
                (void)line->set_property(kModelObject, opf::reference_property(relation));
            }
        }
        parent = table;
    }
    (void)m->end_transaction();
    const QString path = benchmarkFolder().filePath(QString("diagram-%1.nbx").arg(tables));
    (void)nbx::NBXModel::saveFile(m, path.toStdString(), false, true);
    (void)fw.delete_object(root);
    return written[tables] = path;
}

}  // namespace qm::shell::benchmarks
