#pragma once
// Whether an object exists only because of another object: it is created
// and deleted with that object, and the user may not delete it alone.

namespace opf {
class object;
}

namespace nbx::services {

// A LOB storage of anything but a column goes with its owner; every other
// object exists for another while it depends on deep inheritance (its local
// "Inheritance Dependent Parents" lists a parent). False for null.
bool isExistenceDependent(const opf::object* o);

}  // namespace nbx::services
