// The top level of the model files: header, instance meta model record,
// version gates, hooks after loading, and what a refused or damaged file
// leaves behind.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "opf/meta_model.h"
#include "opf/semantic.h"
#include "opf/transaction_object.h"
#include "opf/xml_document.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
using opf_test::files::bytes;
using opf_test::files::empty_model;
using opf_test::files::open_binary;
using opf_test::files::open_xml;
using opf_test::files::save_binary;
using opf_test::files::save_xml;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

// What the hooks on the Model meta type heard.
struct hook_log {
    std::vector<std::pair<std::int32_t, std::int32_t>> newer;
    std::vector<std::pair<std::int32_t, std::int32_t>> loaded;
    bool refuse_load = false;
    bool suspended_while_loading = false;
    // Gives every table of the model read a value that its file does not
    // keep, as a program fills its caches once a model is read.
    bool fill_caches = false;
};
hook_log hooks_heard;

struct newer_hook final : read_newer_model_semantic {
    int id() const override { return 4401; }
    bool do_it(std::int32_t version, std::int32_t minor) override {
        hooks_heard.newer.emplace_back(version, minor);
        return true;
    }
};

struct load_hook final : post_model_load_semantic {
    int id() const override { return 4101; }
    bool do_it(model* m, std::int32_t version, std::int32_t minor) override {
        hooks_heard.loaded.emplace_back(version, minor);
        hooks_heard.suspended_while_loading = framework::instance().semantics_suspended();
        if (hooks_heard.fill_caches) {
            std::vector<object*> tables;
            m->as_object()->children(tables);
            for (object* table : tables)
                if (table->type() == type::table && !table->set_property(prop::scratch, string_property("cache")))
                    return false;
        }
        return !hooks_heard.refuse_load;
    }
};

// Hooks go on the meta type before any model is made: a model keeps the
// hook table it was made with. The running meta model version is 7.22, as
// the domain library sets it.
struct file_environment : ::testing::Environment {
    void SetUp() override {
        opf_test::ensure_test_framework();
        meta_model& app = framework::instance().meta_model();
        app.set_version(7);
        app.set_minor_version(22);
        app.meta_object(meta_type::model)->add_semantic(new newer_hook);
        app.meta_object(meta_type::model)->add_semantic(new load_hook);
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new file_environment);

struct ModelFileTest : ::testing::Test {
    void SetUp() override { hooks_heard = hook_log{}; }
    scratch_model m;
};

// A model of one table and one column, saved at the end of a transaction.
object* fill(scratch_model& m) {
    object* table = m.create(type::table, nullptr, "T");
    m.create(type::column, table, "C");
    return table;
}

std::string with_version(const std::string& file, std::int32_t version, std::int32_t minor) {
    std::string patched = file;
    opf_test::files::put_u32_at(patched, 24, static_cast<std::uint32_t>(version));
    opf_test::files::put_u32_at(patched, 28, static_cast<std::uint32_t>(minor));
    return patched;
}

std::string xml_with_version(const std::string& text, std::int32_t version, std::int32_t minor) {
    std::string error;
    xml_document doc = xml_document::parse(text, error);
    xml_element* meta = get_xml_elem(doc.root(), "meta_model");
    add_xml_att(meta, "version", version);
    add_xml_att(meta, "minor_version", minor);
    return doc.serialize(true);
}

TEST_F(ModelFileTest, BinaryFileHoldsHeaderMetaModelTreeAndHistoryFlag) {
    object* table = m.create(type::table, nullptr, "T");
    const auto id = m->model_id().to_bytes();
    const std::string expected = bytes()
                                     .raw(std::string(id.begin(), id.end()))
                                     .u32(table->id())  // last id
                                     .u32(50000)        // last udp id
                                     .raw(opf_test::files::meta_model_record_without_udps(m.model()))
                                     .raw(opf_test::files::compact_tree_of_one_table(type::table, table->id(), "T"))
                                     .u8(0)  // no history
                                     .text();
    EXPECT_EQ(save_binary(m.model()), expected);
}

TEST_F(ModelFileTest, XmlFileHasTheHeaderAttributesAndOnlyTypesWithUserDefinedProperties) {
    fill(m);
    const std::string text = save_xml(m.model());
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_EQ(text[at - 1], '\r') << "every line ends in CR LF";

    std::string error;
    xml_document doc = xml_document::parse(text, error);
    ASSERT_TRUE(doc) << error;
    const xml_element* root = doc.root();
    const std::string model_id = std::string(root->attribute("model_id"));
    EXPECT_EQ(model_id, m->model_id().to_string());
    EXPECT_EQ(model_id.size(), 38u);
    EXPECT_EQ(std::string(root->attribute("last_id")), std::to_string(m->last_id()));
    EXPECT_EQ(std::string(root->attribute("last_udp_id")), "50000");
    const xml_element* meta = get_xml_elem(root, "meta_model");
    EXPECT_EQ(std::string(meta->attribute("version")), "7");
    EXPECT_EQ(std::string(meta->attribute("minor_version")), "22");
    std::vector<xml_element*> types;
    get_child_elems_by_name(get_xml_elem(meta, "meta_objects"), "meta_object", types);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(std::string(types[0]->attribute("id")), "49999");
    std::vector<xml_element*> udps;
    get_child_elems_by_name(get_xml_elem(types[0], "udps"), "udp", udps);
    EXPECT_EQ(udps.size(), 5u);
    EXPECT_EQ(get_xml_elem(root, "message_history_impl"), nullptr);
}

TEST_F(ModelFileTest, XmlFileIsWellFormedForXmllint) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
    fill(m);
    {
        transaction_object t(&m.model(), "Odd text");
        EXPECT_TRUE(
            m->as_object()->children()[0]->set_property(prop::comment, string_property("a < b & \"c\" ]]> \x01 &lt;")));
        EXPECT_TRUE(t.commit());
    }
    const auto file =
        std::filesystem::temp_directory_path() / ("opf_model_file_test_" + std::to_string(::getpid()) + ".xml");
    std::ofstream(file, std::ios::binary) << save_xml(m.model(), true);
    EXPECT_EQ(std::system(("xmllint --noout " + file.string()).c_str()), 0);
    std::filesystem::remove(file);
}

