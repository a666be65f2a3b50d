#pragma once
// VBScript's operators on Variants.
//
// Operands are read through references and objects through their default
// member (conversions.h). Null propagates: an arithmetic or comparison
// operator with a Null operand gives Null; `&` treats Null as "" unless both
// are Null; And, Or and Imp follow three-valued logic (False And Null is
// False, True Or Null is True, False Imp Null is True, Null Imp True is True).
// Error values, arrays and Nothing raise 13 (Nothing as an operand raises 91).
//
// Result subtypes (arithmetic + - *):
// - Operands rank Byte < Integer < Long < Single < Double < Currency for + and
//   -, and Byte < Integer < Long < Single < Currency < Double for *; the
//   result takes the higher rank, except that Single with Long gives Double.
//   Boolean counts as Integer; Empty takes the other operand's subtype (two
//   Empties give Integer); a String operand converts to Double.
// - Integer results that do not fit promote: Byte -> Integer -> Long ->
//   Double; Single overflow gives Double; Double and Currency overflow raise 6.
// - Date + number and Date - number give Date; Date - Date gives Double.
// - `+` of two strings, or of a string and Empty, concatenates.
// - `/` gives Double (Single when the operands are only Single, Integer, Byte,
//   Boolean or Empty with at least one Single); `\` and Mod round their
//   operands half to even to Byte, Integer or Long and give that subtype; `^`
//   gives Double. x / 0, x \ 0 and x Mod 0 raise 11; 0 / 0 raises 6.
// - Not, And, Or, Xor, Eqv and Imp are logical on two Booleans and bitwise
//   otherwise, on Byte, Integer or Long (the narrowest that holds both).
//
// Comparison (= <> < > <= >=) gives Boolean, or Null with a Null operand:
// - two numbers (any numeric subtype, Boolean, Date) compare by value; two
//   strings compare binary or as text (CompareOptions::mode);
// - Empty compares as 0 against a number, as "" against a string, and equals
//   Empty;
// - a number and a string: a number is less than any string, UNLESS one side
//   is a literal in the script (CompareOptions::literal): then the other side
//   converts to the literal's type, as VBScript does for hard-typed constants.
//   A numeric literal against a string converts the string to a number (13 if
//   it is not numeric); a string literal against a number compares the
//   number's text. Two literals compare as numbers.

#include <optional>

#include "qm/automation/text.h"
#include "qm/automation/variant.h"

namespace qm::automation {

Variant add(const Variant& a, const Variant& b);
Variant subtract(const Variant& a, const Variant& b);
Variant multiply(const Variant& a, const Variant& b);
Variant divide(const Variant& a, const Variant& b);
Variant integerDivide(const Variant& a, const Variant& b);  // a \ b
Variant modulo(const Variant& a, const Variant& b);         // a Mod b
Variant power(const Variant& a, const Variant& b);          // a ^ b
Variant concatenate(const Variant& a, const Variant& b);    // a & b
Variant negate(const Variant& a);                           // -a

Variant logicalNot(const Variant& a);
Variant logicalAnd(const Variant& a, const Variant& b);
Variant logicalOr(const Variant& a, const Variant& b);
Variant logicalXor(const Variant& a, const Variant& b);
Variant equivalence(const Variant& a, const Variant& b);  // a Eqv b
Variant implication(const Variant& a, const Variant& b);  // a Imp b

// Which operands were literals (or constants) in the script text.
enum class LiteralOperand { None, Left, Right, Both };

struct CompareOptions {
    CompareMode mode = CompareMode::Binary;
    LiteralOperand literal = LiteralOperand::None;
};

// <0, 0 or >0; nullopt when an operand is Null.
std::optional<int> compareValues(const Variant& a, const Variant& b, CompareOptions options = {});

Variant isEqual(const Variant& a, const Variant& b, CompareOptions options = {});
Variant isNotEqual(const Variant& a, const Variant& b, CompareOptions options = {});
Variant isLess(const Variant& a, const Variant& b, CompareOptions options = {});
Variant isGreater(const Variant& a, const Variant& b, CompareOptions options = {});
Variant isLessOrEqual(const Variant& a, const Variant& b, CompareOptions options = {});
Variant isGreaterOrEqual(const Variant& a, const Variant& b, CompareOptions options = {});

// `a Is b`: object identity; Nothing Is Nothing is True. Raises 424 "Object
// required" when either operand is not an object.
bool isSameObject(const Variant& a, const Variant& b);

}  // namespace qm::automation
