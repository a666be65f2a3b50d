// Whole models with their histories through both file forms: every kind of
// change comes back as it was, the forms convert into each other without a
// byte changing, and a reopened model undoes and redoes its saved
// transactions exactly as the model that saved them.

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "opf/message_history.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/transaction_object.h"
#include "opf/xml_document.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
using opf_test::files::describe_model;
using opf_test::files::empty_model;
using opf_test::files::open_binary;
using opf_test::files::open_xml;
using opf_test::files::save_binary;
using opf_test::files::save_xml;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

std::uint32_t id_of(const object* o) { return o != nullptr ? o->id() : 0; }
std::uint32_t id_of_meta(const meta_object* m) { return m != nullptr ? m->id() : 0; }

std::string value_text(const property_ptr_shared& v) {
    if (!v) return "-";
    if (const auto* r = dynamic_cast<const reference_property*>(v.get()))
        return "@" + std::to_string(id_of(r->value()));
    if (const auto* vec = dynamic_cast<const vector_property*>(v.get())) {
        std::string text = "[";
        for (const abstract_property* e : vec->elements()) text += e->as_string() + ",";
        return text + "]";
    }
    return "'" + v->as_string() + "'";
}

// Every field of a message, through its kind interface.
std::string fields_of(const message& m) {
    std::ostringstream s;
    s << m.kind() << " #" << id_of(m.object()) << (m.user_created() ? " u" : " h");
    if (const auto* b = dynamic_cast<const tran_begin_message*>(&m))
        s << " L" << b->level() << " T" << b->transaction_id() << " " << b->name()
          << (b->end_message() ? " paired" : "");
    if (const auto* e = dynamic_cast<const tran_end_message*>(&m))
        s << " L" << e->level() << " T" << e->transaction_id() << " P" << e->processed_state() << e->processed_error();
    if (const auto* c = dynamic_cast<const obj_create_message*>(&m))
        s << " owner " << id_of(c->owner()) << " type " << c->object_type();
    if (const auto* c = dynamic_cast<const obj_pre_delete_message*>(&m)) s << " owner " << id_of(c->owner());
    if (const auto* c = dynamic_cast<const obj_delete_message*>(&m)) s << " owner " << id_of(c->owner());
    if (const auto* p = dynamic_cast<const property_change_message*>(&m))
        s << " p" << p->property_id() << " real " << id_of(p->real_owner());
    if (const auto* p = dynamic_cast<const property_set_message*>(&m))
        s << " new " << value_text(p->new_value()) << " old " << value_text(p->old_value()) << " holder "
          << id_of(p->old_owner());
    if (const auto* p = dynamic_cast<const property_delete_message*>(&m)) s << " old " << value_text(p->old_value());
    if (const auto* p = dynamic_cast<const property_set_vec_prop_message*>(&m))
        s << " new " << value_text(p->new_element()) << " old " << value_text(p->old_element()) << " at "
          << p->position();
    if (const auto* p = dynamic_cast<const property_insert_vec_prop_message*>(&m))
        s << " element " << value_text(p->element()) << " at " << p->position();
    if (const auto* p = dynamic_cast<const property_delete_vec_prop_message*>(&m))
        s << " element " << value_text(p->element()) << " at " << p->position();
    if (const auto* p = dynamic_cast<const element_position_vec_prop_message*>(&m))
        s << " from " << p->old_position() << " to " << p->new_position();
    if (const auto* p = dynamic_cast<const property_set_not_inheritable_message*>(&m))
        s << " mark " << p->not_inheritable();
    if (const auto* c = dynamic_cast<const child_add_message*>(&m))
        s << " child " << id_of(c->child()) << " at " << c->position();
    if (const auto* c = dynamic_cast<const child_pre_remove_message*>(&m)) s << " child " << id_of(c->child());
    if (const auto* c = dynamic_cast<const child_remove_message*>(&m))
        s << " child " << id_of(c->child()) << " at " << c->position();
    if (const auto* c = dynamic_cast<const child_order_message*>(&m))
        s << " child " << id_of(c->child()) << " " << c->old_position() << ">" << c->new_position();
    if (const auto* o = dynamic_cast<const owner_set_message*>(&m))
        s << " owner " << id_of(o->old_owner()) << ">" << id_of(o->new_owner());
    if (const auto* i = dynamic_cast<const inherits_add_message*>(&m)) s << " entry " << id_of(i->inherits_from());
    if (const auto* i = dynamic_cast<const inherits_cancel_message*>(&m)) s << " entry " << id_of(i->inherits_from());
    if (const auto* i = dynamic_cast<const inherits_insert_message*>(&m))
        s << " entry " << id_of(i->inherits_from()) << " at " << i->position();
    if (const auto* i = dynamic_cast<const inherits_from_order_message*>(&m))
        s << " entry " << id_of(i->inherits_from()) << " " << i->old_position() << ">" << i->new_position();
    if (const auto* i = dynamic_cast<const inherits_replace_message*>(&m))
        s << " entry " << id_of(i->old_inherits_from()) << ">" << id_of(i->inherits_from());
    if (const auto* o = dynamic_cast<const observer_add_message*>(&m))
        s << " observer " << id_of(dynamic_cast<const object*>(o->observer()));
    if (const auto* o = dynamic_cast<const observer_remove_message*>(&m))
        s << " observer " << id_of(dynamic_cast<const object*>(o->observer()));
    if (const auto* u = dynamic_cast<const udp_add_message*>(&m))
        s << " udp " << id_of_meta(u->owner_meta_object()) << "/" << u->property_id();
    if (const auto* u = dynamic_cast<const udp_remove_message*>(&m))
        s << " udp " << id_of_meta(u->owner_meta_object()) << "/" << u->property_id();
    if (const auto* u = dynamic_cast<const udp_set_attribute_value_message*>(&m))
        s << " udp " << id_of_meta(u->owner_meta_object()) << "/" << u->property_id() << " att " << u->attribute_id()
          << " new " << value_text(u->new_value()) << " old " << value_text(u->old_value());
    return s.str();
}

