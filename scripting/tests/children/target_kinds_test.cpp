// Every navigation and alter-view member of the object wrapper against each
// kind of target the delta fixture offers (a live table, and the created,
// modified and deleted changes of a span), in a forward run (a context
// without summary) and in an alter run (with the span's summary).

#include <gtest/gtest.h>

#include <vector>

#include "answer_text.h"
#include "delta_fixture.h"
#include "nbx/meta_type_ids.h"
#include "objects/object_collection.h"
#include "objects/object_wrapper.h"
#include "opf/object.h"
#include "opf/object_names.h"

namespace tpx {
namespace {

using qm::automation::Variant;
using tpx_test::answerText;
using tpx_test::ask;

enum class RunKind { Forward, Alter, Both };

struct TargetCase {
    const char* member;
    std::vector<Variant> arguments;
    RunKind run;
    // Per target: live Orders, created Fresh, modified Orders, deleted Legacy.
    std::string live;
    std::string created;
    std::string modified;
    std::string deleted;
};

class TargetKinds : public ::testing::Test {
protected:
    tpx_test::delta_fixture f;
    Variant note = Variant::ofObject(TPXObject::CreateForObject(f.note));
    // An object of another class where a wrapper is asked for.
    Variant notAWrapper = Variant::ofObject(qm::automation::makeDispatch<TPXObjectCollection>());

    // The objects referring to the table, in the order the model lists them.
    std::string referringToOrders() const {
        std::string names;
        for (const opf::object* referring : f.orders->referencing_objects()) {
            names += (names.empty() ? "" : ",") + opf::object_name(referring);
        }
        return "[" + names + "]";
    }

    std::vector<TargetCase> cases() const {
        const Variant column = Variant::ofString("Column");
        const Variant columnId = Variant::ofLong(7);
        return {
            {"Children",
             {column},
             RunKind::Both,
             "[Id,Note,Total,Added]",
             "[F1,Roamer]",
             "[Id,Note,Total,Added]",
             "[d:L2,d:L1]"},
            {"Children",
             {Variant::ofString("column")},
             RunKind::Both,
             "[Id,Note,Total,Added]",
             "[F1,Roamer]",
             "[Id,Note,Total,Added]",
             "[d:L2,d:L1]"},
            {"ChildrenById",
             {columnId},
             RunKind::Both,
             "[Id,Note,Total,Added]",
             "[F1,Roamer]",
             "[Id,Note,Total,Added]",
             "[d:L2,d:L1]"},
            {"ChildrenById", {Variant::ofLong(9999)}, RunKind::Both, "~Nothing", "~Nothing", "~Nothing", "~Nothing"},
            {"AllChildren",
             {},
             RunKind::Both,
             "[Id,Note,Total,Added]",
             "[F1,Roamer]",
             "[Id,Note,Total,Added]",
             "[d:L2,d:L1]"},
            {"ChildrenSortedByName",
             {column},
             RunKind::Both,
             "[Added,Id,Note,Total]",
             "[F1,Roamer]",
             "[Added,Id,Note,Total]",
             "[d:L2,d:L1]"},
            {"ChildrenSortedByName",
             {Variant::ofString("Colum")},
             RunKind::Both,
             "~Nothing",
             "~Nothing",
             "~Nothing",
             "~Nothing"},
            {"ChildrenByIdSortedByName",
             {columnId},
             RunKind::Both,
             "[Added,Id,Note,Total]",
             "[F1,Roamer]",
             "[Added,Id,Note,Total]",
             "[d:L2,d:L1]"},
            {"ChildByName",
             {column, Variant::ofString("NOTE")},
             RunKind::Both,
             "Note",
             "~Nothing",
             "~Nothing",
             "~Nothing"},
            {"ChildByOrder", {column, Variant::ofLong(1)}, RunKind::Both, "Note", "~Nothing", "~Nothing", "~Nothing"},
            {"ChildOrder", {note}, RunKind::Both, "1", "~-1", "~-1", "~-1"},
            {"ChildOrder", {notAWrapper}, RunKind::Both, "~-1", "~-1", "~-1", "~-1"},
            // Outside a transaction nothing moves.
            {"SetChildOrder", {note, Variant::ofLong(0)}, RunKind::Both, "~false", "~false", "~false", "~false"},
            {"HasChildrenByType", {column}, RunKind::Both, "true", "true", "true", "true"},
            {"HasChildrenByType", {Variant::ofString("Trigger")}, RunKind::Both, "false", "false", "false", "false"},
            {"HasChildrenByType", {Variant::ofString("NoSuchType")}, RunKind::Both, "false", "false", "false", "false"},
            {"InheritsFrom", {}, RunKind::Both, "[<default>]", "~Nothing", "~Nothing", "~Nothing"},
            {"ReferencedBy", {}, RunKind::Both, referringToOrders(), "~Nothing", "~Nothing", "~Nothing"},
            {"SetInheritsFrom", {notAWrapper}, RunKind::Both, "~", "~", "~", "~"},
            {"AddInheritsFrom", {notAWrapper}, RunKind::Both, "~", "~", "~", "~"},
            {"ModifiedProperties",
             {},
             RunKind::Both,
             "~Nothing",
             "~Nothing",
             "[Generation Order,Logical Order,Column PK nonPK Order]",
             "~Nothing"},
            {"ModifiedChildrenPosition", {}, RunKind::Both, "~Nothing", "~Nothing", "[Total:1>2]", "~Nothing"},
            {"OldOwner", {}, RunKind::Both, "~Nothing", "~Nothing", "<model>", "<model>"},
            {"OriginalChildren",
             {Variant::ofString("NoSuchType")},
             RunKind::Both,
             "~Nothing",
             "~Nothing",
             "~Nothing",
             "~Nothing"},
            // A forward run has no summary: the current children.
            {"OriginalChildren",
             {column},
             RunKind::Forward,
             "[Id,Note,Total,Added]",
             "~Nothing",
             "[Id,Note,Total,Added]",
             "[d:L2,d:L1]"},
            // An alter run: the added column goes, the renamed one is its
            // modification record (back at its earlier place for a modified
            // owner), the deleted one comes back as its deletion record.
            {"OriginalChildren",
             {column},
             RunKind::Alter,
             "[Id,Note,m:Total,d:Stale]",
             "~Nothing",
             "[Id,m:Total,Note,d:Stale]",
             "[d:L2,d:L1]"},
        };
    }

