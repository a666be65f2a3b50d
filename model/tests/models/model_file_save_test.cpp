// Saving into files whatever is at the path: a symbolic link is followed and
// stays, a hard-linked, read-only or foreign file is refused or kept as it
// was with its owner, any valid name can be saved, a failed save keeps the
// model's GUID, another writer is noticed, and nothing is left beside the
// model, not even by a save killed part-way.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "model_test_support.h"
#include "models/model_file_temporary.h"
#include "models/model_file_write.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_files.h"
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
namespace fs = std::filesystem;

constexpr std::uint32_t name_property = 1;
constexpr uid_t nobody = 65534;

model_handle model_with_table(const std::string& table_name) {
    model_handle m = nbx_test::new_model();
    opf::transaction_object transaction(m.get(), "Create Table");
    opf::object* table = opf::framework::instance().create_object(meta_type::table, m->as_object());
    EXPECT_NE(table, nullptr);
    EXPECT_TRUE(table->set_property(name_property, opf::string_property(table_name)));
    EXPECT_TRUE(transaction.commit());
    return m;
}

std::string tree(opf::model& m) { return nbx_test::describe_tree(*m.as_object(), true); }

// The tree of the model a file holds.
std::string tree_in(const std::string& path) {
    const model_handle loaded(NBXModel::readModel(path));
    return loaded != nullptr ? tree(*loaded) : "(no model)";
}

bool rename_table(opf::model& m, const std::string& name) {
    opf::transaction_object transaction(&m, "Rename");
    for (opf::object* child : m.as_object()->children())
        if (child->type() == meta_type::table)
            return child->set_property(name_property, opf::string_property(name)) && transaction.commit();
    return false;
}

// A root-only case fails where the tests must run it all (CI) and says why
// elsewhere.
#define REQUIRE_ROOT()                                                                           \
    do {                                                                                         \
        if (::geteuid() != 0) {                                                                  \
            if (std::getenv("CI") != nullptr) FAIL() << "this case needs the tests run as root"; \
            GTEST_SKIP() << "needs root";                                                        \
        }                                                                                        \
    } while (false)

TEST(SaveTargets, ASymbolicLinkIsFollowedAndStaysALink) {
    scratch_folder folder;
    fs::create_directory(folder.file("real"));
    const std::string target = folder.file("real/model.nbx");
    const model_handle old_model = model_with_table("Old");
    std::string reason;
    ASSERT_TRUE(NBXModel::saveFile(old_model.get(), target, false, true, &reason)) << reason;
    fs::create_symlink("real/model.nbx", folder.file("link.nbx"));
    fs::create_symlink(folder.file("link.nbx"), folder.file("second.nbx"));  // a chain of two

    const model_handle m = model_with_table("New");
    ASSERT_TRUE(NBXModel::saveFile(m.get(), folder.file("second.nbx"), false, true, &reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(folder.file("link.nbx")));
    EXPECT_TRUE(fs::is_symlink(folder.file("second.nbx")));
    EXPECT_EQ(tree_in(target), tree(*m)) << "the file the links name holds the new model";
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"link.nbx", "real", "second.nbx"}));
    EXPECT_EQ(nbx_test::folder_entries(folder.file("real")), std::vector<std::string>{"model.nbx"});

    // A link to a file that does not exist yet: the file is made, the link stays.
    fs::create_symlink("real/fresh.xml", folder.file("dangling.xml"));
    ASSERT_TRUE(NBXModel::saveFile(m.get(), folder.file("dangling.xml"), false, true, &reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(folder.file("dangling.xml")));
    EXPECT_EQ(tree_in(folder.file("real/fresh.xml")), tree(*m));
}

