// Loading model files as a hostile world hands them over: only regular
// files are read, in one go; what cannot be a model is refused on its first
// bytes; a file's form comes from its bytes, not its name; XML files hold
// no document type declaration; and whatever loads gives back exactly what
// was loaded after undo all and redo all.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "kind_model.h"
#include "model_test_support.h"
#include "models/model_file_read.h"
#include "models/model_file_temporary.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

using nbx_test::captured_messages;
using nbx_test::model_handle;
using nbx_test::scratch_folder;

std::string reproduction(const std::string& name) { return std::string(NBX_MODEL_FILE_REPRODUCTIONS_DIR) + "/" + name; }

// The model's binary file text with its own history settings.
std::string saved_bytes(opf::model& m) {
    std::stringstream stream;
    EXPECT_TRUE(NBXModel::save(&m, false, false, stream, false));
    return stream.str();
}

// Loads the file and checks that undo all and redo all give back what was
// loaded, in the tree and in the file it saves.
void expect_reads_back_after_undo_and_redo(const std::string& path) {
    std::string reason;
    captured_messages messages;
    const model_handle m(NBXModel::load(path.c_str(), &reason));
    ASSERT_NE(m, nullptr) << path << ": " << reason;
    const std::string tree = nbx_test::describe_tree(*m->as_object(), true);
    const std::string bytes = saved_bytes(*m);
    const std::uint32_t history = m->history_size();
    while (m->can_undo()) m->undo();
    while (m->can_redo()) m->redo();
    EXPECT_EQ(m->history_size(), history) << path;
    EXPECT_EQ(nbx_test::describe_tree(*m->as_object(), true), tree) << path;
    EXPECT_TRUE(saved_bytes(*m) == bytes) << path << ": a save after undo all and redo all differs";
    EXPECT_TRUE(messages.texts().empty()) << path;
}

// --- the reproductions ------------------------------------------------------------------

struct reproduction_case {
    const char* file;
    const char* refused_because;  // empty: the file loads and reads back
};

class Reproductions : public ::testing::TestWithParam<reproduction_case> {};

TEST_P(Reproductions, AreRefusedWithAClearReasonOrReadBackExactly) {
    nbx_test::domain_framework();
    const reproduction_case& c = GetParam();
    const std::string path = reproduction(c.file);
    if (std::string(c.refused_because).empty()) {
        expect_reads_back_after_undo_and_redo(path);
        return;
    }
    captured_messages messages;
    std::string reason;
    EXPECT_EQ(NBXModel::load(path.c_str(), &reason), nullptr);
    EXPECT_NE(reason.find(c.refused_because), std::string::npos) << reason;
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "Error reading file " + path + ": " + reason);
}

INSTANTIATE_TEST_SUITE_P(ModelFiles, Reproductions,
                         ::testing::Values(reproduction_case{"small.nbx", ""},
                                           reproduction_case{"observer-flip.nbx",
                                                             "the observers of object 142 lack object 138"},
                                           reproduction_case{"xml-named.nbx", ""},
                                           reproduction_case{"billion-laughs.xml", "document type declaration"},
                                           reproduction_case{"quadratic-blowup.xml", "document type declaration"}),
                         [](const ::testing::TestParamInfo<reproduction_case>& info) {
                             std::string label;
                             for (const char c : std::string(info.param.file))
                                 label += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return label;
                         });

// --- what is no regular file ----------------------------------------------------------

TEST(LoadTargets, AFifoIsRefusedWithoutWaitingForAWriter) {
    nbx_test::domain_framework();
    scratch_folder folder;
    const std::string path = folder.file("model.nbx");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    captured_messages messages;
    std::string reason;
    EXPECT_EQ(NBXModel::load(path.c_str(), &reason), nullptr);
    EXPECT_EQ(reason, "it is not a regular file");
    EXPECT_EQ(NBXModel::readModel(path), nullptr);
}

