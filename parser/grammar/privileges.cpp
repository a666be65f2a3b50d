#include "privileges.h"

#include <utility>

#include "lexical.h"

namespace qmparser {

namespace {

// "=", the privilege letters (a letter may carry the grant-option mark "*"),
// and an optional "/" with the grantor.
bool parse_psql_permissions(cursor& c, psql_privs_item& out) {
    checkpoint cp(c);
    if (!c.token('=')) return false;
    std::string letters;
    for (;;) {
        const std::size_t before = c.pos();
        c.skip();
        if (!is_letter(c.peek())) {
            c.restore(before);
            break;
        }
        letters.push_back(c.peek());
        c.advance();
        if (c.peek() == '*') c.advance();  // granted with the grant option: still granted
    }
    {
        checkpoint grantor(c);
        identifier name;
        if (c.token('/') && parse_identifier(c, name)) {
            out.grantor = std::move(name);
            grantor.commit();
        }
    }
    out.letters = std::move(letters);
    return cp.commit();
}

bool parse_psql_privs_item(cursor& c, psql_privs_item& out) {
    checkpoint cp(c);
    identifier grantee;
    if (parse_identifier(c, grantee)) out.grantee = std::move(grantee);
    if (!parse_psql_permissions(c, out)) return false;
    return cp.commit();
}

}  // namespace

bool parse_psql_privs_strings(cursor& c, psql_privs_strings& out) {
    psql_privs_item first;
    if (!parse_psql_privs_item(c, first)) return false;
    out.push_back(std::move(first));
    for (;;) {
        checkpoint cp(c);
        psql_privs_item next;
        if (!c.token(',') || !parse_psql_privs_item(c, next)) break;
        out.push_back(std::move(next));
        cp.commit();
    }
    return true;
}

}  // namespace qmparser
