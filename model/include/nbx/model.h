#pragma once
// NBXModel: the model-wide operations of the domain. What the program that
// hosts the library registers (its callbacks and preferences), the questions
// every part asks of a model (its database kind, templates, names, option
// sets, state), the type filters of what belongs in a model and the explorer
// lists that follow them, the set-up of a new model, and the loading, saving,
// copying and snapshotting of models. Every operation is static; the only
// process-wide state is the host's callback slots, the kind of new models and
// the id maps of a running conversion.

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "opf/filter.h"
#include "opf/meta_filter.h"

namespace dbf {
class sg_context;
}

namespace opf {
class abstract_property;
class delta;
struct guid;
class message;
class meta_object;
class model;
class object;
class vector_property;
}  // namespace opf

namespace nbx {

class NBXModel {
public:
    NBXModel() = delete;

    // --- Host callbacks and preferences ------------------------------------------

    using CurrentModelCallback = opf::model* (*)();
    using SelectionCallback = std::vector<opf::object*> (*)();
    using IntPrefCallback = int (*)(const char* section, const char* key, int defaultValue);
    using StringPrefCallback = std::string (*)(const char* section, const char* key, const char* defaultValue);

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

    // The user's own "Scripts" folder, an absolute path the program sets at
    // start-up (below its per-user data folder): the program's folder is
    // read-only, so the master script files are written here, and the user's
    // copies found here stand before the program's own. A relative or empty
    // path is refused (false) and changes nothing.
    [[nodiscard]] static bool setUserScriptsFolder(const std::string& folder);
    // Empty until the program has set it.
    static std::string userScriptsFolder();
    // Where the programs keep the user's scripts folder, the same for the
    // window and the command lines: "Quillmarsh/Quillmarsh/Scripts" below
    // the per-user data folder ($XDG_DATA_HOME when it is an absolute path,
    // else $HOME/.local/share). Empty when neither is known.
    static std::string standardUserScriptsFolder();

    // --- New models ----------------------------------------------------------------

    // The database kind new models get; the host sets it from its settings.
    // A value that is no database kind gives Oracle 11g (62).
    static std::uint32_t m_defaultDatabaseType;

    // Makes the model's database object one of the kind: the existing one
    // when the model already has that kind, else a new one set into Current
    // Database (the old one stays until the change of kind has succeeded).
    // Null when the object cannot be created or set.
    static opf::object* createAndSetDatabase(opf::model* m, std::uint32_t kind);
    // A model read from a file: every built-in Type takes its entry of the
    // current database's datatype catalog again (the entry is not stored), by
    // name, else by an alternative name. False when a set was refused.
    [[nodiscard]] static bool rebindBuiltinTypesToCatalog(opf::model* m);
    // A model read from a file of an older meta model version (major,
    // minor): its content is brought up to the current meta model, step by
    // step, in the caller's open transaction. False when a step that counts
    // failed; the caller then rolls the transaction back.
    [[nodiscard]] static bool upgradeModel(opf::model* m, std::int32_t major, std::int32_t minor);
    // The naming rules for a change of the model's database from oldKind to
    // newKind: one rule per type the new kind names, keeping what the user
    // changed from the old kind's default. False when a change was refused.
    [[nodiscard]] static bool mergeUniqueNameOptions(opf::model* m, std::uint32_t newKind, std::uint32_t oldKind);

    // The script tree of a model: the root category (the first top-level
    // Script Category), its "GlobalNamespace" script and its "User Defined"
    // and "Database" categories, and in "Database" the category of the
    // model's database family. Null when a step finds nothing.
    static opf::object* rootScriptsCategory(const opf::model* m);
    static opf::object* globalNamespaceScript(const opf::model* m);
    static opf::object* genericDatabaseScriptsCategory(const opf::model* m);
    static opf::object* databaseScriptsCategory(const opf::model* m);
    static opf::object* userDefinedScriptsCategory(const opf::model* m);

    // --- Object correspondence while the database kind changes --------------------

    // Pairs of object ids: the forward map is keyed by ids of the model being
    // converted, the reverse map holds the same pairs turned round.
    using ConversionIdMap = std::multimap<std::uint32_t, std::uint32_t>;
    // Makes the two maps current for the whole process while a conversion
    // runs (the caller owns them); null twice takes them away. Conversions do
    // not nest.
    static void setConversionIDMaps(ConversionIdMap* forward, ConversionIdMap* reverse);
    static bool hasConversionIDMaps();
    // An object made to stand for another during the conversion: the other's
    // pairing with itself goes, and the new object is paired with it in both
    // maps. Nothing without current maps.
    static void recordConversionReplacement(std::uint32_t replacedId, std::uint32_t newId);
    // Pairs the new object with another one as well, keeping that one's own
    // pairings. Nothing without current maps.
    static void recordConversionCounterpart(std::uint32_t counterpartId, std::uint32_t newId);

