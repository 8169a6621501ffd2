// The translations a file keeps of its own: how a file is known, and how
// they are kept beside database.ini.

#include "dictionary/dictionary.h"
#include "dictionary/file_translations.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ini::FileTranslations;

// A folder that is a language tag drops out wherever it stands and other folders stay, so
// admin/pl-PL/com_users.sys.ini and its copy in another language share one place. The tag has to
// match in case and length: pl-pl and pl-PLX are kept as plain folders.
TEST(FileTranslations, AFileIsKnownByItsPlaceInThePack) {
    const struct {
        const char* relative;
        const char* place;
    } cases[] = {
        {"com_users.ini", "com_users.ini"},
        {"pl-PL/com_users.ini", "com_users.ini"},
        {"admin/pl-PL/com_users.sys.ini", "admin/com_users.sys.ini"},
        {"site/com_users.ini", "site/com_users.ini"},
        {"pl-PL.com_users.ini", "com_users.ini"},       // a language prefix of the name
        {"ast-ES/com_users.ini", "com_users.ini"},      // three-letter language
        {"pl-pl/com_users.ini", "pl-pl/com_users.ini"}, // no language folder
        {"pl-PLX/com_users.ini", "pl-PLX/com_users.ini"},
        {"pl-PL.ini", "pl-PL.ini"}, // a name that is the tag alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileTranslations::placeInPack(c.relative), c.place) << c.relative;
}

// The folder just before language/ decides the prefix: administrator and api are kept, another
// name adds nothing. Names are compared whole, so myadministrator gives no prefix and mylanguage
// gives no place at all. An empty place means the path does not show where the file belongs.
TEST(FileTranslations, AFileOpenedAloneIsKnownWhereJoomlasLayoutShowsIt) {
    const struct {
        const char* path;
        const char* place;
    } cases[] = {
        {"/srv/site/administrator/language/pl-PL/com_users.ini", "administrator/com_users.ini"},
        {"/srv/site/api/language/pl-PL/com_users.ini", "api/com_users.ini"},
        {"/srv/site/language/pl-PL/com_users.ini", "com_users.ini"},
        {"language/pl-PL/pl-PL.com_users.ini", "com_users.ini"},
        {"C:\\site\\administrator\\language\\pl-PL\\com_users.ini", "administrator/com_users.ini"},
        {"/srv/myadministrator/language/pl-PL/com_users.ini", "com_users.ini"},
        {"/srv/mylanguage/pl-PL/com_users.ini", ""},
        {"/srv/language/com_users.ini", ""},
        {"/home/me/com_users.ini", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileTranslations::placeOfPath(c.path), c.place) << c.path;
}

// A value of nothing or of one space yields the key. The empty answer covers two cases: a line
// with a real value, and a line whose key is itself empty or blank.
TEST(FileTranslations, BlankAndEmptyValuesAreTold) {
    EXPECT_EQ(FileTranslations::blankValueKey("K="), "K");
    EXPECT_EQ(FileTranslations::blankValueKey("K= "), "K");
    EXPECT_EQ(FileTranslations::blankValueKey("K=v"), "");
    EXPECT_EQ(FileTranslations::blankValueKey("=v"), "");
    EXPECT_EQ(FileTranslations::blankValueKey(" ="), "");
}

// Beside database.ini in the dictionary's format; database.ini stays the list
// older copies read, and a dictionary without them writes no file.
TEST(FileTranslations, KeptBesideTheDictionaryAndReadAgain) {
    TempDir dir;
    {
        ini::Dictionary dictionary(dir.file("database.ini"));
        dictionary.lines().append("K=Zastosuj");
        dictionary.save();
        // This first save happens before any file translation is set, so the second file must not
        // appear yet.
        EXPECT_EQ(dir.names(), std::vector<std::string>{"database.ini"});
        // A reference into the dictionary, not a copy: what is set through it makes the dictionary
        // itself unsaved.
        FileTranslations& files = dictionary.fileTranslations();
        files.set("site/com_a.ini", "K", "K=Zapisz");
        files.set("", "SEP", "SEP= ");
        files.set("site/com_a.ini", "E", "E=");
        // A lone byte above ASCII and the escape written out as text must both come back exactly
        // as they were set.
        files.set("admin/com_b.ini", "K", "K=\xB3\\u{2192}");
        EXPECT_TRUE(dictionary.unsaved());
        dictionary.save();
        EXPECT_FALSE(dictionary.unsaved());
    }
    EXPECT_EQ(readBytes(dir.file("database.ini")), "K=Zastosuj\r\n");
    const std::string held = readBytes(dir.file("database.files.ini"));
    EXPECT_TRUE(held.starts_with("=ini-translator:")) << held;
    // Sections are ordered by place and lines by key, whatever the order of the calls: E stands
    // before K though K was set first. The empty place is written as [].
    EXPECT_NE(
        held.find("\r\n[]\r\nSEP= \r\n[admin/com_b.ini]\r\nK=\xB3\\u{2192}\r\n[site/com_a.ini]\r\nE=\r\nK=Zapisz\r\n"),
        std::string::npos)
        << held;

    // A second dictionary knows only what load() takes from disk, so the checks below prove the
    // round trip.
    ini::Dictionary again(dir.file("database.ini"));
    again.load();
    const FileTranslations& files = again.fileTranslations();
    // One for each set() above; K under two places counts twice.
    EXPECT_EQ(files.size(), 4u);
    ASSERT_NE(files.find("site/com_a.ini", "K"), nullptr);
    EXPECT_EQ(*files.find("site/com_a.ini", "K"), "K=Zapisz");
    EXPECT_EQ(*files.find("", "SEP"), "SEP= ");
    EXPECT_EQ(*files.find("admin/com_b.ini", "K"), "K=\xB3\\u{2192}");
    // E was set for site/com_a.ini alone, and the search does not fall back to another place.
    EXPECT_EQ(files.find("admin/com_b.ini", "E"), nullptr);
    EXPECT_FALSE(again.unsaved());
}

} // namespace
