// Loading, saving, copying and snapshotting whole models: the form chosen by
// the file name, the history written only when the model asks, copies that
// keep ids and GUID against snapshots that do not, files replaced atomically
// (a failed save keeps the old file and says why), damaged files refused
// with a reason, and text kept as UTF-8.

#include <cctype>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "domain_framework.h"
#include "model_test_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx {
namespace {

using nbx_test::captured_messages;
using nbx_test::model_handle;
using nbx_test::scratch_folder;

constexpr std::uint32_t model_files_name_property = 1;
constexpr std::uint32_t save_undo_stack = 1341;
constexpr std::uint32_t save_num_transactions = 1342;

// A model with two tables of two columns each, made in two transactions.
model_handle sample_model(const std::string& table_name = "Customer") {
    model_handle m = nbx_test::new_model();
    opf::framework& fw = opf::framework::instance();
    if (table_name.find(' ') != std::string::npos) {
        // A physical model replaces blanks in names unless the user allows them.
        opf::transaction_object allowing(m.get(), "Allow Special Characters");
        EXPECT_TRUE(m->as_object()->set_property(43, opf::bool_property(true)));
        EXPECT_TRUE(allowing.commit());
    }
    for (const std::string& name : {table_name, std::string("Order")}) {
        opf::transaction_object transaction(m.get(), "Create Table");
        opf::object* table = fw.create_object(meta_type::table, m->as_object());
        EXPECT_NE(table, nullptr);
        EXPECT_TRUE(table->set_property(model_files_name_property, opf::string_property(name)));
        for (const char* column_name : {"Id", "Name"}) {
            opf::object* column = fw.create_object(meta_type::column, table);
            EXPECT_NE(column, nullptr);
            EXPECT_TRUE(column->set_property(model_files_name_property, opf::string_property(column_name)));
        }
        EXPECT_TRUE(transaction.commit());
    }
    return m;
}

// What a file keeps of the model.
std::string model_files_tree(opf::model& m) { return nbx_test::describe_tree(*m.as_object(), true); }

bool set_root(opf::model& m, std::uint32_t property, const opf::abstract_property& value) {
    opf::transaction_object transaction(&m, "Settings");
    return m.as_object()->set_property(property, value) && transaction.commit();
}

// --- the form a file name selects ----------------------------------------------

struct file_name_case {
    const char* name;
    bool xml;
};

class FileNameRule : public ::testing::TestWithParam<file_name_case> {};

TEST_P(FileNameRule, SelectsTheXmlFormByTheLastFourCharactersIgnoringCase) {
    EXPECT_EQ(NBXModel::isXmlFileName(GetParam().name), GetParam().xml) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, FileNameRule,
                         ::testing::Values(file_name_case{"MODEL.XML", true}, file_name_case{"model.Xml", true},
                                           file_name_case{"a.xml", true}, file_name_case{"dir/m.xml", true},
                                           file_name_case{".xml", false}, file_name_case{"model.xmlx", false},
                                           file_name_case{"model.nbx", false}, file_name_case{"xml", false},
                                           file_name_case{"modelxml", false}, file_name_case{"", false}),
                         [](const ::testing::TestParamInfo<file_name_case>& info) {
                             std::string label = std::to_string(info.index) + "_";
                             for (const char c : std::string(info.param.name))
                                 label += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return label;
                         });

// Both forms through real files: the name alone decides how a file is read.
TEST(ModelFiles, EachFormReadsBackUnchangedUnderANameThatSelectsIt) {
    scratch_folder folder;
    const model_handle m = sample_model();
    for (const char* name : {"model.nbx", "MODEL.XML", "other.Xml"}) {
        const std::string path = folder.file(name);
        std::string reason;
        ASSERT_TRUE(NBXModel::saveFile(m.get(), path, false, true, &reason)) << reason;
        const std::string text = nbx_test::read_file(path);
        EXPECT_EQ(text.rfind("<?xml", 0) == 0, NBXModel::isXmlFileName(name)) << name;
        const model_handle loaded(NBXModel::load(path.c_str(), &reason));
        ASSERT_NE(loaded, nullptr) << name << ": " << reason;
        EXPECT_EQ(model_files_tree(*loaded), model_files_tree(*m)) << name;
        EXPECT_EQ(loaded->model_id(), m->model_id());
        const model_handle read(NBXModel::readModel(path));
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(model_files_tree(*read), model_files_tree(*m)) << name;
    }
}

// --- history settings -------------------------------------------------------------------

std::uint32_t history_after_reading(opf::model& m, bool xml) {
    std::stringstream stream;
    EXPECT_TRUE(NBXModel::save(&m, false, false, stream, xml));
    scratch_folder folder;
    const std::string path = folder.file(xml ? "h.xml" : "h.nbx");
    nbx_test::write_file(path, stream.str());
    const model_handle read(NBXModel::readModel(path));
    EXPECT_NE(read, nullptr);
    return read != nullptr ? read->history_size() : 0;
}

TEST(ModelFiles, HistoryIsWrittenOnlyWhenTheModelAsksForIt) {
    for (const bool xml : {false, true}) {
        const model_handle m = sample_model();
        ASSERT_TRUE(set_root(*m, save_num_transactions, opf::int_property(5)));
        EXPECT_EQ(history_after_reading(*m, xml), 0u) << "a count without Save Undo Stack, xml " << xml;
        ASSERT_TRUE(set_root(*m, save_undo_stack, opf::bool_property(true)));
        ASSERT_TRUE(set_root(*m, save_num_transactions, opf::int_property(0)));
        const std::uint32_t whole = history_after_reading(*m, xml);
        EXPECT_EQ(whole, m->history_size()) << "xml " << xml;
        ASSERT_TRUE(set_root(*m, save_num_transactions, opf::int_property(1)));
        const std::uint32_t last = history_after_reading(*m, xml);
        EXPECT_GT(last, 0u);
        EXPECT_LT(last, whole) << "one transaction of several, xml " << xml;
    }
}

// --- save into a stream --------------------------------------------------------------

TEST(ModelFiles, SavingWithANewIdChangesTheModelsGuidAndTheTextCarriesIt) {
    const model_handle m = sample_model();
    const opf::guid before = m->model_id();
    std::stringstream stream;
    ASSERT_TRUE(NBXModel::save(m.get(), true, false, stream, true));
    EXPECT_NE(m->model_id(), before);
    EXPECT_NE(stream.str().find(m->model_id().to_string()), std::string::npos);
    EXPECT_EQ(stream.str().find(before.to_string()), std::string::npos);
    EXPECT_FALSE(m->is_modified());
}

TEST(ModelFiles, NothingIsSavedWhileATransactionIsOpen) {
    const model_handle m = sample_model();
    const opf::guid before = m->model_id();
    opf::transaction_object transaction(m.get(), "Open");
    for (const bool xml : {false, true}) {
        std::stringstream stream;
        EXPECT_FALSE(NBXModel::save(m.get(), true, true, stream, xml));
        EXPECT_TRUE(stream.str().empty());
        EXPECT_EQ(m->model_id(), before);
    }
    scratch_folder folder;
    std::string reason;
    captured_messages messages;
    EXPECT_FALSE(NBXModel::saveFile(m.get(), folder.file("m.nbx"), true, true, &reason));
    EXPECT_EQ(m->model_id(), before);
    EXPECT_FALSE(std::filesystem::exists(folder.file("m.nbx")));
    EXPECT_FALSE(reason.empty());
}

// The text goes into the stream as it is written, megabyte by megabyte,
// after what the stream held: it is the file's text, and it opens again.
TEST(ModelFiles, ASaveIntoAStreamAppendsTheFilesText) {
    const model_handle m = sample_model();
    // A note of some megabytes on a table, so that the text goes out in
    // several pieces.
    constexpr std::uint32_t note = 647;
    std::string long_text;
    for (int i = 0; long_text.size() < 3 * 1024 * 1024; ++i) long_text += "line " + std::to_string(i) + " & more\n";
    {
        opf::transaction_object transaction(m.get(), "Note");
        opf::object* table = opf::framework::instance().create_object(meta_type::table, m->as_object());
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->set_property(note, opf::string_property(long_text)));
        ASSERT_TRUE(transaction.commit());
    }
    scratch_folder folder;
    for (const bool xml : {false, true}) {
        const std::string path = folder.file(xml ? "m.xml" : "m.nbx");
        std::string reason;
        ASSERT_TRUE(NBXModel::saveFile(m.get(), path, false, false, &reason)) << reason;
        std::stringstream stream;
        stream << "held before";
        ASSERT_TRUE(NBXModel::save(m.get(), false, false, stream, xml));
        const std::string file = nbx_test::read_file(path);
        ASSERT_GT(file.size(), 3u * 1024 * 1024);
        EXPECT_TRUE(stream.str() == "held before" + file) << "xml " << xml;
        nbx_test::write_file(path, stream.str().substr(11));
        const model_handle read(NBXModel::readModel(path));
        ASSERT_NE(read, nullptr) << "xml " << xml;
        EXPECT_EQ(model_files_tree(*read), model_files_tree(*m)) << "xml " << xml;
    }
}

