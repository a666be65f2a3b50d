#pragma once
// The model of a model source (320), a model's link to another model it was
// derived from or is kept in step with, as the program reaches it.
//
// A source's file is read only after the user chose it: the path a model
// file records is a suggestion handed to the program's file-choice callback,
// never opened on its own.

#include <functional>
#include <string>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::models {

// The file and model of a source (the rest of NBXModelSource is the library's own).
class NBXModelSourceFiles {
public:
    NBXModelSourceFiles() = delete;

    // The program's answer to "which file holds this source's model?": given
    // the source and the path it records, the path of the file the user chose
    // (the recorded one when the user confirmed it), or empty when the user
    // declined. Without a callback no source file is opened.
    using FileChoiceCallback = std::function<std::string(const opf::object* source, const std::string& recordedPath)>;
    static void setFileChoiceCallback(FileChoiceCallback callback);

    // The model the source holds, or null.
    static opf::model* loadedModel(const opf::object* source);

    // The source's model: the one it holds, else read from the file the user
    // chose (binary or XML form), kept with the GUID its file holds and
    // stored in "Source Model" in the undoable transaction "Load Model
    // Source". Null when there is no such file, the user declined, the file
    // cannot be read or the model cannot be stored; nothing then changes.
    static opf::model* loadModelSource(opf::object* source);
};

}  // namespace nbx::models
