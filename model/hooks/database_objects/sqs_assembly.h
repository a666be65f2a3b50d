#pragma once
// SQL Server assemblies and partition schemes: their type tests, the place
// of a filegroup in a scheme, and what they need to be complete.

#include <cstdint>
#include <string>

namespace opf {
class object;
}

namespace nbx::database_objects {

// Assembly (188).
class NBXSQSAssembly {
public:
    NBXSQSAssembly() = delete;

    static bool isAssembly(std::uint32_t type);
    static bool isAssembly(const opf::object* o);
    // False without specifiers or bits; the reason goes to `message`.
    static bool isComplete(const opf::object* o, std::string* message);
};

// Partition Scheme (187).
class NBXSQSPartitionScheme {
public:
    NBXSQSPartitionScheme() = delete;

    static bool isSQSPartitionScheme(std::uint32_t type);
    static bool isSQSPartitionScheme(const opf::object* o);
    // The place of the filegroup in "Filegroups"; all ones when absent.
    static std::uint32_t filegroupPosition(const opf::object* scheme, const opf::object* filegroup);
    // False without a partition function or filegroups; the reasons go to
    // `message`.
    static bool isComplete(const opf::object* o, std::string* message);
};

}  // namespace nbx::database_objects
