// Limits, quoting characters and scripts folders of the families. Several
// families answer the same constant; one definition serves them.

#include "catalog/kind_table.h"
#include "nbx/database_families.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"

namespace nbx {
namespace {

constexpr std::uint16_t name_length_128 = 128;
constexpr std::uint16_t name_length_64 = 64;
constexpr std::uint16_t name_length_256 = 256;
// PostgreSQL keeps at most NAMEDATALEN - 1 = 63 bytes of an identifier and
// cuts a longer one: a limit of 64 would let two model names that differ only
// in their 64th character become one on the server.
constexpr std::uint16_t postgresql_name_length = 63;
constexpr std::uint32_t comment_length_2000 = 2000;
constexpr std::uint32_t comment_length_256 = 256;
constexpr std::uint32_t comment_length_254 = 254;

// The 31 characters that force quoting of a name in most families. Comma,
// number sign, dollar sign, low line and vertical line are not among them.
constexpr char shared_special_characters[] = " \t\n\r\"'():.@!%&*+`-/;<>=?\\[]^~{}";
static_assert(sizeof(shared_special_characters) - 1 == 31);

std::string shared_specials() { return shared_special_characters; }

std::string folder_of(catalog::family f) { return std::string(catalog::familyRow(f).scripts_folder); }

}  // namespace

std::uint16_t NBXDatabaseOracle::maximumNameLength(std::uint32_t) { return name_length_128; }
std::uint32_t NBXDatabaseOracle::maximumCommentLength(std::uint32_t) { return 0; }
std::string NBXDatabaseOracle::specialCharacters() { return shared_specials(); }
std::string NBXDatabaseOracle::databaseScriptsFolder() { return folder_of(catalog::family::oracle); }

std::uint16_t NBXDatabaseMySQL::maximumNameLength() { return name_length_64; }
std::uint32_t NBXDatabaseMySQL::maximumCommentLength(std::uint32_t type) {
    if (type == meta_type::table) return 60;
    if (type == meta_type::column) return 255;
    return 0;
}
std::uint32_t NBXDatabaseMySQL::maximumCommentLength(std::uint32_t kind, std::uint32_t type) {
    if (!is55(kind)) return maximumCommentLength(type);
    if (type == meta_type::table) return 2048;
    if (type == meta_type::column) return 1024;
    return 0;
}
std::string NBXDatabaseMySQL::specialCharacters() { return shared_specials(); }
std::string NBXDatabaseMySQL::databaseScriptsFolder() { return folder_of(catalog::family::mysql); }

std::uint16_t NBXDatabaseODBC::maximumNameLength() { return name_length_256; }
std::uint32_t NBXDatabaseODBC::maximumCommentLength(std::uint32_t) { return comment_length_256; }
std::string NBXDatabaseODBC::specialCharacters() { return shared_specials(); }
std::string NBXDatabaseODBC::databaseScriptsFolder() { return folder_of(catalog::family::odbc); }

std::uint16_t NBXDatabaseSQLServer::maximumNameLength() { return name_length_128; }
std::uint32_t NBXDatabaseSQLServer::maximumCommentLength(std::uint32_t) { return comment_length_2000; }
std::string NBXDatabaseSQLServer::specialCharacters() {
    std::string text = shared_specials();
    text.erase(text.find('.'), 1);
    text += '.';
    return text;
}
std::string NBXDatabaseSQLServer::databaseScriptsFolder() { return folder_of(catalog::family::sql_server); }

std::uint16_t NBXDatabaseDB2::maximumNameLength() { return name_length_128; }
std::uint32_t NBXDatabaseDB2::maximumCommentLength(std::uint32_t) { return comment_length_254; }
std::string NBXDatabaseDB2::specialCharacters() { return shared_specials(); }
std::string NBXDatabaseDB2::databaseScriptsFolder() { return folder_of(catalog::family::db2_luw); }
bool NBXDatabaseDB2::validatePageSize(std::int32_t pageSize) {
    if (pageSize == 4096 || pageSize == 8192 || pageSize == 16384 || pageSize == 32768) return true;
    // The refusal stands whether or not the host shows why.
    NBXException::showWarning("Page Size must be one of 4K, 8K, 16K or 32K", NBXException::MsgBoxInvalidPageSize);
    return false;
}

std::uint16_t NBXDatabaseDB2zOS::maximumNameLength(std::uint32_t type) {
    if (type == meta_type::bufferpool || type == meta_type::tablespace) return 8;
    if (type == meta_type::database) return 24;
    return name_length_128;
}
std::uint32_t NBXDatabaseDB2zOS::maximumCommentLength(std::uint32_t) { return comment_length_254; }
std::string NBXDatabaseDB2zOS::databaseScriptsFolder() { return folder_of(catalog::family::db2_zos); }

std::uint16_t NBXDatabaseAccess::maximumNameLength() { return name_length_128; }
std::uint32_t NBXDatabaseAccess::maximumCommentLength(std::uint32_t) { return comment_length_2000; }
std::string NBXDatabaseAccess::specialCharacters() { return {}; }
std::string NBXDatabaseAccess::databaseScriptsFolder() { return folder_of(catalog::family::access); }
bool NBXDatabaseAccess::datatypeAreEquivalent(std::string_view, std::string_view) { return false; }

std::uint16_t NBXDatabasePSQL::maximumNameLength() { return postgresql_name_length; }
std::uint32_t NBXDatabasePSQL::maximumCommentLength(std::uint32_t) { return 0; }
std::string NBXDatabasePSQL::specialCharacters() { return shared_specials(); }
std::string NBXDatabasePSQL::databaseScriptsFolder() { return folder_of(catalog::family::postgresql); }

std::uint16_t NBXDatabaseLogical::maximumNameLength() { return 512; }
std::uint32_t NBXDatabaseLogical::maximumCommentLength(std::uint32_t) { return 200000; }
std::string NBXDatabaseLogical::specialCharacters() { return {}; }
std::string NBXDatabaseLogical::databaseScriptsFolder() { return folder_of(catalog::family::logical); }

std::uint16_t NBXDatabaseCtree::maximumNameLength() { return name_length_64; }
std::uint32_t NBXDatabaseCtree::maximumCommentLength(std::uint32_t) { return comment_length_256; }
std::string NBXDatabaseCtree::specialCharacters() { return shared_specials(); }
std::string NBXDatabaseCtree::databaseScriptsFolder() { return folder_of(catalog::family::ctree); }

std::uint16_t NBXDatabaseADO::maximumNameLength() { return name_length_256; }
std::uint32_t NBXDatabaseADO::maximumCommentLength(std::uint32_t) { return comment_length_256; }
std::string NBXDatabaseADO::specialCharacters() { return shared_specials(); }
std::string NBXDatabaseADO::databaseScriptsFolder() { return "ADO"; }

}  // namespace nbx
