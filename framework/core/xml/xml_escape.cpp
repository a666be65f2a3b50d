#include "opf/xml_escape.h"

#include <array>
#include <string_view>

namespace opf {
namespace {

struct entity {
    char character;
    std::string_view text;
};

// The entity texts are part of the model file format; CR and LF have no
// closing semicolon there.
constexpr std::array<entity, 7> entities{{
    {'&', "&amp;"},
    {'<', "&lt;"},
    {'>', "&gt;"},
    {'"', "&quot;"},
    {'\'', "&apos;"},
    {'\r', "&#13"},
    {'\n', "&#10"},
}};

const entity* entity_for(char c) {
    for (const entity& e : entities)
        if (e.character == c) return &e;
    return nullptr;
}

}  // namespace

// One pass over the text gives the same result as replacing the characters
// one after the other in table order: no entity text contains a character
// that a later replacement would touch, and ampersands come first.
std::string process_xml_data(std::string text) {
    std::size_t extra = 0;
    for (char c : text)
        if (const entity* e = entity_for(c)) extra += e->text.size() - 1;
    if (extra == 0) return text;

    std::string escaped;
    escaped.reserve(text.size() + extra);
    for (char c : text) {
        if (const entity* e = entity_for(c))
            escaped.append(e->text);
        else
            escaped.push_back(c);
    }
    return escaped;
}

// Every ampersand in escaped text starts one of the seven entity texts, and
// none of them is a prefix of another, so reading left to right and replacing
// each entity once gives back exactly the text that was escaped. An ampersand
// that starts no entity (text that was never escaped) is kept as it is.
std::string& reverse_process_xml_data(std::string& text) {
    std::size_t write = 0;
    std::size_t read = 0;
    const std::size_t size = text.size();
    while (read < size) {
        char c = text[read];
        std::size_t consumed = 1;
        if (c == '&') {
            const std::string_view rest(text.data() + read, size - read);
            for (const entity& e : entities) {
                if (rest.starts_with(e.text)) {
                    c = e.character;
                    consumed = e.text.size();
                    break;
                }
            }
        }
        text[write++] = c;
        read += consumed;
    }
    text.resize(write);
    return text;
}

}  // namespace opf
