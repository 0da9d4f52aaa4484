/*
 * Checks Culture and DateTime through their public calls. Dates go from parts to text and back
 * under several culture names, with the empty name as the month-first form, and malformed text
 * must give an empty result rather than a guessed date. The current culture name is read from
 * environment variables, which the test sets itself and removes afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/text/Culture.h"

using namespace Cubrix;

TEST(Culture, FormatsAndParsesTheGeneralFormOfEachCulture) {
    const DateTime date = DateTime::FromParts(2024, 3, 7, 18, 5, 9);
    struct Case {
        std::string culture;
        std::string text;
    };
    const Case cases[] = {
        {"", "03/07/2024 18:05:09"},
        {"de-DE", "7.3.2024 18:05:09"},
        {"en-GB", "07/03/2024 18:05:09"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Culture::FormatGeneral(c.culture, date), c.text) << c.culture;
        EXPECT_EQ(Culture::ParseGeneral(c.culture, c.text), date) << c.culture;
    }
    // The exact en-US text is left open; only the round trip must hold.
    const std::string american = Culture::FormatGeneral("en-US", date);
    EXPECT_EQ(Culture::ParseGeneral("en-US", american), date) << american;
}

TEST(Culture, RefusesTextThatIsNotAWholeDate) {
    // The last entry has the right shape but names 31 February, so parsing must check the calendar
    // as well as the pattern.
    for (const char* text : {"", "garbage", "03/07/2024", "03/07/2024 18:05:09 trailing", "02/31/2024 10:00:00"}) {
        EXPECT_FALSE(Culture::ParseGeneral("", text)) << text;
    }
    // The text is the valid one from the first test, so only the culture name can cause the
    // refusal.
    EXPECT_FALSE(Culture::ParseGeneral("!!", "03/07/2024 18:05:09"));
}

TEST(Culture, DayFirstAndMonthFirstCulturesReadTheSameTextDifferently) {
    EXPECT_EQ(Culture::ParseGeneral("en-GB", "02/01/2024 10:00:00"), DateTime::FromParts(2024, 1, 2, 10));
    EXPECT_EQ(Culture::ParseGeneral("", "02/01/2024 10:00:00"), DateTime::FromParts(2024, 2, 1, 10));
}

TEST(Culture, CurrentNameComesFromTheLocaleEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lang;
        std::string name;
    };
    // The second row shows that LC_ALL wins over LANG; the others show that an empty LC_ALL counts
    // as not set.
    const Case cases[] = {
        {"", "de_DE.UTF-8", "de-DE"},
        {"fr_CA", "de_DE.UTF-8", "fr-CA"},
        {"", "C.UTF-8", ""},
        {"", "POSIX", ""},
    };
    for (const auto& c : cases) {
        setenv("LC_ALL", c.lcAll, 1);
        // POSIX ranks LC_TIME between LC_ALL and LANG, so a value inherited from the shell could
        // otherwise decide the rows with an empty LC_ALL.
        unsetenv("LC_TIME");
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Culture::CurrentName(), c.name) << c.lcAll << " " << c.lang;
    }
    unsetenv("LC_ALL");
    unsetenv("LANG");
}

TEST(DateTime, PartsRoundTripFromYearOne) {
    EXPECT_EQ(DateTime::FromParts(1, 1, 1), DateTime::MinValue());
    const DateTime date = DateTime::FromParts(2000, 2, 29, 23, 59, 58);
    EXPECT_EQ(date.Year(), 2000);
    EXPECT_EQ(date.Month(), 2);
    EXPECT_EQ(date.Day(), 29);
    EXPECT_EQ(date.Hour(), 23);
    EXPECT_EQ(date.Minute(), 59);
    EXPECT_EQ(date.Second(), 58);
    // The count is in units of 100 ns: 730178 whole days plus 86398 seconds make 63087465598 s,
    // times 10000000.
    EXPECT_EQ(date.sinceYearOne.count(), 630874655980000000);
}
