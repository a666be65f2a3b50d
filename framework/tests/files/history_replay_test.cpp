// A history read from a model file is walked by undo and redo later: a
// field of a change that points undo at the wrong value or object must make
// the file unreadable instead of corrupting memory once the user undoes.
// Each case saves a small model with its history, damages one field of one
// change in the binary or the XML form, and opens the file.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "opf/meta_attribute.h"
#include "opf/transaction_object.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
using opf_test::files::bytes;
using opf_test::files::describe_model;
using opf_test::files::empty_model;
using opf_test::files::open_binary;
using opf_test::files::open_xml;
using opf_test::files::save_binary;
using opf_test::files::save_xml;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

void history_replay_test_commit(model& m, const std::string& name, auto&& change) {
    transaction_object t(&m, name);
    change();
    EXPECT_TRUE(t.commit());
}

// Two tables, the first referring to itself, before the history. Then the
// reference is deleted; a column is created under the first table with a
// name, moved to the second, and deleted; in between the second table
// refers to and inherits from the first, and the first gets a vector value
// and a not-inheritable mark.
struct saved_model {
    scratch_model m;
    object* first = nullptr;
    object* second = nullptr;
    object* column = nullptr;

    saved_model() {
        first = m.create(type::table, nullptr, "T1");
        second = m.create(type::table, nullptr, "T2");
        EXPECT_TRUE(first->set_property(prop::buddy, reference_property(first)));
        m->clear_history();
        history_replay_test_commit(m.model(), "Unlink", [&] { EXPECT_TRUE(first->delete_property(prop::buddy)); });
        column = m.create(type::column, first, "C");
        history_replay_test_commit(m.model(), "Move", [&] { EXPECT_TRUE(column->set_owner(second)); });
        history_replay_test_commit(m.model(), "Link", [&] {
            EXPECT_TRUE(second->set_property(prop::buddy, reference_property(first)));
            EXPECT_TRUE(second->add_inherits_from(first));
            EXPECT_TRUE(first->append_vecprop_element(prop::tags, int_property(5)));
            EXPECT_TRUE(first->set_not_inheritable(prop::comment, true));
        });
        history_replay_test_commit(m.model(), "Delete",
                                   [&] { EXPECT_TRUE(framework::instance().delete_object(column)); });
    }
};

// One field of the first change of a kind about an object, the number it
// is damaged to, and what the refusal says.
struct field_damage {
    const char* what;
    std::uint32_t kind;
    std::uint32_t object_id;
    const char* field;  // the XML element (or attribute) of the "message" element
    int body_offset;    // where the field starts in the binary body (the frame's kind is at -9)
    std::uint32_t value;
    const char* reason;
    bool binary_too = true;  // false: the binary body would then be read in another layout
};

// The binary frame of a change is its kind, its object id and the
// user-created byte; the body follows. The history record starts where the
// file saved without history has its one zero byte.
std::string damage_binary(std::string file, std::size_t history_start, const field_damage& d) {
    std::size_t frame = std::string::npos;
    for (const std::uint8_t user : {0, 1})
        frame = std::min(frame, file.find(bytes().u32(d.kind).u32(d.object_id).u8(user).text(), history_start));
    EXPECT_NE(frame, std::string::npos) << d.what;
    if (frame != std::string::npos)
        opf_test::files::put_u32_at(file, static_cast<std::size_t>(static_cast<int>(frame) + 9 + d.body_offset),
                                    d.value);
    return file;
}

