// A take whose hooks mark the fresh object's owner (the first column of a
// table marks the table) is replayed on the next owner that answers alike:
// the marks are set on that owner, and its watchers hear of each as it is
// set. Each case builds three tables of three columns each, made in turn,
// once with every take run for real and once replaying, and the two builds
// must not differ: the model file with its whole history after the build,
// after undoing everything and after redoing it, what the owners' watchers
// heard, and which columns were made. Most cases give the second table what
// the first one's recording cannot answer for: a mark before its first
// column, watchers of other kinds or states, an object inheriting from it,
// a read of it that is not a read of the owner; the last ones make the
// takes of the first table unfit to serve another (its whole marks read,
// its columns watching it) or the takes of all (another object marked too).
// The third table is left as the first, and takes its columns from the
// first one's where they serve.

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"
#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/template_take.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "spy_hooks.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;
namespace spy = opf_test::spy;
namespace kind = semantic_kind;

constexpr std::uint32_t told = prop::column_extra_first;  // what the column's hooks tell
constexpr std::uint32_t own_mark = prop::column_extra_first + 1;
constexpr int reaction = 7;

// A watcher that is no object of the model: told of a mark while armed, it
// sets the width of the table it watches.
struct plain_watcher : observer {
    object* table = nullptr;
    bool armed = false;
    std::string* heard = nullptr;
    bool* building = nullptr;
    bool notify(subject&, const message& msg) override {
        if (!*building || msg.kind() != message_kind::property_set_not_inheritable) return true;
        *heard += 'p';
        return !armed || table->set_property(prop::width, int_property(reaction));
    }
};

// What a case arranges around the two tables before their columns are made.
struct world {
    world(scratch_model& model, object* first_table, object* second_table, object* third_table)
        : m(model), first(first_table), second(second_table), third(third_table) {}

    scratch_model& m;
    object* first;
    object* second;
    object* third;
    bool building = true;
    std::string heard;
    // The tables whose update hooks act, with the table each watches (the
    // hooks are not told who sent the change): one sets the width of the
    // table it watches when its flag is set.
    std::map<const object*, object*> watching;
    std::vector<std::unique_ptr<plain_watcher>> plain;
    // An object inheriting from the second table, whose hooks set that
    // table's width when a mark of it reaches them.
    object* inheritor = nullptr;
    // An object whose marks the column's hooks tell too.
    object* looked_at = nullptr;
    // An object the column's hooks mark too, unless marked already.
    object* marked_too = nullptr;
    // The column's hooks make it watch its owner when the owner's flag is set.
    bool watches_owner = false;
    object* fresh = nullptr;

    bool in_transaction(const std::function<bool()>& change) {
        transaction_object t(&m.model(), "Arrange");
        return change() && t.commit();
    }
    // A table of the model's root made to watch `table`; `flag` sets its flag.
    object* watcherTable(object* table, bool flag) {
        object* w = m.create(type::table, nullptr, "Watcher" + std::to_string(watching.size()));
        if (w == nullptr ||
            !in_transaction([&] { return w->set_property(prop::flag, bool_property(flag)) && table->add_observer(w); }))
            return nullptr;
        watching[w] = table;
        return w;
    }
    // A container, whose hooks read nothing of it when it is told of a
    // change.
    object* watcherContainer(object* table) {
        object* w = m.create(type::container, nullptr, "Box");
        if (w == nullptr || !in_transaction([&] { return table->add_observer(w); })) return nullptr;
        return w;
    }
    bool plainWatcher(object* table, bool armed) {
        auto w = std::make_unique<plain_watcher>();
        w->table = table;
        w->armed = armed;
        w->heard = &heard;
        w->building = &building;
        if (!table->add_observer(w.get())) return false;
        plain.push_back(std::move(w));
        return true;
    }
    void detachPlainWatchers() {
        for (const auto& w : plain) (void)w->table->remove_observer(w.get());
    }
};

struct owner_case {
    const char* name;
    std::function<bool(world&)> arrange;
};

