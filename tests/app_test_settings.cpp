#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/tracking_state.h"
#include "gps/gps_reader.h"

namespace lumok {
namespace {

class LastOpenPathTest : public ::testing::Test {
protected:
    std::u16string StoredUnits() const { return std::u16string(settings_.lastOpen.data()); }

    Settings settings_;
};

TEST(SettingsTest, DefaultsAreThoseOfAFirstStart) {
    const Settings defaults;
    EXPECT_EQ(defaults.gpsPort, 1);
    EXPECT_EQ(defaults.gpsSpeed, 0);
    EXPECT_TRUE(defaults.autoCompass);
    EXPECT_FALSE(defaults.swapNorthSouth);
    EXPECT_EQ(defaults.starsMag, 5);
    EXPECT_EQ(defaults.satPredictMag, 20);
    EXPECT_FALSE(defaults.predictVisibleOnly);
    EXPECT_FALSE(defaults.applyRefraction);
    EXPECT_EQ(defaults.uplink, 138.0);
    EXPECT_EQ(defaults.downlink, 130.0);
    EXPECT_FALSE(defaults.iridiumFlares);
    EXPECT_EQ(defaults.modelFamily, ModelFamily::sgp4);
    EXPECT_FALSE(defaults.showPlanets);
    EXPECT_FALSE(defaults.lightReportColours);
    EXPECT_EQ(defaults.lastOpen, decltype(defaults.lastOpen){});
    EXPECT_EQ(TrackingState{}.currentSatellite, 0);
    // The switches that are never stored, as a run starts.
    const Session session;
    EXPECT_EQ(session.gps.gpsTracking, 1);
    EXPECT_FALSE(session.settings.alternativeReading);
    EXPECT_FALSE(session.settings.modelComparison);
}

TEST_F(LastOpenPathTest, PathsBecomeUtf16AndComeBackByteForByte) {
    struct Case {
        const char* what;
        std::string path;
        std::u16string units;
    };
    const std::vector<Case> cases = {
        {"plain", "/home/u/visual.tle", u"/home/u/visual.tle"},
        {"two-byte character", "/home/j\xC3\xBCrgen/a.tle", u"/home/j\u00FCrgen/a.tle"},
        {"outside the basic plane", "/sat/\xF0\x9F\x9B\xB0.txt", u"/sat/\xD83D\xDEF0.txt"},
        {"a byte that is not UTF-8", "/old/\xFF.tle", u"/old/\xDCFF.tle"},
        {"an overlong form", "/\xC0\xAF", u"/\xDCC0\xDCAF"},
        {"an encoded surrogate", "/\xED\xA0\x80", u"/\xDCED\xDCA0\xDC80"},
        {"a cut-off sequence", "/\xE2\x82", u"/\xDCE2\xDC82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SetLastOpenPath(settings_, c.path));
        EXPECT_EQ(StoredUnits(), c.units);
        EXPECT_EQ(LastOpenPath(settings_), c.path);
    }
}

TEST_F(LastOpenPathTest, HoldsAtMost259UnitsAndClearsWhatAnOlderPathLeft) {
    const std::string longest = "/" + std::string(258, 'p');
    ASSERT_TRUE(SetLastOpenPath(settings_, longest));
    EXPECT_EQ(LastOpenPath(settings_), longest);
    EXPECT_EQ(settings_.lastOpen[259], u'\0');

    // 260 units leave no room for the terminator; a character outside the basic plane takes two.
    for (const std::string& tooLong : {"/" + std::string(259, 'q'), std::string(258, 'r') + "\xF0\x9F\x9B\xB0"}) {
        EXPECT_FALSE(SetLastOpenPath(settings_, tooLong));
        EXPECT_EQ(LastOpenPath(settings_), longest);
    }

    ASSERT_TRUE(SetLastOpenPath(settings_, "/short"));
    EXPECT_EQ(LastOpenPath(settings_), "/short");
    for (std::size_t i = 6; i < settings_.lastOpen.size(); ++i) {
        ASSERT_EQ(settings_.lastOpen[i], u'\0') << "unit " << i << " would be stored";
    }
    ASSERT_TRUE(SetLastOpenPath(settings_, ""));
    EXPECT_EQ(LastOpenPath(settings_), "");
}

TEST_F(LastOpenPathTest, ABufferFromElsewhereIsReadNoFurtherThanItsEnd) {
    settings_.lastOpen.fill(u'a');  // no terminator
    EXPECT_EQ(LastOpenPath(settings_), std::string(260, 'a'));

    settings_.lastOpen.fill(u'\0');
    settings_.lastOpen[0] = 0xD800;  // surrogates without their partner
    settings_.lastOpen[1] = u'x';
    settings_.lastOpen[2] = 0xDE00;
    EXPECT_EQ(LastOpenPath(settings_), "\xEF\xBF\xBDx\xEF\xBF\xBD");
    settings_.lastOpen.fill(u'b');
    settings_.lastOpen[259] = 0xD83D;  // a pair cut by the end of the buffer
    EXPECT_EQ(LastOpenPath(settings_), std::string(259, 'b') + "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace lumok
