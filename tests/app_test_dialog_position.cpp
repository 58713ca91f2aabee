// The "Position" dialog with "/Cities.loc" and the GPS position, driven through the real window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/session/settings.h"
#include "app/session/settings_store.h"
#include "app_test_dialog_support.h"
#include "platform/registry.h"
#include "test_case_names.h"

namespace lumok::test {
namespace {

using testing::ElementsAre;

// Drives the "Position" dialog and checks what it shows, refuses and stores. A test first prepares
// the city file, the store or a GPS reading, then hands RunDialogCommand a callback that works the
// open dialog and closes it; texts are copied out inside the callback and checked after it. The
// fields hold degrees and metres, while the session's observer and the store hold radians and
// kilometres. A stored city is the number of its line in the file, counted from 1, with 0 for
// "from GPS", and LoadSettings returns that number.
enum : int {
    kLatitude = 1000,
    kLongitude = 1001,
    kAltitude = 1002,
    kX = 1011,
    kY = 1013,
    kRadius = 1014,
    kZ = 1015,
    kCalc = 1016,
    kList = 1044,
};

// Turns the degrees typed or read from the city file into the radians expected in the observer,
// for instance 50 degrees into about 0.8727.
constexpr double kRadiansPerDegree = 0.0174532925199433;

// Three cities, the last on a line longer than 39 characters, which a reader of fixed-size pieces would cut.
constexpr std::string_view kCities =
    "Reykjavik -21.8174 64.1265 61\n"
    "San_Francisco -122.4194 37.7749 16\n"
    "Wellington 174.776236000 -41.286460000 20 Capital_of_New_Zealand_on_Cook_Strait\n";

// Latitude and longitude in radians, altitude in kilometres, just as the session's observer holds
// them; the dialog's altitude field is in metres.
struct Location {
    double latitude;
    double longitude;
    double altitude;
};

class PositionDialogTest : public DialogTest {
protected:
    // The stored location, as the load reads it into the session's observer.
    Location StoredLocation() {
        // The -1 marks make a value that the load leaves alone show up, instead of passing as the
        // one the session already held. The call overwrites the session's observer, so a test that
        // wants to check the observer itself must do so before calling it.
        session_.observer.latitude = session_.observer.longitude = session_.observer.altitude = -1.0;
        LoadSettings(session_);
        return {session_.observer.latitude, session_.observer.longitude, session_.observer.altitude};
    }

    void WriteCities() const { Write(programFolder_ / "Cities.loc", kCities); }

    // The list's selection and the fields, as the dialog shows them.
    struct Seen {
        // 0 is a real entry, "from GPS", so -1 stands for a dialog that was never looked at.
        int selected = -1;
        std::string latitude, longitude, altitude;
    };