// What the file system calls a file but holds no model: each refused with
// what it is, never read as an empty file.
TEST(LoadTargets, WhatIsNoRegularFileSaysWhatItIs) {
    nbx_test::domain_framework();
    scratch_folder folder;
    const std::string fifo = folder.file("fifo.nbx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string empty = folder.file("empty.nbx");
    nbx_test::write_file(empty, "");
    const std::string system_file = "it is not a regular file (a file of the system, of no known size)";
    const struct {
        std::string path;
        std::string reason;
    } rows[] = {
        {folder.path().string(), "it is a folder"},
        {fifo, "it is not a regular file"},
        // Says it is empty; every read fails.
        {"/proc/self/mem", system_file},
        // Says it is empty; reads give text.
        {"/proc/self/status", system_file},
        {empty, "the file is empty"},
    };
    for (const auto& row : rows) {
        captured_messages messages;
        std::string reason;
        EXPECT_EQ(NBXModel::load(row.path.c_str(), &reason), nullptr) << row.path;
        EXPECT_EQ(reason, row.reason) << row.path;
    }
}

// A gigabyte of nothing (sparse: it takes no disk) is refused on its first
// bytes, never read whole.
TEST(LoadTargets, WhatCannotBeAModelIsRefusedOnItsFirstBytes) {
    nbx_test::domain_framework();
    scratch_folder folder;
    const std::string path = folder.file("zeros.nbx");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
    ::close(fd);
    model_files::model_file_bytes file;
    std::string reason;
    EXPECT_FALSE(model_files::readModelFile(path, file, reason));
    EXPECT_EQ(reason, "the file is no model file (its header names meta model version 0.0)");
    EXPECT_EQ(file.data, nullptr) << "no memory for the whole file was taken";

    nbx_test::write_file(path, "PK\x03\x04 an archive, no model");
    EXPECT_FALSE(model_files::readModelFile(path, file, reason));
    EXPECT_EQ(reason, "the file is neither a binary nor an XML model file");
}

// --- the form by the first bytes ---------------------------------------------------------

TEST(FileForms, AreToldByTheFirstBytesWhateverTheName) {
    scratch_folder folder;
    const model_handle m = nbx_test::new_model();
    std::string reason;
    ASSERT_TRUE(NBXModel::saveFile(m.get(), folder.file("binary.nbx"), false, false, &reason)) << reason;
    ASSERT_TRUE(NBXModel::saveFile(m.get(), folder.file("text.xml"), false, false, &reason)) << reason;
    std::filesystem::rename(folder.file("binary.nbx"), folder.file("binary.xml"));
    std::filesystem::rename(folder.file("text.xml"), folder.file("text.nbx"));
    for (const char* name : {"binary.xml", "text.nbx"}) {
        const model_handle loaded(NBXModel::load(folder.file(name).c_str(), &reason));
        ASSERT_NE(loaded, nullptr) << name << ": " << reason;
        EXPECT_EQ(nbx_test::describe_tree(*loaded->as_object(), true), nbx_test::describe_tree(*m->as_object(), true));
    }
}

struct form_case {
    const char* label;
    std::string first_bytes;
    bool recognised;
    model_files::file_form form;
};

TEST(FileForms, FirstBytesTable) {
    const std::string binary_header = std::string(16, '<') + std::string(8, '\x05') + std::string("\x07\0\0\0", 4);
    const std::vector<form_case> cases = {
        {"XML declaration", "<?xml version=\"1.0\"?><model/>", true, model_files::file_form::xml},
        {"white space first", "\r\n  <model/>", true, model_files::file_form::xml},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF<model/>", true, model_files::file_form::xml},
        {"UTF-16 little-endian mark", std::string("\xFF\xFE<\0m\0", 6), true, model_files::file_form::xml},
        {"UTF-16 big-endian, no mark", std::string("\0<\0m", 4), true, model_files::file_form::xml},
        {"a GUID that begins with '<'", binary_header, true, model_files::file_form::binary},
        {"plain text", "hello", false, model_files::file_form::binary},
    };
    for (const form_case& c : cases) {
        model_files::file_form form = model_files::file_form::binary;
        std::string reason;
        EXPECT_EQ(model_files::recogniseForm(c.first_bytes, form, reason), c.recognised) << c.label;
        if (c.recognised) {
            EXPECT_EQ(form, c.form) << c.label;
        }
    }
}

// The seeds of the model file loader's fuzz target: the reproductions and a
// model with its history in both forms.
TEST(FileForms, WritesFuzzSeedsWhenAsked) {
    const char* corpus = std::getenv("QM_FUZZ_CORPUS");
    if (corpus == nullptr) GTEST_SKIP() << "QM_FUZZ_CORPUS is not set";
    const std::filesystem::path folder = std::filesystem::path(corpus) / "model_file";
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(NBX_MODEL_FILE_REPRODUCTIONS_DIR))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    const model_handle m = nbx_test::new_model();
    std::string reason;
    for (const char* name : {"new_model.nbx", "new_model.xml"})
        ASSERT_TRUE(NBXModel::saveFile(m.get(), (folder / name).string(), false, false, &reason)) << reason;
}