std::string damage_xml(std::string text, const field_damage& d) {
    const std::string type = "<type>" + std::to_string(d.kind) + "</type>";
    const std::string object = "<obj_id>" + std::to_string(d.object_id) + "</obj_id>";
    const std::string attribute = std::string(" ") + d.field + "=\"";
    const std::string open = std::string("<") + d.field + ">";
    for (std::size_t at = text.find("<message"); at != std::string::npos; at = text.find("<message", at + 1)) {
        if (text[at + 8] != '>' && text[at + 8] != ' ') continue;  // not the history element
        const std::size_t end = text.find("</message>", at);
        const std::string record = text.substr(at, end - at);
        if (record.find(type) == std::string::npos || record.find(object) == std::string::npos) continue;
        const std::size_t start_tag_end = text.find('>', at);
        std::size_t from = text.find(attribute, at);
        const bool is_attribute = from < start_tag_end;
        from = is_attribute ? from + attribute.size() : text.find(open, at) + open.size();
        text.replace(from, text.find(is_attribute ? '"' : '<', from) - from, std::to_string(d.value));
        return text;
    }
    ADD_FAILURE() << "no record for " << d.what;
    return text;
}

// Opens the file; should it open, every transaction is undone, redone and
// undone again, which is where a damaged history corrupts memory (seen by
// the sanitizer build).
bool opens(bool xml, const std::string& file, std::string& reason) {
    empty_model reopened;
    const bool opened = xml ? open_xml(reopened.model(), file, &reason) : open_binary(reopened.model(), file, &reason);
    if (opened) {
        while (reopened->can_undo()) reopened->undo();
        while (reopened->can_redo()) reopened->redo();
        while (reopened->can_undo()) reopened->undo();
    } else {
        EXPECT_FALSE(reopened->as_object()->has_children()) << "a refused file leaves the model empty";
    }
    return opened;
}

TEST(HistoryReplayTest, TheUndamagedFileReplaysToTheSavedModel) {
    saved_model s;
    const std::string saved = describe_model(s.m.model());
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        empty_model reopened;
        std::string reason;
        ASSERT_TRUE(xml ? open_xml(reopened.model(), save_xml(s.m.model(), true), &reason)
                        : open_binary(reopened.model(), save_binary(s.m.model(), true), &reason))
            << reason;
        while (reopened->can_undo()) reopened->undo();
        EXPECT_EQ(reopened->find_object(s.column->id()), nullptr);
        while (reopened->can_redo()) reopened->redo();
        EXPECT_EQ(describe_model(reopened.model()), saved);
    }
}

TEST(HistoryReplayTest, ADamagedChangeMakesTheFileUnreadableWithItsReason) {
    saved_model s;
    const std::uint32_t first = s.first->id();
    const std::uint32_t second = s.second->id();
    const std::uint32_t column = s.column->id();
    namespace kind = message_kind;
    const std::vector<field_damage> cases = {
        // The column's name is set to a value that its deletion takes out
        // later: the set then claims that value for another property.
        {"a set of a property the type does not declare", kind::property_set, column, "property_type", 0, 0xFFFFFFFFu,
         "a change of property 4294967295, which meta type 12 does not declare"},
        {"a set of another property than the value it refers to", kind::property_set, column, "property_type", 0,
         prop::length, "a change refers to a value that its object does not hold then"},
        // Saved again, a set whose old holder does not keep the property
        // would be left out, while the value it put in stays.
        {"a set whose old holder does not keep the property", kind::property_set, second, "old_owner", 14, column,
         "a change names an old holder that does not keep property 104"},
        {"a deletion of a value the object holds", kind::property_delete, first, "property_type", 0, property_id::name,
         "a deletion of a value finds the object holding one"},
        {"a value put back that refers to an object not yet created", kind::property_delete, first, "value", 14, column,
         "a value put back by undo refers to an object that does not exist then"},
        {"an insertion at a position the vector does not have", kind::property_insert_vec_prop, first, "pos", 8, 3,
         "a change refers to an element that its vector does not hold then"},
        {"a mark of a property that has none", kind::property_set_not_inheritable, first, "property_type", 0,
         prop::width, "a change of a not-inheritable mark finds the mark otherwise"},
        {"a creation of another meta type", kind::obj_create, column, "otype", 4, type::table,
         "a creation of meta type 11 names an object of meta type 12"},
        {"a creation that is no creation", kind::obj_create, column, "type", -9, kind::obj_pre_delete,
         "undo of the whole history would leave an object outside the model", false},
        {"a model placed under itself", kind::child_add, first, "child_id", 0, 1,
         "a change of a child finds it outside its owner's child list"},
        {"a placement of another object than the one created", kind::child_add, first, "child_id", 0, second,
         "a change of a child finds it outside its owner's child list"},
        {"a removal from an object that never held the child", kind::child_remove, first, "child_id", 0, second,
         "a removed child is in a child list then"},
        {"an owner change whose old owner is the object itself", kind::owner_set, column, "old_owner", 4, column,
         "undoing an owner change would put an object below itself"},
        {"an owner change without an old owner", kind::owner_set, column, "old_owner", 4, 0,
         "a message names an unknown object"},
        {"an inherits-from entry at a position the list does not have", kind::inherits_add, second, "pos", 4, 5,
         "a change of an inherits-from list finds another entry there"},
        {"an inherits-from entry of another object", kind::inherits_add, second, "inherits_from", 0, column,
         "a change of an inherits-from list finds another entry there"},
    };
    const std::size_t history_start = save_binary(s.m.model(), false).size() - 1;
    for (const bool xml : {false, true}) {
        const std::string file = xml ? save_xml(s.m.model(), true) : save_binary(s.m.model(), true);
        for (const field_damage& d : cases) {
            if (!xml && !d.binary_too) continue;
            SCOPED_TRACE(std::string(xml ? "XML: " : "binary: ") + d.what);
            std::string reason;
            EXPECT_FALSE(opens(xml, xml ? damage_xml(file, d) : damage_binary(file, history_start, d), reason));
            EXPECT_NE(reason.find(d.reason), std::string::npos) << reason;
        }
    }
}