    // Copies the texts out of the live controls, so it belongs inside the callback of
    // RunDialogCommand; the copies can be compared once the dialog has closed.
    static Seen Look() {
        Seen seen;
        seen.selected = platform::SelectedListEntry(kList);
        seen.latitude = Text(kLatitude);
        seen.longitude = Text(kLongitude);
        seen.altitude = Text(kAltitude);
        return seen;
    }
};

TEST_F(PositionDialogTest, OpensWithTheCitiesAndTheObserver) {
    WriteCities();
    // The observer differs on purpose from city 2, San_Francisco at 37.7749, so the fields show
    // whether the opening takes the stored observer or the selected city's numbers.
    session_.observer.latitude = 50.0 * kRadiansPerDegree;
    session_.observer.longitude = -20.5 * kRadiansPerDegree;
    session_.observer.altitude = 0.125;
    SaveLocationSettings(session_, 2);
    Seen seen;
    std::vector<std::string> names;
    std::vector<std::string> buttons;
    RunDialogCommand(kLocationCommand, [&] {
        // Must come before the loop, which moves the selection away from the one the dialog opened
        // with.
        seen = Look();
        for (int entry = 0; entry < 4; ++entry) {
            // Text(kList) gives the text of the selected entry alone, so each entry has to be
            // selected before its name can be read.
            platform::SelectListEntry(kList, entry);
            names.push_back(Text(kList));
        }
        buttons = platform::TopDialogFacts()->buttons;
        platform::PressDialogKey(platform::DialogKey::escape);
    });
    EXPECT_TRUE(unanswered_.empty());
    EXPECT_TRUE(messages_.empty());
    EXPECT_THAT(names, ElementsAre("from GPS", "Reykjavik", "San_Francisco", "Wellington"));
    EXPECT_EQ(seen.selected, 2);
    EXPECT_EQ(seen.latitude, "50.000000");
    EXPECT_EQ(seen.longitude, "-20.500000");
    EXPECT_EQ(seen.altitude, "125.000000");
    EXPECT_THAT(buttons, ElementsAre("OK", "Cancel"));
}

TEST_F(PositionDialogTest, AChosenCityGoesIntoTheFieldsAndOkStoresItWhole) {
    WriteCities();
    Seen sanFrancisco, wellington;
    RunDialogCommand(kLocationCommand, [&] {
        // Wellington is chosen first and San_Francisco last, so "OK" has to store the last choice
        // and nothing left over from the one before.
        platform::ChooseListEntry(kList, 3);
        wellington = Look();
        platform::ChooseListEntry(kList, 2);
        sanFrancisco = Look();
        platform::ClickDialogControl(platform::kOkCommand);
    });
    // Each number cut to 9 characters; the long line is one city.
    EXPECT_EQ(wellington.latitude, "-41.28646");
    EXPECT_EQ(wellington.longitude, "174.77623");
    EXPECT_EQ(wellington.altitude, "20");
    EXPECT_EQ(sanFrancisco.longitude, "-122.4194");
    // Read whole: -122.4194 degrees, not the -122.41 of seven characters in single precision.
    const Location stored = StoredLocation();
    EXPECT_DOUBLE_EQ(stored.longitude, -122.4194 * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(stored.latitude, 37.7749 * kRadiansPerDegree);
    // The file's 16 metres are stored as 0.016 km.
    EXPECT_DOUBLE_EQ(stored.altitude, 0.016);
    EXPECT_EQ(LoadSettings(session_), 2);
}

// Typed values that "OK" takes as they are.
struct RangeCase {
    // Becomes the case's part of the test name, so it has to be unique within its suite and made
    // of characters that GoogleTest accepts in names.
    const char* what;
    const char* latitude;
    const char* longitude;
    const char* altitude;
    double storedLatitude;   // degrees
    double storedLongitude;  // degrees
    double storedAltitude;   // km
};

class PositionRangeTest : public PositionDialogTest, public testing::WithParamInterface<RangeCase> {};

// No city file is written here, so the list offers "from GPS" alone and the stored numbers can
// come only from the pasted texts. The expected values pass through the same unit change: "19999"
// metres is compared with 19.999 km.
TEST_P(PositionRangeTest, OkStoresTheFieldsAfterTheRangeRules) {
    const RangeCase& c = GetParam();
    RunDialogCommand(kLocationCommand, [&c] {
        platform::PasteIntoDialogControl(kLatitude, c.latitude);
        platform::PasteIntoDialogControl(kLongitude, c.longitude);
        platform::PasteIntoDialogControl(kAltitude, c.altitude);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_TRUE(unanswered_.empty());
    EXPECT_TRUE(messages_.empty());
    const Location stored = StoredLocation();
    EXPECT_DOUBLE_EQ(stored.latitude, c.storedLatitude * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(stored.longitude, c.storedLongitude * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(stored.altitude, c.storedAltitude);
}

// The limits themselves are allowed, and a full turn is not folded: "360" is stored as 360
// degrees, not as 0. "-2000" metres is the lowest altitude and is stored as -2 km.
INSTANTIATE_TEST_SUITE_P(
    Fields, PositionRangeTest,
    testing::Values(RangeCase{"ThePolesAndAFullTurnStay", "-90", "360", "0", -90.0, 360.0, 0.0},
                    RangeCase{"TheOtherLimitsStay", "90", "-360", "-2000", 90.0, -360.0, -2.0},
                    RangeCase{"Altitude19999MetresIs19999Km", "45", "10", "19999", 45.0, 10.0, 19.999},
                    RangeCase{"BlanksAroundANumberAndAPlusSign", " 45.5 ", "+10", "20000 ", 45.5, 10.0, 20.0}),
    lumok::test::CaseNameFromWhat());

// Typed values that cannot be a place: "OK" says which fields and their ranges, and changes nothing.
struct RefusalCase {
    const char* what;
    const char* latitude;
    const char* longitude;
    const char* altitude;
    // The whole text of the one message box. When several fields are refused, their sentences
    // share the box, one to a line, in the order latitude, longitude, altitude.
    const char* message;
};

constexpr const char* kLatitudeRefusal = "Latitude must be a number from -90 to 90.";
constexpr const char* kLongitudeRefusal = "Longitude must be a number from -360 to 360.";
constexpr const char* kAltitudeRefusal = "Altitude must be a number from -2000 to 20000 m.";

class PositionRefusalTest : public PositionDialogTest, public testing::WithParamInterface<RefusalCase> {};

// Shows that a refused "OK" has no effect anywhere: the dialog stays open with its texts and
// selection, and both the session's observer and the store keep their values.
TEST_P(PositionRefusalTest, OkRefusesAndKeepsTheDialogOpen) {
    const RefusalCase& c = GetParam();
    WriteCities();
    SaveLocationSettings(session_, 2);
    const Location before = StoredLocation();
    // StoredLocation has just loaded the store into the session, so this is the latitude the
    // session holds as the dialog opens.
    const double latitudeBefore = session_.observer.latitude;
    std::optional<platform::OpenDialogFacts> afterOk;
    Seen seen;
    RunDialogCommand(kLocationCommand, [&] {
        platform::PasteIntoDialogControl(kLatitude, c.latitude);
        platform::PasteIntoDialogControl(kLongitude, c.longitude);
        platform::PasteIntoDialogControl(kAltitude, c.altitude);
        platform::ClickDialogControl(platform::kOkCommand);
        // Taken after the click and before Escape: it would be empty if "OK" had closed the
        // dialog, and the title checked below tells that the top one is the "Position" dialog
        // itself and not a message box.
        afterOk = platform::TopDialogFacts();
        seen = Look();
        // The refusal leaves the dialog open, so the callback has to close it, and by a way that
        // stores nothing.
        platform::PressDialogKey(platform::DialogKey::escape);
    });
    ASSERT_TRUE(afterOk);
    EXPECT_EQ(afterOk->title, "Position");
    // The typed texts stay for the user to mend.
    EXPECT_EQ(seen.latitude, c.latitude);
    EXPECT_EQ(seen.longitude, c.longitude);
    EXPECT_EQ(seen.altitude, c.altitude);
    EXPECT_EQ(seen.selected, 2);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, c.message);
    EXPECT_EQ(messages_[0].caption, "Position");
    EXPECT_EQ(messages_[0].icon, platform::MessageIcon::error);
    // Has to precede the next StoredLocation call, which loads the store over the session's
    // observer and would hide a change made there.
    EXPECT_DOUBLE_EQ(session_.observer.latitude, latitudeBefore);
    const Location after = StoredLocation();
    EXPECT_DOUBLE_EQ(after.latitude, before.latitude);
    EXPECT_DOUBLE_EQ(after.longitude, before.longitude);
    EXPECT_DOUBLE_EQ(after.altitude, before.altitude);
    EXPECT_EQ(LoadSettings(session_), 2);
}

// The "nan" case matters because every ordered comparison with a NaN is false: a test for "below
// -360 or above 360" alone would let it through. "-360.5" lies just outside a limit that is itself
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Fields, PositionRefusalTest,
    testing::Values(RefusalCase{"LatitudeFourHundred", "400", "10", "100", kLatitudeRefusal},
                    // Beyond a pole is no place either.
                    RefusalCase{"LatitudeNinetyFive", "95", "10", "100", kLatitudeRefusal},
                    RefusalCase{"LongitudeBeyondAFullTurn", "45", "-360.5", "0", kLongitudeRefusal},
                    RefusalCase{"LongitudeOfLetters", "45", "abc", "0", kLongitudeRefusal},
                    RefusalCase{"LongitudeNotANumber", "45", "nan", "0", kLongitudeRefusal},
                    RefusalCase{"AltitudeMinusTwoThousandFiveHundred", "45", "10", "-2500", kAltitudeRefusal},
                    RefusalCase{"AnEmptyAltitude", "45", "10", "", kAltitudeRefusal},
                    // A number followed by more is not read as its number alone.
                    RefusalCase{"LatitudeWithLettersAfterIt", "45abc", "10", "0", kLatitudeRefusal},
                    RefusalCase{"EveryFieldAtOnce", "north", "", "high",
                                "Latitude must be a number from -90 to 90.\n"
                                "Longitude must be a number from -360 to 360.\n"
                                "Altitude must be a number from -2000 to 20000 m."}),
    lumok::test::CaseNameFromWhat());

// Runs three calculations in one opened dialog: the pole, a refused pair of values, then the
// equator. The refusal in the middle shows that the old result stays, and the last run that "Calc"
// still works after it.
TEST_F(PositionDialogTest, CalcShowsTheEarthCentredPositionAndRefusesUnusableValues) {
    struct Shown {
        std::string latitude, altitude;
        double x = 0, y = 0, z = 0, r = 0;
    };
    std::vector<Shown> shown;
    // Records the fields and the results after each click. std::stod throws on a text that does
    // not start with a number, so an empty result field fails the test instead of counting as 0.
    const auto calcAt = [&shown](const char* latitude, const char* altitude) {
        platform::PasteIntoDialogControl(kLatitude, latitude);
        platform::PasteIntoDialogControl(kLongitude, "0");
        platform::PasteIntoDialogControl(kAltitude, altitude);
        platform::ClickDialogControl(kCalc);
        shown.push_back({Text(kLatitude), Text(kAltitude), std::stod(Text(kX)), std::stod(Text(kY)),
                         std::stod(Text(kZ)), std::stod(Text(kRadius))});
    };
    SaveLocationSettings(session_, 0);
    const Location before = StoredLocation();
    // The last calculation uses latitude 0. Were the stored latitude 0 as well, a value leaking
    // from the dialog into the session or the store could not be told from the old one.
    ASSERT_NE(before.latitude, 0.0);
    RunDialogCommand(kLocationCommand, [&] {
        calcAt("90", "0");
        calcAt("400", "-2500");
        calcAt("0", "0");
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    ASSERT_EQ(shown.size(), 3u);
    // At the pole: the WGS-84 polar radius 6378.135 km x (1 - 1/298.257223563) on the axis.
    EXPECT_NEAR(shown[0].z, 6356.7503, 1e-3);
    EXPECT_NEAR(shown[0].r, 6356.7503, 1e-3);
    EXPECT_NEAR(shown[0].x, 0.0, 1e-3);
    EXPECT_NEAR(shown[0].y, 0.0, 1e-3);
    // Refused: the fields keep the typed texts and the position stays the pole's.
    EXPECT_EQ(shown[1].latitude, "400");
    EXPECT_EQ(shown[1].altitude, "-2500");
    EXPECT_NEAR(shown[1].z, 6356.7503, 1e-3);
    EXPECT_THAT(messages_, testing::SizeIs(1));
    // at() throws if no message came, where [] would read past the end, since the size check above
    // does not stop the test. Longitude "0" is valid and so has no line in the text.
    EXPECT_EQ(messages_.at(0).text,
              "Latitude must be a number from -90 to 90.\n"
              "Altitude must be a number from -2000 to 20000 m.");
    // On the equator the point lies at the equatorial radius.
    EXPECT_NEAR(shown[2].r, 6378.135, 1e-3);
    EXPECT_NEAR(shown[2].z, 0.0, 1e-3);
    // Only the distance from the axis is checked; how it divides between x and y is left open.
    EXPECT_NEAR(std::hypot(shown[2].x, shown[2].y), 6378.135, 1e-3);
    // Cancel: the observer that "Calc" took from the fields was the dialog's only, and nothing was stored.
    EXPECT_DOUBLE_EQ(session_.observer.latitude, before.latitude);
    const Location after = StoredLocation();
    EXPECT_DOUBLE_EQ(after.latitude, before.latitude);
    EXPECT_DOUBLE_EQ(after.altitude, before.altitude);
}

// The list is sorted by name while the store keeps naming a city by its line in the file.
TEST_F(PositionDialogTest, TheCitiesAreSortedByNameAndStoredByTheirLines) {
    Write(programFolder_ / "Cities.loc",
          "Wellington 174.7762 -41.2865 20\n"
          "reykjavik -21.8174 64.1265 61\n"
          "Bergen 5.3221 60.3913 12\n"
          "Reykjavik -21.9 64.1 10\n");
    // The lines are Wellington 1, reykjavik 2, Bergen 3 and Reykjavik 4, while the sorted entries
    // are Bergen 1, reykjavik 2, Reykjavik 3 and Wellington 4. No city has the same number in
    // both, so mixing up line and entry cannot go unnoticed.
    SaveLocationSettings(session_, 1);  // the first line, Wellington
    std::vector<std::string> names;
    int selected = -1;
    std::string bergenLatitude;
    RunDialogCommand(kLocationCommand, [&] {
        selected = platform::SelectedListEntry(kList);
        // ChooseListEntry returns false past the last entry, which ends the loop, so an unexpected
        // extra entry would be collected too.
        for (int entry = 0; platform::ChooseListEntry(kList, entry); ++entry) {
            names.push_back(Text(kList));
        }
        platform::ChooseListEntry(kList, 1);
        bergenLatitude = Text(kLatitude);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    // Case is ignored; equal names keep the file's order.
    EXPECT_THAT(names, ElementsAre("from GPS", "Bergen", "reykjavik", "Reykjavik", "Wellington"));
    EXPECT_EQ(selected, 4);
    EXPECT_EQ(bergenLatitude, "60.3913");
    EXPECT_EQ(LoadSettings(session_), 3);  // Bergen's line
    EXPECT_DOUBLE_EQ(session_.observer.latitude, 60.3913 * kRadiansPerDegree);

    // The second "Reykjavik" is the fourth line.
    SaveLocationSettings(session_, 4);
    RunDialogCommand(kLocationCommand, [&selected] {
        selected = platform::SelectedListEntry(kList);
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(LoadSettings(session_), 4);
}

// Offers the same reading twice, first with fix mode 2 and then with 3, so the mode alone decides
// whether the fields are filled.
TEST_F(PositionDialogTest, FromGpsTakesAThreeDimensionalFixOnly) {
    GpsReading reading;
    reading.latitude = -33.868820;
    reading.longitude = 151.209290;
    reading.altitude = 58.0;
    reading.fixMode = 2;
    SetGpsReading(reading);
    session_.settings.gpsPort = 1;
    SaveGpsSettings(session_);
    Seen twoDimensional, threeDimensional;
    RunDialogCommand(kLocationCommand, [&] {
        // A marker that the reading does not contain: if it is still there after "from GPS" is
        // chosen, the two-dimensional fix was ignored.
        platform::PasteIntoDialogControl(kLatitude, "1");
        platform::ChooseListEntry(kList, 0);
        twoDimensional = Look();
        GpsReading fixed = reading;
        fixed.fixMode = 3;
        SetGpsReading(fixed);
        // Entry 0 is already the chosen one; choosing it again must still fetch the reading anew.
        platform::ChooseListEntry(kList, 0);
        threeDimensional = Look();
        platform::ClickDialogControl(platform::kOkCommand);
    });
    EXPECT_EQ(twoDimensional.latitude, "1");
    EXPECT_EQ(threeDimensional.latitude, "-33.868820");
    EXPECT_EQ(threeDimensional.longitude, "151.209290");
    EXPECT_EQ(threeDimensional.altitude, "58.000000");
    EXPECT_DOUBLE_EQ(StoredLocation().latitude, -33.86882 * kRadiansPerDegree);
}

TEST_F(PositionDialogTest, WithoutTheFileOnlyFromGpsIsOffered) {
    int entries = 0;
    RunDialogCommand(kLocationCommand, [&entries] {
        // The counter is both the next entry to try and the number found so far, so it stops at
        // the list's length: 1, with "from GPS" as entry 0. A missing city file brings no message.
        while (platform::ChooseListEntry(kList, entries)) {
            ++entries;
        }
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(PositionDialogTest, AProgramPathWithoutAFolderIsReported) {
    WriteCities();
    // A bare name has no folder part from which "Cities.loc" could be found, though the file does
    // exist in the program folder.
    platform::InstallProgramModulePath("lumok");
    RunDialogCommand(kLocationCommand, [] { platform::ClickDialogControl(platform::kCancelCommand); });
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Incorrect Lumok program path!");
    EXPECT_EQ(messages_[0].icon, platform::MessageIcon::error);
}

TEST_F(PositionDialogTest, AnUnreadableStoreIsReportedAndSelectsFromGps) {
    WriteCities();
    // The folder "missing" is never created, so no store can be opened there. The call returns the
    // path used before, which is kept for putting back.
    const fs::path previous = platform::InstallRegistryFile(directory_ / "missing" / "registry.sqlite3");
    int selected = -1;
    RunDialogCommand(kLocationCommand, [&selected] {
        selected = platform::SelectedListEntry(kList);
        platform::ClickDialogControl(platform::kCancelCommand);
    });
    // Put back before the checks, because a failing ASSERT leaves the test at once and would skip
    // it.
    platform::InstallRegistryFile(previous);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Can't read registry entries!");
    EXPECT_EQ(messages_[0].icon, platform::MessageIcon::error);
    EXPECT_EQ(selected, 0);
}

// A stored city that the file no longer has selects "from GPS", so that "OK" does not store -1, which
// would read back as an unreadable store.
TEST_F(PositionDialogTest, AStoredCityBeyondTheListSelectsFromGps) {
    WriteCities();
    SaveLocationSettings(session_, 12);
    RunDialogCommand(kLocationCommand, [] { platform::ClickDialogControl(platform::kOkCommand); });
    EXPECT_EQ(LoadSettings(session_), 0);
}

// The opening reads only the stored city: a current satellite stored from a longer file ("Sat_Display") does
// not replace the one in the catalogue loaded now.
TEST_F(PositionDialogTest, TheOpeningKeepsTheCurrentSatelliteInTheCatalogue) {
    OpenSample();
    ASSERT_EQ(session_.catalogue.count, 22);
    Tick();
    // Puts 300 in the store alone, as the session goes back to 3 before the dialog opens. The
    // catalogue's indices run from 0 to 21, so an opening that loaded every setting would leave
    // 300 here and fail the range check.
    session_.tracking.currentSatellite = 300;
    SaveLastFileSettings(session_);
    session_.tracking.currentSatellite = 3;
    RunDialogCommand(kLocationCommand, [] { platform::ClickDialogControl(platform::kCancelCommand); });
    EXPECT_GE(session_.tracking.currentSatellite, 0);
    EXPECT_LT(session_.tracking.currentSatellite, 22);
}

}  // namespace
}  // namespace lumok::test
