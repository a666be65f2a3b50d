#pragma once
// The object services every part of the system reads and edits model objects
// through: typed property access with defaults, the database kind of an
// object's model, whether a property may be set, reset, inherited or
// compared, qualified names and navigation, object order, template
// inheritance, completeness and the conversion of objects when a model's
// database changes. NBXObject is a group of static functions over framework
// objects; it keeps no state except the two host callbacks (the picture
// writer and the conversion handler).
//
// Per-type rules that belong to the semantics of one object type (tables,
// columns, indexes, ...) are reached through the central dispatch functions
// here; a type that has no rules of its own answers as such a type does.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace opf {
class abstract_property;
class meta_filter;
class meta_object;
class meta_property;
class model;
class object;
class sorter;
class vector_property;
}  // namespace opf

namespace nbx {

class NBXObject {
public:
    NBXObject() = delete;

    // How a user-defined type is generated; the Type semantics give the
    // values their meaning, these services only store and read them.
    enum GENERATE_AS : std::int16_t { GenerateAsDefault = 0 };

    // --- typed getters: the effective value, else the stated default --------
    static bool boolProp(const opf::object* o, std::uint32_t property_id, bool default_value);
    static std::int16_t shortProp(const opf::object* o, std::uint32_t property_id, std::int16_t default_value);
    // The 4-byte value (Integer or Long), 0 when absent; `found` receives
    // whether a value was found.
    static std::int32_t longProp(const opf::object* o, std::uint32_t property_id, bool* found = nullptr);
    static std::int32_t intProp(const opf::object* o, std::uint32_t property_id, bool* found = nullptr) {
        return longProp(o, property_id, found);
    }
    static std::int64_t longlongProp(const opf::object* o, std::uint32_t property_id, bool* found = nullptr);
    static std::string stringProp(const opf::object* o, std::uint32_t property_id);
    static opf::object* referenceProp(const opf::object* o, std::uint32_t property_id);

    static std::string definition(const opf::object* o);
    static std::string note(const opf::object* o);
    // False only when "Not Displayed" is present and true.
    static bool displayed(const opf::object* o);
    static bool enabled(const opf::object* o);
    static bool generateToDb(const opf::object* o);
    static bool generateName(const opf::object* o);
    // True only when "Generate Name" is present and false.
    static bool nameIsSystemGenerated(const opf::object* o);
    static bool cantDelete(const opf::object* o);
    static bool builtin(const opf::object* o);
    static bool isMarkedForDeletion(const opf::object* o);
    static GENERATE_AS generateAs(const opf::object* o);
    // Empty the text; when the object's type declares the script property,
    // read it and answer whether a value was found.
    static bool preScript(const opf::object* o, std::string& text);
    static bool postScript(const opf::object* o, std::string& text);

    // --- setters: one change each through the framework (hooks run) --------
    // Sets the value unless the effective value already equals it. `set`
    // receives whether a set was made and succeeded.
    [[nodiscard]] static bool setPropertyIfDifferent(opf::object* o, std::uint32_t property_id,
                                                     const opf::abstract_property& value, bool* set = nullptr);
    // One undoable edit each, as the selection edits make them on a
    // selection of this one object ("Change Table Name", "Delete ...").
    [[nodiscard]] static bool changeProp(opf::object* o, std::uint32_t property_id,
                                         const opf::abstract_property& value);
    [[nodiscard]] static bool deleteProp(opf::object* o, std::uint32_t property_id);
    // An edit of its own, "Change <property>": a null target deletes the
    // local value and, when a template still supplies one, marks the
    // property not inheritable. Setting the current value leaves no history.
    [[nodiscard]] static bool setReferenceProp(opf::object* o, std::uint32_t property_id, opf::object* target,
                                               bool force);
    [[nodiscard]] static bool setDisplayed(opf::object* o, bool displayed);
    [[nodiscard]] static bool setUserCanDeleteObj(opf::object* o, bool can_delete);
    [[nodiscard]] static bool setGenerateToDb(opf::object* o, bool generate);
    [[nodiscard]] static bool setGenerateAs(opf::object* o, GENERATE_AS generate_as);
    [[nodiscard]] static bool setBuiltin(opf::object* o, bool builtin);
    // Marks the object and its whole sub-tree; stops at the first refusal.
    [[nodiscard]] static bool markForDeletion(opf::object* o);
    // Sets the plain definition and its rich-text form.
    [[nodiscard]] static bool setRTFDefinition(opf::object* o, const std::string& text);
    // The rich-text form of a plain text, as setRTFDefinition stores it.
    static std::string rtfFromPlainText(const std::string& text);
    // A database comment: into the definition while the definition follows
    // it (or there is no rich text yet), else into "Comment".
    [[nodiscard]] static bool setComment(opf::object* o, const std::string& text);