TEST_F(ModelFileTest, XmlWithPlainLineFeedsReadsTheSame) {
    fill(m);
    std::string text = save_xml(m.model(), true);
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    ASSERT_EQ(text.find('\r'), std::string::npos);
    empty_model reopened;
    std::string reason;
    ASSERT_TRUE(open_xml(reopened.model(), text, &reason)) << reason;
    EXPECT_EQ(opf_test::files::describe_model(reopened.model()), opf_test::files::describe_model(m.model()));
    EXPECT_EQ(reopened->history_size(), m->history_size());
}

TEST_F(ModelFileTest, AModelSavedWithoutHistoryReopensUnmodifiedWithItsCounters) {
    fill(m);
    {
        transaction_object t(&m.model(), "Name it");
        EXPECT_TRUE(m->as_object()->set_property(property_id::name, string_property("M")));
        EXPECT_TRUE(t.commit());
    }
    {
        transaction_object t(&m.model(), "Add a property");
        m->add_udp(type::table, "Owner", datatype::string, "");
        EXPECT_TRUE(t.commit());
    }
    for (const bool xml : {false, true}) {
        empty_model reopened;
        std::string reason;
        ASSERT_TRUE(xml ? open_xml(reopened.model(), save_xml(m.model()), &reason)
                        : open_binary(reopened.model(), save_binary(m.model()), &reason))
            << reason;
        EXPECT_EQ(reopened->history_size(), 0u);
        EXPECT_FALSE(reopened->is_modified());
        EXPECT_EQ(reopened->model_id(), m->model_id());
        EXPECT_EQ(reopened->last_id(), m->last_id());
        EXPECT_NE(reopened->meta_model().meta_object(type::table)->property_by_name("Owner"), nullptr);
        EXPECT_EQ(opf_test::files::describe_model(reopened.model()), opf_test::files::describe_model(m.model()));
    }
}

