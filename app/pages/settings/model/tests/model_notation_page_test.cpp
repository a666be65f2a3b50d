// The model's Notation page in the real window: a choice is one change of
// the model and the notation of new models; the button in force changes
// nothing; a notation the model refuses leaves neither a change nor the
// setting behind.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <set>

#include "model_pages_fixture.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "opf/value_read.h"
#include "settings/settings_store.h"

namespace qm::pages::model_tests {
namespace {

constexpr std::uint32_t kNotation = 1197;

struct NotationCase {
    int button;
    std::int16_t notation;
};
const NotationCase kNotations[] = {{1154, 3}, {1153, 2}, {1433, 1}};

class NotationChoices : public ModelSettingsPagesTest, public ::testing::WithParamInterface<NotationCase> {};

TEST_P(NotationChoices, AChoiceIsOneChangeAndTheDefaultOfNewModels) {
    const NotationCase& c = GetParam();
    start({examplePath("orders-postgresql.nbx")});
    shell::settings().writeInt("Settings", "Notation", 0);
    CnubixPropPage* page = modelPage("Notation");
    ASSERT_NE(page, nullptr);
    opf::object* model = currentModel()->as_object();
    const std::int16_t before = nbx::NBXModel::notation(model);
    ASSERT_NE(before, c.notation);
    const int changes = undoCount();
    clickButton(controlOf<QRadioButton>(page, c.button));
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXModel::notation(model), c.notation) << messages().join('\n').toStdString();
    EXPECT_EQ(undoCount(), changes + 1);
    EXPECT_EQ(lastUndoName(), "Change Notation");
    EXPECT_EQ(shell::settings().readInt("Settings", "Notation"), c.notation);
    EXPECT_EQ(nbx::NBXModel::getIntPref("Settings", "Notation", -1), c.notation) << "what new models start in";

    // The button in force: nothing more.
    shell::settings().writeInt("Settings", "Notation", 0);
    clickButton(controlOf<QRadioButton>(page, c.button));
    QApplication::processEvents();
    EXPECT_EQ(undoCount(), changes + 1);
    EXPECT_EQ(shell::settings().readInt("Settings", "Notation"), 0);

    undo();
    EXPECT_EQ(nbx::NBXModel::notation(model), before);
    for (const NotationCase& other : kNotations)
        EXPECT_EQ(controlOf<QRadioButton>(page, other.button)->isChecked(), other.notation == before);
    redo();
    EXPECT_TRUE(controlOf<QRadioButton>(page, c.button)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Notations, NotationChoices, ::testing::ValuesIn(kNotations));

TEST_F(ModelSettingsPagesTest, ARefusedNotationWritesNeitherTheModelNorTheSetting) {
    start({examplePath("orders-postgresql.nbx")});
    shell::settings().writeInt("Settings", "Notation", 0);
    CnubixPropPage* page = modelPage("Notation");
    ASSERT_NE(page, nullptr);
    opf::object* model = currentModel()->as_object();
    const std::int16_t before = nbx::NBXModel::notation(model);
    const int changes = undoCount();
    Veto veto(kNotation);
    ASSERT_TRUE(model->attach(&veto));
    clickButton(controlOf<QRadioButton>(page, 1154));
    QApplication::processEvents();
    EXPECT_TRUE(model->detach(&veto));
    EXPECT_EQ(nbx::NBXModel::notation(model), before);
    EXPECT_EQ(undoCount(), changes);
    EXPECT_FALSE(currentModel()->in_transaction());
    EXPECT_EQ(shell::settings().readInt("Settings", "Notation"), 0);
    EXPECT_FALSE(controlOf<QRadioButton>(page, 1154)->isChecked()) << "the page shows the model's notation again";
    EXPECT_FALSE(messages().isEmpty()) << "the refusal is reported";
}

}  // namespace
}  // namespace qm::pages::model_tests
