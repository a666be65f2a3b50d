#pragma once
// What the domain library asks of the program that hosts it: the current
// model, the current selections and the user's preferences. The program
// registers plain functions once at start-up; a library used without a host
// (the script engine run for automation) gets fixed answers instead.

#include <string>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx {

class NBXModel {
public:
    using CurrentModelCallback = opf::model* (*)();
    using SelectionCallback = std::vector<opf::object*> (*)();
    using IntPrefCallback = int (*)(const char* section, const char* key, int defaultValue);
    using StringPrefCallback = std::string (*)(const char* section, const char* key, const char* defaultValue);

    NBXModel() = delete;

    // A later registration replaces the earlier one; null empties the slot.
    static void setCurrentModelCallback(CurrentModelCallback callback);
    static void setCurrentSelectionCallback(SelectionCallback callback);
    static void setCurrentDrawableSelectionCallback(SelectionCallback callback);
    static void setGetIntPrefCallback(IntPrefCallback callback);
    static void setGetStringPrefCallback(StringPrefCallback callback);

    // Null without a host.
    static opf::model* currentModel();
    // Copies of the host's selections; empty without a host.
    static std::vector<opf::object*> currentSelection();
    static std::vector<opf::object*> currentDrawableSelection();
    // The host's answer, or `defaultValue` without a host.
    static int getIntPref(const std::string& section, const std::string& key, int defaultValue);
    // The host's answer; `defaultValue` without a host, and also when the host
    // answers an empty text for a slot it holds nothing in.
    static std::string getStringPref(const std::string& section, const std::string& key,
                                     const std::string& defaultValue);
};

}  // namespace nbx