// A deleted object is kept with the owner it had; redo of the history must
// give it back that owner, else the file and its history disagree.
TEST(HistoryReplayTest, ADeletedObjectKeptWithAnotherOwnerThanItsHistoryGivesIsRefused) {
    saved_model s;
    const std::uint32_t column = s.column->id();
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        std::string file = xml ? save_xml(s.m.model(), true) : save_binary(s.m.model(), true);
        const std::string kept = xml ? "<parent_id>" + std::to_string(s.second->id()) + "</parent_id>"
                                     : bytes().u32(s.second->id()).u32(type::column).u32(column).text();
        const std::string changed = xml ? "<parent_id>" + std::to_string(s.first->id()) + "</parent_id>"
                                        : bytes().u32(s.first->id()).u32(type::column).u32(column).text();
        const std::size_t at = file.find(kept);
        ASSERT_NE(at, std::string::npos);
        file.replace(at, kept.size(), changed);
        std::string reason;
        EXPECT_FALSE(opens(xml, file, reason));
        EXPECT_EQ(reason, "undo and redo of the history would not give the objects back their owners");
    }
}

// Deleting an object lets go of what it observes, and the history records
// that. A file whose history instead attaches the deleted object last would
// have redo leave it observing a table of the model.
TEST(HistoryReplayTest, ADeletedObjectTheHistoryAttachesLastIsRefused) {
    scratch_model m;
    object* subject = m.create(type::table, nullptr, "T1");
    object* watcher = m.create(type::table, nullptr, "T2");
    m->clear_history();
    history_replay_test_commit(m.model(), "Watch", [&] { EXPECT_TRUE(subject->add_observer(watcher)); });
    history_replay_test_commit(m.model(), "Delete", [&] { EXPECT_TRUE(framework::instance().delete_object(watcher)); });
    const field_damage attached_last{"the release turned into an attachment",
                                     message_kind::observer_remove,
                                     subject->id(),
                                     "type",
                                     -9,
                                     message_kind::observer_add,
                                     "the history attaches deleted object"};
    const std::size_t history_start = save_binary(m.model(), false).size() - 1;
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        const std::string file = xml ? save_xml(m.model(), true) : save_binary(m.model(), true);
        std::string reason;
        EXPECT_TRUE(opens(xml, file, reason)) << reason;
        EXPECT_FALSE(opens(
            xml, xml ? damage_xml(file, attached_last) : damage_binary(file, history_start, attached_last), reason));
        EXPECT_EQ(reason, "the history attaches deleted object " + std::to_string(watcher->id()) + " to object " +
                              std::to_string(subject->id()) + " last, which redo would leave observing it");
    }
}