std::vector<std::string> history_of(model& m) {
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i < m.history_size(); ++i) out.push_back(fields_of(*m.history_message(i)));
    return out;
}

void commit(model& m, const char* name, auto&& change) {
    transaction_object t(&m, name);
    change();
    EXPECT_TRUE(t.commit());
}

// A model whose history holds every kind of change that is recorded.
void every_kind_of_change(scratch_model& m) {
    framework& fw = framework::instance();
    object* root = m->as_object();
    object* container = m.create(type::container, nullptr, "Box");
    object* a = m.create(type::table, nullptr, "A");
    object* b = m.create(type::table, nullptr, "B");
    object* c = m.create(type::table, nullptr, "C");
    object* gone = m.create(type::table, nullptr, "Gone");
    m.create(type::column, gone, "Gone column");
    commit(m.model(), "Values", [&] {
        EXPECT_TRUE(a->set_property(prop::comment, string_property("one")));
        EXPECT_TRUE(a->set_property(prop::comment, string_property("two")));
        EXPECT_TRUE(a->set_property(prop::buddy, reference_property(b)));
        EXPECT_TRUE(a->set_property(prop::ratio, double_property(0.1234567)));
        EXPECT_TRUE(a->set_property(prop::big, long_long_property(-5)));
        EXPECT_TRUE(a->delete_property(prop::big));
        const string_property was("was");
        const string_property now("now");
        EXPECT_TRUE(a->refresh_property(prop::flag, &now, &was));
        EXPECT_TRUE(a->refresh_property(prop::flag, nullptr, &now));
        EXPECT_TRUE(a->set_not_inheritable(prop::local_note, true));
    });
    commit(m.model(), "Vectors", [&] {
        EXPECT_TRUE(a->append_vecprop_element(prop::tags, int_property(1)));
        EXPECT_TRUE(a->append_vecprop_element(prop::tags, reference_property(c)));
        EXPECT_TRUE(a->insert_vecprop_element(prop::tags, string_property("s"), 0));
        EXPECT_TRUE(a->set_vecprop_element(prop::tags, int_property(9), 2));
        EXPECT_TRUE(a->move_vecprop_element(prop::tags, 0, 1));
        EXPECT_TRUE(a->delete_vecprop_element(prop::tags, 0));
    });
    commit(m.model(), "Structure", [&] {
        EXPECT_TRUE(root->set_child_order(c, 0));
        EXPECT_TRUE(b->set_owner(container));
        EXPECT_TRUE(c->add_inherits_from(a));
        EXPECT_TRUE(c->insert_inherits_from(b, 0));
        EXPECT_TRUE(c->set_inherits_from_order(b, 1));
        EXPECT_TRUE(c->replace_inherits_from(gone, a));
        EXPECT_TRUE(c->cancel_inherits_from(gone));
        EXPECT_TRUE(a->add_observer(c));
        EXPECT_TRUE(a->add_observer(b));
        EXPECT_TRUE(a->remove_observer(b));
        EXPECT_TRUE(fw.delete_object(gone));
    });
    commit(m.model(), "User properties", [&] {
        meta_property* owner = m->add_udp(type::table, "Owner & <co>", datatype::string, "");
        m->set_udp_attribute(m->meta_model().meta_object(type::table), owner, meta_attr::multiline_property,
                             bool_property(true));
        meta_property* spare = m->add_udp(type::column, "Spare", datatype::string, "");
        m->set_udp_attribute(m->meta_model().meta_object(type::column), spare, meta_attr::property_default_value,
                             string_property("x"));
        m->remove_udp(type::column, spare->id());
    });
    commit(m.model(), "Later", [&] { EXPECT_TRUE(a->set_property(prop::comment, string_property("three"))); });
}