TEST(ModelFiles, AStreamThatTakesNoTextFailsTheSaveWithTheWriteMessage) {
    const model_handle m = sample_model();
    for (const bool xml : {false, true}) {
        captured_messages messages;
        std::stringstream stream;
        stream.setstate(std::ios::badbit);
        EXPECT_FALSE(NBXModel::save(m.get(), false, false, stream, xml)) << "xml " << xml;
        ASSERT_EQ(messages.texts().size(), 1u) << "xml " << xml;
        EXPECT_EQ(messages.texts()[0], "Error writing model. Please ensure that the file is writeable.");
    }
}

TEST(ModelFiles, TheResetFlagDecidesWhetherASaveMarksTheModelSaved) {
    const model_handle m = sample_model();
    ASSERT_TRUE(m->is_modified());
    std::stringstream stream;
    ASSERT_TRUE(NBXModel::save(m.get(), false, false, stream, false));
    EXPECT_TRUE(m->is_modified());
    ASSERT_TRUE(NBXModel::save(m.get(), false, true, stream, false));
    EXPECT_FALSE(m->is_modified());
}

// --- copy and snapshot --------------------------------------------------------------

// A copy is no save: the user's model must still report its unsaved changes.
TEST(ModelCopies, ACopyLeavesTheSourcesUnsavedChangesAlone) {
    const model_handle m = sample_model();
    ASSERT_TRUE(m->is_modified());
    const model_handle copy(NBXModel::copyModel(m.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(m->is_modified());
    const model_handle snapshot(NBXModel::createSnapshot(m.get(), true));
    ASSERT_NE(snapshot, nullptr);
    EXPECT_TRUE(m->is_modified());
}

TEST(ModelCopies, ACopyKeepsGuidAndIdsAndHasNoHistory) {
    const model_handle m = sample_model();
    const model_handle copy(NBXModel::copyModel(m.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->model_id(), m->model_id());
    EXPECT_EQ(model_files_tree(*copy), model_files_tree(*m));
    EXPECT_EQ(copy->history_size(), 0u);
}

TEST(ModelCopies, ASnapshotHasANewGuidTheSameIdsNoSourcesAndNoHistory) {
    const model_handle m = sample_model();
    {
        opf::transaction_object transaction(m.get(), "Sources");
        for (int i = 0; i < 2; ++i)
            ASSERT_NE(opf::framework::instance().create_object(meta_type::model_source, m->as_object()), nullptr);
        ASSERT_TRUE(transaction.commit());
    }
    const model_handle snapshot(NBXModel::createSnapshot(m.get(), false));
    ASSERT_NE(snapshot, nullptr);
    EXPECT_NE(snapshot->model_id(), m->model_id());
    EXPECT_EQ(snapshot->as_object()->num_children_of_type(meta_type::model_source), 0u);
    EXPECT_EQ(m->as_object()->num_children_of_type(meta_type::model_source), 2u);
    EXPECT_EQ(snapshot->history_size(), 0u);
    EXPECT_FALSE(snapshot->can_undo());
    for (const opf::object* table : m->as_object()->children()) {
        if (table->type() != meta_type::table) continue;
        const opf::object* same = snapshot->find_object(table->id());
        ASSERT_NE(same, nullptr);
        EXPECT_EQ(same->type(), table->type());
        EXPECT_EQ(opf::value_of<std::string>(*same, model_files_name_property),
                  opf::value_of<std::string>(*table, model_files_name_property));
    }
}

// --- saving into files ----------------------------------------------------------------

TEST(ModelFiles, ASaveReplacesTheOldFileAndLeavesNoTemporaryFileBehind) {
    scratch_folder folder;
    const std::string path = folder.file("model.nbx");
    nbx_test::write_file(path, "old content");
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    const model_handle m = sample_model();
    std::string reason;
    ASSERT_TRUE(NBXModel::saveFile(m.get(), path, false, true, &reason)) << reason;
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"model.nbx"});
    EXPECT_NE(nbx_test::read_file(path), "old content");
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640)) << "the file keeps its mode";
    EXPECT_FALSE(m->is_modified());
}