struct version_case {
    std::int32_t version;
    std::int32_t minor;
    bool read;
};

TEST_F(ModelFileTest, FilesOfANewerMetaModelAreRefusedAfterTellingTheHooks) {
    fill(m);
    const std::string binary = save_binary(m.model());
    const std::string xml = save_xml(m.model());
    for (const version_case c : {version_case{7, 23, false}, version_case{8, 0, false}, version_case{7, 22, true},
                                 version_case{7, 21, true}, version_case{6, 99, true}}) {
        for (const bool as_xml : {false, true}) {
            hooks_heard = hook_log{};
            empty_model reopened;
            const bool read = as_xml ? open_xml(reopened.model(), xml_with_version(xml, c.version, c.minor))
                                     : open_binary(reopened.model(), with_version(binary, c.version, c.minor));
            EXPECT_EQ(read, c.read) << c.version << '.' << c.minor;
            if (c.read) {
                EXPECT_TRUE(hooks_heard.newer.empty());
                EXPECT_EQ(hooks_heard.loaded, (decltype(hooks_heard.loaded){{c.version, c.minor}}));
                EXPECT_TRUE(hooks_heard.suspended_while_loading);
            } else {
                EXPECT_EQ(hooks_heard.newer, (decltype(hooks_heard.newer){{c.version, c.minor}}));
                EXPECT_TRUE(hooks_heard.loaded.empty());
                EXPECT_FALSE(reopened->as_object()->has_children()) << "nothing of the tree is read";
            }
        }
    }
}

TEST_F(ModelFileTest, ANewerFileThatIsNotWellFormedIsRefusedWithoutTellingTheHooks) {
    fill(m);
    std::string text = xml_with_version(save_xml(m.model()), 8, 0);
    text.resize(text.size() - 10);
    empty_model reopened;
    std::string reason;
    EXPECT_FALSE(open_xml(reopened.model(), text, &reason));
    EXPECT_NE(reason.find("not well-formed"), std::string::npos) << reason;
    EXPECT_TRUE(hooks_heard.newer.empty());
    EXPECT_TRUE(hooks_heard.loaded.empty());
}

TEST_F(ModelFileTest, AFileOfVersion7Point1IsReadWithoutItsHistory) {
    fill(m);
    empty_model reopened;
    ASSERT_TRUE(open_binary(reopened.model(), with_version(save_binary(m.model(), true), 7, 1)));
    EXPECT_EQ(reopened->history_size(), 0u);
    empty_model from_xml;
    ASSERT_TRUE(open_xml(from_xml.model(), xml_with_version(save_xml(m.model(), true), 7, 1)));
    EXPECT_EQ(from_xml->history_size(), 0u);
    empty_model current;
    ASSERT_TRUE(open_binary(current.model(), save_binary(m.model(), true)));
    EXPECT_NE(current->history_size(), 0u);
}

