// What the program does to a model as it becomes current: foreign-key
// columns that name only relations their file lost become ordinary columns,
// in one change the user can undo; a sound model is not changed.

#include <QApplication>
#include <QFile>
#include <sstream>

#include "application/model_repair.h"
#include "application/nubix_singleton.h"
#include "damaged_model.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

constexpr std::uint32_t kRelationsOfColumn = 306;

std::vector<opf::object*> relationsOf(const opf::object* column) {
    std::vector<opf::object*> relations;
    nbx::getObjectVectorPropValue(column, kRelationsOfColumn, relations);
    return relations;
}

class ModelRepairTest : public WindowTest {
protected:
    // The sample model in its XML form without the relation that feeds the
    // first column one relation feeds: the column still names it.
    QString writeFileWithAnOrphanColumn() {
        opf::model* m = nbx::NBXModel::readModel(examplePath("orders-postgresql.nbx").toStdString());
        EXPECT_NE(m, nullptr);
        if (m == nullptr) return {};
        std::vector<opf::object*> all;
        m->all_objects(all);
        for (opf::object* o : all) {
            if (o->type() != nbx::meta_type::column || relationsOf(o).size() != 1) continue;
            orphanName_ = opf::object_name(o);
            orphanTable_ = opf::object_name(o->owner());
            lostRelation_ = relationsOf(o).front()->id();
            break;
        }
        EXPECT_FALSE(orphanName_.empty()) << "the sample has foreign-key columns";
        std::stringstream text;
        EXPECT_TRUE(nbx::NBXModel::save(m, false, false, text, true));
        std::string xml = text.str();
        EXPECT_TRUE(nbx_test::eraseObjectElement(xml, lostRelation_));
        EXPECT_TRUE(opf::framework::instance().delete_object(m->as_object()));
        const QString path = tempPath("orphan.xml");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml.data(), static_cast<qint64>(xml.size()));
        return path;
    }

    opf::object* orphan() const {
        return opf::child_by_name(tableNamed(orphanTable_), orphanName_, nbx::meta_type::column, false);
    }

    std::string orphanName_;
    std::string orphanTable_;
    std::uint32_t lostRelation_ = 0;
};

TEST_F(ModelRepairTest, AColumnWhoseRelationIsMissingBecomesAnOrdinaryColumnInOneUndoableChange) {
    start();
    ASSERT_NE(frame().openModel(writeFileWithAnOrphanColumn()), nullptr) << messages().join(QChar(10)).toStdString();
    opf::object* column = orphan();
    ASSERT_NE(column, nullptr) << orphanTable_ << "." << orphanName_;
    EXPECT_EQ(lastUndoName(), kMissingRelationRepairName);
    EXPECT_FALSE(column->has_local_property(kRelationsOfColumn));
    EXPECT_EQ(nbx::NBXObject::inheritsFromFirst(column),
              nbx::NBXModel::defaultDomain(currentModel(), nbx::meta_type::column))
        << "the model's column template replaces the parent column";
    EXPECT_TRUE(nubixSingleton::instance().hasUnsavedChanges()) << "the repair is a change the file lacks";
    clickObjectPath({"Tables", QString::fromStdString(orphanTable_), "Columns", QString::fromStdString(orphanName_)});
    screenshot("model-repaired-column");

    frame().undoRedoNotify(1, true);
    EXPECT_FALSE(currentModel()->can_undo()) << "the repair was the only change";
    EXPECT_EQ(relationsOf(column).size(), 1u) << "undo gives the column its list back";
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(ModelRepairTest, ASoundModelIsNotChanged) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(currentModel(), nullptr);
    EXPECT_FALSE(currentModel()->can_undo());
    ASSERT_NE(frame().openModel(examplePath("orders-oracle.nbx")), nullptr);
    EXPECT_FALSE(currentModel()->can_undo());
    EXPECT_FALSE(nubixSingleton::instance().hasUnsavedChanges());
}

}  // namespace
}  // namespace qm::shell::testing