// Saves that cannot succeed, whoever runs them (root included): the folder
// is missing, a "folder" is a file, the target is a folder.
TEST(ModelFiles, ASaveThatCannotBeWrittenFailsCleanlyWithAReason) {
    scratch_folder folder;
    nbx_test::write_file(folder.file("plain"), "a file");
    std::filesystem::create_directory(folder.file("sub.nbx"));
    const model_handle m = sample_model();
    for (const std::string& path :
         {folder.file("missing/model.nbx"), folder.file("plain/model.xml"), folder.file("sub.nbx")}) {
        captured_messages messages;
        std::string reason;
        EXPECT_FALSE(NBXModel::saveFile(m.get(), path, false, true, &reason)) << path;
        EXPECT_FALSE(reason.empty()) << path;
        ASSERT_EQ(messages.texts().size(), 1u) << path;
        EXPECT_EQ(messages.texts()[0], "Error writing model " + path + ": " + reason);
        EXPECT_NE(reason.find(path), std::string::npos) << "the reason names the model file: " << reason;
        EXPECT_TRUE(m->is_modified()) << "a failed save does not mark the model saved";
    }
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"plain", "sub.nbx"}));
    EXPECT_EQ(nbx_test::read_file(folder.file("plain")), "a file");
}

// The disk fills up while the new text is written (a file-size limit stands
// in for a full disk, and holds for root too): the old file stays as it was.
TEST(ModelFiles, AWriteThatFailsHalfwayKeepsTheOldFile) {
    scratch_folder folder;
    const std::string path = folder.file("model.xml");
    const std::string old_text(100, 'x');
    nbx_test::write_file(path, old_text);
    const model_handle m = sample_model();

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 512;
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    captured_messages messages;
    std::string reason;
    const bool saved_ok = NBXModel::saveFile(m.get(), path, false, true, &reason);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_FALSE(saved_ok);
    EXPECT_NE(reason.find("cannot write"), std::string::npos) << reason;
    EXPECT_EQ(nbx_test::read_file(path), old_text);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"model.xml"});
    EXPECT_TRUE(m->is_modified());
}

