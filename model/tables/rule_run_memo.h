#pragma once
// What the decisions of property-dependency rules look up again and again
// while one run of rules lasts (a column taking its template decides a few
// dozen properties, each asking the model's database kind, the built-in
// type behind the column's datatype, its name and catalog entry, and a few
// flags of the column): remembered for the run, forgotten when its
// outermost rule table finishes. Rules change the values and marks of the
// objects they decide about, never the model's database nor the alias chain
// of a datatype nor a built-in Type, so what is remembered of those stays
// true for the run. What the rules do change, the values read from the
// objects they decide about, is kept only while the model's change stamp
// stays the same (opf::model::change_stamp moves on every recorded change,
// undo and redo). Outside a run every answer is computed afresh.

#include <cstdint>
#include <optional>
#include <string>

#include "nbx/meta_datatype.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::NBXPropertyDependency {

// Marks a run of rules for as long as it lives; runs nest, and the
// outermost one's end forgets what was remembered.
class rule_run {
public:
    rule_run();
    ~rule_run();
    rule_run(const rule_run&) = delete;
    rule_run& operator=(const rule_run&) = delete;
};

// The model's database kind: `compute(o)` the first time a run asks about
// the model (and every time outside a run).
std::uint32_t runDatabaseKind(const opf::object* o, std::uint32_t (*compute)(const opf::object*));
// The built-in type a datatype object resolves to (through its aliases):
// `compute(datatype)` the first time a run asks about that datatype.
opf::object* runBuiltinType(const opf::object* datatype, opf::object* (*compute)(const opf::object*));

// A built-in Type's name and catalog entry as the run learnt them, each on
// its first use. Valid until the run ends.
class builtin_type_facts {
public:
    builtin_type_facts() = default;
    explicit builtin_type_facts(const opf::object* type) : type_(type) {}

    const opf::object* type() const { return type_; }
    // Each answered here once learnt: a decision asks one of them, and the
    // rules decide a few dozen properties of a column in a row.
    const std::string& name(std::string (*compute)(const opf::object*)) {
        return name_known_ ? name_ : learnName(compute);
    }
    const std::optional<NBXMetaDatatype>& entry(std::optional<NBXMetaDatatype> (*compute)(const opf::object*)) {
        return entry_known_ ? entry_ : learnEntry(compute);
    }
    // What the caller makes of the name (`code_of(name(name_of))`: which of
    // the names it asks about the name is), on its first use: every question
    // about the name after that is a compare of two numbers.
    int nameCode(std::string (*name_of)(const opf::object*), int (*code_of)(const std::string&)) {
        return name_code_known_ ? name_code_ : learnNameCode(name_of, code_of);
    }

private:
    const std::string& learnName(std::string (*compute)(const opf::object*));
    const std::optional<NBXMetaDatatype>& learnEntry(std::optional<NBXMetaDatatype> (*compute)(const opf::object*));
    int learnNameCode(std::string (*name_of)(const opf::object*), int (*code_of)(const std::string&));

    const opf::object* type_ = nullptr;
    std::string name_;
    bool name_known_ = false;
    int name_code_ = 0;
    bool name_code_known_ = false;
    std::optional<NBXMetaDatatype> entry_;
    bool entry_known_ = false;
};
// What the run knows of the built-in Type; null outside a run (and for a
// run that asked about more Types than it keeps).
builtin_type_facts* runBuiltinTypeFacts(const opf::object* builtin);

// What the run knows of the built-in Type behind the object's datatype,
// when the object is the one whose built-in type the run answered last and
// the reads that answer came with still hold (runBuiltinTypeOf would answer
// with that Type without a look-up): a decision about a column asks its
// Type's name or catalog entry, and the rules decide a few dozen properties
// of one column in a row. Null otherwise, and where runBuiltinTypeFacts
// would answer null.
builtin_type_facts* runLastBuiltinTypeFacts(const opf::object* o);

// A Boolean value of the object (`read(o, property_id)`), and the object
// its datatype names (`read(o)`), kept within a run for as long as the
// object's model records no change.
bool runFlag(const opf::object* o, std::uint32_t property_id, bool (*read)(const opf::object*, std::uint32_t));
opf::object* runDatatype(const opf::object* o, opf::object* (*read)(const opf::object*));
// The built-in type behind the object's datatype: `resolve(read(o))`, kept
// beside the datatype's read for as long as that is (a rule's every decision
// asks it, and a look-up by datatype after the read cost as much again).
opf::object* runBuiltinTypeOf(const opf::object* o, opf::object* (*read)(const opf::object*),
                              opf::object* (*resolve)(const opf::object*));

// The object's not-inheritable mark of the property has just changed: the
// hooks of the change call this before they change anything else. While
// the mark is the only change since the reads were kept and the property
// is not the datatype, the reads stay, but for those of the marked property
// itself (of any object: the objects inheriting from this one read it
// through it): a mark changes only what its own property reads, and the
// read hooks of the flags give a default of false, which reads as no value
// does. A column's datatype rules mark some twenty properties in a row,
// Auto Increment and Row Change Timestamp among them, which the rules ask
// about every column.
void runMarkChanged(const opf::object* o, std::uint32_t property_id);
// The mark runMarkChanged was last told of, of the object's property, has
// been changed back, nothing else has changed since, and the property reads
// on the object as it did before: the object's read of it that the mark
// dropped is kept again. A column taking its template has Auto Increment
// marked and the mark lifted again, and its rules ask the flag after both.
void runMarkTakenBack(const opf::object* o, std::uint32_t property_id);

}  // namespace nbx::NBXPropertyDependency