    // --- Derived models ------------------------------------------------------------------

    // A new model converted to the kind from a snapshot of the source, with
    // a Model Source that records the other model's GUID and kind, the file
    // name given (its proper name becomes the link's name; may be null), the
    // id maps between the two models and snapshots of both. The link lives
    // in the new model, except when `allowAbstract` is set and the new model
    // is the more abstract one (a physical model derived into a logical or
    // conceptual one, a logical into a conceptual): then the source owns it,
    // in two undoable transactions. Null, with the source as it was, when the
    // copy, its conversion or the link cannot be made.
    static opf::model* deriveModel(opf::model* source, bool allowAbstract, std::uint32_t kind, const char* fileName);
    // Every object of the copy paired with itself in both maps (a copy keeps
    // the ids of the model it was copied from).
    static void createInitialIdMaps(opf::model* copy, opf::model* original, ConversionIdMap& forward,
                                    ConversionIdMap& reverse);
    // Converts the model to the kind in the undoable transaction "Convert
    // Database Type" (renaming its root when a name is given) while the maps,
    // keyed by this model's ids, follow the objects replaced; pairs of
    // objects gone are settled. The model gets a new GUID, also when it
    // already has the kind. False when the conversion is refused: the model
    // is then as it was, its GUID too.
    [[nodiscard]] static bool convertModelAndIdMaps(opf::model* m, ConversionIdMap& forward, ConversionIdMap& reverse,
                                                    std::uint32_t kind, std::string name);
    // The model's first top-level Model Source that names the GUID, or null.
    static opf::object* modelSourceFromModelId(const opf::model* m, const opf::guid& id);
    // Replays recorded changes onto the model, in order: transactions begun
    // and ended, objects created, properties set (a recorded object of
    // another model stands for the object of its id, or for the one the
    // replay created for it); other kinds are passed over. Stops at the first
    // change that cannot be made and answers false; what the replay opened
    // is never left open (a transaction not ended is rolled back).
    [[nodiscard]] static bool playTrans(opf::model* m, const std::vector<opf::message*>& messages);

    // --- Model queries and settings --------------------------------------------------

    enum MODEL_STATE : std::int16_t { Normal = 0, Merging = 1, DragDropOrPaste = 2, ReverseEngineering = 3 };
    enum NOTATION : std::int16_t { IDEF1X = 0, IE = 1, Barker = 2, UML = 3 };

    static bool isModel(const opf::object* o);
    // The meta type of the database object; 34 Generic Database when there is none.
    static std::uint32_t databaseType(const opf::model* m);
    static opf::object* database(const opf::model* m);
    // The database object's datatype catalog; the model must have a database object.
    static std::shared_ptr<opf::abstract_property> datatypes(const opf::model* m);
    // The model's Type named by its database's default type name; null when
    // there is no database object or it names none.
    static opf::object* modelDefaultDatatype(const opf::model* m);
    static bool usesOMF(const opf::model* m);

    // The template type that serves objects of the meta type (0 for none),
    // and the model's default template of it (null for none).
    static std::uint32_t domainType(const opf::model* m, std::uint32_t type);
    static opf::object* defaultDomain(const opf::model* m, std::uint32_t type);

    // The longest name of an object of the meta type: the model's
    // unique-name option for the type, else its database's limit; 1 for a
    // model without unique-name options.
    static int maxNameLen(const opf::model* m, std::uint32_t type);
    // The top-level schema of that name, compared ignoring case.
    static opf::object* schema(const opf::model* m, const std::string& name);
    static opf::object* collationByName(const opf::model* m, const std::string& name);

    // The current forward (or alter-script) option set; when none is set the
    // first fitting top-level option set is chosen and recorded.
    static opf::object* currentSchemaGenOptionSet(opf::model* m, bool forward);
    [[nodiscard]] static bool setCurrentSchemaGenOptionSet(opf::model* m, opf::object* optionSet, bool forward);
    static MODEL_STATE modelState(const opf::model* m);
    // Whether a new relation gets its foreign-key index at once: the root's
    // effective 799 Auto Create FKs, false when there is none.
    static bool autoCreateFKIndex(const opf::model* m);
    // Answers the previous state.
    static MODEL_STATE setModelState(opf::model* m, MODEL_STATE state);
    static NOTATION notation(const opf::object* o);
    [[nodiscard]] static bool setNotation(opf::object* o, NOTATION notation);

