#include "qm/automation/class_registry.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <utility>

#include "qm/automation/dictionary.h"
#include "qm/automation/script_error.h"

namespace qm::automation {
namespace {

struct VersionedName {
    std::string_view plain;
    std::int32_t version;
};

// "Name.3" -> {"Name", 3}; nullopt when the last part is not a version.
std::optional<VersionedName> splitVersion(std::string_view progId) noexcept {
    const std::size_t dot = progId.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == progId.size()) return std::nullopt;
    const std::string_view digits = progId.substr(dot + 1);
    std::int32_t version = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return VersionedName{progId.substr(0, dot), version};
}

}  // namespace

ClassRegistry& ClassRegistry::global() {
    static ClassRegistry* registry = [] {
        auto* made = new ClassRegistry();  // never destroyed: libraries may still unregister at exit
        registerStandardClasses(*made);
        return made;
    }();
    return *registry;
}

void ClassRegistry::registerClass(std::string_view progId, std::int32_t version, Factory factory, ClassAccess access) {
    if (progId.empty() || splitVersion(progId) || version < 1 || !factory) {
        throw std::invalid_argument("invalid class registration: " + std::string(progId));
    }
    const std::lock_guard lock(mutex_);
    auto found = classes_.find(progId);
    if (found == classes_.end()) found = classes_.emplace(std::string(progId), ClassEntry{}).first;
    found->second.versions[version] = Registration{std::move(factory), access};
}

bool ClassRegistry::unregisterClass(std::string_view progId) {
    const std::lock_guard lock(mutex_);
    if (const auto found = classes_.find(progId); found != classes_.end()) {
        classes_.erase(found);
        return true;
    }
    const auto versioned = splitVersion(progId);
    if (!versioned) return false;
    const auto found = classes_.find(versioned->plain);
    if (found == classes_.end() || found->second.versions.erase(versioned->version) == 0) return false;
    if (found->second.versions.empty()) classes_.erase(found);
    return true;
}

const ClassRegistry::Registration* ClassRegistry::find(std::string_view progId) const {
    if (const auto found = classes_.find(progId); found != classes_.end()) {
        return &found->second.versions.rbegin()->second;
    }
    const auto versioned = splitVersion(progId);
    if (!versioned) return nullptr;
    const auto found = classes_.find(versioned->plain);
    if (found == classes_.end()) return nullptr;
    const auto version = found->second.versions.find(versioned->version);
    return version == found->second.versions.end() ? nullptr : &version->second;
}

bool ClassRegistry::isRegistered(std::string_view progId) const {
    const std::lock_guard lock(mutex_);
    return find(progId) != nullptr;
}

HResult ClassRegistry::tryCreate(std::string_view progId, DispatchPtr& object, ScriptTrust trust) const {
    Factory factory;
    {
        // Copy the factory so that it runs unlocked: it may create other objects.
        const std::lock_guard lock(mutex_);
        const Registration* found = find(progId);
        if (found == nullptr) return CLASS_E_CLASSNOTAVAILABLE;
        // Closed to the asker: as if it did not exist, so an untrusted
        // script learns nothing of what it cannot have.
        if (trust == ScriptTrust::untrusted && found->access != ClassAccess::everyScript)
            return CLASS_E_CLASSNOTAVAILABLE;
        factory = found->factory;
    }
    object = factory();
    return object ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
}

DispatchPtr ClassRegistry::create(std::string_view progId, ScriptTrust trust) const {
    DispatchPtr object;
    if (failed(tryCreate(progId, object, trust))) {
        throw ScriptError(
            static_cast<std::int32_t>(RuntimeError::CannotCreateObject),
            std::string(errorDescription(RuntimeError::CannotCreateObject)) + ": '" + std::string(progId) + "'");
    }
    return object;
}

void registerStandardClasses(ClassRegistry& registry) {
    // It holds what a script puts in it and nothing else.
    registry.registerClass(
        "Scripting.Dictionary", 1, [] { return DispatchPtr(makeDispatch<Dictionary>()); }, ClassAccess::everyScript);
}

}  // namespace qm::automation