// The model reopened from one form of `m` with its history.
void reopen(model& m, empty_model& into, bool xml) {
    std::string reason;
    ASSERT_TRUE(xml ? open_xml(into.model(), save_xml(m, true), &reason)
                    : open_binary(into.model(), save_binary(m, true), &reason))
        << reason;
}

// Undoes everything in both models, comparing them after each step, then
// redoes everything the same way.
void expect_same_undo_and_redo(model& original, model& reopened) {
    ASSERT_EQ(describe_model(reopened), describe_model(original));
    int steps = 0;
    while (original.can_undo()) {
        ASSERT_TRUE(reopened.can_undo()) << "step " << steps;
        EXPECT_EQ(reopened.undo_name(), original.undo_name());
        original.undo();
        reopened.undo();
        ASSERT_EQ(describe_model(reopened), describe_model(original)) << "after undo " << ++steps;
    }
    EXPECT_FALSE(reopened.can_undo());
    while (original.can_redo()) {
        ASSERT_TRUE(reopened.can_redo());
        original.redo();
        reopened.redo();
        ASSERT_EQ(describe_model(reopened), describe_model(original)) << "after redo";
    }
    EXPECT_FALSE(reopened.can_redo());
}

TEST(ModelFileRoundTripTest, EveryKindOfChangeComesBackFromBothForms) {
    for (const bool xml : {false, true}) {
        scratch_model m;
        every_kind_of_change(m);
        empty_model reopened;
        reopen(m.model(), reopened, xml);
        EXPECT_EQ(history_of(reopened.model()), history_of(m.model())) << (xml ? "XML" : "binary");
        EXPECT_EQ(reopened->current_transaction_id(), m->current_transaction_id());
        EXPECT_FALSE(reopened->is_modified());
        expect_same_undo_and_redo(m.model(), reopened.model());
    }
}

