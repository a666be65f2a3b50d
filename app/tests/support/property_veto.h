#pragma once
// A model rule in a test's hands: attached to an object, it refuses every
// change of one property as the change is made, so that a test sees how a
// page or command takes a refusal (rolled back, the former value shown).

#include <cstdint>

#include "opf/message.h"
#include "opf/observer.h"

namespace qm::shell::testing {

class PropertyVeto : public opf::observer {
public:
    explicit PropertyVeto(std::uint32_t propertyId) : propertyId_(propertyId) {}
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_change_message* change = msg.as_property_change();
        return change == nullptr || change->property_id() != propertyId_ || !msg.flag_a();
    }

private:
    std::uint32_t propertyId_;
};

}  // namespace qm::shell::testing
