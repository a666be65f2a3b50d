// One call site meeting objects of one C++ class whose members differ per
// object, as model objects of different meta types behind one class do: each
// object must be asked for its own member, never handed another's id.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "evaluator_support.h"

namespace qm::vbscript::testing {
namespace {

// A host object whose member table is its own: ids are positions in
// `members`, and reading a member answers "<label>.<member>".
class MetaObject final : public automation::Dispatch {
public:
    MetaObject(std::string label, std::vector<std::string> members)
        : label_(std::move(label)), members_(std::move(members)) {}

    automation::HResult memberId(std::string_view name, automation::DispId& id) const override {
        return memberIdAmong(members_, name, id);
    }
    automation::HResult invoke(automation::DispId id, automation::InvokeFlags, automation::Arguments,
                               automation::Variant& result, automation::ErrorInfo&) override {
        if (id < 1 || static_cast<std::size_t>(id) > members_.size()) return automation::DISP_E_MEMBERNOTFOUND;
        result = automation::Variant::ofString(label_ + "." + members_[static_cast<std::size_t>(id - 1)]);
        return automation::S_OK;
    }
    // One name for every meta type, as one C++ class gives.
    std::string_view typeName() const override { return "ModelObject"; }

private:
    std::string label_;
    std::vector<std::string> members_;
};

struct MemberSiteCase {
    const char* name;
    std::vector<std::string> firstMembers;
    std::vector<std::string> secondMembers;
    const char* script;
    const char* output;
    std::int32_t error;  // 0: none
};

inline void PrintTo(const MemberSiteCase& c, std::ostream* os) { *os << c.name; }

class MemberSiteTest : public ScriptTest, public ::testing::WithParamInterface<MemberSiteCase> {
protected:
    void SetUp() override {
        engine.addNamedItem("First", automation::makeDispatch<MetaObject>("first", GetParam().firstMembers),
                            kNamedItemVisible);
        engine.addNamedItem("Second", automation::makeDispatch<MetaObject>("second", GetParam().secondMembers),
                            kNamedItemVisible);
    }
};

TEST_P(MemberSiteTest, EachObjectAnswersItsOwnMember) {
    const MemberSiteCase& c = GetParam();
    EXPECT_EQ(run(c.script, c.error != 0), c.output);
    if (c.error != 0) {
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(lastError().number, c.error);
    }
}

const MemberSiteCase kMemberSites[] = {
    {"SameNamesInAnotherOrder",
     {"Name", "Kind"},
     {"Kind", "Name"},
     "For Each o In Array(First, Second, First) : Out.Echo o.Name : Next",
     "first.Name\nsecond.Name\nfirst.Name\n",
     0},
    {"CallSyntax",
     {"Name", "Kind"},
     {"Kind", "Name"},
     "For Each o In Array(First, Second) : Out.Echo o.Kind() : Next",
     "first.Kind\nsecond.Kind\n",
     0},
    {"MemberOnlyTheFirstHas",
     {"Name"},
     {"Size"},
     "For Each o In Array(First, Second) : Out.Echo o.Name : Next",
     "first.Name\n",
     438},
    // A site meeting objects of a script class between host objects must
    // run each kind's own member: a host object taken for a script object
    // (or the other way round) reads the wrong storage.
    {"ScriptClassObjectsBetweenHostObjects",
     {"Name"},
     {"Name"},
     "Class Script\n Public Name\nEnd Class\nSet s = New Script : s.Name = \"script\"\n"
     "For Each o In Array(First, s, Second, s) : Out.Echo o.Name : Next",
     "first.Name\nscript\nsecond.Name\nscript\n",
     0},
    {"IndexedWritesToScriptClassAndHostObjects",
     {"Items"},
     {"Items"},
     "Class Script\n Public Items(2)\nEnd Class\nSet s = New Script\n"
     "For Each o In Array(s, First, Second)\n o.Items(1) = TypeName(o)\nNext\nOut.Echo s.Items(1)",
     "Script\n",
     0},
};
INSTANTIATE_TEST_SUITE_P(MemberSites, MemberSiteTest, ::testing::ValuesIn(kMemberSites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::vbscript::testing
