#include "library/global_namespace.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"
#include "tpx/script_evaluator.h"

// The scripts built into the library (GlobalNamespace.vbs), embedded at build time.
extern const nbx::script_resource_table tpx_builtin_scripts;

namespace tpx {
namespace {

// The resource id of the built-in global-namespace text.
constexpr int kGlobalNamespaceResource = 2019;
// The script's "Text" property.
constexpr std::uint32_t kScriptTextProperty = 339;
// Where users keep their edited copy, as a script path and as a file name.
constexpr const char* kGlobalNamespaceScriptPath = "Scripts\\GlobalNamespace.vbs";
constexpr const char* kGlobalNamespaceFileName = "GlobalNamespace.vbs";

struct LibraryGlobalNamespace {
    bool loaded = false;
    bool fromFile = false;
    bool fromResource = false;
    std::string text;
    std::uint64_t version = 0;
};

LibraryGlobalNamespace& libraryGlobalNamespace() {
    static LibraryGlobalNamespace held;
    return held;
}

// Advanced on every load, so a text loaded again is never taken for the one
// before it.
std::uint64_t& libraryGlobalNamespaceLoads() {
    static std::uint64_t loads = 0;
    return loads;
}

bool loadBuiltInGlobalNamespace(std::string& text) {
    // The domain reads built-in texts from the table made current; ours is
    // current for this one load only.
    const nbx::script_resource_table* previous = nbx::setCurrentScriptResources(&tpx_builtin_scripts);
    const bool loaded = nbx::NBXScript::loadScriptFromResource(kGlobalNamespaceResource, text);
    nbx::setCurrentScriptResources(previous);
    return loaded;
}

}  // namespace

const std::string& libraryGlobalNamespaceText(bool* loadedFromFile) {
    LibraryGlobalNamespace& held = libraryGlobalNamespace();
    if (!held.loaded) {
        held.loaded = true;
        held.version = ++libraryGlobalNamespaceLoads();
        held.text.reserve(nbx::NBXScript::max_script_length);
        std::string error;
        held.fromFile = nbx::NBXScript::readScriptFromFile(kGlobalNamespaceScriptPath, held.text, error);
        if (!held.fromFile) held.fromResource = loadBuiltInGlobalNamespace(held.text);
    }
    if (loadedFromFile != nullptr) *loadedFromFile = held.fromFile;
    return held.text;
}

std::uint64_t libraryGlobalNamespaceVersion() {
    libraryGlobalNamespaceText();
    return libraryGlobalNamespace().version;
}

void forgetLibraryGlobalNamespaceText() { libraryGlobalNamespace() = LibraryGlobalNamespace{}; }

opf::value_ref modelGlobalNamespaceValue(opf::model* model) {
    if (model == nullptr) return {};
    const opf::object* root = model->as_object();
    if (root == nullptr) return {};
    // The root holds every top-level object of the model; only its script
    // categories are looked at, so the cost does not grow with the tables.
    const std::size_t categories = root->num_children_of_type(nbx::meta_type::script_category);
    for (std::size_t i = 0; i < categories; ++i) {
        const opf::object* category = root->child_at(nbx::meta_type::script_category, static_cast<std::uint32_t>(i));
        if (category == nullptr || !opf::equals_no_case(opf::object_name(category), "Scripts")) continue;
        const std::size_t scripts = category->num_children_of_type(nbx::meta_type::script);
        for (std::size_t j = 0; j < scripts; ++j) {
            const opf::object* script = category->child_at(nbx::meta_type::script, static_cast<std::uint32_t>(j));
            if (nbx::NBXScript::isGlobalNamespace(script)) return script->read_property(kScriptTextProperty);
        }
        return {};
    }
    return {};
}

ModelGlobalNamespaceText modelGlobalNamespaceText(opf::model* model) {
    struct Kept {
        std::uint64_t modelStamp = 0;
        std::uint64_t keptTexts = 0;
        ModelGlobalNamespaceText read;
    };
    // Engines belong to their thread, and so does what they were given.
    thread_local Kept kept;
    thread_local std::uint64_t lastVersion = 0;
    if (model == nullptr) return {};
    const std::uint64_t stamp = model->change_stamp();
    const std::uint64_t texts = nbx::NBXScriptInfo::keptTextsVersion();
    // Stamps are never shared between models, so the same stamp is the same model.
    if (kept.read.text != nullptr && kept.modelStamp == stamp && kept.keptTexts == texts) return kept.read;
    const opf::value_ref value = modelGlobalNamespaceValue(model);
    const std::string* text = value.as<std::string>();
    if (text == nullptr || text->empty()) return {};
    ModelGlobalNamespaceText read{std::make_shared<const std::string>(*text), ++lastVersion};
    // A read that changed what it read from (the first read keeps the text
    // it found for the script) is not kept: the next read is the one that
    // is known to stay.
    if (model->change_stamp() == stamp && nbx::NBXScriptInfo::keptTextsVersion() == texts)
        kept = Kept{stamp, texts, read};
    else
        kept = Kept{};
    return read;
}

bool TPXScriptEvaluator::LoadGlobalNamespaceScript() {
    bool fromFile = false;
    libraryGlobalNamespaceText(&fromFile);
    return fromFile || libraryGlobalNamespace().fromResource;
}

const std::string TPXScriptEvaluator::GlobalNamespaceValue() { return libraryGlobalNamespaceText(); }

bool TPXScriptEvaluator::WriteGlobalNamespaceMasterScripts(std::string& message) {
    namespace fs = std::filesystem;
    const std::string& text = libraryGlobalNamespaceText();
    message.clear();
    const std::string folderName = nbx::NBXModel::userScriptsFolder();
    const fs::path folder(folderName);
    std::error_code failed;
    if (folderName.empty() || (!fs::is_directory(folder, failed) && !fs::create_directories(folder, failed)) ||
        !fs::is_directory(folder, failed)) {
        message = "Cannot create :" + folderName;
        return false;
    }
    const fs::path file = folder / kGlobalNamespaceFileName;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out.is_open()) {
        out << text << '\n';
        out.close();
    }
    if (!out) {
        message = "Cannot create :" + file.string();
        return false;
    }
    return true;
}

}  // namespace tpx
