/*
 * Pins how a date is written as text and read back under different culture names, how the current
 * name is taken from the environment, and how calendar parts map to ticks. The empty name gives
 * the month-first form that several tests use as their reference. Parsing yields an optional date,
 * which is empty when either the text or the name is refused.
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
    const std::string american = Culture::FormatGeneral("en-US", date);
    EXPECT_EQ(Culture::ParseGeneral("en-US", american), date) << american;
}

// The shown second is the one the moment is in, on either side of 1970.
TEST(Culture, FormatsTheSecondAMomentIsInBeforeAndAfter1970) {
    // A tick is 100 ns, so this moment still lies in the second 23:59:59. Cutting the fraction off
    // toward 1970 would show 00:00:00 of the next day for the earlier dates.
    const Ticks justUnder = Ticks{1};
    EXPECT_EQ(Culture::FormatGeneral("", DateTime::FromParts(1970, 1, 1) - justUnder), "12/31/1969 23:59:59");
    EXPECT_EQ(Culture::FormatGeneral("", DateTime::FromParts(1901, 6, 1, 12) - justUnder), "06/01/1901 11:59:59");
    EXPECT_EQ(Culture::FormatGeneral("", DateTime::FromParts(2024, 1, 1) - justUnder), "12/31/2023 23:59:59");
}

TEST(Culture, RefusesTextThatIsNotAWholeDate) {
    // The last text has the right shape but names no real day; it must be refused, not rolled over
    // into March.
    for (const char* text : {"", "garbage", "03/07/2024", "03/07/2024 18:05:09 trailing", "02/31/2024 10:00:00"}) {
        EXPECT_FALSE(Culture::ParseGeneral("", text)) << text;
    }
    EXPECT_FALSE(Culture::ParseGeneral("!!", "03/07/2024 18:05:09"));
}

// A stored culture name comes back from a store that may be damaged: only the shape the device's
// own culture has is handed to ICU.
TEST(Culture, OnlyPlainLanguageTagsNameACulture) {
    const DateTime date = DateTime::FromParts(2024, 3, 7, 18, 5, 9);
    const std::string invariant = Culture::FormatGeneral("", date);
    for (const char* name : {"de-DE", "en-US", "sr-Latn-RS", "zh-Hant-TW", "es-419", "ca-ES-valencia", "de-DE-1996", "fr"}) {
        const std::string text = Culture::FormatGeneral(name, date);
        EXPECT_EQ(Culture::ParseGeneral(name, text), date) << name;
    }
    for (const char* name : {"en-u-ca-japanese", "th-TH-u-nu-thai", "en-US-u-va-posix", "x-private", "en-x-foo",
                             "i-klingon", "en-t-ja", "de--DE", "-de", "de-", "d", "deutschland", "de-DE-x", "de_DE"}) {
        // The two calls treat a refused name differently: formatting falls back to the invariant
        // form, but parsing gives no date even for text in that form.
        EXPECT_FALSE(Culture::ParseGeneral(name, invariant)) << name;
        EXPECT_EQ(Culture::FormatGeneral(name, date), invariant) << name;
    }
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
    const Case cases[] = {
        {"", "de_DE.UTF-8", "de-DE"},
        {"fr_CA", "de_DE.UTF-8", "fr-CA"},
        {"", "C.UTF-8", ""},
        {"", "POSIX", ""},
        {"", "sr_RS.UTF-8@latin", "sr-RS"},
        {"", "en_US_POSIX", ""},  // ICU writes it with an extension, which no reader takes
    };
    for (const auto& c : cases) {
        setenv("LC_ALL", c.lcAll, 1);
        // LC_TIME outranks LANG, so a value from the machine running the tests would hide the LANG
        // of a row. An empty LC_ALL counts as unset.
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
    // 730178 whole days of 86400 s plus 86398 s for 23:59:58 make 63087465598 s, at 10,000,000
    // ticks each.
    EXPECT_EQ(date.sinceYearOne.count(), 630874655980000000);
}
