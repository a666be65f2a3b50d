#pragma once
// What the model compare engine finds between two model files, as the
// reverse-engineering tests list it: an object on one side only, or a
// property whose values differ, a line each with the path of the object.

#include <filesystem>
#include <string>
#include <vector>

std::vector<std::string> reverseModelDifferences(const std::filesystem::path& first,
                                                 const std::filesystem::path& second);
