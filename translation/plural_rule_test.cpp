#include "translation/plural_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

using translation::PluralRule;

namespace {

// Counts worth trying: the small ones every rule tells apart, the teens,
// the hundreds, and large ones where unsigned arithmetic wraps.
std::vector<std::uint64_t> Counts() {
  std::vector<std::uint64_t> counts;
  for (std::uint64_t n = 0; n <= 1200; ++n) counts.push_back(n);
  for (std::uint64_t n : {4294967295ull, 4294967296ull, 18446744073709551615ull, 1000001ull, 3652425ull})
    counts.push_back(n);
  return counts;
}

struct RealRule {
  const char* language;
  const char* header;
  unsigned forms;
  std::function<unsigned(std::uint64_t)> same;  // the expression as C++ writes it
};

// The rules of the catalogs this program ships and a few harder ones, each
// beside the same expression compiled as C++: the parser must agree with
// the compiler on precedence, associativity and unsigned arithmetic.
const RealRule kRealRules[] = {
    {"de", "nplurals=2; plural=(n != 1);", 2, [](std::uint64_t n) { return unsigned(n != 1); }},
    {"fr", "nplurals=2; plural=(n > 1);", 2, [](std::uint64_t n) { return unsigned(n > 1); }},
    {"ja", "nplurals=1; plural=0;", 1, [](std::uint64_t) { return 0u; }},
    {"pl", "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);", 3,
     [](std::uint64_t n) {
       return unsigned(n == 1 ? 0 : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2);
     }},
    {"ru", "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);", 3,
     [](std::uint64_t n) {
       return unsigned(n % 10 == 1 && n % 100 != 11 ? 0
                       : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2);
     }},
    {"ar", "nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;", 6,
     [](std::uint64_t n) {
       return unsigned(n == 0 ? 0 : n == 1 ? 1 : n == 2 ? 2 : n % 100 >= 3 && n % 100 <= 10 ? 3 : n % 100 >= 11 ? 4 : 5);
     }},
    {"cs", "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;", 3,
     [](std::uint64_t n) { return unsigned((n == 1) ? 0 : (n >= 2 && n <= 4) ? 1 : 2); }},
    {"ro", "nplurals=3; plural=n==1 ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2;", 3,
     [](std::uint64_t n) { return unsigned(n == 1 ? 0 : (n == 0 || (n % 100 > 0 && n % 100 < 20)) ? 1 : 2); }},
    {"sl", "nplurals=4; plural=(n%100==1 ? 0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : 3);", 4,
     [](std::uint64_t n) { return unsigned(n % 100 == 1 ? 0 : n % 100 == 2 ? 1 : n % 100 == 3 || n % 100 == 4 ? 2 : 3); }},
    {"arithmetic", "nplurals=9;plural=(n*3+n/7-n%5-2*4+1) % 9", 9,
     [](std::uint64_t n) { return unsigned((n * 3 + n / 7 - n % 5 - 2 * 4 + 1) % 9); }},
    {"left to right", "nplurals = 5 ; plural = (100 - n - 1 - 1) % 5 + !n - !!n + (n <= 3) + (n >= 3) - (n < 3 == 1);", 5,
     [](std::uint64_t n) {
       const std::uint64_t value = (100 - n - 1 - 1) % 5 + !n - !!n + (n <= 3) + (n >= 3) - ((n < 3) == 1);
       return value < 5 ? unsigned(value) : 0u;
     }},
};

TEST(PluralRule, AgreesWithTheCompilerOnRealRules) {
  const std::vector<std::uint64_t> counts = Counts();
  for (const RealRule& real : kRealRules) {
    SCOPED_TRACE(real.language);
    const auto rule = PluralRule::Parse(real.header);
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(rule->Forms(), real.forms);
    for (std::uint64_t n : counts) ASSERT_EQ(rule->Index(n), real.same(n)) << "n = " << n;
  }
}

TEST(PluralRule, WithoutARuleOneIsSingularAndEveryOtherCountPlural) {
  const PluralRule rule;
  EXPECT_EQ(rule.Forms(), 2u);
  EXPECT_EQ(rule.Index(1), 0u);
  for (std::uint64_t n : {0ull, 2ull, 11ull, 21ull, 18446744073709551615ull}) EXPECT_EQ(rule.Index(n), 1u) << n;
}

TEST(PluralRule, FaultsOfEvaluationPickTheFirstForm) {
  struct Case {
    const char* header;
    std::uint64_t n;
  };
  const Case cases[] = {
      {"nplurals=2; plural=10/n;", 0},        // division by zero
      {"nplurals=2; plural=n%(n-n);", 7},     // remainder by zero
      {"nplurals=2; plural=n+5;", 3},         // past the last form
      {"nplurals=3; plural=n-1;", 0},         // wraps to a huge index
  };
  for (const Case& c : cases) {
    const auto rule = PluralRule::Parse(c.header);
    ASSERT_TRUE(rule.has_value()) << c.header;
    EXPECT_EQ(rule->Index(c.n), 0u) << c.header;
  }
  // Short-circuit: the division is never reached for n == 0.
  const auto guarded = PluralRule::Parse("nplurals=2; plural=n != 0 && 10 / n < 2;");
  ASSERT_TRUE(guarded.has_value());
  EXPECT_EQ(guarded->Index(0), 0u);
  EXPECT_EQ(guarded->Index(6), 1u);
  const auto choice = PluralRule::Parse("nplurals=2; plural=n == 0 ? 1 : 10 / n - 9;");
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->Index(0), 1u);
  EXPECT_EQ(choice->Index(1), 1u);
}

