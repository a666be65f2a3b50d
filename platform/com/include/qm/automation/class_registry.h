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
    void registerClass(std::string_view progId, std::int32_t version, Factory factory);

    // Removes a class: the plain ProgID removes every version, a versioned one
    // that version only. Answers whether anything was removed.
    bool unregisterClass(std::string_view progId);

    bool isRegistered(std::string_view progId) const;

    // S_OK with the new object; CLASS_E_CLASSNOTAVAILABLE for an unknown ProgID
    // or a factory that made nothing. A factory's ScriptError propagates.
    HResult tryCreate(std::string_view progId, DispatchPtr& object) const;
    // The new object; 429 "ActiveX component can't create object" otherwise.
    DispatchPtr create(std::string_view progId) const;

private:
    struct ClassEntry {
        std::map<std::int32_t, Factory> versions;  // highest version last
    };
    using Classes = std::unordered_map<std::string, ClassEntry, AsciiCaseInsensitiveHash, AsciiCaseInsensitiveEqual>;

    // The factory a ProgID names, or null.
    const Factory* find(std::string_view progId) const;

    mutable std::mutex mutex_;
    Classes classes_;
};

// Registers the classes of this library ("Scripting.Dictionary") in a registry.
void registerStandardClasses(ClassRegistry& registry);

}  // namespace qm::automation
