// qm-metamodel-dump: initialises the framework with the domain's builder, as
// the program does, and writes the application meta model to standard output
// as JSON Lines (tools/metamodel_dump.h).

#include <iostream>

#include "nbx/meta_builder.h"
#include "opf/framework.h"
#include "tools/metamodel_dump.h"

int main() {
    opf::framework& fw = opf::framework::instance();
    nbx::NBXMetaBuilder builder;
    fw.initialize(builder);
    if (!nbx::writeMetaModelDump(fw, std::cout)) {
        std::cerr << "qm-metamodel-dump: could not write the dump\n";
        return 1;
    }
    return 0;
}
