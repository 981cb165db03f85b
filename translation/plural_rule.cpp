#include "translation/plural_rule.h"

#include <cstddef>
#include <limits>

namespace translation {
namespace {

using Op = PluralRule::Op;
using Node = PluralRule::Node;

// Far above any real rule (the longest in use has some 30 nodes and 4
// levels of parentheses); they bound the parser's recursion, the tree's
// height and so each evaluation's work and stack.
constexpr std::size_t kMaxNodes = 256;
constexpr int kMaxDepth = 48;
constexpr unsigned kMaxForms = 64;
constexpr std::uint64_t kMaxNumber = std::numeric_limits<std::uint32_t>::max();

// A recursive descent parser over the C operators a rule may use, from the
// loosest binding: ?:, ||, &&, == !=, < > <= >=, + -, * / %, !.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // The whole text as one expression, optionally ended by ";".
  std::optional<std::vector<Node>> Run() {
    const int root = Choice();
    Skip();
    if (pos_ < text_.size() && text_[pos_] == ';') ++pos_;
    Skip();
    if (failed_ || root < 0 || pos_ != text_.size()) return std::nullopt;
    return std::move(nodes_);
  }

 private:
  void Skip() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' ||
                                   text_[pos_] == '\r'))
      ++pos_;
  }
  // Takes the operator if it comes next; "<" is not taken from "<=".
  bool Take(std::string_view op) {
    Skip();
    if (text_.substr(pos_, op.size()) != op) return false;
    if (op.size() == 1 && pos_ + 1 < text_.size() && text_[pos_ + 1] == '=' &&
        (op == "<" || op == ">" || op == "!" || op == "="))
      return false;
    pos_ += op.size();
    return true;
  }
  int Add(Op op, int a = -1, int b = -1, int c = -1, std::uint64_t value = 0) {
    if (failed_ || nodes_.size() >= kMaxNodes) return Fail();
    nodes_.push_back({op, value, static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                      static_cast<std::int16_t>(c)});
    return static_cast<int>(nodes_.size() - 1);
  }
  int Fail() {
    failed_ = true;
    return -1;
  }

  int Choice() {
    if (++depth_ > kMaxDepth) return Fail();
    int result = Or();
    if (!failed_ && Take("?")) {
      const int then = Choice();
      if (!Take(":")) return Fail();
      const int otherwise = Choice();
      result = Add(Op::kChoice, result, then, otherwise);
    }
    --depth_;
    return failed_ ? -1 : result;
  }
  int Or() {
    int left = And();
    while (!failed_ && Take("||")) left = Add(Op::kOr, left, And());
    return left;
  }
  int And() {
    int left = Equality();
    while (!failed_ && Take("&&")) left = Add(Op::kAnd, left, Equality());
    return left;
  }
  int Equality() {
    int left = Relation();
    while (!failed_) {
      if (Take("==")) left = Add(Op::kEqual, left, Relation());
      else if (Take("!=")) left = Add(Op::kNotEqual, left, Relation());
      else break;
    }
    return left;
  }
  int Relation() {
    int left = Sum();
    while (!failed_) {
      if (Take("<=")) left = Add(Op::kLessEqual, left, Sum());
      else if (Take(">=")) left = Add(Op::kGreaterEqual, left, Sum());
      else if (Take("<")) left = Add(Op::kLess, left, Sum());
      else if (Take(">")) left = Add(Op::kGreater, left, Sum());
      else break;
    }
    return left;
  }
  int Sum() {
    int left = Product();
    while (!failed_) {
      if (Take("+")) left = Add(Op::kAdd, left, Product());
      else if (Take("-")) left = Add(Op::kSub, left, Product());
      else break;
    }
    return left;
  }
  int Product() {
    int left = Unary();
    while (!failed_) {
      if (Take("*")) left = Add(Op::kMul, left, Unary());
      else if (Take("/")) left = Add(Op::kDiv, left, Unary());
      else if (Take("%")) left = Add(Op::kMod, left, Unary());
      else break;
    }
    return left;
  }
  int Unary() {
    if (++depth_ > kMaxDepth) return Fail();
    int result;
    if (Take("!")) result = Add(Op::kNot, Unary());
    else result = Primary();
    --depth_;
    return result;
  }
  int Primary() {
    Skip();
    if (failed_ || pos_ >= text_.size()) return Fail();
    const char c = text_[pos_];
    if (c == 'n') {
      ++pos_;
      return Add(Op::kN);
    }
    if (c >= '0' && c <= '9') {
      std::uint64_t value = 0;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
        value = value * 10 + static_cast<std::uint64_t>(text_[pos_] - '0');
        if (value > kMaxNumber) return Fail();
        ++pos_;
      }
      return Add(Op::kNumber, -1, -1, -1, value);
    }
    if (c == '(') {
      ++pos_;
      const int inner = Choice();
      if (!Take(")")) return Fail();
      return inner;
    }
    return Fail();
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  bool failed_ = false;
  std::vector<Node> nodes_;
};