// --- damaged and missing files -----------------------------------------------------------

struct damaged_case {
    const char* label;
    const char* file_name;
    std::string bytes;
    const char* reason_begins = "";  // the start of the reason the user is told, where it is fixed
};

std::string saved_text(bool xml) {
    const model_handle m = sample_model();
    std::stringstream stream;
    EXPECT_TRUE(NBXModel::save(m.get(), false, false, stream, xml));
    return stream.str();
}

std::vector<damaged_case> damaged_cases() {
    const std::string binary = saved_text(false);
    const std::string xml = saved_text(true);
    const char* not_xml = "not a readable XML document (line ";
    return {
        {"empty binary file", "m.nbx", ""},
        {"binary cut short", "m.nbx", binary.substr(0, binary.size() / 2)},
        {"binary with a wrong count", "m.nbx", binary.substr(0, 32) + std::string(4, '\xff') + binary.substr(36)},
        {"text that is no binary model", "m.nbx", "hello, this is not a model"},
        {"empty XML file", "m.xml", "", "the file is empty"},
        {"XML with no document element", "m.xml", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n", not_xml},
        {"XML cut short", "m.xml", xml.substr(0, xml.size() / 2), not_xml},
        {"XML that is not well-formed", "m.xml", "<model><props></model>", not_xml},
        {"XML cut short named .nbx", "m.nbx", xml.substr(0, xml.size() / 2), not_xml},
    };
}

TEST(DamagedFiles, AreRefusedWithAReasonAndLeaveNoModelOpen) {
    scratch_folder folder;
    for (const damaged_case& c : damaged_cases()) {
        const std::string path = folder.file(c.file_name);
        nbx_test::write_file(path, c.bytes);
        const std::size_t open_before = opf::framework::instance().models().size();
        captured_messages messages;
        std::string reason;
        EXPECT_EQ(NBXModel::load(path.c_str(), &reason), nullptr) << c.label;
        EXPECT_FALSE(reason.empty()) << c.label;
        EXPECT_EQ(reason.rfind(c.reason_begins, 0), 0u) << c.label << ": " << reason;
        ASSERT_EQ(messages.texts().size(), 1u) << c.label;
        EXPECT_EQ(messages.texts()[0], "Error reading file " + path + ": " + reason) << c.label;
        EXPECT_EQ(NBXModel::readModel(path), nullptr) << c.label;
        EXPECT_EQ(messages.texts().size(), 1u) << "readModel shows nothing: " << c.label;
        EXPECT_EQ(opf::framework::instance().models().size(), open_before) << c.label;
    }
}

TEST(DamagedFiles, AMissingFileOrAFolderIsNoModel) {
    nbx_test::domain_framework();
    scratch_folder folder;
    captured_messages messages;
    EXPECT_EQ(NBXModel::readModel(folder.file("missing.nbx")), nullptr);
    EXPECT_EQ(NBXModel::readModel(folder.path().string()), nullptr);
    EXPECT_TRUE(messages.texts().empty());
    std::string reason;
    EXPECT_EQ(NBXModel::load(folder.file("missing.xml").c_str(), &reason), nullptr);
    EXPECT_EQ(reason, "the file cannot be opened (No such file or directory)");
}

// An XML model file is read without a DTD: an external entity is never
// fetched, so the content of another file cannot reach the model.
TEST(DamagedFiles, AnExternalEntityIsNeverFetched) {
    scratch_folder folder;
    const std::string secret_path = folder.file("secret.txt");
    nbx_test::write_file(secret_path, "TOP-SECRET");
    const std::string xml = saved_text(true);
    const std::size_t declaration_end = xml.find("?>") + 2;
    std::string with_entity = xml.substr(0, declaration_end) + "\n<!DOCTYPE model [<!ENTITY secret SYSTEM \"file://" +
                              secret_path + "\">]>" + xml.substr(declaration_end);
    const std::size_t name_at = with_entity.find("Customer");
    ASSERT_NE(name_at, std::string::npos);
    with_entity.replace(name_at, 8, "&secret;");
    const std::string path = folder.file("entity.xml");
    nbx_test::write_file(path, with_entity);

    captured_messages messages;
    std::string reason;
    EXPECT_EQ(NBXModel::load(path.c_str(), &reason), nullptr);
    EXPECT_NE(reason.find("document type declaration"), std::string::npos) << reason;
    EXPECT_EQ(reason.find("TOP-SECRET"), std::string::npos);
}

// Entities that expand to ever more text (the "billion laughs") never
// expand: a model file has no document type declaration to declare them.
TEST(DamagedFiles, NestedEntitiesAreNeverExpanded) {
    std::string doctype = "<!DOCTYPE model [<!ENTITY e0 \"laugh\">";
    for (int level = 1; level <= 9; ++level) {
        std::string ten_of_the_level_below;
        for (int i = 0; i < 10; ++i) ten_of_the_level_below += "&e" + std::to_string(level - 1) + ";";
        doctype += "<!ENTITY e" + std::to_string(level) + " \"" + ten_of_the_level_below + "\">";
    }
    doctype += "]>";
    scratch_folder folder;
    const std::string path = folder.file("laughs.xml");
    nbx_test::write_file(path, "<?xml version=\"1.0\"?>" + doctype + "<model>&e9;</model>");
    captured_messages messages;
    std::string reason;
    EXPECT_EQ(NBXModel::load(path.c_str(), &reason), nullptr);
    EXPECT_NE(reason.find("document type declaration"), std::string::npos) << reason;
}

// --- text ----------------------------------------------------------------------------

TEST(ModelFiles, NamesOutsideAsciiSurviveBothForms) {
    const std::string name = "Kund\xC3\xA9 \xE8\xA1\xA8 \xF0\x9F\x93\x8A";  // é, a CJK character, an emoji
    scratch_folder folder;
    const model_handle m = sample_model(name);
    for (const char* file : {"u.xml", "u.nbx"}) {
        std::string reason;
        ASSERT_TRUE(NBXModel::saveFile(m.get(), folder.file(file), false, false, &reason)) << reason;
        if (NBXModel::isXmlFileName(file)) {
            EXPECT_NE(nbx_test::read_file(folder.file(file)).find(name), std::string::npos) << "stored as UTF-8";
        }
        const model_handle loaded(NBXModel::load(folder.file(file).c_str()));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(model_files_tree(*loaded), model_files_tree(*m)) << file;
    }
}

}  // namespace
}  // namespace nbx