// One object watched, referenced and inherited from by hundreds of others
// (as a display entry is watched and referenced by every column figure of
// its diagram, and a template inherited from by every column), the links
// made in no order of theirs: every one is there again after a reopening,
// the lists answer as before, and undo and redo go as before.
TEST(ModelFileRoundTripTest, AnObjectLinkedFromManyComesBackWithEveryLink) {
    for (const bool xml : {false, true}) {
        scratch_model m;
        object* entry = m.create(type::table, nullptr, "Entry");
        object* base = m.create(type::table, nullptr, "Base");
        std::vector<object*> others;
        commit(m.model(), "Tables", [&] {
            for (int t = 0; t < 400; ++t) others.push_back(framework::instance().create_object(type::table, &m.root()));
        });
        std::shuffle(others.begin(), others.end(), std::mt19937(7));
        commit(m.model(), "Link", [&] {
            for (object* o : others) {
                EXPECT_TRUE(entry->add_observer(o));
                EXPECT_TRUE(o->set_property(prop::buddy, reference_property(entry)));
                EXPECT_TRUE(o->add_inherits_from(base));
            }
            EXPECT_TRUE(entry->remove_observer(others.front()));
        });
        empty_model reopened;
        reopen(m.model(), reopened, xml);
        const char* form = xml ? "XML" : "binary";
        const object* read_entry = reopened->find_object(entry->id());
        const object* read_base = reopened->find_object(base->id());
        ASSERT_NE(read_entry, nullptr);
        ASSERT_NE(read_base, nullptr);
        EXPECT_EQ(read_entry->observers().size(), others.size() - 1) << form;
        EXPECT_EQ(read_entry->referencing_objects().size(), others.size()) << form;
        EXPECT_EQ(read_base->inheriting_objects().size(), others.size()) << form;
        for (const object* o : others) {
            const object* read = reopened->find_object(o->id());
            ASSERT_NE(read, nullptr);
            EXPECT_TRUE(read->inherits_from(read_base, false)) << form;
        }
        expect_same_undo_and_redo(m.model(), reopened.model());
    }
}