    // --- database kind and meta model --------------------------------------
    // The meta type of the model root's "Current Database"; 34 Generic
    // Database when unset or when the object lies in no model.
    static std::uint32_t databaseType(const opf::object* o);
    // Appends the kind, then its predecessor versions, newest first.
    static void parentDatabaseTypes(std::uint32_t kind, std::vector<std::uint32_t>& out);
    static bool isOracle(const opf::object* o);
    static bool isMySQL(const opf::object* o);
    static bool isSQLServer(const opf::object* o);
    static bool isSQLServer2012(const opf::object* o);
    static bool isSQLServerAzure(const opf::object* o);
    static bool isSQLServerCE(const opf::object* o);
    static bool isDB2(const opf::object* o);
    static bool isDB2zOS(const opf::object* o);
    static bool isAccess(const opf::object* o);
    static bool isPSQL(const opf::object* o);
    static bool isODBC(const opf::object* o);
    static bool isLogical(const opf::object* o);
    static bool isCtree(const opf::object* o);
    // The display name of the object's type for its model's database.
    static std::string metaName(const opf::object* o);
    // The meta type through the containment path: the model's own, else the
    // child meta type of the owner's composition.
    static opf::meta_object* metaObject(const opf::object* o);
    static opf::meta_property* metaProp(const opf::object* o, std::uint32_t property_id);
    // True when a child of the type may be created under the object: the
    // object sits in a model and its meta type (through its containment
    // path, for the model's database) holds the type among its children.
    static bool userCanCreateNewObj(const opf::object* o, std::uint32_t type);
    static bool isSingleton(const opf::meta_object* meta);
    static bool isSingleton(const opf::object* o);
    static bool isPhysical(const opf::object* o);
    static bool supportsSchemas(const opf::object* o);
    static bool isSQLObject(const opf::object* o);

    // --- host picture writer -----------------------------------------------
    // (object or none, width out, height out) -> the picture's path relative
    // to the report output folder, or empty.
    using ObjectAsJPEGCallback = std::function<std::string(opf::object*, int*, int*)>;
    static void setObjectAsJPEGCallback(ObjectAsJPEGCallback writer);
    static std::string objectAsJPEG(opf::object* o, int* width, int* height);

    // --- editability --------------------------------------------------------
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    static bool allowsPropToHaveValue(const opf::object* o, std::uint32_t property_id,
                                      const opf::abstract_property& value);
    static bool propertyIsResettable(const opf::object* o, std::uint32_t property_id);
    static bool notInheritedPropIsResettable(const opf::object* o, std::uint32_t property_id);
    static bool propertyCanBeInherited(const opf::object* o, std::uint32_t property_id, const opf::object* source);
    // What propertyCanBeInherited answers, property by property, for one
    // object and one source. The properties a column takes only from a
    // template share their reads (the source's kind and NOT NULL constraint,
    // the column's table-inheritance parents): they are made once here,
    // where asking each property made them again for each.
    class inheritance_from_source {
    public:
        bool can_be_inherited(std::uint32_t property_id) const;

