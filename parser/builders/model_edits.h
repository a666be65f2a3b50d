// How the builders change the model. Every value is set, and every object
// made, inside a transaction of its own nested in the build's: the model
// rolls back its innermost open transaction when a hook refuses a change, so
// a refused value takes back only itself and the build goes on, while the
// caller's transaction stays open.

#ifndef QMPARSER_BUILDERS_MODEL_EDITS_H
#define QMPARSER_BUILDERS_MODEL_EDITS_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace opf {
class abstract_property;
class object;
class transaction_object;
}  // namespace opf

namespace qmparser {

// True when the model stored the value.
bool set_value(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value);
bool set_flag(opf::object* o, std::uint32_t property_id, bool value = true);
bool set_text(opf::object* o, std::uint32_t property_id, std::string_view text);
// A list of strings.
bool set_texts(opf::object* o, std::uint32_t property_id, const std::vector<std::string>& texts);
// True when the object no longer holds a value of its own.
bool delete_value(opf::object* o, std::uint32_t property_id);

// Makes an object of the type under the owner and runs `fill` on it, all in
// one transaction: when the model refuses the object or `fill` answers
// false, nothing of it stays. Null then.
opf::object* create_child(std::uint32_t type, opf::object* owner,
                          const std::function<bool(opf::object*)>& fill = nullptr);

// The transaction of one entry point on the object's model: nested in the
// caller's open transaction, or the undo step of its own when none is open.
// Rolled back when it goes out of scope without a commit.
class edit_transaction {
public:
    edit_transaction(opf::object* o, const char* name);
    ~edit_transaction();
    edit_transaction(const edit_transaction&) = delete;
    edit_transaction& operator=(const edit_transaction&) = delete;

    // False once a refused change rolled it back.
    bool is_open() const;
    [[nodiscard]] bool commit();
    void rollback();

private:
    std::unique_ptr<opf::transaction_object> transaction_;
};

// The name of the object's meta type, for messages.
std::string type_name(std::uint32_t type);

}  // namespace qmparser

#endif  // QMPARSER_BUILDERS_MODEL_EDITS_H
