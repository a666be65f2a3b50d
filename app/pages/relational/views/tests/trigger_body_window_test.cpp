// The "Script &Type:" of a trigger's body page in the real window: each
// choice is the trigger's source of its body in one named step, or, refused
// by the model, no step at all with the combo back on the kept source.

#include <QApplication>
#include <QComboBox>

#include "frame/main_frame.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "nbx/trigger_queries.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "triggers/trigger_body_page.h"
#include "triggers/trigger_pages.h"
#include "views_window_fixture.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages {
namespace {

using triggers::CnubixTriggerBodyPP;

constexpr std::uint32_t kTriggerType = 13;
constexpr std::uint32_t kScriptType = 67;
constexpr std::uint32_t kReference = triggers::triggerBody.scriptReference;

// Refuses every change of the trigger's script reference.
class ReferenceVeto : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_change_message* change = msg.as_property_change();
        return change == nullptr || change->property_id() != kReference || !msg.flag_a();
    }
};

struct SourceCase {
    const char* name;
    int startsOn;     // 0: its own template, n: the category's n-th script
    int chosen;       // the combo's item the user picks
    bool refused;     // the model refuses the change
    int endsOn;       // the source afterwards, as startsOn
};

const SourceCase kSourceCases[] = {
    {"ASharedScriptIsReferenced", 0, 1, false, 1},
    {"AnotherSharedScriptReplacesTheFirst", 1, 2, false, 2},
    {"LocalPropertyDropsTheReference", 1, 0, false, 0},
    {"ARefusalKeepsTheSource", 0, 1, true, 0},
};

class TriggerSourceTest : public testing::ViewsWindowTest, public ::testing::WithParamInterface<SourceCase> {
protected:
    void SetUp() override {
        registerTriggerPages();
        ViewsWindowTest::SetUp();
    }
};

TEST_P(TriggerSourceTest, TheChoiceIsOneNamedStepOrNoneWhenRefused) {
    const SourceCase& c = GetParam();
    start({examplePath("orders-mysql.nbx")});
    opf::object* category = nbx::NBXTriggerQueries::triggerBodiesCategory(currentModel());
    ASSERT_NE(category, nullptr) << "the sample has the trigger-bodies category";
    opf::object* trigger = nullptr;
    {
        opf::transaction_object making(currentModel(), "Make Trigger");
        // Two shared scripts to choose from.
        for (const char* name : {"First Body", "Second Body"}) {
            opf::object* script = opf::framework::instance().create_object(kScriptType, category);
            ASSERT_NE(script, nullptr);
            ASSERT_TRUE(script->set_property(1, opf::string_property(name)));
            ASSERT_TRUE(nbx::NBXScript::setText(script, std::string("' ") + name));
        }
        trigger = opf::framework::instance().create_object(kTriggerType, tableNamed("ORDERS"));
        ASSERT_NE(trigger, nullptr);
        ASSERT_TRUE(trigger->set_property(1, opf::string_property("ORDERS_TRG")));
        if (c.startsOn != 0) {
            const std::vector<opf::object*> made = nbx::NBXTriggerQueries::triggerBodies(currentModel());
            ASSERT_TRUE(trigger->set_property(kReference, opf::reference_property(made.at(c.startsOn - 1))));
        }
        ASSERT_TRUE(making.commit());
    }
    const std::vector<opf::object*> scripts = nbx::NBXTriggerQueries::triggerBodies(currentModel());
    ASSERT_GE(scripts.size(), 2u);
    const auto sourceAt = [&](int at) -> opf::object* { return at == 0 ? nullptr : scripts.at(at - 1); };
    frame().SelectObjects(shell::singleObjectRequest({trigger}));
    QApplication::processEvents();
    auto* page = tab<CnubixTriggerBodyPP>("Body");
    ASSERT_NE(page, nullptr);
    auto* combo = qobject_cast<QComboBox*>(page->control(sql_page::scriptType));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), static_cast<int>(scripts.size()) + 1);
    EXPECT_EQ(combo->itemText(0), triggers::localPropertyText);
    EXPECT_EQ(combo->currentIndex(), c.startsOn) << "the combo shows the trigger's source";

    ReferenceVeto veto;
    if (c.refused) {
        ASSERT_TRUE(trigger->attach(&veto));
    }
    const std::string stepBefore = lastUndoName();
    combo->setCurrentIndex(c.chosen);
    QApplication::processEvents();
    if (c.refused) {
        ASSERT_TRUE(trigger->detach(&veto));
    }
    EXPECT_EQ(nbx::NBXObject::referenceProp(trigger, kReference), sourceAt(c.endsOn));
    EXPECT_EQ(combo->currentIndex(), c.endsOn);
    EXPECT_EQ(lastUndoName(), c.refused ? stepBefore : std::string("Change Trigger Body Script Ref"));
    EXPECT_EQ(messages().size(), c.refused ? 1 : 0) << messages().join('|').toStdString();
    EXPECT_EQ(page->sqlEditor()->script().toStdString(), nbx::NBXObject::stringProp(trigger, 176))
        << "the body shown is made from the source";
    screenshot(QString("trigger-body-source-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerSourceTest, ::testing::ValuesIn(kSourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::pages
