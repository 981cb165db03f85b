// The rule that picks a plural form: the C expression of a catalog's
// Plural-Forms header, parsed once and evaluated for each count.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace translation {

class PluralRule {
 public:
  // The rule of English and most European languages: one form for 1, the
  // other for every other count.
  PluralRule();

  // "nplurals=3; plural=(n==1 ? 0 : ...);", or nothing when the text is
  // not such a rule: a missing or zero count, an expression that does not
  // parse, or one too long or too deeply nested to be a real rule.
  static std::optional<PluralRule> Parse(std::string_view header);

  // The form for the count, always below Forms(); an expression that
  // divides by zero or names a form past the last picks form 0.
  unsigned Index(std::uint64_t n) const;
  unsigned Forms() const { return forms_; }

  enum class Op : std::uint8_t {
    kN, kNumber, kNot, kMul, kDiv, kMod, kAdd, kSub, kLess, kGreater, kLessEqual,
    kGreaterEqual, kEqual, kNotEqual, kAnd, kOr, kChoice,
  };
  struct Node {
    Op op = Op::kN;
    std::uint64_t value = 0;         // kNumber
    std::int16_t a = -1, b = -1, c = -1;  // operands: node indices
  };

 private:
  std::vector<Node> nodes_;  // the root last
  unsigned forms_ = 2;
};

}  // namespace translation
