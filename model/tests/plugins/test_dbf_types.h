#pragma once
// Stand-ins for the front-end framework's interfaces, as far as the tests of
// the plug-in loader use them (the script source is the real interface, with
// a small table of scripts): every object says which kind it was made for
// and which module made it, so a test can tell that a binder handed back a
// usable object of the right plug-in. Shared by the tests and the test plug-ins.

#include <cstdint>

#include "dbf/database_scripts.h"

namespace dbf {

class test_object {
public:
    virtual ~test_object() = default;
    virtual std::int32_t kind() const = 0;
    // The same address for every object of one loaded module.
    virtual const void* module() const = 0;
};

class database : public test_object {};
class reverse_engineer : public test_object {
public:
    virtual database* connection() const = 0;
};
class schema_generation : public test_object {};
class parser : public test_object {};
// The script source is the real interface, which the domain library calls.
class test_scripts : public database_scripts, public test_object {};

// The test object behind a script source that a test plug-in made.
inline const test_object& made(const database_scripts& scripts) { return dynamic_cast<const test_object&>(scripts); }

}  // namespace dbf