    void checkAll(RunKind run) {
        auto live = TPXObject::CreateForObject(f.orders);
        auto created = TPXObject::Create(f.created(nbx::meta_type::table, "Fresh"), f.m.model().model_id());
        auto modified = TPXObject::Create(f.modified(nbx::meta_type::table, "Orders"), f.m.model().model_id());
        auto deleted = TPXObject::Create(f.deleted(nbx::meta_type::table, "Legacy"), f.m.model().model_id());
        ASSERT_TRUE(created && modified && deleted);
        for (const TargetCase& c : cases()) {
            if (c.run != RunKind::Both && c.run != run) continue;
            const std::initializer_list<Variant> none{};
            auto askOf = [&](TPXObject& target) {
                std::vector<Variant> arguments = c.arguments;
                switch (arguments.size()) {
                case 0: return answerText(ask(target, c.member, none));
                case 1: return answerText(ask(target, c.member, {arguments[0]}));
                default: return answerText(ask(target, c.member, {arguments[0], arguments[1]}));
                }
            };
            EXPECT_EQ(askOf(*live), c.live) << c.member << " of the live table";
            EXPECT_EQ(askOf(*created), c.created) << c.member << " of the created table";
            EXPECT_EQ(askOf(*modified), c.modified) << c.member << " of the modified table";
            EXPECT_EQ(askOf(*deleted), c.deleted) << c.member << " of the deleted table";
        }
    }
};

TEST_F(TargetKinds, ForwardRun) {
    TPXClientContext forward(f.orders, nullptr);
    tpx_test::running_script running(forward);
    checkAll(RunKind::Forward);
}

TEST_F(TargetKinds, AlterRun) {
    TPXClientContext alter(f.modified(nbx::meta_type::table, "Orders"), f.m.model().model_id(), nullptr);
    alter.SetTransactionSummary(f.summary);
    tpx_test::running_script running(alter);
    checkAll(RunKind::Alter);
}

}  // namespace
}  // namespace tpx
