#pragma once
// The temporary file a save writes the new model into, beside the model
// file, before it replaces it.
//
// Where the file system allows, the file has no name at all until it is
// complete (O_TMPFILE): a save killed part-way leaves nothing behind. Else,
// and for the instant between naming a complete file and renaming it over
// the model, it has a short name of its own, derived from the model file's
// name, so that any valid model file name can be saved and the next save
// or load of that model finds what a killed save left. A temporary file is
// locked while its save runs; one that nobody locks is stale.

#include <string>

namespace nbx::model_files {

class temporary_file {
public:
    // Creates an empty temporary file in the folder for the model file
    // `name`, readable and writable by its owner only until the save gives
    // it the model file's mode. `unnamed_allowed` false always names it.
    // Check open(); `reason` says why it is not.
    temporary_file(const std::string& folder, const std::string& name, bool unnamed_allowed, std::string& reason);
    ~temporary_file();  // removes the file unless it became the model file
    temporary_file(const temporary_file&) = delete;
    temporary_file& operator=(const temporary_file&) = delete;

    bool open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    bool unnamed() const { return unnamed_; }

    // Makes the complete file the model file `name` of the folder: renamed
    // over an existing one, or given the name when `replace` is false, which
    // fails with EEXIST when a file of that name appeared meanwhile. False
    // with errno set.
    bool install(const std::string& name, bool replace);

private:
    bool give_name();
    std::string folder_;
    std::string name_;  // the temporary name in the folder; empty while unnamed
    std::string prefix_;
    int fd_ = -1;
    bool unnamed_ = false;
    bool installed_ = false;
    int slot_ = -1;  // where a signal handler finds the name; -1: nowhere
};

// Removes the temporary files that killed saves of the model file `name`
// left in the folder: those no running save locks. Errors are ignored: a
// folder the user cannot write keeps them, and a later save removes them.
void remove_stale_temporaries(const std::string& folder, const std::string& name);

// The start of the temporary names of the model file `name` (for tests).
std::string temporary_prefix(const std::string& name);

}  // namespace nbx::model_files