TEST(SaveTargets, AFileWithOtherHardLinksIsRefusedAndKeptWhole) {
    scratch_folder folder;
    const std::string path = folder.file("model.nbx");
    const model_handle old_model = model_with_table("Old");
    std::string reason;
    ASSERT_TRUE(NBXModel::saveFile(old_model.get(), path, false, true, &reason)) << reason;
    fs::create_hard_link(path, folder.file("other.nbx"));
    const std::string before = nbx_test::read_file(path);

    const model_handle m = model_with_table("New");
    captured_messages messages;
    EXPECT_FALSE(NBXModel::saveFile(m.get(), path, false, true, &reason));
    EXPECT_NE(reason.find("1 other hard link"), std::string::npos) << reason;
    EXPECT_EQ(fs::hard_link_count(path), 2u) << "the link is not broken";
    EXPECT_EQ(nbx_test::read_file(folder.file("other.nbx")), before);
    EXPECT_EQ(messages.texts().size(), 1u);
}

// Mode bits without any write permission are the user's "read-only", and
// are respected by root as well.
TEST(SaveTargets, AReadOnlyFileIsRefusedWithThatReason) {
    scratch_folder folder;
    const std::string path = folder.file("model.xml");
    nbx_test::write_file(path, "old");
    fs::permissions(path, fs::perms(0444));
    const model_handle m = model_with_table("New");
    captured_messages messages;
    std::string reason;
    EXPECT_FALSE(NBXModel::saveFile(m.get(), path, false, true, &reason));
    EXPECT_EQ(reason, "cannot save " + path + ": the file is read-only");
    EXPECT_EQ(nbx_test::read_file(path), "old");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"model.xml"});
}

// Root saving a file of another user gives it back to that user, with its mode.
TEST(SaveTargets, AFileSavedByRootKeepsItsOwnerGroupAndMode) {
    REQUIRE_ROOT();
    scratch_folder folder;
    const std::string path = folder.file("model.nbx");
    nbx_test::write_file(path, "old");
    ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
    fs::permissions(path, fs::perms(0664));
    const model_handle m = model_with_table("New");
    std::string reason;
    ASSERT_TRUE(NBXModel::saveFile(m.get(), path, false, true, &reason)) << reason;
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, nobody);
    EXPECT_EQ(status.st_gid, nobody);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
    EXPECT_EQ(tree_in(path), tree(*m));
}

// A save keeps the mode bits but the set-id ones: they granted rights to
// what the file held, not to the model written now.
TEST(SaveTargets, AFileKeepsItsModeLessTheSetIdBits) {
    const struct {
        mode_t before;
        mode_t after;
    } rows[] = {{0600, 0600}, {0664, 0664}, {04755, 0755}, {02775, 0775}, {06770, 0770}, {01644, 01644}};
    for (const auto& row : rows) {
        scratch_folder folder;
        const std::string path = folder.file("model.nbx");
        nbx_test::write_file(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), row.before), 0);
        struct stat set {};
        ASSERT_EQ(::stat(path.c_str(), &set), 0);
        ASSERT_EQ(set.st_mode & 07777, row.before) << "the file system keeps the bits asked for";
        const model_handle m = model_with_table("New");
        std::string reason;
        ASSERT_TRUE(NBXModel::saveFile(m.get(), path, false, true, &reason)) << reason;
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, row.after) << std::oct << row.before;
        EXPECT_EQ(tree_in(path), tree(*m));
    }
}

