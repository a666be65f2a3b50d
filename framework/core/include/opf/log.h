#pragma once
// The framework's plain text log, "opf_logger.log" in the working directory.
// One line per call: date, time, seconds since the previous line, message.

#include <fstream>
#include <string>

namespace opf {

class opf_logger {
public:
    virtual ~opf_logger() = default;
    // The formatted operations fill a printf-style format whose conversions
    // are all "%s". Each answers false, writing nothing, once the log file
    // could not be opened or a write failed.
    virtual bool log(const std::string& format, const std::string& a1, const std::string& a2, const std::string& a3,
                     const std::string& a4, const std::string& a5) = 0;
    virtual bool log(const std::string& format, const std::string& a1, const std::string& a2, const std::string& a3,
                     const std::string& a4) = 0;
    virtual bool log(const std::string& format, const std::string& a1, const std::string& a2,
                     const std::string& a3) = 0;
    virtual bool log(const std::string& format, const std::string& a1, const std::string& a2) = 0;
    virtual bool log(const std::string& format, const std::string& a1) = 0;
    // The text is written unchanged, "%" included.
    virtual bool log(const std::string& text) = 0;
};

class opf_logger_impl : public opf_logger {
public:
    static constexpr const char* default_file_name = "opf_logger.log";

    // Opens (truncating) the file; on failure tells the user
    // "unable to open log file <name>" and keeps the logger failed.
    explicit opf_logger_impl(const std::string& file_name = default_file_name);

    bool log(const std::string& format, const std::string& a1, const std::string& a2, const std::string& a3,
             const std::string& a4, const std::string& a5) override;
    bool log(const std::string& format, const std::string& a1, const std::string& a2, const std::string& a3,
             const std::string& a4) override;
    bool log(const std::string& format, const std::string& a1, const std::string& a2, const std::string& a3) override;
    bool log(const std::string& format, const std::string& a1, const std::string& a2) override;
    bool log(const std::string& format, const std::string& a1) override;
    bool log(const std::string& text) override;

private:
    bool write_line(const std::string& message);
    std::ofstream out_;
};

}  // namespace opf