// Any number of the history record damaged, in either form: the file is
// refused with a reason, or it opens, saves in both forms and opens again,
// and undo and redo give back the model as it opened.
TEST(HistoryReplayTest, DamagingAnyNumberOfTheFileLeavesItRefusedOrReplayable) {
    saved_model s;
    // No object, the model, the deleted column, and a number naming nothing.
    const std::vector<std::uint32_t> values = {0, 1, s.column->id(), 0xFFFFFFFFu};
    const auto expect_refused_or_replayable = [](bool xml, const std::string& file, const std::string& where) {
        empty_model reopened;
        std::string reason;
        if (!(xml ? open_xml(reopened.model(), file, &reason) : open_binary(reopened.model(), file, &reason))) {
            EXPECT_FALSE(reason.empty()) << where;
            return;
        }
        for (const bool again_xml : {false, true}) {
            empty_model again;
            EXPECT_TRUE(again_xml ? open_xml(again.model(), save_xml(reopened.model(), true), &reason)
                                  : open_binary(again.model(), save_binary(reopened.model(), true), &reason))
                << where << ": " << reason;
        }
        const std::string opened = describe_model(reopened.model());
        while (reopened->can_undo()) reopened->undo();
        while (reopened->can_redo()) reopened->redo();
        EXPECT_EQ(describe_model(reopened.model()), opened) << where;
        while (reopened->can_undo()) reopened->undo();
    };
    const std::string binary = save_binary(s.m.model(), true);
    for (std::size_t at = save_binary(s.m.model(), false).size() - 1; at + 4 <= binary.size(); ++at) {
        for (const std::uint32_t v : values) {
            std::string damaged = binary;
            opf_test::files::put_u32_at(damaged, at, v);
            expect_refused_or_replayable(false, damaged, "byte " + std::to_string(at) + " = " + std::to_string(v));
        }
    }
    // In XML, every number that is an element's text or an attribute value.
    const std::string xml = save_xml(s.m.model(), true);
    const auto is_digit = [&](std::size_t i) { return i < xml.size() && xml[i] >= '0' && xml[i] <= '9'; };
    for (std::size_t at = xml.find("<message_history_impl"); at < xml.size(); ++at) {
        if (!is_digit(at) || (xml[at - 1] != '>' && xml[at - 1] != '"')) continue;
        std::size_t end = at;
        while (is_digit(end)) ++end;
        for (const std::uint32_t v : values) {
            std::string damaged = xml;
            damaged.replace(at, end - at, std::to_string(v));
            expect_refused_or_replayable(true, damaged, "offset " + std::to_string(at) + " = " + std::to_string(v));
        }
    }
}

// Files damaged by hand when the readers were tried from outside, or by the
// fuzzing: each opened before and corrupted memory once the user undid
// (and, for the owner cycle, redid) its history, or came back changed from
// undo and redo. Now each is refused with a reason.
TEST(HistoryReplayTest, ReproducedDamagedFilesAreRefused) {
    struct reproduction {
        const char* file;
        bool xml;
        const char* reason;
    };
    for (const reproduction& r : {
             reproduction{"fw-uaf-min.xml", true,
                          "a change of property 4294967295, which meta type 12 does not declare"},
             reproduction{"fw-hang-min.xml", true, "a change of a child finds it outside its owner's child list"},
             reproduction{"fw-crash-pid.nbx", false,
                          "a change of property 3019898881, which meta type 12 does not declare"},
             // Redo made the deleted object an observer again.
             reproduction{"observer-added-to-deleted.nbx", false, "a change names object 6, which does not exist then"},
             // Redo put the moved child last, after the one that follows it.
             reproduction{"child-placed-past-siblings.nbx", false, "a moved child is not where its message moved it"},
         }) {
        SCOPED_TRACE(r.file);
        std::ifstream in(std::string(QM_OPF_REPRODUCTIONS_DIR) + "/" + r.file, std::ios::binary);
        ASSERT_TRUE(in) << "missing reproduction";
        const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string reason;
        EXPECT_FALSE(opens(r.xml, file, reason));
        EXPECT_NE(reason.find(r.reason), std::string::npos) << reason;
    }
}

}  // namespace

