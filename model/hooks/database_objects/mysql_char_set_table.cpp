#include "hooks/database_objects/mysql_char_set_table.h"

#include <iterator>

namespace nbx::database_objects::mysql_char_sets {
namespace {

constexpr std::string_view collations_big5[] = {"big5_chinese_ci", "big5_bin"};
constexpr std::string_view collations_dec8[] = {"dec8_swedish_ci", "dec8_bin"};
constexpr std::string_view collations_cp850[] = {"cp850_general_ci", "cp850_bin"};
constexpr std::string_view collations_hp8[] = {"hp8_english_ci", "hp8_bin"};
constexpr std::string_view collations_koi8r[] = {"koi8r_general_ci", "koi8r_bin"};
constexpr std::string_view collations_latin1[] = {"latin1_german1_ci", "latin1_swedish_ci", "latin1_danish_ci",
                                                  "latin1_german2_ci", "latin1_bin",        "latin1_general_ci",
                                                  "latin1_general_cs", "latin1_spanish_ci"};
constexpr std::string_view collations_latin2[] = {"latin2_czech_cs", "latin2_general_ci", "latin2_hungarian_ci",
                                                  "latin2_croatian_ci", "latin2_bin"};
constexpr std::string_view collations_swe7[] = {"swe7_swedish_ci", "swe7_bin"};
constexpr std::string_view collations_ascii[] = {"ascii_general_ci", "ascii_bin"};
constexpr std::string_view collations_ujis[] = {"ujis_japanese_ci", "ujis_bin"};
constexpr std::string_view collations_sjis[] = {"sjis_japanese_ci", "sjis_bin"};
constexpr std::string_view collations_hebrew[] = {"hebrew_general_ci", "hebrew_bin"};
constexpr std::string_view collations_tis620[] = {"tis620_thai_ci", "tis620_bin"};
constexpr std::string_view collations_euckr[] = {"euckr_korean_ci", "euckr_bin"};
constexpr std::string_view collations_koi8u[] = {"koi8u_general_ci", "koi8u_bin"};
constexpr std::string_view collations_gb2312[] = {"gb2312_chinese_ci", "gb2312_bin"};
constexpr std::string_view collations_greek[] = {"greek_general_ci", "greek_bin"};
constexpr std::string_view collations_cp1250[] = {"cp1250_general_ci", "cp1250_czech_cs", "cp1250_croatian_ci",
                                                  "cp1250_bin", "cp1250_polish_ci"};
constexpr std::string_view collations_gbk[] = {"gbk_chinese_ci", "gbk_bin"};
constexpr std::string_view collations_latin5[] = {"latin5_turkish_ci", "latin5_bin"};
constexpr std::string_view collations_armscii8[] = {"armscii8_general_ci", "armscii8_bin"};
constexpr std::string_view collations_utf8[] = {
    "utf8_general_ci",  "utf8_bin",          "utf8_unicode_ci", "utf8_icelandic_ci", "utf8_latvian_ci",
    "utf8_romanian_ci", "utf8_slovenian_ci", "utf8_polish_ci",  "utf8_estonian_ci",  "utf8_spanish_ci",
    "utf8_swedish_ci",  "utf8_turkish_ci",   "utf8_czech_ci",   "utf8_danish_ci",    "utf8_lithuanian_ci",
    "utf8_slovak_ci",   "utf8_roman_ci",     "utf8_persian_ci", "utf8_esperanto_ci", "utf8_hungarian_ci"};
constexpr std::string_view collations_ucs2[] = {
    "ucs2_general_ci",  "ucs2_bin",          "ucs2_unicode_ci", "ucs2_icelandic_ci", "ucs2_latvian_ci",
    "ucs2_romanian_ci", "ucs2_slovenian_ci", "ucs2_polish_ci",  "ucs2_estonian_ci",  "ucs2_spanish_ci",
    "ucs2_swedish_ci",  "ucs2_turkish_ci",   "ucs2_czech_ci",   "ucs2_danish_ci",    "ucs2_lithuanian_ci",
    "ucs2_slovak_ci",   "ucs2_roman_ci",     "ucs2_persian_ci", "ucs2_esperanto_ci", "ucs2_hungarian_ci"};
constexpr std::string_view collations_cp866[] = {"cp866_general_ci", "cp866_bin"};
constexpr std::string_view collations_keybcs2[] = {"keybcs2_general_ci", "keybcs2_bin"};
constexpr std::string_view collations_macce[] = {"macce_general_ci", "macce_bin"};
constexpr std::string_view collations_macroman[] = {"macroman_general_ci", "macroman_bin"};
constexpr std::string_view collations_cp852[] = {"cp852_general_ci", "cp852_bin"};
constexpr std::string_view collations_latin7[] = {"latin7_general_ci", "latin7_bin", "latin7_estonian_cs",
                                                  "latin7_general_cs"};
constexpr std::string_view collations_cp1251[] = {"cp1251_general_ci", "cp1251_bin", "cp1251_bulgarian_ci",
                                                  "cp1251_ukrainian_ci", "cp1251_general_cs"};
constexpr std::string_view collations_cp1256[] = {"cp1256_general_ci", "cp1256_bin"};
constexpr std::string_view collations_cp1257[] = {"cp1257_general_ci", "cp1257_bin", "cp1257_lithuanian_ci"};
constexpr std::string_view collations_binary[] = {"binary"};
constexpr std::string_view collations_geostd8[] = {"geostd8_general_ci", "geostd8_bin"};
constexpr std::string_view collations_cp932[] = {"cp932_japanese_ci", "cp932_bin"};
constexpr std::string_view collations_eucjpms[] = {"eucjpms_japanese_ci", "eucjpms_bin"};

#define QM_CHARSET_ROW(name, description, default_collation) \
    char_set_row { #name, description, collations_##name, std::size(collations_##name), default_collation }

const char_set_row char_set_rows[] = {
    QM_CHARSET_ROW(big5, "Big5 Traditional Chinese", "big5_chinese_ci"),
    QM_CHARSET_ROW(dec8, "DEC West European", "dec8_swedish_ci"),
    QM_CHARSET_ROW(cp850, "DOS West European", "cp850_general_ci"),
    QM_CHARSET_ROW(hp8, "HP West European", "hp8_english_ci"),
    QM_CHARSET_ROW(koi8r, "KOI8-R Relcom Russian", "koi8r_general_ci"),
    QM_CHARSET_ROW(latin1, "cp1252 West European", "latin1_swedish_ci"),
    QM_CHARSET_ROW(latin2, "ISO 8859-2 Central European", "latin2_general_ci"),
    QM_CHARSET_ROW(swe7, "7bit Swedish", "swe7_swedish_ci"),
    QM_CHARSET_ROW(ascii, "US ASCII", "ascii_general_ci"),
    QM_CHARSET_ROW(ujis, "EUC-JP Japanese", "ujis_japanese_ci"),
    QM_CHARSET_ROW(sjis, "Shift-JIS Japanese", "sjis_japanese_ci"),
    QM_CHARSET_ROW(hebrew, "ISO 8859-8 Hebrew", "hebrew_general_ci"),
    QM_CHARSET_ROW(tis620, "TIS620 Thai", "tis620_thai_ci"),
    QM_CHARSET_ROW(euckr, "EUC-KR Korean", "euckr_korean_ci"),
    QM_CHARSET_ROW(koi8u, "KOI8-U Ukrainian", "koi8u_general_ci"),
    QM_CHARSET_ROW(gb2312, "GB2312 Simplified Chinese", "gb2312_chinese_ci"),
    QM_CHARSET_ROW(greek, "ISO 8859-7 Greek", "greek_general_ci"),
    QM_CHARSET_ROW(cp1250, "Windows Central European", "cp1250_general_ci"),
    QM_CHARSET_ROW(gbk, "GBK Simplified Chinese", "gbk_chinese_ci"),
    QM_CHARSET_ROW(latin5, "ISO 8859-9 Turkish", "latin5_turkish_ci"),
    QM_CHARSET_ROW(armscii8, "ARMSCII-8 Armenian", "armscii8_general_ci"),
    QM_CHARSET_ROW(utf8, "UTF-8 Unicode", "utf8_general_ci"),
    QM_CHARSET_ROW(ucs2, "UCS-2 Unicode", "ucs2_general_ci"),
    QM_CHARSET_ROW(cp866, "DOS Russian", "cp866_general_ci"),
    QM_CHARSET_ROW(keybcs2, "DOS Kamenicky Czech-Slovak", "keybcs2_general_ci"),
    QM_CHARSET_ROW(macce, "Mac Central European", "macce_general_ci"),
    QM_CHARSET_ROW(macroman, "Mac West European", "macroman_general_ci"),
    QM_CHARSET_ROW(cp852, "DOS Central European", "cp852_general_ci"),
    QM_CHARSET_ROW(latin7, "ISO 8859-13 Baltic", "latin7_general_ci"),
    QM_CHARSET_ROW(cp1251, "Windows Cyrillic", "cp1251_general_ci"),
    QM_CHARSET_ROW(cp1256, "Windows Arabic", "cp1256_general_ci"),
    QM_CHARSET_ROW(cp1257, "Windows Baltic", "cp1257_general_ci"),
    QM_CHARSET_ROW(binary, "Binary pseudo charset", "binary"),
    QM_CHARSET_ROW(geostd8, "GEOSTD8 Georgian", "geostd8_general_ci"),
    QM_CHARSET_ROW(cp932, "SJIS for Windows Japanese", "cp932_japanese_ci"),
    QM_CHARSET_ROW(eucjpms, "UJIS for Windows Japanese", "eucjpms_japanese_ci"),
};

#undef QM_CHARSET_ROW

}  // namespace

const char_set_row* rowNamed(std::string_view name) {
    for (const char_set_row& row : char_set_rows) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

const char_set_row* rows(std::size_t& count) {
    count = std::size(char_set_rows);
    return char_set_rows;
}

}  // namespace nbx::database_objects::mysql_char_sets
