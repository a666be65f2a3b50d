#pragma once
// Compilation errors of the VBScript front end.
//
// A script either parses completely or fails with exactly one SyntaxError: the
// first error in source order stops the parse. Numbers and descriptions are the
// ones VBScript scripts and their authors know; hosts format them together with
// the position and the text of the offending line.

#include <cstdint>
#include <string>
#include <string_view>

namespace qm::vbscript {

// VBScript's compilation error numbers.
enum class SyntaxErrorNumber : std::int32_t {
    OutOfMemory = 1001,
    SyntaxError = 1002,
    ExpectedColon = 1003,
    ExpectedLeftParen = 1005,
    ExpectedRightParen = 1006,
    ExpectedIdentifier = 1010,
    ExpectedEqual = 1011,
    ExpectedIf = 1012,
    ExpectedTo = 1013,
    ExpectedEnd = 1014,
    ExpectedFunction = 1015,
    ExpectedSub = 1016,
    ExpectedThen = 1017,
    ExpectedWend = 1018,
    ExpectedLoop = 1019,
    ExpectedNext = 1020,
    ExpectedCase = 1021,
    ExpectedSelect = 1022,
    ExpectedExpression = 1023,
    ExpectedStatement = 1024,
    ExpectedEndOfStatement = 1025,
    ExpectedIntegerConstant = 1026,
    ExpectedWhileOrUntil = 1027,
    ExpectedWhileUntilOrEndOfStatement = 1028,
    ExpectedWith = 1029,
    IdentifierTooLong = 1030,
    InvalidNumber = 1031,
    InvalidCharacter = 1032,
    UnterminatedStringConstant = 1033,
    UnterminatedComment = 1034,
    InvalidUseOfMe = 1037,
    LoopWithoutDo = 1038,
    InvalidExit = 1039,
    InvalidForLoopControlVariable = 1040,
    NameRedefined = 1041,
    MustBeFirstStatementOnLine = 1042,
    CannotUseParenthesesCallingSub = 1044,
    ExpectedLiteralConstant = 1045,
    ExpectedIn = 1046,
    ExpectedClass = 1047,
    MustBeDefinedInsideClass = 1048,
    ExpectedLetSetOrGet = 1049,
    ExpectedProperty = 1050,
    InconsistentPropertyArguments = 1051,
    MultipleDefaultMembers = 1052,
    ClassInitializeOrTerminateHasArguments = 1053,
    PropertyLetOrSetNeedsArgument = 1054,
    UnexpectedNext = 1055,
    DefaultOnlyOnPropertyGet = 1056,
    DefaultRequiresPublic = 1057,
    DefaultOnlyOnPropertyGetDeclaration = 1058,
};

// The source reported with every compilation error.
inline constexpr std::string_view kCompilationErrorSource = "VBScript compilation error";

// VBScript's description of a compilation error, for example "Expected 'Then'".
std::string_view syntaxErrorDescription(SyntaxErrorNumber number) noexcept;

// One compilation error. Line and column are 1-based and refer to the parsed
// text; the column counts characters (UTF-8 code points), a tab counting as one.
struct SyntaxError {
    SyntaxErrorNumber number = SyntaxErrorNumber::SyntaxError;
    std::string description;
    std::string source;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    std::string sourceLine;  // the whole offending line, without its line end

    std::int32_t code() const noexcept { return static_cast<std::int32_t>(number); }
};

}  // namespace qm::vbscript
