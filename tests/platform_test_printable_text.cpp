#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/printable_text.h"
#include "test_case_names.h"

namespace lumok::platform {
namespace {

struct PrintableCase {
    std::string_view what;
    std::string bytes;
    std::size_t mostBytes;
    std::string_view shown;
};

void PrintTo(const PrintableCase& c, std::ostream* out) { *out << c.what; }

class PrintableTextTest : public testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTextTest, EscapesAndCuts) {
    EXPECT_EQ(PrintableText(GetParam().bytes, GetParam().mostBytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintableTextTest,
    testing::Values(PrintableCase{"plain text stays", "RPRT -1", 60, "RPRT -1"}, PrintableCase{"nothing", "", 60, ""},
                    PrintableCase{"a backslash is doubled", "a\\b", 60, "a\\\\b"},
                    PrintableCase{"control bytes and a zero", std::string("\t\r\x1b\0", 4), 60, "\\x09\\x0d\\x1b\\x00"},
                    PrintableCase{"bytes above ASCII", "\xc3\xa9\x7f\xff", 60, "\\xc3\\xa9\\x7f\\xff"},
                    PrintableCase{"exactly the most is not cut", "abcd", 4, "abcd"},
                    PrintableCase{"a longer text is cut with its length", "abcdef", 4, "abcd... (6 bytes)"}),
    test::CaseNameFromWhat());

}  // namespace
}  // namespace lumok::platform
