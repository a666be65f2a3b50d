#pragma once
// The edits the security pages share. Each runs in one named transaction
// that is kept only when the model took every step of it; a refusal rolls
// the transaction back and is told to the user (through the model's
// message callback) rather than passing for success.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace opf {
class abstract_property;
class object;
}  // namespace opf

namespace qm::pages {

// Tells the user that the model refused an edit.
void reportRefusal(const std::string& text);

// Sets the value on every object for which `differs` holds, in the
// transaction "Change <property name>"; nothing is kept when one object
// refuses (the refusal is reported). True when nothing was refused.
bool setOnAll(const std::vector<opf::object*>& objects, std::uint32_t propertyId, const opf::abstract_property& value,
              const std::function<bool(const opf::object&)>& differs);

// A new grant of the type under the user or role, with the property set;
// null (the refusal reported) when the model refused either. Runs inside
// the transaction the caller holds open.
opf::object* createGrant(opf::object* holder, std::uint32_t type, std::uint32_t propertyId,
                         const opf::abstract_property& value);

// Runs `edit` in the named transaction on the object's model and keeps it
// only when `edit` answered true and the commit went through; otherwise
// rolls it back and reports `refusal`.
bool inTransaction(const opf::object* on, const std::string& name, const std::string& refusal,
                   const std::function<bool()>& edit);

}  // namespace qm::pages