// A user who may write the file but not its folder: the save cannot replace
// the file and says exactly that. Run as another user where the tests run
// as root (root may write any folder).
TEST(SaveTargets, AFolderThatMayNotBeWrittenIsNamedAsTheReason) {
    scratch_folder folder;
    const std::string locked = folder.file("locked");
    fs::create_directory(locked);
    const std::string path = locked + "/model.nbx";
    nbx_test::write_file(path, "old");
    const model_handle m = model_with_table("New");
    if (::geteuid() != 0) {
        fs::permissions(locked, fs::perms(0555));
        std::string reason;
        captured_messages messages;
        EXPECT_FALSE(NBXModel::saveFile(m.get(), path, false, true, &reason));
        fs::permissions(locked, fs::perms(0755));
        EXPECT_NE(reason.find("the folder " + locked + " may not be written, although the file may"), std::string::npos)
            << reason;
        EXPECT_EQ(nbx_test::read_file(path), "old");
        return;
    }
    ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
    fs::permissions(folder.path(), fs::perms(0755));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 10;
        if (::setgid(nobody) == 0 && ::setuid(nobody) == 0) {
            captured_messages messages;
            std::string reason;
            const bool saved = NBXModel::saveFile(m.get(), path, false, true, &reason);
            code = saved ? 11 : reason.find("may not be written, although the file may") != std::string::npos ? 0 : 12;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no other user, 11: saved, 12: another reason";
    EXPECT_EQ(nbx_test::read_file(path), "old");
    EXPECT_EQ(nbx_test::folder_entries(locked), std::vector<std::string>{"model.nbx"});
}

// The temporary file's name must fit where the model file's name fits.
TEST(SaveTargets, AnyValidFileNameCanBeSaved) {
    scratch_folder folder;
    const std::string name = std::string(246, 'm') + ".xml";  // 250 characters
    const model_handle m = model_with_table("T");
    for (const bool xml : {true, false}) {
        const std::string path = folder.file(xml ? name : name.substr(0, 246) + ".nbx");
        std::string reason;
        ASSERT_TRUE(NBXModel::saveFile(m.get(), path, false, true, &reason)) << reason;
        ASSERT_TRUE(NBXModel::saveFile(m.get(), path, false, true, &reason)) << "replacing: " << reason;
        EXPECT_EQ(tree_in(path), tree(*m));
    }
    EXPECT_EQ(folder.entries().size(), 2u);
}

TEST(SaveTargets, ANewIdIsGivenOnlyWhenTheFileIsSaved) {
    scratch_folder folder;
    const model_handle m = model_with_table("T");
    const opf::guid before = m->model_id();
    captured_messages messages;
    std::string reason;
    EXPECT_FALSE(NBXModel::saveFile(m.get(), folder.file("missing/m.nbx"), true, true, &reason));
    EXPECT_EQ(m->model_id(), before);
    EXPECT_TRUE(m->is_modified());
    ASSERT_TRUE(NBXModel::saveFile(m.get(), folder.file("m.nbx"), true, false, &reason)) << reason;
    EXPECT_NE(m->model_id(), before);
    const model_handle loaded(NBXModel::readModel(folder.file("m.nbx")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->model_id(), m->model_id());
}

// --- other writers ----------------------------------------------------------------------

TEST(OtherWriters, TheSecondOfTwoModelsSavingOneFileIsTold) {
    for (const char* name : {"model.nbx", "model.xml"}) {
        scratch_folder folder;
        const std::string path = folder.file(name);
        std::string reason;
        {
            const model_handle original = model_with_table("Original");
            ASSERT_TRUE(NBXModel::saveFile(original.get(), path, false, true, &reason)) << reason;
        }
        const model_handle first(NBXModel::load(path.c_str(), &reason));
        const model_handle second(NBXModel::load(path.c_str(), &reason));
        ASSERT_NE(first, nullptr) << reason;
        ASSERT_NE(second, nullptr) << reason;
        ASSERT_TRUE(rename_table(*first, "First"));
        ASSERT_TRUE(rename_table(*second, "Second"));
        ASSERT_TRUE(NBXModel::saveFile(first.get(), path, false, true, &reason)) << reason;
        ASSERT_TRUE(NBXModel::saveFile(first.get(), path, false, true, &reason)) << "its own save is no other writer";

        captured_messages messages;
        EXPECT_FALSE(NBXModel::saveFile(second.get(), path, false, true, &reason));
        EXPECT_NE(reason.find("another program changed the file since it was opened or last saved"), std::string::npos)
            << reason;
        EXPECT_EQ(tree_in(path), tree(*first)) << "the first model's work is kept";
        EXPECT_TRUE(second->is_modified());

        ASSERT_TRUE(saveModelFile(second.get(), path, false, true, true, &reason)) << "asked to overwrite: " << reason;
        EXPECT_EQ(tree_in(path), tree(*second));
        EXPECT_EQ(folder.entries(), std::vector<std::string>{name});
    }
}

TEST(OtherWriters, AFileWrittenInPlaceByAnotherProgramIsNoticed) {
    scratch_folder folder;
    const std::string path = folder.file("model.nbx");
    const model_handle m = model_with_table("T");
    std::string reason;
    ASSERT_TRUE(NBXModel::saveFile(m.get(), path, false, true, &reason)) << reason;
    nbx_test::write_file(path, nbx_test::read_file(path) + "more");  // same file, another size
    captured_messages messages;
    EXPECT_FALSE(NBXModel::saveFile(m.get(), path, false, true, &reason));
    EXPECT_NE(reason.find("another program changed the file"), std::string::npos) << reason;
    // Saved under another name, the model may go anywhere it is told.
    ASSERT_TRUE(NBXModel::saveFile(m.get(), folder.file("copy.nbx"), false, true, &reason)) << reason;
    ASSERT_TRUE(NBXModel::saveFile(m.get(), folder.file("copy.nbx"), false, true, &reason)) << reason;
}

// Two processes save the same model file at once, again and again: each
// save replaces the file whole, and the one that comes second is told.
TEST(OtherWriters, TwoProcessesSavingAtOnceNeverBothSucceedOverEachOther) {
    scratch_folder folder;
    const std::string path = folder.file("model.xml");
    std::string reason;
    {
        const model_handle original = model_with_table("Original");
        ASSERT_TRUE(NBXModel::saveFile(original.get(), path, false, true, &reason)) << reason;
    }
    int told = 0;
    for (int round = 0; round < 10; ++round) {
        const model_handle m(NBXModel::load(path.c_str(), &reason));
        ASSERT_NE(m, nullptr) << reason;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            captured_messages messages;
            const bool renamed = rename_table(*m, "Child");
            (void)::write(ready[1], "x", 1);
            std::string why;
            ::_exit(renamed && NBXModel::saveFile(m.get(), path, false, true, &why) ? 0 : 1);
        }
        ::close(ready[1]);
        char go = 0;
        (void)::read(ready[0], &go, 1);
        ::close(ready[0]);
        ASSERT_TRUE(rename_table(*m, "Parent"));
        captured_messages messages;
        const bool parent_saved = NBXModel::saveFile(m.get(), path, false, true, &reason);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool child_saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        EXPECT_NE(parent_saved, child_saved) << "round " << round << ": exactly one of the two saves succeeds";
        told += parent_saved && child_saved ? 0 : 1;
        const std::string kept = tree_in(path);
        EXPECT_NE(kept.find(child_saved ? "Child" : "Parent"), std::string::npos)
            << "the file holds the successful save";
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"model.xml"});
    }
    EXPECT_EQ(told, 10);
}