// The update hook of a watcher table: it tells what it heard and, with its
// flag set, answers with a width on the table it watches.
bool watcherHeard(world& w, object* watcher) {
    w.heard += w.fresh != nullptr && w.fresh->is_not_inheritable(own_mark) ? 'm' : '-';
    if (!value_of<bool>(*watcher, prop::flag, false)) return true;
    return w.watching[watcher]->set_property(prop::width, int_property(reaction));
}

// The hooks of the fresh column, when it takes the template's length: the
// column marks its owner unless marked already, tells the owner's width
// then (and whether the object looked at holds marks) in its first extra,
// and marks itself.
bool columnHook(world& w, const spy::call& c, object* column_template) {
    object* o = c.o();
    if (c.kind == kind::obj_create) {
        w.fresh = o;
        return take_template(o, column_template);
    }
    if (c.kind != kind::post_prop_set || c.state != state_being_created || c.numbers.empty() ||
        c.numbers[0] != prop::length)
        return true;
    object* owner = o->owner();
    if (!owner->is_not_inheritable(prop::comment) && !owner->set_not_inheritable(prop::comment, true)) return false;
    if (w.marked_too != nullptr && !w.marked_too->is_not_inheritable(prop::comment) &&
        !w.marked_too->set_not_inheritable(prop::comment, true))
        return false;
    if (w.watches_owner && value_of<bool>(*owner, prop::flag, false) && !owner->add_observer(o)) return false;
    std::string text = std::to_string(value_of<int>(*owner, prop::width, 0));
    if (w.looked_at != nullptr) text += w.looked_at->not_inheritable_properties().empty() ? "/-" : "/m";
    return o->set_property(told, string_property(text)) && o->set_not_inheritable(own_mark, true);
}

bool decide(world& w, const spy::call& c, object* column_template) {
    object* o = c.o();
    if (o == nullptr || !w.building) return true;
    if (c.kind == kind::update) {
        if (c.numbers.empty() || c.numbers[0] != message_kind::property_set_not_inheritable || !w.watching.contains(o))
            return true;
        return watcherHeard(w, o);
    }
    if (c.kind == kind::post_prop_set_not_inheritable && o == w.inheritor && c.objects.size() > 1 &&
        c.objects[1] == w.second)
        return w.second->set_property(prop::width, int_property(reaction));
    // The column's probes of the generic object's hooks are not its own.
    if (o->type() != type::column || o == column_template || c.hook_id != spy::all_kinds_id(type::column)) return true;
    return columnHook(w, c, column_template);
}

// The model file with its history, without the model's GUID.
std::string file_with_history(model& m) {
    std::string xml;
    if (!m.write_xml_text(xml, true, -1, false)) return "(not written)";
    const std::size_t at = xml.find(" model_id=\"{");
    const std::size_t end = at != std::string::npos ? xml.find("}\"", at) : std::string::npos;
    if (end != std::string::npos) xml.erase(at, end + 2 - at);
    return xml;
}

struct outcome {
    bool arranged = false;
    std::string made;  // a letter per column: made or refused
    std::string heard;
    std::string built;
    std::string undone;
    std::string redone;
    std::uint64_t replays = 0;
};

outcome build(const owner_case& oc, bool replay) {
    spy::install();
    set_template_replay(replay);
    outcome out;
    {
        scratch_model m;
        object* templates = m.create(type::table, nullptr, "Templates");
        object* column_template = m.create(type::column, templates, "Template");
        world w(m, m.create(type::table, nullptr, "First"), m.create(type::table, nullptr, "Second"),
                m.create(type::table, nullptr, "Third"));
        spy::current().decide = [&](const spy::call& c) { return decide(w, c, column_template); };
        spy::current().reads_state = [](const object* o) { return o->type() != type::container; };
        out.arranged =
            column_template != nullptr && w.first != nullptr && w.second != nullptr && w.third != nullptr &&
            w.in_transaction([&] { return column_template->set_property(prop::length, long_property(5)); }) &&
            oc.arrange(w);
        const std::uint64_t before = template_replays();
        for (int n = 0; out.arranged && n < 9; ++n) {
            object* owner = n % 3 == 0 ? w.first : n % 3 == 1 ? w.second : w.third;
            transaction_object t(&m.model(), "Column");
            object* c = framework::instance().create_object(type::column, owner);
            out.made += c != nullptr && t.commit() ? 'y' : 'n';
        }
        out.replays = template_replays() - before;
        w.building = false;
        out.heard = w.heard;
        out.built = file_with_history(m.model());
        while (m.model().can_undo()) m.model().undo();
        out.undone = file_with_history(m.model());
        while (m.model().can_redo()) m.model().redo();
        out.redone = file_with_history(m.model());
        w.detachPlainWatchers();
        spy::current().reset();
    }
    set_template_replay(true);
    return out;
}

