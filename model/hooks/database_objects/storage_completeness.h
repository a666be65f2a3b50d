#pragma once
// The completeness sentences of partitions, partitionable objects, clusters,
// datafiles and tablespaces: the type's display name for the model's
// database, a blank, the object's dotted path and a fixed fragment, a line
// feed before it when the text already holds a sentence.

#include <string>

namespace opf {
class object;
}

namespace nbx::database_objects {

// Appends the sentence of `fragment` to `message` when there is one; always
// answers false, so that a check reads `return storageIncomplete(...)`.
bool storageIncomplete(const opf::object* o, std::string* message, const char* fragment);

}  // namespace nbx::database_objects
