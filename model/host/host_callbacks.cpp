// The host's callbacks: plain process-wide slots, written once at start-up
// on the user-interface thread and read on it afterwards.

#include "nbx/model.h"

namespace nbx {
namespace {

NBXModel::CurrentModelCallback current_model_callback = nullptr;
NBXModel::SelectionCallback current_selection_callback = nullptr;
NBXModel::SelectionCallback current_drawable_selection_callback = nullptr;
NBXModel::IntPrefCallback int_pref_callback = nullptr;
NBXModel::StringPrefCallback string_pref_callback = nullptr;

}  // namespace

void NBXModel::setCurrentModelCallback(CurrentModelCallback callback) { current_model_callback = callback; }
void NBXModel::setCurrentSelectionCallback(SelectionCallback callback) { current_selection_callback = callback; }
void NBXModel::setCurrentDrawableSelectionCallback(SelectionCallback callback) {
    current_drawable_selection_callback = callback;
}
void NBXModel::setGetIntPrefCallback(IntPrefCallback callback) { int_pref_callback = callback; }
void NBXModel::setGetStringPrefCallback(StringPrefCallback callback) { string_pref_callback = callback; }

opf::model* NBXModel::currentModel() { return current_model_callback ? current_model_callback() : nullptr; }

std::vector<opf::object*> NBXModel::currentSelection() {
    return current_selection_callback ? current_selection_callback() : std::vector<opf::object*>();
}

std::vector<opf::object*> NBXModel::currentDrawableSelection() {
    return current_drawable_selection_callback ? current_drawable_selection_callback() : std::vector<opf::object*>();
}

int NBXModel::getIntPref(const std::string& section, const std::string& key, int defaultValue) {
    return int_pref_callback ? int_pref_callback(section.c_str(), key.c_str(), defaultValue) : defaultValue;
}

std::string NBXModel::getStringPref(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) {
    if (!string_pref_callback) return defaultValue;
    std::string value = string_pref_callback(section.c_str(), key.c_str(), defaultValue.c_str());
    return value.empty() ? defaultValue : value;
}

}  // namespace nbx
