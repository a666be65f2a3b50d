#pragma once
// Enumerated property values and their display texts: a relation's Migrate
// Option 3 reads "Index", an index's PAD_INDEX true reads "ON". One
// process-wide registry holds a translator per (database kind, meta type,
// property); kind 0 is the translator of any database, and a translator
// registered for a database kind serves every later version of it too.
// Texts are looked up ignoring letter case.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "opf/string_utils.h"

namespace opf {
class abstract_property;
class object;
}  // namespace opf

namespace nbx {

class NBXAbstractTranslator {
public:
    NBXAbstractTranslator() = default;
    NBXAbstractTranslator(const NBXAbstractTranslator&) = default;
    NBXAbstractTranslator& operator=(const NBXAbstractTranslator&) = default;
    virtual ~NBXAbstractTranslator() = default;

    // Every display text, in ascending order of the values.
    virtual std::vector<std::string> stringValues() const = 0;
    // Whether its texts are the whole choice list, without the generic ones.
    virtual bool isComplete() const = 0;
};

// Orders texts by their upper-case characters; a prefix comes first.
struct ignore_case_less {
    bool operator()(const std::string& a, const std::string& b) const { return opf::compare_no_case(a, b) < 0; }
};

template <class T>
class NBXTranslator final : public NBXAbstractTranslator {
public:
    void addKeyValuePair(T value, const std::string& text) {
        byValue_[value] = text;
        byText_[text] = value;
    }
    bool getKeyValue(const std::string& text, T& value) const {
        const auto found = byText_.find(text);
        if (found == byText_.end()) return false;
        value = found->second;
        return true;
    }
    bool getStringValue(T value, std::string& text) const {
        const auto found = byValue_.find(value);
        if (found == byValue_.end()) return false;
        text = found->second;
        return true;
    }
    std::vector<std::string> stringValues() const override {
        std::vector<std::string> texts;
        texts.reserve(byValue_.size());
        for (const auto& [value, text] : byValue_) texts.push_back(text);
        return texts;
    }
    bool isComplete() const override { return complete_; }
    void setAsComplete() { complete_ = true; }

private:
    std::map<T, std::string> byValue_;
    std::map<std::string, T, ignore_case_less> byText_;
    bool complete_ = false;
};

class NBXPropertyTranslator {
public:
    // Built on first use, once the application meta model is complete.
    static NBXPropertyTranslator& instance();

    NBXPropertyTranslator(const NBXPropertyTranslator&) = delete;
    NBXPropertyTranslator& operator=(const NBXPropertyTranslator&) = delete;

    // The translator registered under exactly this key, or null.
    const NBXAbstractTranslator* translator(std::uint32_t type, std::uint32_t property_id,
                                            std::uint32_t database_kind) const;

    // Whether a translator of any database kind (the generic one included) is
    // registered for the property of the type. Most properties have none: a
    // read of their text need not work out the object's database at all.
    bool translatesAny(std::uint32_t type, std::uint32_t property_id) const {
        return translated_.contains(pairKey(type, property_id));
    }

    // The display text of the value: the database kind's translator first,
    // then the generic one. False, with `text` untouched, when neither knows it.
    bool getStringValue(std::uint32_t type, std::uint32_t property_id, std::string& text,
                        const opf::abstract_property* value, std::uint32_t database_kind) const;

    // The value whose display text this is; the property's datatype must be
    // exactly Boolean, Short, Integer or Long respectively.
    bool getBoolKeyValue(std::uint32_t type, std::uint32_t property_id, const std::string& text, bool& value,
                         std::uint32_t database_kind) const;
    bool getShortKeyValue(std::uint32_t type, std::uint32_t property_id, const std::string& text, std::int16_t& value,
                          std::uint32_t database_kind) const;
    bool getIntKeyValue(std::uint32_t type, std::uint32_t property_id, const std::string& text, std::int32_t& value,
                        std::uint32_t database_kind) const;
    bool getLongKeyValue(std::uint32_t type, std::uint32_t property_id, const std::string& text, std::int32_t& value,
                         std::uint32_t database_kind) const;

    // The texts a user may choose for the property: the database kind's
    // texts, followed (unless its translator is complete) by the generic
    // texts it lacks.
    std::vector<std::string> choices(std::uint32_t type, std::uint32_t property_id, std::uint32_t database_kind) const;

private:
    NBXPropertyTranslator();
    ~NBXPropertyTranslator() = default;

    using key = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;  // kind, type, property
    static std::uint64_t pairKey(std::uint32_t type, std::uint32_t property_id) {
        return (std::uint64_t{type} << 32) | property_id;
    }
    void addTranslator(std::uint32_t type, std::uint32_t property_id, const NBXAbstractTranslator* t,
                       std::uint32_t database_kind);
    template <class T>
    bool keyValue(std::uint32_t type, std::uint32_t property_id, const std::string& text, T& value,
                  std::uint32_t database_kind, std::uint32_t datatype) const;

    std::map<key, const NBXAbstractTranslator*> translators_;
    std::unordered_set<std::uint64_t> translated_;  // the (type, property) pairs of translators_, of any kind
    std::vector<std::unique_ptr<NBXAbstractTranslator>> owned_;
};

}  // namespace nbx
