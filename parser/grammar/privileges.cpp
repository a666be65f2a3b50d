#include "privileges.h"

#include <string>
#include <utility>

#include "lexical.h"

namespace qmparser {

namespace {

// A character of a role name that the server writes without quotes. The
// server quotes every name that holds anything but letters, digits and "_";
// "#", "$" and bytes above ASCII are taken as well, for lists written by
// hand or by a server in a single-byte encoding.
constexpr bool is_bare_role_character(char c) { return is_ialnum(c) || static_cast<unsigned char>(c) >= 0x80; }

// A role name: in double quotes (a doubled quote standing for one), or bare.
// A bare name is read as the server writes it, so SQL keywords ("all",
// "select") and names that begin with a digit or "_" are role names too.
bool parse_role_name(cursor& c, identifier& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (c.peek() == '"') {
        if (!parse_identifier(c, out)) return false;
        return cp.commit();
    }
    while (!c.at_end() && is_bare_role_character(c.peek())) c.advance();
    if (c.pos() == start) return false;
    out.text.assign(c.text().substr(start, c.pos() - start));
    out.quotes = quote_kind::none;
    out.where = c.record(start);
    return cp.commit();
}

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
        if (c.token('/') && parse_role_name(c, name)) {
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
    if (parse_role_name(c, grantee)) out.grantee = std::move(grantee);
    if (!parse_psql_permissions(c, out)) return false;
    return cp.commit();
}

// An array element in double quotes, as the server writes an item that
// holds a quote, blank or comma: a backslash stands before each quote or
// backslash inside it. The element is unquoted and must hold one whole item;
// it must end the list or be followed by ",". The names read from it span
// the whole element.
bool parse_quoted_psql_privs_item(cursor& c, psql_privs_item& out) {
    checkpoint cp(c);
    c.skip();
    const std::size_t start = c.pos();
    if (c.peek() != '"') return false;
    c.advance();
    std::string element;
    for (;;) {
        if (c.at_end()) return false;
        char next = c.peek();
        c.advance();
        if (next == '"') break;
        if (next == '\\') {
            if (c.at_end()) return false;
            next = c.peek();
            c.advance();
        }
        element.push_back(next);
    }
    {
        checkpoint ahead(c);
        if (!c.token(',')) {
            c.skip();
            if (!c.at_end()) return false;
        }
    }
    cursor inside(element);
    psql_privs_item item;
    if (!parse_psql_privs_item(inside, item)) return false;
    inside.skip();
    if (!inside.at_end()) return false;
    const span where = c.record(start);
    if (item.grantee.where.recorded()) item.grantee.where = where;
    if (item.grantor.where.recorded()) item.grantor.where = where;
    out = std::move(item);
    return cp.commit();
}

// One element of the list: quoted by the server, or bare.
bool parse_psql_privs_element(cursor& c, psql_privs_item& out) {
    return parse_quoted_psql_privs_item(c, out) || parse_psql_privs_item(c, out);
}

}  // namespace

bool parse_psql_privs_strings(cursor& c, psql_privs_strings& out) {
    psql_privs_item first;
    if (!parse_psql_privs_element(c, first)) return false;
    out.push_back(std::move(first));
    for (;;) {
        checkpoint cp(c);
        psql_privs_item next;
        if (!c.token(',') || !parse_psql_privs_element(c, next)) break;
        out.push_back(std::move(next));
        cp.commit();
    }
    return true;
}

}  // namespace qmparser