TEST(PluralRule, RefusesWhatIsNoRule) {
  const std::string deep = "nplurals=2; plural=" + std::string(200, '(') + "n" + std::string(200, ')') + ";";
  const std::string nots = "nplurals=2; plural=" + std::string(500, '!') + "n;";
  std::string wide = "nplurals=2; plural=n";
  for (int i = 0; i < 400; ++i) wide += "+n";
  const char* const texts[] = {
      "", "nplurals=2;", "plural=n != 1;", "nplurals=0; plural=0;", "nplurals=; plural=0;",
      "nplurals=65; plural=0;", "nplurals=99999999999999999999; plural=0;", "nplurals=2; plural=;",
      "nplurals=2; plural=n +;", "nplurals=2; plural=(n;", "nplurals=2; plural=n);", "nplurals=2; plural=x;",
      "nplurals=2; plural=n ? 1;", "nplurals=2; plural=n | 1;", "nplurals=2; plural=n & 1;",
      "nplurals=2; plural=n = 1;", "nplurals=2; plural=-n;", "nplurals=2; plural=n 1;",
      "nplurals=2; plural=99999999999;",
      "nplurals=2; plural=n\xff;",
  };
  for (const char* text : texts) EXPECT_FALSE(PluralRule::Parse(text).has_value()) << text;
  for (const std::string& text : {deep, nots, wide}) EXPECT_FALSE(PluralRule::Parse(text).has_value()) << text.size();
  // Nesting and length of real rules are far from those limits.
  EXPECT_TRUE(PluralRule::Parse("nplurals=2; plural=" + std::string(20, '(') + "n" + std::string(20, ')')));
}

// Texts made of the rule's own tokens in any order: whatever parses picks
// a form below the count for every n, and nothing crashes or hangs (the
// sanitizer builds run this too).
TEST(PluralRule, AnyHeaderIsSafe) {
  const char* const tokens[] = {"n", "1", "0", "7", "100", "4294967295", "(", ")", "?", ":", "||", "&&", "==",
                                "!=", "<", ">", "<=", ">=", "+", "-", "*", "/", "%", "!", " ", ";", "="};
  std::mt19937 random(17);
  std::uniform_int_distribution<std::size_t> token(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> length(1, 40);
  int parsed = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string header = "nplurals=" + std::to_string(round % 7) + "; plural=";
    for (int i = length(random); i > 0; --i) header += tokens[token(random)];
    const auto rule = PluralRule::Parse(header);
    if (!rule) continue;
    ++parsed;
    for (std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 11ull, 4294967295ull, 18446744073709551615ull})
      ASSERT_LT(rule->Index(n), rule->Forms()) << header;
  }
  EXPECT_GT(parsed, 100);  // the walk reaches the evaluator, not only the parser's refusals
}

}  // namespace
