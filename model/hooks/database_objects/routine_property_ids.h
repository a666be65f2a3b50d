#pragma once
// The property ids of functions, procedures and their parameters.

#include <cstdint>

namespace nbx::database_objects::routine_prop {

inline constexpr std::uint32_t generate_name = 117;  // parameter
inline constexpr std::uint32_t text = 167;
inline constexpr std::uint32_t datatype = 236;
inline constexpr std::uint32_t return_code = 627;
inline constexpr std::uint32_t parameters = 629;
inline constexpr std::uint32_t returns_null_on_null_input = 764;
inline constexpr std::uint32_t default_expression = 808;  // parameter
inline constexpr std::uint32_t encoding_scheme = 901;     // model root
inline constexpr std::uint32_t security_definer = 930;
inline constexpr std::uint32_t called_on_null_input = 932;
inline constexpr std::uint32_t volatility = 933;
inline constexpr std::uint32_t mode = 938;  // parameter
inline constexpr std::uint32_t param_types_list = 939;
inline constexpr std::uint32_t specific_name = 1047;
inline constexpr std::uint32_t as_locator = 1048;  // parameter
inline constexpr std::uint32_t parameter_ccsid = 1049;
inline constexpr std::uint32_t parameter_varchar = 1050;
inline constexpr std::uint32_t function_type = 1051;
inline constexpr std::uint32_t external_name = 1052;
inline constexpr std::uint32_t language = 1053;
inline constexpr std::uint32_t parameter_style = 1054;
inline constexpr std::uint32_t deterministic = 1055;
inline constexpr std::uint32_t access_type = 1057;
inline constexpr std::uint32_t external_action = 1058;
inline constexpr std::uint32_t package_path = 1059;
inline constexpr std::uint32_t path_value = 1060;
inline constexpr std::uint32_t scratchpad = 1061;
inline constexpr std::uint32_t scratchpad_length = 1062;
inline constexpr std::uint32_t final_call = 1063;
inline constexpr std::uint32_t allow_parallel = 1064;
inline constexpr std::uint32_t db_info = 1065;
inline constexpr std::uint32_t collection_id = 1066;
inline constexpr std::uint32_t collection_name = 1067;
inline constexpr std::uint32_t wlm_environment = 1068;
inline constexpr std::uint32_t asu_time = 1069;
inline constexpr std::uint32_t asu_time_value = 1070;
inline constexpr std::uint32_t stay_resident = 1071;
inline constexpr std::uint32_t program_type = 1072;
inline constexpr std::uint32_t security = 1073;
inline constexpr std::uint32_t after_failure = 1074;
inline constexpr std::uint32_t after_num_failures = 1075;
inline constexpr std::uint32_t run_options = 1076;
inline constexpr std::uint32_t inherit_special_registers = 1077;
inline constexpr std::uint32_t table_like = 1078;  // parameter
inline constexpr std::uint32_t return_table = 1079;
inline constexpr std::uint32_t source = 1080;
inline constexpr std::uint32_t cardinality = 1081;
inline constexpr std::uint32_t dynamic_result_sets = 1082;
inline constexpr std::uint32_t commit_on_return = 1083;
inline constexpr std::uint32_t debug_mode = 1084;
inline constexpr std::uint32_t procedure_type = 1085;

}  // namespace nbx::database_objects::routine_prop
