#pragma once
// Datatype users (102): every object that has a datatype. Which datatype
// properties they may set, the defaults a new datatype brings, the datatype
// classes asked through alias Types, completeness, and the hooks that keep
// the observation of user-defined Types and REF targets.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hooks/database_objects/type_property_ids.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/domain_hook.h"
#include "nbx/meta_datatype.h"

namespace opf {
class model;
}

namespace nbx::database_objects {

// Hooks of Type User (102) and Cluster Column (16).
class NBXTypeUser {
public:
    NBXTypeUser() = delete;

    static bool isTypeUser(const opf::object* o);
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    // What the decisions of the datatype properties ask of the datatype.
    class datatype_facts;
    // The same answer, with the datatype asked through `facts` (made for `o`).
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id, datatype_facts& facts);
    // Whether allowsPropToBeSet may refuse the property; it allows every
    // other, of every object (a column's rules ask about some forty
    // properties, few of them datatype properties, for every column).
    static constexpr bool decides(std::uint32_t property_id) {
        switch (property_id) {
        case type_prop::not_null:
        case type_prop::datatype_precision:
        case type_prop::datatype_scale:
        case type_prop::datatype_length:
        case type_prop::reference_type:
        case type_prop::ref_constraint_type:
        case type_prop::ref_scope_table:
        case type_prop::dimensions: return true;
        default: return NBXTypeUserProperties::decides(property_id);
        }
    }
    // Datatype classes, asked of the datatype with alias Types followed.
    static bool isLob(const opf::object* o);
    static bool isVarray(const opf::object* o);
    static bool isIntegralType(const opf::object* o);
    static bool isNumericType(const opf::object* o);
    static bool isTimestampType(const opf::object* o);
    static bool isCharacterType(const opf::object* o);
    static bool isDateTimeType(const opf::object* o);
    static bool isMySQLTextType(const opf::object* o);
    // The common answer of several users; when they differ `differ` is set
    // and the first user's answer is given. No users: false.
    static bool isNumericType(const std::vector<opf::object*>& users, bool* differ);
    static bool isCharacterType(const std::vector<opf::object*>& users, bool* differ);
    static bool isMySQLTextType(const std::vector<opf::object*>& users, bool* differ);
    // A top-level table or view template based on an object Type.
    static bool mustHaveObjectTypeType(const opf::object* o);
    // The built-in Type the datatype resolves to; null when none.
    static opf::object* builtinType(const opf::object* o);
    // Its name; empty when none.
    static std::string builtinTypeName(const opf::object* o);
    // A built-in Type's name and catalog entry: while rules run, as the run
    // learnt them (each looked up once for the run), else looked up into
    // `own`. Empty and none for a null Type. Valid while `own` lives and
    // no longer than the run.
    static const std::string& builtinNameOf(const opf::object* builtin, std::string& own);
    static const std::optional<NBXMetaDatatype>& builtinEntryOf(const opf::object* builtin,
                                                                std::optional<NBXMetaDatatype>& own);
    static opf::object* validValuesList(const opf::object* o);
    static bool canBePartitionKeyColumn(const opf::object* o);
    // The Types the object may take as datatype, sorted by name ignoring case.
    static void fillContainerWithTypes(std::vector<opf::object*>& types, const opf::object* o, const opf::model* m);
    // Runs the rules of a datatype change on the object.
    [[nodiscard]] static bool checkDatatypeDependencies(opf::object* o);
    static bool sqlServerAllowsRule(const opf::object* o);
    static bool sqlServerAllowsDefault(const opf::object* o);
    // Without `reasons` false at the first failure; with it every failure
    // appends its sentence, separated by line feeds.
    static bool isDatatypeComplete(const opf::object* o, std::string* reasons);
    // After the datatype changed to `type`: the dependent properties are
    // re-decided and the length, precision or scale default of a built-in
    // type is set.
    [[nodiscard]] static bool applyDatatypeDefaults(opf::object* o, opf::object* type);
    // The follow-ups of a datatype change that came without a set of the
    // object's own datatype (inherited, deleted, or an alias that changed):
    // the defaults, and for a column its own steps.
    [[nodiscard]] static bool onDatatypeChanged(opf::object* o, opf::object* type);
    // A datatype typed, pasted or read from DDL ("VARCHAR2(20)"): the Type
    // the text names in the model (preferring `kind`'s family) and the
    // length, precision, scale and DB2 FOR DATA it gives. False when no Type
    // bears the name (nothing changes) or a set is refused.
    [[nodiscard]] static bool setDatatypeFromString(opf::object* o, std::string text, std::uint32_t kind);
    [[nodiscard]] static bool stopObservingRefType(opf::object* o);

    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_pre_prop_delete;
    class ns_post_prop_delete;
    class ns_update;
    class ns_validate;
    class ns_pre_replace_inherits_from;
};

// The built-in Type behind a datatype user's datatype, that Type's catalog
// entry and whether the datatype is a REF, each looked up on its first use
// and kept: several decisions in a row ask them. Keep one only while the
// user's built-in Type stays the one it was made for (or stays none), and,
// when made while rules run, no longer than the run.
class NBXTypeUser::datatype_facts {
public:
    explicit datatype_facts(const opf::object* user) : user_(user) {}
    datatype_facts(const opf::object* user, const opf::object* builtin) : user_(user), builtin_(builtin) {}
    datatype_facts(const datatype_facts&) = delete;
    datatype_facts& operator=(const datatype_facts&) = delete;

    const opf::object* builtin();
    const std::optional<NBXMetaDatatype>& entry();
    bool isRef();

private:
    const opf::object* user_;
    std::optional<const opf::object*> builtin_;
    const std::optional<NBXMetaDatatype>* entry_ = nullptr;
    std::optional<NBXMetaDatatype> own_entry_;
    std::optional<bool> ref_;
};

class NBXTypeUser::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 15002> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXTypeUser::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 15003> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTypeUser::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 15004> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXTypeUser::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 15005> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTypeUser::ns_update final : public domain_hook<opf::update_semantic, 15006> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXTypeUser::ns_validate final : public domain_hook<opf::validate_semantic, 15007> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTypeUser::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 15008> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

}  // namespace nbx::database_objects