TEST_F(ModelFileTest, ARefusingLoadHookFailsTheReadAndLeavesTheModelEmpty) {
    fill(m);
    hooks_heard.refuse_load = true;
    empty_model reopened;
    std::string reason;
    EXPECT_FALSE(open_binary(reopened.model(), save_binary(m.model()), &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(reopened->as_object()->has_children());
    EXPECT_EQ(reopened->find_object(3), nullptr);
}

// Values the file does not keep are not in its history either: an object
// holding one after the load hooks still has its creation undone, and the
// whole history undone and redone gives the model back.
TEST_F(ModelFileTest, ValuesTheLoadHooksGiveDoNotKeepTheHistoryFromOpening) {
    object* kept = m.create(type::table, nullptr, "Kept");
    m->clear_history();
    object* created = nullptr;
    {
        transaction_object t(&m.model(), "Create and change");
        created = m.create(type::table, nullptr, "Created");
        EXPECT_TRUE(created->set_property(prop::comment, string_property("new")));
        EXPECT_TRUE(kept->set_property(prop::scratch, string_property("left out")));
        EXPECT_TRUE(kept->set_property(prop::comment, string_property("changed")));
        EXPECT_TRUE(t.commit());
    }
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        hooks_heard.fill_caches = true;
        empty_model reopened;
        std::string reason;
        const bool opened = xml ? open_xml(reopened.model(), save_xml(m.model(), true), &reason)
                                : open_binary(reopened.model(), save_binary(m.model(), true), &reason);
        hooks_heard.fill_caches = false;
        ASSERT_TRUE(opened) << reason;
        const object* cached = reopened->find_object(created->id());
        ASSERT_NE(cached, nullptr);
        EXPECT_TRUE(cached->has_local_property(prop::scratch)) << "the hook filled the cache";
        const std::string opened_as = opf_test::files::describe_model(reopened.model());
        ASSERT_TRUE(reopened->can_undo());
        while (reopened->can_undo()) reopened->undo();
        EXPECT_EQ(reopened->find_object(created->id()), nullptr);
        EXPECT_FALSE(reopened->find_object(kept->id())->has_local_property(prop::comment));
        while (reopened->can_redo()) reopened->redo();
        EXPECT_EQ(opf_test::files::describe_model(reopened.model()), opened_as);
    }
}

TEST_F(ModelFileTest, AnXmlFileWithoutMetaModelIsRefusedWithoutHooks) {
    empty_model reopened;
    std::string reason;
    EXPECT_FALSE(open_xml(reopened.model(), R"(<model model_id="{00000000-0000-0000-0000-000000000001}" last_id="3"/>)",
                          &reason));
    EXPECT_NE(reason.find("meta_model"), std::string::npos);
    EXPECT_TRUE(hooks_heard.newer.empty());
    EXPECT_TRUE(hooks_heard.loaded.empty());
}

TEST_F(ModelFileTest, WritingIsRefusedWhileATransactionIsOpen) {
    transaction_object t(&m.model(), "Open");
    binary_output out;
    EXPECT_FALSE(m->write(out, false, 0, false, nullptr));
    EXPECT_FALSE(m->write_with_new_id(out, false, 0, nullptr));
    EXPECT_EQ(out.size(), 0u);
}

TEST_F(ModelFileTest, WriteWithNewIdGivesTheModelAndTheFileANewGuid) {
    fill(m);
    const guid before = m->model_id();
    binary_output out;
    ASSERT_TRUE(m->write_with_new_id(out, false, 0, nullptr));
    EXPECT_NE(m->model_id(), before);
    EXPECT_FALSE(m->is_modified());
    empty_model reopened;
    ASSERT_TRUE(open_binary(reopened.model(), out.bytes()));
    EXPECT_EQ(reopened->model_id(), m->model_id());
}

TEST_F(ModelFileTest, AMissingOrMalformedGuidGivesANewOne) {
    fill(m);
    std::string text = save_xml(m.model());
    const std::string id = m->model_id().to_string();
    text.replace(text.find(id), id.size(), "{not a guid}");
    empty_model reopened;
    ASSERT_TRUE(open_xml(reopened.model(), text));
    EXPECT_NE(reopened->model_id(), m->model_id());
    EXPECT_FALSE(reopened->model_id().is_null());
}

TEST_F(ModelFileTest, UnknownMetaTypesOfTheMetaModelRecordAreSkipped) {
    fill(m);
    // An XML entry for a meta type this program does not know.
    std::string text = save_xml(m.model());
    const std::string marker = "<meta_objects>";
    text.insert(text.find(marker) + marker.size(),
                R"(<meta_object id="777"><udps><udp id="50001"><atts/></udp></udps></meta_object>)");
    empty_model from_xml;
    std::string reason;
    EXPECT_TRUE(open_xml(from_xml.model(), text, &reason)) << reason;

    // A binary entry for one, with a property record that is read and dropped.
    std::string file = save_binary(m.model());
    const std::size_t count_at = 32;
    opf_test::files::put_u32_at(file, count_at, opf_test::files::u32_at(file, count_at) + 1);
    binary_output record;
    meta_property(50001).write(record);
    file.insert(count_at + 4, bytes().u32(777).u32(1).raw(record.bytes()).text());
    empty_model from_binary;
    EXPECT_TRUE(open_binary(from_binary.model(), file, &reason)) << reason;
    EXPECT_EQ(opf_test::files::describe_model(from_binary.model()), opf_test::files::describe_model(m.model()));
}

TEST_F(ModelFileTest, ALastIdBelowTheIdsInUseIsRaised) {
    fill(m);
    std::string file = save_binary(m.model());
    opf_test::files::put_u32_at(file, 16, 2);  // last id
    empty_model reopened;
    ASSERT_TRUE(open_binary(reopened.model(), file));
    EXPECT_EQ(reopened->last_id(), m->last_id());
}

TEST_F(ModelFileTest, AModelIsOnlyReadIntoAnEmptyModel) {
    fill(m);
    const std::string file = save_binary(m.model());
    std::string reason;
    EXPECT_FALSE(open_binary(m.model(), file, &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(m->as_object()->children().size(), 1u) << "the model's own content stays";
}

TEST_F(ModelFileTest, AFailedReadLeavesTheModelEmptyAndNoOtherModelOpen) {
    const std::size_t open_before = framework::instance().models().size();
    empty_model reopened;
    const guid id_before = reopened->model_id();
    // A Library placed in the tree is a model of its own; the second child
    // repeats an id, which fails the read after the Library was made.
    const std::string text = R"(<model model_id="{00000000-0000-0000-0000-0000000000AB}" last_id="9" id="1">
        <meta_model version="7" minor_version="22"/>
        <props><prop id="1"><datatype>6</datatype><value>M</value></prop></props>
        <childs><child type="2" id="3"/><child type="11" id="4"/><child type="11" id="4"/></childs></model>)";
    std::string reason;
    EXPECT_FALSE(open_xml(reopened.model(), text, &reason));
    EXPECT_NE(reason.find("twice"), std::string::npos) << reason;
    EXPECT_EQ(framework::instance().models().size(), open_before + 1);
    EXPECT_FALSE(reopened->as_object()->has_children());
    EXPECT_FALSE(reopened->as_object()->has_local_property(property_id::name));
    EXPECT_EQ(reopened->model_id(), id_before);
    EXPECT_EQ(reopened->last_id(), 2u);
    EXPECT_EQ(reopened->find_object(4), nullptr);

    // The same model then reads a good file.
    scratch_model source;
    fill(source);
    EXPECT_TRUE(open_binary(reopened.model(), save_binary(source.model()), &reason)) << reason;
}

TEST_F(ModelFileTest, EveryCutOfABinaryFileFailsCleanly) {
    fill(m);
    {
        transaction_object t(&m.model(), "Change");
        EXPECT_TRUE(m->as_object()->children()[0]->set_property(prop::width, int_property(3)));
        EXPECT_TRUE(t.commit());
    }
    const std::string file = save_binary(m.model(), true);
    for (std::size_t length = 0; length < file.size(); ++length) {
        empty_model reopened;
        std::string reason;
        EXPECT_FALSE(open_binary(reopened.model(), file.substr(0, length), &reason)) << "cut at " << length;
        EXPECT_FALSE(reason.empty()) << "cut at " << length;
        EXPECT_FALSE(reopened->as_object()->has_children());
    }
}

TEST_F(ModelFileTest, NamesThatLookLikeEntitiesComeBackUnchanged) {
    const std::string odd = "Owner &lt; & &amp; <tag> \"q\" \r\n end";
    {
        transaction_object t(&m.model(), odd);
        m->add_udp(type::table, odd, datatype::string, "");
        EXPECT_TRUE(m.create(type::table)->set_property(prop::comment, string_property(odd)));
        EXPECT_TRUE(t.commit());
    }
    empty_model from_xml;
    std::string reason;
    ASSERT_TRUE(open_xml(from_xml.model(), save_xml(m.model(), true), &reason)) << reason;
    EXPECT_NE(from_xml->meta_model().meta_object(type::table)->property_by_name(odd), nullptr);
    EXPECT_EQ(from_xml->undo_name(), odd);
    EXPECT_EQ(from_xml->as_object()->children()[0]->get_property(prop::comment)->as_string(), odd);
}

}  // namespace
