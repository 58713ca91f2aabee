#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "radio/hamlib_address.h"
#include "radio/hamlib_protocol.h"
#include "radio_test_daemons.h"
#include "test_case_names.h"

namespace lumok {
namespace {

struct AddressCase {
    const char* what;
    const char* text;
    std::optional<HamlibAddress> expected;
};

class HamlibAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(HamlibAddressTest, ReadsHostAndPort) {
    EXPECT_EQ(HamlibAddressOf(GetParam().text, kRigctldDefaultPort), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HamlibAddressTest,
    ::testing::Values(AddressCase{"host alone", "localhost", HamlibAddress{"localhost", 4532}},
                      AddressCase{"host and port", "shack.local:4600", HamlibAddress{"shack.local", 4600}},
                      AddressCase{"numeric host", "127.0.0.1:1", HamlibAddress{"127.0.0.1", 1}},
                      AddressCase{"bracketed ipv6", "[::1]:4533", HamlibAddress{"::1", 4533}},
                      AddressCase{"bracketed ipv6 alone", "[::1]", HamlibAddress{"::1", 4532}},
                      AddressCase{"empty", "", std::nullopt}, AddressCase{"no host", ":4532", std::nullopt},
                      AddressCase{"empty port", "localhost:", std::nullopt},
                      AddressCase{"port 0", "localhost:0", std::nullopt},
                      AddressCase{"port above 65535", "localhost:65536", std::nullopt},
                      AddressCase{"port with letters", "localhost:45x", std::nullopt},
                      AddressCase{"blank in host", "my host:4532", std::nullopt},
                      AddressCase{"unclosed bracket", "[::1:4532", std::nullopt},
                      AddressCase{"ipv6 without brackets", "::1", std::nullopt}),
    test::CaseNameFromWhat{});

TEST(HamlibAddressText, PutsBracketsAroundIpv6) {
    EXPECT_EQ(HamlibAddressText({"localhost", 4532}), "localhost:4532");
    EXPECT_EQ(HamlibAddressText({"::1", 4533}), "[::1]:4533");
}

TEST(HamlibCommands, AreOneLineEachWithTwoDecimalsForAngles) {
    EXPECT_EQ(SetPositionCommand(123.456, 7.0), "P 123.46 7.00\n");
    EXPECT_EQ(SetPositionCommand(-0.004, 90.0), "P -0.00 90.00\n");
    EXPECT_EQ(SetFrequencyCommand(145800000), "F 145800000\n");
    EXPECT_EQ(SetSplitFrequencyCommand(435300000), "I 435300000\n");
}

TEST(HamlibAnswers, AreReadAsTheDaemonsWriteThem) {
    EXPECT_EQ(ReportNumber("RPRT 0"), 0);
    EXPECT_EQ(ReportNumber("RPRT -11"), -11);
    EXPECT_EQ(ReportNumber("RPRT"), std::nullopt);
    EXPECT_EQ(ReportNumber("145800000"), std::nullopt);
    EXPECT_EQ(ParseHertz("145800000"), 145800000);
    EXPECT_EQ(ParseHertz("145800000.6"), 145800001);
    EXPECT_EQ(ParseHertz("-5"), std::nullopt);
    EXPECT_EQ(ParseHertz("VFOA"), std::nullopt);
    EXPECT_EQ(ParseDegrees("-0.01"), -0.01);
    EXPECT_EQ(ParseDegrees("nan"), std::nullopt);
}

TEST(RealRigctld, TakesTheFrequenciesAndAnswersThemBack) {
    ASSERT_TRUE(std::filesystem::exists(test::kRigctld)) << "scripts/setup installs libhamlib-utils";
    test::HamlibDaemon rigctld(test::kRigctld, test::FreeLoopbackPort());
    ASSERT_TRUE(rigctld.Listening());
    const HamlibAddress address = rigctld.Address();
    platform::TcpConnection connection = platform::ConnectTcp(address.host, address.port, test::kQuickAnswerMs);
    ASSERT_TRUE(connection.IsOpen());

    EXPECT_EQ(ExchangeCommand(connection, SetFrequencyCommand(145812345), 0, test::kQuickAnswerMs).kind,
              AnswerKind::done);
    EXPECT_EQ(ExchangeCommand(connection, kSplitOnCommand, 0, test::kQuickAnswerMs).kind, AnswerKind::done);
    EXPECT_EQ(ExchangeCommand(connection, SetSplitFrequencyCommand(435298765), 0, test::kQuickAnswerMs).kind,
              AnswerKind::done);
    const HamlibAnswer downlink =
        ExchangeCommand(connection, kGetFrequencyCommand, kFrequencyLines, test::kQuickAnswerMs);
    ASSERT_EQ(downlink.kind, AnswerKind::done);
    EXPECT_EQ(ParseHertz(downlink.values.at(0)), 145812345);
    const HamlibAnswer uplink =
        ExchangeCommand(connection, kGetSplitFrequencyCommand, kFrequencyLines, test::kQuickAnswerMs);
    ASSERT_EQ(uplink.kind, AnswerKind::done);
    EXPECT_EQ(ParseHertz(uplink.values.at(0)), 435298765);

    // An error is an answer: the session stays in step.
    const HamlibAnswer refused = ExchangeCommand(connection, "F abc\n", 0, test::kQuickAnswerMs);
    EXPECT_EQ(refused.kind, AnswerKind::refused);
    EXPECT_LT(refused.report, 0);
    EXPECT_EQ(ExchangeCommand(connection, kGetFrequencyCommand, kFrequencyLines, test::kQuickAnswerMs).values,
              std::vector<std::string>{"145812345"});
}

TEST(RealRotctld, TakesAPositionAndRefusesOneOutOfRange) {
    ASSERT_TRUE(std::filesystem::exists(test::kRotctld)) << "scripts/setup installs libhamlib-utils";
    test::HamlibDaemon rotctld(test::kRotctld, test::FreeLoopbackPort());
    ASSERT_TRUE(rotctld.Listening());
    const HamlibAddress address = rotctld.Address();
    platform::TcpConnection connection = platform::ConnectTcp(address.host, address.port, test::kQuickAnswerMs);
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_EQ(ExchangeCommand(connection, SetPositionCommand(500.0, 100.0), 0, test::kQuickAnswerMs).kind,
              AnswerKind::refused);
    EXPECT_EQ(ExchangeCommand(connection, SetPositionCommand(3.0, 2.0), 0, test::kQuickAnswerMs).kind,
              AnswerKind::done);
    // The dummy rotator turns at a few degrees a second.
    EXPECT_TRUE(test::WaitUntil([&] {
        const HamlibAnswer position =
            ExchangeCommand(connection, kGetPositionCommand, kPositionLines, test::kQuickAnswerMs);
        return position.kind == AnswerKind::done && ParseDegrees(position.values.at(0)) == 3.0 &&
               ParseDegrees(position.values.at(1)) == 2.0;
    }));
}

TEST(HamlibExchange, ASilentPeerIsSilentWithinTheTimeLimit) {
    test::SilentListener listener;
    const HamlibAddress address = listener.Address();
    platform::TcpConnection connection = platform::ConnectTcp(address.host, address.port, test::kQuickAnswerMs);
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_EQ(ExchangeCommand(connection, kGetFrequencyCommand, kFrequencyLines, 50).kind, AnswerKind::silent);
}

}  // namespace
}  // namespace lumok
