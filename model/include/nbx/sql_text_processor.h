#pragma once
// Cuts what surrounds the body of a routine or trigger source: the leading
// declaration words, the routine's name after them, and at the end the
// closing END, an optional repetition of the name and the semicolons. The
// lines are the caller's and are edited in place; the header words are the
// processor's own copy and are used up, so a second process() starts from
// what the first left. Words match in any letter case; the name may stand in
// double quotes. A "--" starts a comment only outside string literals and
// quoted names.

#include <functional>
#include <string>
#include <vector>

namespace nbx {

class NBXSQLTextProcessor {
public:
    NBXSQLTextProcessor(std::vector<std::string>& lines, const std::string& name,
                        const std::vector<std::string>& header_words);
    NBXSQLTextProcessor(const NBXSQLTextProcessor& other) = default;
    // Takes the name and the header words; the source keeps the lines and is left with neither.
    NBXSQLTextProcessor(NBXSQLTextProcessor&& other) noexcept;
    NBXSQLTextProcessor& operator=(const NBXSQLTextProcessor&) = delete;
    NBXSQLTextProcessor& operator=(NBXSQLTextProcessor&&) = delete;
    ~NBXSQLTextProcessor() = default;

    // The body: the remaining lines joined with nothing between them.
    std::string process() const;

private:
    static bool is_empty_string(const std::string& line);
    static bool remove_comment(std::string& line);
    static bool replace_word(std::string& line, const std::string& word, bool allow_quotes);
    static bool replace_word_back(std::string& line, const std::string& word, bool allow_quotes);
    static bool replace_char_back(std::string& line, char c);
    std::string processed_string() const;
    // The head: false when a word was not found (the text is then returned as it is).
    bool process_head() const;
    void process_tail() const;

    std::reference_wrapper<std::vector<std::string>> lines_;
    std::string name_;
    mutable std::vector<std::string> header_words_;
};

}  // namespace nbx
