#include "qm/vbscript/syntax_error.h"

namespace qm::vbscript {

std::string_view syntaxErrorDescription(SyntaxErrorNumber number) noexcept {
    using N = SyntaxErrorNumber;
    switch (number) {
    case N::OutOfMemory: return "Out of memory";
    case N::SyntaxError: return "Syntax error";
    case N::ExpectedColon: return "Expected ':'";
    case N::ExpectedLeftParen: return "Expected '('";
    case N::ExpectedRightParen: return "Expected ')'";
    case N::ExpectedIdentifier: return "Expected identifier";
    case N::ExpectedEqual: return "Expected '='";
    case N::ExpectedIf: return "Expected 'If'";
    case N::ExpectedTo: return "Expected 'To'";
    case N::ExpectedEnd: return "Expected 'End'";
    case N::ExpectedFunction: return "Expected 'Function'";
    case N::ExpectedSub: return "Expected 'Sub'";
    case N::ExpectedThen: return "Expected 'Then'";
    case N::ExpectedWend: return "Expected 'Wend'";
    case N::ExpectedLoop: return "Expected 'Loop'";
    case N::ExpectedNext: return "Expected 'Next'";
    case N::ExpectedCase: return "Expected 'Case'";
    case N::ExpectedSelect: return "Expected 'Select'";
    case N::ExpectedExpression: return "Expected expression";
    case N::ExpectedStatement: return "Expected statement";
    case N::ExpectedEndOfStatement: return "Expected end of statement";
    case N::ExpectedIntegerConstant: return "Expected integer constant";
    case N::ExpectedWhileOrUntil: return "Expected 'While' or 'Until'";
    case N::ExpectedWhileUntilOrEndOfStatement: return "Expected 'While,' 'Until,' or end of statement";
    case N::ExpectedWith: return "Expected 'With'";
    case N::IdentifierTooLong: return "Identifier too long";
    case N::InvalidNumber: return "Invalid number";
    case N::InvalidCharacter: return "Invalid character";
    case N::UnterminatedStringConstant: return "Unterminated string constant";
    case N::UnterminatedComment: return "Unterminated comment";
    case N::InvalidUseOfMe: return "Invalid use of 'Me' keyword";
    case N::LoopWithoutDo: return "'loop' without 'do'";
    case N::InvalidExit: return "Invalid 'exit' statement";
    case N::InvalidForLoopControlVariable: return "Invalid 'for' loop control variable";
    case N::NameRedefined: return "Name redefined";
    case N::MustBeFirstStatementOnLine: return "Must be first statement on the line";
    case N::CannotUseParenthesesCallingSub: return "Cannot use parentheses when calling a Sub";
    case N::ExpectedLiteralConstant: return "Expected literal constant";
    case N::ExpectedIn: return "Expected 'In'";
    case N::ExpectedClass: return "Expected 'Class'";
    case N::MustBeDefinedInsideClass: return "Must be defined inside a Class";
    case N::ExpectedLetSetOrGet: return "Expected Let or Set or Get in property declaration";
    case N::ExpectedProperty: return "Expected 'Property'";
    case N::InconsistentPropertyArguments: return "Number of arguments must be consistent across property declarations";
    case N::MultipleDefaultMembers: return "Cannot have multiple default property/method in a Class";
    case N::ClassInitializeOrTerminateHasArguments: return "Class initialize or terminate do not have arguments";
    case N::PropertyLetOrSetNeedsArgument: return "Property Set or Let must have at least one argument";
    case N::UnexpectedNext: return "Unexpected 'Next'";
    case N::DefaultOnlyOnPropertyGet: return "'Default' can be specified only on 'Property Get'";
    case N::DefaultRequiresPublic: return "'Default' declaration must also specify 'Public'";
    case N::DefaultOnlyOnPropertyGetDeclaration: return "'Default' declaration can only be used on Property Get";
    }
    return "Syntax error";
}

}  // namespace qm::vbscript
