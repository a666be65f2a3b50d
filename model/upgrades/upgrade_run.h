#pragma once
// One run of the upgrade sequence over a model read from an older file: the
// file's version and the model's kind, and what the steps could not upgrade.
// Every change a step makes goes through here, so that a refused one is
// named (which object, which change) instead of vanishing: the sequence then
// refuses the file with that text, or opens it and tells the user.

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class abstract_property;
class model;
class object;
class transaction_object;
}  // namespace opf

namespace nbx::upgrades {

// The meta model version a file was written with.
struct file_version {
    std::int32_t major = 0;
    std::int32_t minor = 0;

    // Every version whose major is below `a`, and major `a` with minor at most `b`.
    bool upTo(std::int32_t a, std::int32_t b) const { return major < a || (major == a && minor <= b); }
    // Every version whose major is at most `a`.
    bool upToMajor(std::int32_t a) const { return major <= a; }
    // Major `a` with minor from `from` to `to`.
    bool within(std::int32_t a, std::int32_t from, std::int32_t to) const {
        return major == a && minor >= from && minor <= to;
    }
};

class upgrade_run {
public:
    upgrade_run(opf::model* m, file_version version);

    opf::model* model() const { return model_; }
    opf::object* root() const { return root_; }
    std::uint32_t kind() const { return kind_; }
    file_version version() const { return version_; }
    bool isOracleKind() const;

    // The changes of the steps; false when refused, the refusal recorded.
    [[nodiscard]] bool set(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value);
    [[nodiscard]] bool setReference(opf::object* o, std::uint32_t property_id, opf::object* target);
    // Deleting an absent value succeeds.
    [[nodiscard]] bool erase(opf::object* o, std::uint32_t property_id);
    [[nodiscard]] bool appendElement(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value);
    opf::object* create(std::uint32_t type, opf::object* owner);
    [[nodiscard]] bool deleteObject(opf::object* o);
    [[nodiscard]] bool inheritFrom(opf::object* o, opf::object* parent);

    // Records what could not be upgraded for a reason of the step's own
    // (not a refused change).
    void problem(const opf::object* o, const std::string& why);

    // Each step runs in a transaction of its own inside the caller's. A
    // refused change rolls that transaction back whole (the framework's
    // rule), so after one the step changes nothing more: every later change
    // answers false.
    void beginStep(opf::transaction_object* step);
    // False once the step's transaction has been rolled back.
    bool intact();
    // What the current step could not upgrade, in the order met.
    const std::vector<std::string>& problems() const { return problems_; }

    // "Table "ORDERS" (id 12)", or "the model" for the root.
    std::string describe(const opf::object* o) const;
    std::string propertyName(std::uint32_t property_id) const;

private:
    void refused(const opf::object* o, const std::string& what);

    opf::model* model_;
    opf::object* root_;
    std::uint32_t kind_;
    file_version version_;
    std::vector<std::string> problems_;
    opf::transaction_object* step_ = nullptr;
    bool rolled_back_ = false;
};

// Every object of the tree below `from` and `from` itself: `from` first,
// then each child in child order, depth first.
std::vector<opf::object*> wholeTree(opf::object* from);

// The children of the root of one type, in child order.
std::vector<opf::object*> rootChildren(const upgrade_run& run, std::uint32_t type);

// A stored whole number of any width (32-bit, long, 64-bit, 16-bit), or
// nothing.
bool storedNumber(const opf::object* o, std::uint32_t property_id, std::int64_t& value);
bool numberOf(const opf::abstract_property* value, std::int64_t& number);

}  // namespace nbx::upgrades

namespace nbx::upgrades {

// Creates a template of the type under the root, marks it the built-in
// default ("<default>", built in, cannot be deleted) and makes it the
// root's default through `root_property`. Null when the creation was
// refused; a refused mark or reference is recorded in the run and leaves
// the template in place.
opf::object* createDefaultTemplate(upgrade_run& run, std::uint32_t type, std::uint32_t root_property,
                                   bool* complete = nullptr);

}  // namespace nbx::upgrades
