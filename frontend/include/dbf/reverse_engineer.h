#pragma once
// A reverse-engineering engine as the program drives it: given a context
// (a re_context) and a connection, it reads a database into the context's
// model. The engines live in the database readers' plug-ins, each a
// subclass of base_reverse_engineer.
//
// Objects cross library boundaries through their virtual tables: the order
// of the virtual operations is part of the interface and every
// implementation keeps it.

#include <string>
#include <vector>

namespace opf {
class object;
}

namespace dbf {

class context;
// The connection to a database, made by the connection layer outside this
// system; the engine reads through it.
class database;

class reverse_engineer {
public:
    reverse_engineer() = default;
    reverse_engineer(const reverse_engineer&) {}
    reverse_engineer& operator=(const reverse_engineer&) { return *this; }
    virtual ~reverse_engineer() {}

    // The context to report to (a re_context).
    virtual void set_context(context* context) = 0;
    // Forgets the state of a previous run.
    virtual void reset() = 0;
    // Runs the whole reverse engineering into the context's model; true on success.
    virtual bool do_reverse_engineer() = 0;
    // The database type of the engine.
    virtual unsigned database_type() = 0;
    // Switches the run's log file on or off.
    virtual void logging_on(bool on) = 0;
    // An operation of the database readers of their own; nothing here calls it.
    virtual bool plugin_request(const std::string& request) = 0;
    // The connection to read from.
    virtual void set_database(database* connection) = 0;
    // The names of the objects of a type that the source offers.
    virtual bool query_object_type_names(opf::object* owner, unsigned type, std::vector<std::string>& names) = 0;
    // Whether the source's databases have objects of the type at all (the
    // engine reads them, or names them as the model cannot hold them); a
    // type asked for by name that they do not have is the asker's error.
    virtual bool reads_object_type(unsigned type) {
        (void)type;
        return true;
    }
};

}  // namespace dbf