namespace {

// A model whose history adds user-defined properties, changes their
// attributes (the name too) and removes one.
struct udp_model {
    scratch_model m;
    udp_model() {
        m->clear_history();
        history_replay_test_commit(m.model(), "User properties", [&] {
            meta_property* owner = m->add_udp(type::table, "Owner", datatype::string, "");
            ASSERT_NE(owner, nullptr);
            EXPECT_TRUE(m->set_udp_attribute(m->meta_model().meta_object(type::table), owner,
                                             meta_attr::multiline_property, bool_property(true)));
            meta_property* spare = m->add_udp(type::column, "Spare", datatype::string, "");
            ASSERT_NE(spare, nullptr);
            EXPECT_TRUE(m->set_udp_attribute(m->meta_model().meta_object(type::column), spare,
                                             meta_attr::property_default_value, string_property("x")));
            EXPECT_TRUE(m->remove_udp(type::column, spare->id()));
        });
        history_replay_test_commit(m.model(), "Rename", [&] {
            meta_property* owner = m->meta_model().meta_object(type::table)->property_by_name("Owner");
            ASSERT_NE(owner, nullptr);
            EXPECT_TRUE(
                m->set_udp_attribute(m->meta_model().meta_object(type::table), owner, 0, string_property("Holder")));
        });
    }
};

}  // namespace

// Undo and redo make a user-defined property again from what the history
// keeps of it: a file whose meta model defines one otherwise would come
// back changed, so it is refused; the file as written reads and replays.
TEST(HistoryReplayTest, AUserDefinedPropertyDefinedOtherwiseThanItsHistoryIsRefused) {
    udp_model s;
    const std::string file = save_xml(s.m.model(), true);
    const std::string holder = "<value>Holder</value>";
    // The multiline attribute of "Holder", as the meta model holds it.
    const std::size_t holder_at = file.find(holder);
    const std::size_t true_at = file.find("<value>True</value>", holder_at);
    ASSERT_NE(true_at, std::string::npos);
    const std::string multiline = file.substr(file.rfind("<att ", true_at), true_at - file.rfind("<att ", true_at));
    ASSERT_NE(file.find(holder), std::string::npos);
    ASSERT_LT(file.find(holder), file.find("<message_history_impl"));
    ASSERT_LT(file.find(multiline), file.find("<message_history_impl"));
    struct udp_case {
        const char* what;
        std::string text;
        bool opens;
    };
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = file;
        return text.replace(text.find(from), from.size(), to);
    };
    const std::vector<udp_case> cases{
        {"as written", file, true},
        {"another name than the history gave", edited(holder, "<value>Keeper</value>"), false},
        {"an attribute the history did not set",
         edited(multiline + "<value>True</value>", multiline + "<value>False</value>"), false},
    };
    for (const udp_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason;
        empty_model reopened;
        const bool opened = open_xml(reopened.model(), c.text, &reason);
        EXPECT_EQ(opened, c.opens) << reason;
        if (!c.opens) {
            EXPECT_NE(reason.find("is defined otherwise than its history makes it"), std::string::npos) << reason;
            continue;
        }
        const std::string read = save_xml(reopened.model(), true);
        while (reopened->can_undo()) reopened->undo();
        while (reopened->can_redo()) reopened->redo();
        EXPECT_EQ(save_xml(reopened.model(), true), read);
    }
}