    // The model's instance meta model.
    static opf::meta_object* metaObject(opf::model* m, std::uint32_t type);
    // The meta type an object-reference property points to; 0 when unknown.
    static std::uint32_t metaPropRefType(opf::model* m, std::uint32_t type, std::uint32_t property);
    // Display names for a database kind; kind 0 is the model's. Empty for an unknown type.
    static std::string metaNameObj(opf::model* m, const opf::meta_object* meta, std::uint32_t kind);
    static std::string metaNameObj(opf::model* m, std::uint32_t type, std::uint32_t kind);
    static std::string metaNameProp(opf::model* m, std::uint32_t type, std::uint32_t property, std::uint32_t kind);
    // Whether the type exists in the model's database kind (or the given one).
    static bool usesObjectType(opf::model* m, std::uint32_t type);
    static bool usesObjectType(opf::model* m, std::uint32_t type, std::uint32_t kind);
    // Whether objects of the type are qualified by a schema in the kind.
    static bool objectTypeUsesSchema(opf::model* m, std::uint32_t type);
    static bool objectTypeUsesSchema(opf::model* m, std::uint32_t kind, const opf::meta_object* meta);

    // Appends the object's model subsets; true when the vector is then not empty.
    static bool modelSubsets(const opf::object* o, std::vector<opf::object*>& out);
    // The model subset holds the object (a relation: both its tables).
    static bool modelSubsetContainsObject(const opf::object* subset, const opf::object* o);
    // The object leaves the model subset (and so every diagram of it) and
    // stays in the model; true when it was not in it. Runs in the caller's
    // transaction.
    [[nodiscard]] static bool removeFromModelSubset(opf::object* subset, const opf::object* o);
    // The inheritance line (an Inherits Relation Graphics) between a
    // top-level object and the object it inherits from, on every diagram of
    // every model subset that holds both: added where a diagram has none,
    // removed from every diagram. False at the first refused creation or
    // deletion, whose transaction the framework has rolled back.
    [[nodiscard]] static bool addInheritanceDrawables(opf::model* m, opf::object* o, opf::object* parent);
    [[nodiscard]] static bool removeInheritanceDrawables(opf::model* m, const opf::object* o,
                                                         const opf::object* parent);
    // A new top-level model subset named `name` whose content the property
    // decides: each listed type that has the property gets an attached type
    // whose filter holds the objects with `value` in it. Runs in the caller's
    // transaction; null when a creation or set was refused (the framework has
    // then rolled that transaction back).
    static opf::object* createAutoModelSubset(opf::model* m, const std::string& name,
                                              const std::vector<std::uint32_t>& types, std::uint32_t propertyId,
                                              const opf::abstract_property& value);
    // Property values, borrowed, set in their order.
    using DrawableValues = std::vector<std::pair<std::uint32_t, const opf::abstract_property*>>;
    // Each value is set on the object's drawable in every diagram of every
    // model subset that holds it. True at once for no values; false at the
    // first refused set (the framework has then rolled the caller's
    // transaction back).
    [[nodiscard]] static bool setObjectDrawablesProps(opf::model* m, const opf::object* o,
                                                      const DrawableValues& values);
    static opf::object* defaultModelSource(const opf::model* m);
    [[nodiscard]] static bool setDefaultModelSource(opf::model* m, opf::object* source);
    static opf::object* defaultDatabaseCompareFilter(const opf::model* m);
    // Makes the filter, a top-level Database Compare Filter of the model, its
    // first and so its default; false for another object.
    [[nodiscard]] static bool setDefaultDatabaseCompareFilter(opf::model* m, opf::object* filter);
    static opf::object* defaultModelCompareFilter(const opf::model* m);
    // The database compare filters sorted by name ignoring case; answers their number.
    static std::uint32_t RECompareFilters(const opf::model* m, std::vector<opf::object*>& out);
    // The summary of the transaction with that id and what followed; id 0
    // asks for the whole history. Null for an empty history and for an id
    // that no transaction of the history has.
    static std::shared_ptr<opf::delta> transactionSummaryByID(opf::model* m, std::uint32_t transactionId);

    // --- Type filters and explorer lists ---------------------------------------------

    // Each answers a new filter that the caller owns.
    static opf::meta_filter_ptr shouldBeInModelFilter(std::uint32_t kind);
    // These two need a database object.
    static opf::meta_filter_ptr inModelNotInternalDBFilter(opf::model* m);
    static opf::meta_filter_ptr objectFindFilter(opf::model* m);
    static opf::meta_filter_ptr modelExplorerFilter(opf::model* m);

