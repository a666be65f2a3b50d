#pragma once
// What the tests of the model operations share: a scratch folder removed
// afterwards, models closed on every way out, and a capture of what would
// be shown to the user.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "opf/notifier.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx_test {

// A fresh folder below the system's temporary folder, removed with its content.
class scratch_folder {
public:
    scratch_folder();
    ~scratch_folder();
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // The names of the files in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path path_;
};

// Closes the model through the framework when it goes out of scope.
struct model_closer {
    void operator()(opf::model* m) const;
};
using model_handle = std::unique_ptr<opf::model, model_closer>;

// A new model made as the program makes one (its create hooks run).
model_handle new_model();

// Collects what the library would show to the user while it lives.
class captured_messages {
public:
    captured_messages();
    ~captured_messages();
    captured_messages(const captured_messages&) = delete;
    captured_messages& operator=(const captured_messages&) = delete;

    const std::vector<std::string>& texts() const { return *texts_; }

private:
    std::shared_ptr<std::vector<std::string>> texts_;
    opf::user_notifier previous_;
};

// The names of the files in a folder, sorted.
std::vector<std::string> folder_entries(const std::string& folder);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
// "line L, column C" of byte `at` of an XML text, as its reader counts them.
std::string place_of(const std::string& text, std::size_t at);

// Every object of the tree with its type, id and local values in text form
// (references as the target's id), one line each; without the values that
// files do not keep (non-persistent properties) when asked.
std::string describe_tree(const opf::object& root, bool persistent_only = false);

}  // namespace nbx_test