// --- what a loaded model computes again ---------------------------------------------------

// A built-in Type's catalog entry is not stored in the file; a loaded model
// takes it again, so its datatypes still show (and generate) their sizes.
struct sized_column_case {
    std::uint32_t kind;
    const char* type;
};

TEST(LoadedModels, ShowTheSizesOfTheirDatatypes) {
    const std::vector<sized_column_case> cases = {
        {361, "varchar"},   // PostgreSQL 13
        {359, "VARCHAR2"},  // Oracle 19c
        {357, "varchar"},   // MySQL 8.0
    };
    constexpr std::uint32_t datatype_or_template = 1153;
    constexpr std::uint32_t datatype_length = 874;
    for (const sized_column_case& c : cases) {
        nbx_test::models_of_kind making(c.kind);
        const model_handle m = nbx_test::new_model();
        ASSERT_EQ(NBXModel::databaseType(m.get()), c.kind);
        std::vector<opf::object*> types;
        opf::children_by_type(m->as_object(), types, 55);
        opf::object* type = nullptr;
        for (opf::object* t : types)
            if (opf::equals_no_case(opf::object_name(t), c.type)) type = t;
        ASSERT_NE(type, nullptr) << c.type;
        m->begin_transaction("Sized column");
        opf::object* table = opf::framework::instance().create_object(6, m->as_object());
        opf::object* column = opf::framework::instance().create_object(7, table);
        ASSERT_TRUE(column->set_property(236, opf::reference_property(type)));
        ASSERT_TRUE(column->set_property(datatype_length, opf::long_long_property(80)));
        m->end_transaction();
        std::string shown;
        column->get_property_as_string(datatype_or_template, shown);
        ASSERT_TRUE(opf::equals_no_case(shown, std::string(c.type) + "(80)")) << shown;

        scratch_folder folder;
        std::string reason;
        for (const char* name : {"model.nbx", "model.xml"}) {
            ASSERT_TRUE(NBXModel::saveFile(m.get(), folder.file(name), false, false, &reason)) << reason;
            const model_handle loaded(NBXModel::load(folder.file(name).c_str(), &reason));
            ASSERT_NE(loaded, nullptr) << reason;
            const opf::object* loaded_column = loaded->find_object(column->id());
            ASSERT_NE(loaded_column, nullptr);
            std::string loaded_shown;
            loaded_column->get_property_as_string(datatype_or_template, loaded_shown);
            EXPECT_EQ(loaded_shown, shown) << c.kind << " " << name;
        }
    }
}

