#include "output_fixture.h"

#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "diagram_view.h"
#include "export_commands.h"
#include "layout_commands.h"
#include "nbx/display_definition.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "print_commands.h"

namespace qm::diagram::testing {
namespace {

using Def = nbx::diagrams::NBXDisplayDefinition;
namespace type = nbx::meta_type;
constexpr std::uint32_t kName = 1;
constexpr std::uint32_t kParentTable = 57;

opf::object* create(std::uint32_t t, opf::object* owner, const std::string& name) {
    opf::object* o = opf::framework::instance().create_object(t, owner);
    EXPECT_NE(o, nullptr);
    if (o != nullptr) { EXPECT_TRUE(o->set_property(kName, opf::string_property(name))); }
    return o;
}

}  // namespace

void DiagramOutputTest::SetUp() {
    print::installDiagramPrinting();
    exporting::installDiagramExports();
    layout::installAutoLayout();
    DiagramWindowTest::SetUp();
}

void DiagramOutputTest::build(const std::vector<TableAt>& wanted, const std::vector<std::pair<int, int>>& relations) {
    start();
    settle();
    ASSERT_NE(activeView(), nullptr) << "the new model's diagram is open";
    opf::object* diagram = activeView()->modelView();
    opf::model& m = *currentModel();
    m.begin_transaction("Fixture");
    for (const TableAt& t : wanted) {
        opf::object* table = create(type::table, m.as_object(), t.name);
        create(type::column, table, t.name + "_ID");
        create(type::column, table, "NAME");
        opf::object* figure = Def::addObjectDrawable(diagram, table);
        ASSERT_NE(figure, nullptr);
        ASSERT_TRUE(figure->set_property(drawable_prop::top_left_point,
                                         nbx::point_property(nbx::OPFPoint{t.at.x(), t.at.y()})));
        tables.push_back(table);
    }
    for (const auto& [parent, child] : relations) {
        opf::object* r = create(type::relation, tables[static_cast<std::size_t>(child)],
                                "R_" + std::to_string(parent) + "_" + std::to_string(child));
        ASSERT_TRUE(r->set_property(kParentTable, opf::reference_property(tables[static_cast<std::size_t>(parent)])));
        opf::object* figure = Def::addObjectDrawable(diagram, r);
        if (figure == nullptr) {
            figure = opf::framework::instance().create_object(type::relation_graphics, diagram);
            ASSERT_NE(figure, nullptr);
            ASSERT_TRUE(figure->set_property(drawable_prop::model_object, opf::reference_property(r)));
        }
    }
    m.end_transaction();
    m.clear_history();
    settle();
}

QPoint DiagramOutputTest::positionOf(const opf::object* table) const {
    const opf::object* figure = nbx::diagrams::NBXDiagramFigures::findObjectDrawable(activeView()->modelView(), table);
    if (figure == nullptr) return {-1, -1};
    const nbx::OPFPoint* p = figure->read_property(drawable_prop::top_left_point).as<nbx::OPFPoint>();
    return p != nullptr ? QPoint(p->x, p->y) : QPoint(-1, -1);
}

bool DiagramOutputTest::haveTool(const QString& program) {
    if (!QStandardPaths::findExecutable(program).isEmpty()) return true;
    if (!qEnvironmentVariableIsEmpty("CI")) ADD_FAILURE() << program.toStdString() << " is missing";
    return false;
}

QString DiagramOutputTest::runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

void DiagramOutputTest::answerFilePrompt(const QString& path) {
    answerNext([path](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(path);
        static_cast<QDialog&>(files).accept();
        return files.result();
    });
}

}  // namespace qm::diagram::testing