// The ids of the objects referencing `o`, each as often as it refers to it:
// what is left after a reference goes shows the ones counted.
std::vector<std::uint32_t> referrers(const object* o) {
    std::vector<std::uint32_t> ids;
    for (const object* r : o->referencing_objects())
        for (const std::uint32_t property : r->properties_referencing(o)) ids.push_back(r->id() * 1000 + property);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Objects referenced once, twice by one holder (a table's lists of its
// columns), and by many: a reopened model lets go of the references one by
// one as the model that saved it does, the last one too.
TEST(ModelFileRoundTripTest, ReferencesReadFromAFileLetGoAsTheyCame) {
    for (const bool xml : {false, true}) {
        scratch_model m;
        object* once = m.create(type::table, nullptr, "Once");
        object* twice = m.create(type::table, nullptr, "Twice");
        object* many = m.create(type::table, nullptr, "Many");
        std::vector<object*> holders;
        commit(m.model(), "Holders", [&] {
            for (int h = 0; h < 40; ++h) holders.push_back(framework::instance().create_object(type::table, &m.root()));
        });
        commit(m.model(), "Refer", [&] {
            EXPECT_TRUE(holders[0]->set_property(prop::buddy, reference_property(once)));
            EXPECT_TRUE(holders[1]->append_vecprop_element(prop::tags, reference_property(twice)));
            EXPECT_TRUE(holders[1]->append_vecprop_element(prop::tags, reference_property(twice)));
            EXPECT_TRUE(holders[1]->set_property(prop::buddy, reference_property(twice)));
            for (std::size_t h = 2; h < holders.size(); ++h)
                EXPECT_TRUE(holders[h]->set_property(prop::buddy, reference_property(many)));
            EXPECT_TRUE(holders[2]->append_vecprop_element(prop::tags, reference_property(many)));
        });
        empty_model reopened;
        reopen(m.model(), reopened, xml);
        const char* form = xml ? "XML" : "binary";
        const auto in_both = [&](object* o, auto&& change) {
            object* read = reopened->find_object(o->id());
            ASSERT_NE(read, nullptr);
            commit(m.model(), "Let go", [&] { change(o); });
            commit(reopened.model(), "Let go", [&] { change(read); });
        };
        const auto expect_same_referrers = [&](const char* step) {
            for (const object* target : {once, twice, many}) {
                const object* read = reopened->find_object(target->id());
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(referrers(read), referrers(target)) << form << ", " << step << ", target " << target->id();
            }
        };
        expect_same_referrers("as read");
        EXPECT_EQ(reopened->find_object(twice->id())->referencing_objects().size(), 1u) << form;
        EXPECT_EQ(reopened->find_object(many->id())->referencing_objects().size(), holders.size() - 2) << form;
        in_both(holders[1], [](object* o) { EXPECT_TRUE(o->delete_vecprop_element(prop::tags, 0)); });
        expect_same_referrers("one of three gone");
        in_both(holders[1], [](object* o) { EXPECT_TRUE(o->delete_property(prop::buddy)); });
        expect_same_referrers("two of three gone");
        in_both(holders[1], [](object* o) { EXPECT_TRUE(o->delete_vecprop_element(prop::tags, 0)); });
        expect_same_referrers("all three gone");
        EXPECT_TRUE(reopened->find_object(twice->id())->referencing_objects().empty()) << form;
        in_both(holders[0], [](object* o) { EXPECT_TRUE(o->delete_property(prop::buddy)); });
        for (std::size_t h = 2; h < holders.size(); h += 3)
            in_both(holders[h], [](object* o) { EXPECT_TRUE(o->delete_property(prop::buddy)); });
        expect_same_referrers("a third of many gone");
        expect_same_undo_and_redo(m.model(), reopened.model());
    }
}

TEST(ModelFileRoundTripTest, BinaryToXmlToBinaryKeepsEveryByte) {
    scratch_model m;
    every_kind_of_change(m);
    empty_model first;
    reopen(m.model(), first, false);
    const std::string binary = save_binary(first.model(), true);
    empty_model second;
    std::string reason;
    ASSERT_TRUE(open_xml(second.model(), save_xml(first.model(), true), &reason)) << reason;
    EXPECT_EQ(save_binary(second.model(), true), binary);
    EXPECT_EQ(save_xml(second.model(), true), save_xml(first.model(), true));
}

TEST(ModelFileRoundTripTest, XmlTextWrittenStraightOutIsTheSavedDocument) {
    scratch_model m;
    every_kind_of_change(m);
    struct saved_part {
        bool history;
        std::int32_t transactions;
    };
    for (const saved_part part : {saved_part{false, 0}, saved_part{true, 0}, saved_part{true, 2}}) {
        std::string text;
        ASSERT_TRUE(m->write_xml_text(text, part.history, part.transactions, false));
        EXPECT_EQ(text, save_xml(m.model(), part.history, part.transactions))
            << part.history << " " << part.transactions;
    }
}

TEST(ModelFileRoundTripTest, XmlTextIsRefusedWhileATransactionIsOpen) {
    scratch_model m;
    every_kind_of_change(m);
    ASSERT_TRUE(m->is_modified());
    transaction_object open(&m.model(), "Open");
    std::string text = "kept";
    EXPECT_FALSE(m->write_xml_text(text, true, 0, true));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(m->is_modified());
}

// A file read fills the model without recording a change: its change stamp
// still moves, whichever form is read and whether or not the file is taken.
TEST(ModelFileRoundTripTest, ReadingAFileMovesTheChangeStamp) {
    scratch_model m;
    every_kind_of_change(m);
    const std::string binary = save_binary(m.model());
    const std::string xml = save_xml(m.model());
    struct form {
        const char* what;
        const std::string& bytes;
        bool (*open)(model&, const std::string&, std::string*);
        bool taken;
    };
    const std::string damaged = binary.substr(0, binary.size() / 2);
    const form forms[] = {{"binary", binary, open_binary, true},
                          {"xml", xml, open_xml, true},
                          {"damaged binary", damaged, open_binary, false}};
    for (const form& f : forms) {
        empty_model into;
        const std::uint64_t before = into->change_stamp();
        EXPECT_EQ(f.open(into.model(), f.bytes, nullptr), f.taken) << f.what;
        EXPECT_NE(into->change_stamp(), before) << f.what;
    }
}

// Random edits, each in its own transaction.
// A random edit may be refused (a cycle, a deleted target...): its answer
// is not the point, the history it leaves is.
class random_editor {
public:
    random_editor(model& m, std::uint32_t seed) : m_(m), rng_(seed) {}

    void step() {
        transaction_object t(&m_, "Edit " + std::to_string(++steps_));
        switch (pick(11)) {
        case 0: create(); break;
        case 1: (void)framework::instance().delete_object(any()); break;
        case 2: (void)any()->set_property(prop::comment, string_property("v" + std::to_string(pick(5)))); break;
        case 3: (void)any()->set_property(prop::buddy, reference_property(any())); break;
        case 4:
            (void)any()->append_vecprop_element(prop::tags, int_property(static_cast<std::int32_t>(pick(3))));
            break;
        case 5: vector_change(any()); break;
        case 6: (void)any()->delete_property(prop::comment); break;
        case 7: (void)any()->add_inherits_from(any()); break;
        case 8: (void)any()->cancel_inherits_from(); break;
        case 9: (void)any()->add_observer(any()); break;
        case 10: (void)any()->set_not_inheritable(prop::comment, pick(2) == 0); break;
        }
        // A refused edit has rolled its transaction back already.
        if (t.is_open()) {
            (void)t.commit();
        }
    }

private:
    std::uint32_t pick(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng_); }
    object* any() {
        std::vector<object*> tables;
        for (object* o : m_.as_object()->children())
            if (o->type() == type::table) tables.push_back(o);
        if (tables.empty()) return create();
        return tables[pick(static_cast<std::uint32_t>(tables.size()))];
    }
    object* create() {
        object* table = framework::instance().create_object(type::table, m_.as_object());
        if (pick(2) == 0) {
            (void)framework::instance().create_object(type::column, table);
        }
        return table;
    }
    void vector_change(object* o) {
        const auto value = o->get_property(prop::tags);
        const auto* tags = dynamic_cast<const vector_property*>(value.get());
        if (tags == nullptr || tags->empty()) return;
        const auto size = static_cast<std::uint32_t>(tags->size());
        switch (pick(4)) {
        case 0: (void)o->insert_vecprop_element(prop::tags, string_property("i"), pick(size + 1)); break;
        case 1: (void)o->set_vecprop_element(prop::tags, int_property(7), pick(size)); break;
        case 2: (void)o->delete_vecprop_element(prop::tags, pick(size)); break;
        case 3: {
            const std::uint32_t from = pick(size);
            (void)o->move_vecprop_element(prop::tags, from, pick(size));
            break;
        }
        }
    }

    model& m_;
    std::mt19937 rng_;
    int steps_ = 0;
};

TEST(ModelFileRoundTripTest, RandomHistoriesUndoAndRedoAfterReopening) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        for (const bool xml : {false, true}) {
            scratch_model m;
            random_editor editor(m.model(), seed);
            for (int i = 0; i < 40; ++i) editor.step();
            empty_model reopened;
            reopen(m.model(), reopened, xml);
            ASSERT_EQ(history_of(reopened.model()), history_of(m.model())) << "seed " << seed;
            if (xml) {
                std::string text;
                ASSERT_TRUE(m->write_xml_text(text, true, 0, false));
                EXPECT_EQ(text, save_xml(m.model(), true)) << "seed " << seed;
            }
            expect_same_undo_and_redo(m.model(), reopened.model());
        }
    }
}