// A file whose default column template holds no datatype (the older sample
// models were saved so) opens with the database's default datatype on it, in
// either form: a new column is never left without one. A template that has
// one keeps it.
TEST(LoadedModels, ADefaultColumnTemplateWithoutADatatypeTakesTheDatabasesDefault) {
    struct template_case {
        std::uint32_t kind;
        const char* kept;    // the template's datatype before the save; "" for none
        const char* opened;  // the new column's datatype after the load
    };
    const template_case cases[] = {
        {361, "", "varchar(20)"},   // PostgreSQL 13
        {357, "", "VARCHAR(20)"},   // MySQL 8.0
        {359, "", "VARCHAR2(20)"},  // Oracle 19c
        {361, "text", "text"},
    };
    constexpr std::uint32_t default_column_template = 91;
    constexpr std::uint32_t datatype = 236;
    for (const template_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.kept);
        nbx_test::models_of_kind making(c.kind);
        const model_handle m = nbx_test::new_model();
        opf::object* column_template = opf::value_of<opf::object*>(*m->as_object(), default_column_template, nullptr);
        ASSERT_NE(column_template, nullptr);
        m->begin_transaction("Template");
        if (*c.kept == '\0') {
            ASSERT_TRUE(column_template->delete_property(datatype));
        } else {
            std::vector<opf::object*> types;
            opf::children_by_type(m->as_object(), types, 55);
            opf::object* kept = nullptr;
            for (opf::object* t : types)
                if (opf::equals_no_case(opf::object_name(t), c.kept)) kept = t;
            ASSERT_NE(kept, nullptr);
            ASSERT_TRUE(column_template->set_property(datatype, opf::reference_property(kept)));
        }
        m->end_transaction();
        scratch_folder folder;
        std::string reason;
        for (const char* name : {"model.nbx", "model.xml"}) {
            ASSERT_TRUE(NBXModel::saveFile(m.get(), folder.file(name), false, false, &reason)) << reason;
            const model_handle loaded(NBXModel::load(folder.file(name).c_str(), &reason));
            ASSERT_NE(loaded, nullptr) << reason;
            loaded->begin_transaction("Column");
            opf::object* table = opf::framework::instance().create_object(6, loaded->as_object());
            opf::object* column = opf::framework::instance().create_object(7, table);
            loaded->end_transaction();
            ASSERT_NE(column, nullptr);
            std::string shown;
            column->get_property_as_string(datatype, shown);
            EXPECT_EQ(shown, c.opened) << name;
        }
    }
}

// A file says which id its model gives next, and may say one far above the
// ids it holds (a model that made billions of objects over its life, or a
// damaged file): the objects made after it are named with memory for the
// objects there are, not for every id below theirs.
TEST(LoadedModels, NameObjectsMadeAfterAHighLastId) {
    const model_handle m = nbx_test::new_model();
    scratch_folder folder;
    std::string reason;
    ASSERT_TRUE(NBXModel::saveFile(m.get(), folder.file("model.xml"), false, false, &reason)) << reason;
    std::string text = nbx_test::read_file(folder.file("model.xml"));
    const std::size_t at = text.find(" last_id=\"");
    ASSERT_NE(at, std::string::npos);
    const std::size_t value = at + std::string(" last_id=\"").size();
    text.replace(value, text.find('"', value) - value, "4000000000");
    nbx_test::write_file(folder.file("high.xml"), text);
    const model_handle loaded(NBXModel::load(folder.file("high.xml").c_str(), &reason));
    ASSERT_NE(loaded, nullptr) << reason;
    std::vector<opf::object*> tables;
    loaded->begin_transaction("Tables");
    for (int i = 0; i < 3; ++i) tables.push_back(opf::framework::instance().create_object(6, loaded->as_object()));
    loaded->end_transaction();
    for (opf::object* t : tables) {
        ASSERT_NE(t, nullptr);
        EXPECT_GT(t->id(), 4000000000u);
    }
    EXPECT_NE(opf::object_name(tables[0]), opf::object_name(tables[1]));
    EXPECT_NE(opf::object_name(tables[1]), opf::object_name(tables[2]));
}

}  // namespace
}  // namespace nbx
