#pragma once
// Saving a model into a file when the file changed on disk since the model
// read or last saved it: NBXModel::saveFile refuses that, and says so; this
// form lets the caller, once the user agreed, replace the file anyway.

#include <string>

namespace opf {
class model;
}

namespace nbx {

// NBXModel::saveFile (nbx/model.h), which follows symbolic links to their
// file, keeps the file's mode (less the set-id bits), owner and group, and
// refuses a read-only file, a file with other hard links, and (unless
// `overwriteChangesOnDisk`) a file another writer changed since this model
// read or last saved it.
[[nodiscard]] bool saveModelFile(opf::model* m, const std::string& fileName, bool newId, bool resetModified,
                                 bool overwriteChangesOnDisk, std::string* reason = nullptr);

}  // namespace nbx