// Seeds for the fuzz targets, written only when the fuzz script asks.
TEST(ModelFileRoundTripTest, WritesFuzzSeedsWhenAsked) {
    const auto binary = opf_test::files::corpus_folder("model_binary");
    const auto xml = opf_test::files::corpus_folder("model_xml");
    const auto apply = opf_test::files::corpus_folder("history_apply");
    if (binary.empty()) GTEST_SKIP() << "QM_FUZZ_CORPUS is not set";
    scratch_model m;
    every_kind_of_change(m);
    using opf_test::files::write_seed;
    const guid id = m->model_id();
    write_seed(binary, "every_kind", save_binary(m.model(), true), id);
    write_seed(binary, "no_history", save_binary(m.model(), false), id);
    write_seed(xml, "every_kind.xml", save_xml(m.model(), true), id);
    write_seed(xml, "no_history.xml", save_xml(m.model(), false), id);
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        scratch_model random;
        random_editor editor(random.model(), seed);
        for (int i = 0; i < 15; ++i) editor.step();
        const guid random_id = random->model_id();
        const std::string name = "random_" + std::to_string(seed);
        write_seed(binary, name, save_binary(random.model(), true, 5), random_id);
        write_seed(xml, name + ".xml", save_xml(random.model(), true, 5), random_id);
        xml_document doc = xml_document::create("message_history_impl");
        binary_output unused;
        random->history().write_transactions(doc.root(), unused, 3, true);
        write_seed(apply, name + ".xml", doc.serialize(), random_id);
    }
}

}  // namespace
