#include "objects/object_members.h"

#include <array>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>

#include "objects/object_wrapper.h"
#include "qm/automation/script_error.h"
#include "qm/automation/text.h"

namespace tpx {
namespace {

using qm::automation::Arguments;
using qm::automation::Arity;
using qm::automation::ClassDescription;
using qm::automation::Dispatch;
using qm::automation::HResult;
using qm::automation::Variant;

// What a member answers, for the empty form the common entry gives it. A
// position answers -1 when it has none.
enum class ResultKind { Text, Long, Position, Boolean, Object, Nothing };

struct InterfaceMember {
    std::string_view name;
    std::int32_t arguments;
    ResultKind result;
    bool answersUnbound = false;  // runs its body on an unbound wrapper too
};

// ITPXObject in dispatch-id order: id n is entry n - 1. Collections are
// answered as objects (Nothing when empty-handed).
constexpr std::array<InterfaceMember, 46> kObjectInterface{{
    {"Name", 0, ResultKind::Text},
    {"Property", 1, ResultKind::Object},
    {"Children", 1, ResultKind::Object},
    {"CreateStatement", 0, ResultKind::Text},
    {"HasProperty", 1, ResultKind::Boolean},
    {"AlterStatement", 0, ResultKind::Text},
    {"Owner", 0, ResultKind::Object},
    {"Id", 0, ResultKind::Long},
    {"Type", 0, ResultKind::Long},
    {"TypeName", 0, ResultKind::Text},
    {"IsValid", 0, ResultKind::Boolean, true},
    {"SetProperty", 2, ResultKind::Boolean},
    {"DeleteProperty", 1, ResultKind::Boolean},
    {"DropStatement", 0, ResultKind::Text},
    {"Properties", 0, ResultKind::Object},
    {"PropertyById", 1, ResultKind::Object},
    {"ChildrenById", 1, ResultKind::Object},
    {"SetPropertyById", 2, ResultKind::Boolean},
    {"DeletePropertyById", 1, ResultKind::Boolean},
    {"HasPropertyById", 1, ResultKind::Boolean},
    {"Model", 0, ResultKind::Object},
    {"AllChildren", 0, ResultKind::Object},
    {"Evaluate", 1, ResultKind::Text},
    {"Equals", 1, ResultKind::Boolean},
    {"ModifiedProperties", 0, ResultKind::Object},
    {"ModifiedChildrenPosition", 0, ResultKind::Object},
    {"OriginalProperty", 1, ResultKind::Object},
    {"OriginalChildren", 1, ResultKind::Object},
    {"HasLocalProperty", 1, ResultKind::Boolean},
    {"ReferencedBy", 0, ResultKind::Object},
    {"HasLocalPropertyById", 1, ResultKind::Boolean},
    {"OldOwner", 0, ResultKind::Object},
    {"ChildByOrder", 2, ResultKind::Object},
    {"ChildOrder", 1, ResultKind::Position},
    {"SetChildOrder", 2, ResultKind::Boolean},
    {"InheritsFrom", 0, ResultKind::Object},
    {"ChildrenSortedByName", 1, ResultKind::Object},
    {"ChildrenByIdSortedByName", 1, ResultKind::Object},
    {"HasOriginalProperty", 1, ResultKind::Boolean},
    {"HasLocalOriginalProperty", 1, ResultKind::Boolean},
    {"ChildByName", 2, ResultKind::Object},
    {"HasChildrenByType", 1, ResultKind::Boolean},
    {"NameShouldBeQuoted", 0, ResultKind::Boolean},
    {"SetInheritsFrom", 1, ResultKind::Nothing},
    {"AddInheritsFrom", 1, ResultKind::Nothing},
    {"XML", 0, ResultKind::Text},
}};

// Inline, for the kind a common entry is made for: its empty answer is then
// stored without a choice at each call.
[[gnu::always_inline]] inline Variant emptyFormOf(ResultKind kind) {
    switch (kind) {
    case ResultKind::Text: return Variant::ofString({});
    case ResultKind::Long: return Variant::ofLong(0);
    case ResultKind::Position: return Variant::ofLong(-1);
    case ResultKind::Boolean: return Variant::ofBoolean(false);
    case ResultKind::Object: return Variant::nothing();
    case ResultKind::Nothing: break;
    }
    return Variant();
}

const InterfaceMember* interfaceMemberNamed(std::string_view name) {
    for (const InterfaceMember& member : kObjectInterface) {
        if (qm::automation::equalsIgnoringAsciiCase(member.name, name)) return &member;
    }
    return nullptr;
}

using RegisteredBodies = std::map<std::string_view, ObjectMemberBody>;

RegisteredBodies& registeredObjectMemberBodies() {
    static RegisteredBodies bodies;
    return bodies;
}

// The interface's common entry around one body, for members answering `kind`.
template <ResultKind kind>
ClassDescription::Getter commonEntryFor(bool answersUnbound, ObjectMemberBody body) {
    return [answersUnbound, body](Dispatch& self, Arguments arguments, Variant& result) -> HResult {
        result = emptyFormOf(kind);
        auto& object = static_cast<TPXObject&>(self);
        if (!answersUnbound && !object.isBound()) return qm::automation::S_FALSE;
        try {
            return body(object, arguments, result);
        } catch (const qm::automation::ScriptError&) {
            // A body's deliberate refusal (a name the database cannot hold)
            // is the script's error.
            throw;
        } catch (const std::exception&) {
            // A template asking a wrapper gets an empty answer, never an
            // error of the engine's own making.
            result = emptyFormOf(kind);
            return qm::automation::S_FALSE;
        }
    };
}

ClassDescription::Getter commonEntry(const InterfaceMember& member, ObjectMemberBody body) {
    switch (member.result) {
    case ResultKind::Text: return commonEntryFor<ResultKind::Text>(member.answersUnbound, body);
    case ResultKind::Long: return commonEntryFor<ResultKind::Long>(member.answersUnbound, body);
    case ResultKind::Position: return commonEntryFor<ResultKind::Position>(member.answersUnbound, body);
    case ResultKind::Boolean: return commonEntryFor<ResultKind::Boolean>(member.answersUnbound, body);
    case ResultKind::Object: return commonEntryFor<ResultKind::Object>(member.answersUnbound, body);
    case ResultKind::Nothing: break;
    }
    return commonEntryFor<ResultKind::Nothing>(member.answersUnbound, body);
}

}  // namespace

ObjectMemberRegistrar::ObjectMemberRegistrar(std::initializer_list<ObjectMemberDefinition> members) {
    RegisteredBodies& bodies = registeredObjectMemberBodies();
    for (const ObjectMemberDefinition& definition : members) {
        const InterfaceMember* member = interfaceMemberNamed(definition.name);
        if (member == nullptr) throw std::logic_error("TPXObject has no member " + std::string(definition.name));
        if (!bodies.emplace(member->name, definition.body).second) {
            throw std::logic_error("TPXObject member " + std::string(definition.name) + " registered twice");
        }
    }
}

const ClassDescription& objectClassDescription() {
    static const ClassDescription description = [] {
        qm::automation::ClassDescriptionBuilder builder("QMObject");
        const RegisteredBodies& bodies = registeredObjectMemberBodies();
        for (const InterfaceMember& member : kObjectInterface) {
            ClassDescription::Member entry;
            entry.name = std::string(member.name);
            entry.arity = Arity(member.arguments);
            entry.isMethod = true;
            // A member no file implements stays in its place, so the ids
            // after it hold; calling it is "Object doesn't support this
            // property or method".
            if (const auto found = bodies.find(member.name); found != bodies.end()) {
                entry.call = commonEntry(member, found->second);
            }
            builder.add(std::move(entry));
        }
        return builder.build();
    }();
    return description;
}

}  // namespace tpx