    private:
        friend class NBXObject;
        const opf::object* o_ = nullptr;
        const opf::object* source_ = nullptr;
        bool worked_out_ = false;
        bool not_null_ = true;
        bool template_only_ = true;
    };
    static inheritance_from_source inheritanceFromSource(const opf::object* o, const opf::object* source);
    static bool property1DependsOnProperty2(std::uint32_t type, std::uint32_t property1, std::uint32_t property2);
    static bool isExistenceDependent(const opf::object* o);
    static bool isExistenceDependentOnInheritence(const opf::object* o);
    static bool isUnifiable(const opf::object* o);
    static bool genericAllowsPropToBeCompared(const opf::object* o, std::uint32_t property_id);

    // --- qualified names and navigation ------------------------------------
    static std::string qualifiedName(const opf::object* o, bool with_schema, bool keep_empty_schema);
    static std::string qualifiedDbName(const opf::object* o);
    static std::string leafNameFirstQualifiedName(const opf::object* o, bool with_schema);
    // Empties the text, then copies the name of the "Schema" object into it;
    // true when it ends non-empty.
    static bool dbOwner(const opf::object* o, std::string& text);
    static std::string schemaName(const opf::object* o);
    // Names and an owner given compare ignoring case; an empty owner matches any.
    static opf::object* hasChildWithQualifiedName(const opf::object* owner, std::uint32_t type,
                                                  const std::string& db_owner, const std::string& name);
    // Names, owner and catalog compare ignoring case; empty matches only empty.
    static opf::object* hasChildWithQualifiedName(const opf::object* owner, std::uint32_t type,
                                                  const std::string& catalog, const std::string& db_owner,
                                                  const std::string& name);
    // Appends the candidates ("owner.name" or "name") the owner has no child for.
    static void filterInModelDatabaseNames(const opf::object* owner, std::vector<std::string>& out,
                                           const std::vector<std::string>* candidates, std::uint32_t type);
    static opf::object* topLevelObject(opf::object* o);
    static opf::object* ownerTable(const opf::object* o);
    static opf::object* tableOwner(const opf::object* o) { return ownerTable(o); }
    static opf::object* tableDomainOwner(const opf::object* o);
    static opf::object* tableOrTableDomainOwner(const opf::object* o);
    // The children of exactly that type, by name ignoring case.
    static void childObjs(const opf::object* o, std::vector<opf::object*>& out, std::uint32_t type);
    // One step up or down a line of relations: the parent (child) table of a
    // relation, the first parent (child) table of a table or view, the first
    // parent (child) column of a column, the two ends of an inheritance link;
    // null for any other object or where there is none.
    static opf::object* firstParent(const opf::object* o);
    static opf::object* firstChild(const opf::object* o);
    // Appends the child types the explorer offers under the object, by
    // display name; without a filter, those the model's kind uses and that
    // are not internal. Database kinds, computed column expressions and
    // shortcut links are never offered.
    static void displayChildMetatypes(const opf::object* o, std::vector<opf::meta_object*>& out,
                                      const opf::meta_filter* filter);