const owner_case cases[] = {
    {"owners alike", [](world&) { return true; }},
    {"the second owner marked before its first column",
     [](world& w) { return w.in_transaction([&] { return w.second->set_not_inheritable(prop::comment, true); }); }},
    {"watchers of the same kind, the second's flag set",
     [](world& w) { return w.watcherTable(w.first, false) && w.watcherTable(w.second, true); }},
    {"watchers of a kind that reads nothing of itself",
     [](world& w) {
         return w.watcherContainer(w.first) && w.watcherContainer(w.second) && w.watcherContainer(w.third);
     }},
    {"a watcher of another kind",
     [](world& w) { return w.watcherContainer(w.first) && w.watcherTable(w.second, true); }},
    {"a watcher of the second owner only", [](world& w) { return w.watcherTable(w.second, true) != nullptr; }},
    {"watchers that are not objects of the model",
     [](world& w) { return w.plainWatcher(w.first, false) && w.plainWatcher(w.second, true); }},
    // It hears each mark with the fresh column as it stood, not yet marked.
    {"one watcher of both owners",
     [](world& w) {
         object* both = w.watcherTable(w.first, false);
         return both != nullptr && w.in_transaction([&] { return w.second->add_observer(both); });
     }},
    {"an object inheriting from the second owner",
     [](world& w) {
         w.inheritor = w.m.create(type::table, nullptr, "Heir");
         return w.inheritor != nullptr && w.in_transaction([&] { return w.inheritor->add_inherits_from(w.second); });
     }},
    {"the second owner read by the first one's take",
     [](world& w) {
         w.looked_at = w.second;
         return true;
     }},
    // Its recording is kept for it alone.
    {"the first owner's marks read by every take",
     [](world& w) {
         w.looked_at = w.first;
         return true;
     }},
    {"a take that marks another object than its owner",
     [](world& w) {
         w.marked_too = w.m.create(type::table, nullptr, "Other");
         return w.marked_too != nullptr;
     }},
    {"takes whose columns watch their owner, in the first table",
     [](world& w) {
         w.watches_owner = true;
         return w.in_transaction([&] { return w.first->set_property(prop::flag, bool_property(true)); });
     }},
};

class OwnerMarkingTake : public ::testing::TestWithParam<owner_case> {};

TEST_P(OwnerMarkingTake, BuildsWhatTheTakesRunForRealBuild) {
    const outcome real = build(GetParam(), false);
    const outcome replayed = build(GetParam(), true);
    ASSERT_TRUE(real.arranged);
    ASSERT_TRUE(replayed.arranged);
    EXPECT_EQ(real.replays, 0u);
    // Otherwise the case would compare two real builds.
    EXPECT_GT(replayed.replays, 0u);
    EXPECT_EQ(replayed.made, real.made);
    EXPECT_EQ(replayed.heard, real.heard);
    EXPECT_TRUE(replayed.built == real.built) << "the built model's file differs";
    EXPECT_TRUE(replayed.undone == real.undone) << "the file after undo differs";
    EXPECT_TRUE(replayed.redone == real.redone) << "the file after redo differs";
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnerMarkingTake, ::testing::ValuesIn(cases), opf_test::case_name<owner_case>);

}  // namespace