// --- temporary files -------------------------------------------------------------------

// Where unnamed temporary files are not to be had, the temporary file has a
// short name, and one that a killed save left (nobody locks it) goes with
// the next save or load of that model; one a running save locks stays.
TEST(TemporaryFiles, StaleOnesGoWithTheNextSaveOrLoadRunningOnesStay) {
    scratch_folder folder;
    const std::string path = folder.file("model.nbx");
    const std::string prefix = model_files::temporary_prefix("model.nbx");
    EXPECT_LE(prefix.size() + 6, 32u) << "a short name";
    const model_handle m = model_with_table("T");
    std::string reason;
    std::stringstream stream;
    ASSERT_TRUE(NBXModel::save(m.get(), false, false, stream, false));
    model_files::save_request named;
    named.unnamed_temporary = false;
    model_files::saved_file saved;
    ASSERT_TRUE(model_files::replaceFileAtomically(path, stream.str(), named, saved, reason)) << reason;
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"model.nbx"});

    nbx_test::write_file(folder.file(prefix + "stale1"), "left by a killed save");
    nbx_test::write_file(folder.file(prefix + "busy12"), "being written");
    nbx_test::write_file(folder.file(".other.qmsave-abcdef"), "another model's");
    const int busy = ::open(folder.file(prefix + "busy12").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    {
        const model_handle loaded(NBXModel::load(path.c_str(), &reason));
        ASSERT_NE(loaded, nullptr) << reason;
    }
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{prefix + "busy12", ".other.qmsave-abcdef", "model.nbx"}));
    ::close(busy);
    ASSERT_TRUE(model_files::replaceFileAtomically(path, stream.str(), named, saved, reason)) << reason;
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{".other.qmsave-abcdef", "model.nbx"}));
}

}  // namespace
}  // namespace nbx