    // --- object order -------------------------------------------------------
    // Moves the object one visible place among its siblings of its type
    // (-1 up, +1 down); hidden siblings are stepped over. No transaction.
    [[nodiscard]] static bool moveObjectOrderInDirection(opf::object* o, int direction);
    // Moves a column one place in its table's logical order (key columns
    // first), in a transaction of its own: down from the last key column it
    // leaves the key, up from right below the key it joins it (making the
    // key when there is none). Without `logical_order` nothing happens (true).
    [[nodiscard]] static bool moveObjectUp(opf::object* o, bool logical_order);
    [[nodiscard]] static bool moveObjectDown(opf::object* o, bool logical_order);
    // The neighbour to select once the object is gone: among the objects of
    // its type that the model subset attaches (the owner's children of its
    // type without a subset), ordered by the sorter, the next one, or the one
    // before with `previous`; null when there is none.
    static opf::object* nextSelection(const opf::object* o, const opf::object* model_subset, const opf::sorter& sorter,
                                      bool previous);
    // Whether nextSelection finds one (it stops at the first it meets).
    static bool hasNextSelection(const opf::object* o, const opf::object* model_subset, const opf::sorter& sorter,
                                 bool previous);
    // Order among the owner's children for index members, selects and
    // parameters; names ignoring case for every other type. Shared.
    static const opf::sorter& objectSorter(std::uint32_t type);
    static bool canSortByGenerationOrder(std::uint32_t type);
    static bool samePositionsForSameElements(const std::vector<std::string>& a, const std::vector<std::string>& b);
    static void propertyAsStringVector(const opf::vector_property* property, std::vector<std::string>& out,
                                       bool keep_case);

    // --- template inheritance -----------------------------------------------
    static opf::object* inheritsFromFirst(const opf::object* o);
    // Makes the template the object's only template; refuses a cycle.
    [[nodiscard]] static bool setInheritsFrom(opf::object* o, opf::object* template_object);
    static opf::object* findInheritingChild(const opf::object* container, const opf::object* o, bool by_type,
                                            std::uint32_t type);
    [[nodiscard]] static bool copyMissingLocalProperties(opf::object* target, const opf::object* source);
    // Cuts the link to the template while the object keeps every value.
    [[nodiscard]] static bool localizeInheritedProperties(opf::object* o, opf::object* template_object);
    static bool canInheritFrom(const opf::object* o, const opf::object* candidate);

    // --- what the hooks of every object ask --------------------------------
    // Before the object is deleted: when objects still depend on it (users of
    // a type, REF columns of a table) the host is asked through its handler of
    // referenced objects being deleted; false when the user answers No.
    static bool confirmReferencedObjectDeletion(opf::object* o);
    // Whether a read hook may supply a value: none was read, or the object
    // neither holds nor inherits the property and does not block it.
    static bool needsComputedDefault(const opf::object* o, std::uint32_t property_id,
                                     const opf::abstract_property* value);

    // --- completeness ---------------------------------------------------------
    // The reasons are appended to `reasons` when it is given (a line feed
    // before each that does not start the text).
    static bool isComplete(opf::object* o, std::string* reasons, bool use_cache);
    static bool checkObjectComplete(opf::object* o, std::string* reasons, bool recursive);
    static void registerModelWithCompletenessManager(opf::model* m);

    // --- conversion to another database -----------------------------------
    // (object, "Name" or "Datatype", current text, old database name, new
    // database name) -> the converted text; empty or "Fail..." keeps the value.
    using PropConversionHandler =
        std::function<std::string(opf::object*, std::string, std::string, std::string, std::string)>;
    using conversion_messages = std::vector<std::pair<unsigned long, std::string>>;
    static bool addPropConversionHandler(PropConversionHandler handler);
    [[nodiscard]] static bool onDatabaseChangedPass1(opf::object* o, std::uint32_t new_kind, std::uint32_t old_kind,
                                                     const opf::meta_filter& filter, conversion_messages& messages);
    [[nodiscard]] static bool onDatabaseChangedPass2(opf::object* o, std::uint32_t new_kind, std::uint32_t old_kind,
                                                     const opf::meta_filter& filter, conversion_messages& messages);
    [[nodiscard]] static bool convertProp(opf::object* source, opf::object* target, std::uint32_t property_id,
                                          const opf::abstract_property& value, std::uint32_t new_kind,
                                          std::uint32_t old_kind, bool* changed);
    static std::string convertDatatype(opf::object* o, const std::string& datatype, std::uint32_t kind_from,
                                       std::uint32_t kind_to);
};

}  // namespace nbx
