#pragma once
// Structural checks of generated Transact-SQL where no server of the family
// runs here: the script splits into batches ended by GO lines, each batch
// closes its brackets, quotes, string literals and parentheses, and no
// statement drops what an alter script must keep.

#include <string>
#include <vector>

namespace sqs_test {

struct sqs_batch_problem {
    std::string batch;
    std::string what;
};

// The batches of a script whose statements end with "\nGO\n"; a text after
// the last GO is reported as a batch without its end.
inline std::vector<std::string> sqs_batches(const std::string& script, std::vector<sqs_batch_problem>& problems) {
    std::vector<std::string> batches;
    std::size_t start = 0;
    while (start < script.size()) {
        const std::size_t end = script.find("\nGO\n", start);
        if (end == std::string::npos) {
            const std::string rest = script.substr(start);
            if (rest.find_first_not_of(" \t\r\n") != std::string::npos) problems.push_back({rest, "no GO after it"});
            break;
        }
        batches.push_back(script.substr(start, end - start));
        start = end + 4;
    }
    return batches;
}

// What is wrong with one batch's lexical structure: an unclosed [name],
// "name" or 'literal', a comment-free unbalanced parenthesis.
inline std::string sqs_lexical_problem(const std::string& batch) {
    int depth = 0;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const char c = batch[i];
        if (c == '-' && i + 1 < batch.size() && batch[i + 1] == '-') {
            i = batch.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (c == '[' || c == '"' || c == '\'') {
            const char close = c == '[' ? ']' : c;
            std::size_t j = i + 1;
            for (;; ++j) {
                if (j >= batch.size()) return std::string("unclosed ") + c;
                if (batch[j] == close) {
                    if (j + 1 < batch.size() && batch[j + 1] == close) {
                        ++j;  // a doubled quote stands for itself
                        continue;
                    }
                    break;
                }
            }
            i = j;
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) return "a ) without its (";
    }
    return depth == 0 ? std::string() : std::string("a ( without its )");
}

// Every problem of the script: batches, lexical structure and, for an alter
// script, a DROP TABLE of a table that is not a rebuild's temporary copy or a
// DROP SEQUENCE (a sequence keeps its value).
inline std::vector<sqs_batch_problem> sqs_script_problems(const std::string& text, bool alter) {
    std::vector<sqs_batch_problem> problems;
    // The templates end their lines with CR LF, as the server's tools do.
    std::string script;
    script.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) script += text[i];
    for (const std::string& batch : sqs_batches(script, problems)) {
        if (batch.find_first_not_of(" \t\r\n") == std::string::npos) problems.push_back({batch, "an empty batch"});
        const std::string lexical = sqs_lexical_problem(batch);
        if (!lexical.empty()) problems.push_back({batch, lexical});
        if (!alter) continue;
        const std::size_t drop = batch.find("DROP TABLE ");
        if (drop != std::string::npos && batch.find("QM_TEMP_", drop) == std::string::npos)
            problems.push_back({batch, "drops a table and its rows"});
        if (batch.find("DROP SEQUENCE") != std::string::npos) problems.push_back({batch, "drops a sequence"});
        if (batch.find("CONSTRAINT") != std::string::npos &&
            (batch.find(" ENABLE") != std::string::npos || batch.find(" DISABLE") != std::string::npos))
            problems.push_back({batch, "switches a constraint by a word the server does not know"});
    }
    return problems;
}

}  // namespace sqs_test