// The value of a node for n; nothing after a division by zero. The
// arithmetic is unsigned and wraps, as in C.
std::optional<std::uint64_t> Evaluate(const std::vector<Node>& nodes, int index, std::uint64_t n) {
  const Node& node = nodes[static_cast<std::size_t>(index)];
  switch (node.op) {
    case Op::kN: return n;
    case Op::kNumber: return node.value;
    default: break;
  }
  const auto a = Evaluate(nodes, node.a, n);
  if (!a) return std::nullopt;
  switch (node.op) {
    case Op::kNot: return *a == 0 ? 1 : 0;
    case Op::kAnd: {
      if (*a == 0) return 0;
      const auto b = Evaluate(nodes, node.b, n);
      if (!b) return std::nullopt;
      return *b != 0 ? 1 : 0;
    }
    case Op::kOr: {
      if (*a != 0) return 1;
      const auto b = Evaluate(nodes, node.b, n);
      if (!b) return std::nullopt;
      return *b != 0 ? 1 : 0;
    }
    case Op::kChoice: return Evaluate(nodes, *a != 0 ? node.b : node.c, n);
    default: break;
  }
  const auto b = Evaluate(nodes, node.b, n);
  if (!b) return std::nullopt;
  switch (node.op) {
    case Op::kMul: return *a * *b;
    case Op::kDiv: if (*b == 0) return std::nullopt; return *a / *b;
    case Op::kMod: if (*b == 0) return std::nullopt; return *a % *b;
    case Op::kAdd: return *a + *b;
    case Op::kSub: return *a - *b;
    case Op::kLess: return *a < *b ? 1 : 0;
    case Op::kGreater: return *a > *b ? 1 : 0;
    case Op::kLessEqual: return *a <= *b ? 1 : 0;
    case Op::kGreaterEqual: return *a >= *b ? 1 : 0;
    case Op::kEqual: return *a == *b ? 1 : 0;
    case Op::kNotEqual: return *a != *b ? 1 : 0;
    default: return std::nullopt;
  }
}

// The text after the field "name" and "=" (blanks allowed around them),
// or nothing; "plural" is not found inside "nplurals".
std::optional<std::string_view> ValueOf(std::string_view header, std::string_view name) {
  for (std::size_t at = header.find(name); at != std::string_view::npos;
       at = header.find(name, at + 1)) {
    if (at > 0 && header[at - 1] != ' ' && header[at - 1] != '\t' && header[at - 1] != ';') continue;
    std::string_view rest = header.substr(at + name.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (rest.empty() || rest.front() != '=') continue;
    rest.remove_prefix(1);
    return rest;
  }
  return std::nullopt;
}

}  // namespace

PluralRule::PluralRule() : nodes_{{Op::kN}, {Op::kNumber, 1}, {Op::kNotEqual, 0, 0, 1}}, forms_(2) {}

std::optional<PluralRule> PluralRule::Parse(std::string_view header) {
  const auto count = ValueOf(header, "nplurals");
  auto expression = ValueOf(header, "plural");
  if (!count || !expression) return std::nullopt;
  unsigned forms = 0;
  std::size_t digits = count->find_first_not_of(" \t");
  if (digits == std::string_view::npos) return std::nullopt;
  while (digits < count->size() && (*count)[digits] >= '0' && (*count)[digits] <= '9') {
    forms = forms * 10 + static_cast<unsigned>((*count)[digits] - '0');
    if (forms > kMaxForms) return std::nullopt;
    ++digits;
  }
  if (forms == 0) return std::nullopt;
  // The expression ends at the rule's ";" or at the end of the line.
  const std::size_t end = expression->find_first_of(";\n");
  if (end != std::string_view::npos) expression = expression->substr(0, end);
  auto nodes = Parser(*expression).Run();
  if (!nodes) return std::nullopt;
  PluralRule rule;
  rule.nodes_ = std::move(*nodes);
  rule.forms_ = forms;
  return rule;
}

unsigned PluralRule::Index(std::uint64_t n) const {
  const auto value = Evaluate(nodes_, static_cast<int>(nodes_.size() - 1), n);
  if (!value || *value >= forms_) return 0;
  return static_cast<unsigned>(*value);
}

}  // namespace translation