    // Appends the explorer lists of that object type among the object's
    // lists and folders (nested folders included).
    static void explorerListsOfTopLevelType(const opf::object* o, std::vector<opf::object*>& out, std::uint32_t type);
    // Appends the top-level schemas (storage objects) and sorts the whole vector by name.
    static void sortedSchemas(const opf::model* m, std::vector<opf::object*>& out);
    static void storageObjects(const opf::model* m, std::vector<opf::object*>& out);

    // --- DDL generation ------------------------------------------------------------------

    // The script that creates the model's database objects, made by the
    // front-end plug-in of the model's database kind: narrowed to a model
    // subset, to schemas and to tablespaces, under a named option set (the
    // model's current forward one when the name is empty). Each name may be
    // empty; the schema and storage names are comma-separated lists; names
    // are matched ignoring case and names that find nothing are ignored
    // (nbx/ddl_generation.h). Empty when the kind has no usable plug-in.
    static std::string generateCreateScript(opf::model* m, std::string subsetName, std::string optionSetName,
                                            std::string schemaNames, std::string storageNames);
    // Runs the plug-in's generator over the caller's context (an alter script
    // from its transaction summary, or a forward script it has filled) and
    // appends the generated texts to `output`, which is not cleared. False,
    // with `output` untouched, when the kind has no usable plug-in; otherwise
    // whether `output` holds text afterwards.
    static bool generateAlterScript(opf::model* m, dbf::sg_context& context, std::string& output);

    // --- Model files and copies ------------------------------------------------------

    // Whether the file name selects the XML form: longer than four characters
    // and ending in ".xml", ignoring case.
    static bool isXmlFileName(const std::string& fileName);
    // A new model read from the file, or null; a file that cannot be read is
    // reported to the user ("Error reading file ..."), and `reason`, when
    // given, says why.
    static opf::model* load(const char* fileName, std::string* reason = nullptr);
    // The same without any message: null for a missing, unreadable or damaged file.
    static opf::model* readModel(std::string fileName);
    // Writes the model's file form into the stream, with as much of the
    // change history as the model's "Save Undo Stack" and "Save Num
    // Transactions" ask for. False (nothing written) while a transaction is open.
    [[nodiscard]] static bool save(opf::model* m, bool newId, bool resetModified, std::stringstream& stream, bool xml);
    // Saves the model into the file, in the form its name selects, so that a
    // failure never leaves a damaged file: the text goes to a temporary file
    // beside the target, is flushed to disk, then renamed over it. On failure
    // the old file is untouched, the user is told, and `reason` says why.
    [[nodiscard]] static bool saveFile(opf::model* m, const std::string& fileName, bool newId, bool resetModified,
                                       std::string* reason = nullptr);
    // A copy with the same GUID and object ids and no history; the source's
    // own count of unsaved changes is left as it was.
    static opf::model* copyModel(opf::model* source);
    // A copy with a new GUID, without model sources or history.
    static opf::model* createSnapshot(opf::model* source, bool removeFromCompletenessManager);
    // Deletes the model's top-level model sources in one transaction.
    [[nodiscard]] static bool removeModelSources(opf::model* m);

    // --- Inference of keys and relations --------------------------------------------

    // What `infer` does, and to which tables (every field is the caller's).
    struct infer_options {
        std::vector<opf::object*> tables;   // in the order used throughout
        bool inferPrimaryKeys = false;      // a primary key for each table without one
        bool inferUniqueKeys = false;       // unique keys from unique indexes
        bool inferRelsFromIndexes = false;  // relations from keys matched by indexes
        bool inferRelsFromNames = false;    // relations from keys matched by column names
        bool inferJoinIndexes = false;      // relations take the indexes on their FK columns
        bool inferRelAllowsNull = false;    // relation optionality from FK nullability
    };
    // Completes bare tables with keys and relations, inside the caller's
    // transaction (none of its own). False at the first refused change, with
    // what was changed before left in the caller's transaction.
    [[nodiscard]] static bool infer(opf::model* m, infer_options& options);
};

// Keeps the templates of one meta type that look like defaults ("<default>")
// but are not marked built in (the filter answers true for what it leaves out).
class DefaultDomainsByType : public opf::filter {
public:
    explicit DefaultDomainsByType(std::uint32_t type) : type_(type) {}
    bool do_it(const opf::object* o) const override;

private:
    std::uint32_t type_;
};

}  // namespace nbx
