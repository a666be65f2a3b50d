#pragma once
// Whether a meta type is a singleton property holder: a child type that
// exists at most once per owner and carries properties that belong, for the
// user, to the owner. Tools outside the model (the object search) offer
// such properties as the owner's own.

#include <cstdint>

namespace nbx {

// The type derives from Singleton Property Holder.
bool isSingletonPropertyHolderType(std::uint32_t type);

}  // namespace nbx
