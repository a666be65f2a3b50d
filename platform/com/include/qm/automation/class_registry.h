#pragma once
// Classes creatable by ProgID, as CreateObject finds them.
//
// A class registers under its version-independent ProgID and a version; both
// "TPX.ScriptContext" and "TPX.ScriptContext.1" then resolve, ignoring case.
// The plain ProgID resolves to the highest registered version, as CurVer does.
//
// ClassRegistry::global() is the process-wide registry that the interpreter's
// CreateObject uses; it starts with "Scripting.Dictionary". Libraries that
// expose classes register them there when they load. The registry is guarded
// by a mutex so that libraries may register from any thread; the objects it
// creates belong to the creating thread.
//
// Trust. A script that comes with a document (a model's templates, its Pre
// and Post Scripts, its computed properties) is untrusted code: it may create
// only the classes registered as open to every script, which reach nothing
// beyond the objects its host hands it. A class reaching further (files,
// other documents, closing or deleting them) is registered for trusted
// scripts only, the default, and an untrusted script asking for it gets the
// same 429 as for a class that does not exist.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "qm/automation/dispatch.h"
#include "qm/automation/hresult.h"
#include "qm/automation/text.h"

namespace qm::automation {

// Who may create a class.
enum class ClassAccess {
    trustedScriptsOnly,  // outside automation programs and the host's own scripts
    everyScript,         // untrusted scripts too
};

// Who asks for a class.
enum class ScriptTrust { trusted, untrusted };

class ClassRegistry {
public:
    using Factory = std::function<DispatchPtr()>;

    ClassRegistry() = default;
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    static ClassRegistry& global();

    // Registers (or replaces) `progId` at `version` (>= 1). `progId` is the
    // version-independent form; std::invalid_argument for an empty ProgID, one
    // ending in ".<digits>", or a version below 1.
    void registerClass(std::string_view progId, std::int32_t version, Factory factory,
                       ClassAccess access = ClassAccess::trustedScriptsOnly);

    // Removes a class: the plain ProgID removes every version, a versioned one
    // that version only. Answers whether anything was removed.
    bool unregisterClass(std::string_view progId);

    bool isRegistered(std::string_view progId) const;

    // S_OK with the new object; CLASS_E_CLASSNOTAVAILABLE for an unknown ProgID,
    // a class closed to `trust`, or a factory that made nothing. A factory's
    // ScriptError propagates.
    HResult tryCreate(std::string_view progId, DispatchPtr& object, ScriptTrust trust = ScriptTrust::trusted) const;
    // The new object; 429 "ActiveX component can't create object: '<progId>'"
    // otherwise.
    DispatchPtr create(std::string_view progId, ScriptTrust trust = ScriptTrust::trusted) const;

private:
    struct Registration {
        Factory factory;
        ClassAccess access = ClassAccess::trustedScriptsOnly;
    };
    struct ClassEntry {
        std::map<std::int32_t, Registration> versions;  // highest version last
    };
    using Classes = std::unordered_map<std::string, ClassEntry, AsciiCaseInsensitiveHash, AsciiCaseInsensitiveEqual>;

    // The registration a ProgID names, or null.
    const Registration* find(std::string_view progId) const;

    mutable std::mutex mutex_;
    Classes classes_;
};

// Registers the classes of this library ("Scripting.Dictionary") in a registry.
void registerStandardClasses(ClassRegistry& registry);

}  // namespace qm::automation
