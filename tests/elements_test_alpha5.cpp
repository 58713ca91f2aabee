#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "elements/catalogue_number.h"
#include "elements_test_support.h"
#include "test_case_names.h"

namespace lumok {
namespace {

using test::CatalogueTest;
using test::Group;

struct NumberCase {
    std::string_view what;
    std::string_view columns;
    std::int32_t number;
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.what; }

class CatalogueNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(CatalogueNumberTest, DecodesDigitsAndTheAlpha5Form) {
    EXPECT_EQ(ReadCatalogueNumber(GetParam().columns), GetParam().number) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueNumberTest,
    testing::Values(NumberCase{"digits", "25544", 25544}, NumberCase{"leading blanks", "    5", 5},
                    NumberCase{"largest five digits", "99999", 99999}, NumberCase{"zeros", "00000", 0},
                    NumberCase{"blank", "     ", 0}, NumberCase{"digits then a letter", "12A45", 12},
                    NumberCase{"first letter", "A0000", 100000}, NumberCase{"A0001", "A0001", 100001},
                    NumberCase{"last before the skipped I", "H9999", 179999},
                    NumberCase{"J follows H", "J0000", 180000},
                    NumberCase{"last before the skipped O", "N9999", 229999},
                    NumberCase{"P follows N", "P0000", 230000}, NumberCase{"T0001", "T0001", 270001},
                    NumberCase{"last letter", "Z9999", 339999}, NumberCase{"I is refused", "I0000", 0},
                    NumberCase{"O is refused", "O1234", 0}, NumberCase{"lower case is refused", "a0001", 0},
                    NumberCase{"three digits after the letter", "A001 ", 0},
                    NumberCase{"a letter among the digits", "AB001", 0}, NumberCase{"a letter alone", "A    ", 0},
                    NumberCase{"punctuation", "*0001", 0}),
    lumok::test::CaseNameFromWhat());

// Three sets; the one at `alpha5At` carries catalogue number "T0001".
std::string ThreeSetsWithAlpha5At(int alpha5At) {
    std::string text;
    for (int i = 0; i < 3; ++i) {
        const std::string line1 = i == alpha5At ? std::string(test::kIssLine1).replace(2, 5, "T0001")
                                                : test::WithCatalogueNumber(test::kIssLine1, 40000 + i);
        text += Group("SAT " + std::to_string(i), line1, test::kIssLine2);
    }
    return text;
}

class Alpha5PlaceTest : public CatalogueTest, public testing::WithParamInterface<int> {};

TEST_P(Alpha5PlaceTest, EverySetLoadsWhereverTheAlpha5SetStands) {
    const int at = GetParam();
    ASSERT_EQ(LoadElementText(catalogue_, ThreeSetsWithAlpha5At(at)), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Entry(i).catnr, i == at ? 270001 : 40000 + i) << "entry " << i;
        EXPECT_DOUBLE_EQ(Entry(i).xno, 15.72125391) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Places, Alpha5PlaceTest, testing::Values(0, 1, 2), [](const auto& tested) {
    return std::string(tested.param == 0 ? "First" : tested.param == 1 ? "Middle" : "Last");
});

TEST_F(CatalogueTest, AMalformedAlpha5NumberStillEndsTheLoad) {
    std::string text = Group("GOOD", test::kIssLine1, test::kIssLine2) +
                       Group("BAD", std::string(test::kIssLine1).replace(2, 5, "t0001"), test::kIssLine2) +
                       Group("AFTER", test::kIssLine1, test::kIssLine2);
    EXPECT_EQ(LoadElementText(catalogue_, text), 1);
}

}  // namespace
}  // namespace lumok
