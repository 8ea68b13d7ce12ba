// The message sources: keys, texts and escapes, bad lines, and every language of the data set.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "framework/text/message_file.h"
#include "tests/support/build_paths.h"
#include "tools/common/message_file_writer.h"
#include "tools/common/message_source.h"
#include "tools/common/whole_file.h"

namespace {

using namespace std::string_literals;
using tools::ParseMessageSource;

// Seven source lines give five entries, because the comment line and the blank line yield none.
// The carriage return of the first entry's CRLF ending stays out of its text, and the last line
// counts even with no line feed after it.
TEST(ParseMessageSource, ReadsKeysTextsAndEscapes)
{
    const auto source = ParseMessageSource(
        "\xEF\xBB\xBF# comment\n"
        "\n"
        "COMMAND_YES\t\xe3\x81\xaf\xe3\x81\x84\r\n"
        "MULTI\tline one\\r\\nline two\\t\\\\end\n"
        "EMPTY\t\n"
        "TABS\ta\tb\n"
        "LAST\tno newline",
        "ja.txt");
    ASSERT_TRUE(source.errors.empty()) << source.errors[0];
    ASSERT_EQ(source.entries.size(), 5u);
    EXPECT_EQ(source.entries[0].key, "COMMAND_YES");
    EXPECT_EQ(source.entries[0].text, u"はい");
    // The escapes become their characters. The C literal's four backslashes before "end" are two
    // in the source, one escaped backslash, so the text holds one.
    EXPECT_EQ(source.entries[1].text, u"line one\r\nline two\t\\end");
    EXPECT_EQ(source.entries[2].text, u"");
    // An entry whose text is empty after the tab still counts as having text.
    EXPECT_TRUE(source.entries[2].hasText);
    // Only the first tab splits key from text; any later tab stays in the text as it is.
    EXPECT_EQ(source.entries[3].text, u"a\tb");
    EXPECT_EQ(source.entries[4].key, "LAST");
}

// Each bad line gives one error naming file and line, and no entry. Of the ten lines only the
// first GOOD and OTHER are kept; the second GOOD is refused as a duplicate.
TEST(ParseMessageSource, ReportsEachBadLineWithFileAndLine)
{
    // The s suffix makes a std::string, so the zero byte on the last line reaches the parser
    // instead of ending the literal there.
    const auto source = ParseMessageSource(
        "GOOD\tfine\n"
        "no tab here\n"
        "\tno key\n"
        "BAD KEY\ttext\n"
        "ESCAPE\tbad \\q\n"
        "TRAILING\tend \\\n"
        "UTF8\tbad \xC3\x28\n"
        "GOOD\tagain\n"
        "OTHER\tfine\n"
        "ZERO\tcut\0short\n"s,
        "en.txt");
    const std::vector<std::string> expected = {
        "en.txt:2: expected KEY<TAB>text",
        "en.txt:3: empty key",
        "en.txt:4: key 'BAD KEY' may hold only printable ASCII without spaces",
        "en.txt:5: unknown escape '\\q' (known: \\n \\r \\t \\\\)",
        "en.txt:6: text ends with a lone '\\' (write \\\\ for a backslash)",
        "en.txt:7: text of 'UTF8' is not valid UTF-8",
        "en.txt:8: duplicate key 'GOOD' (first at line 1)",
        "en.txt:10: text of 'ZERO' holds a zero character, which would end it",
    };
    EXPECT_EQ(source.errors, expected);
    ASSERT_EQ(source.entries.size(), 2u);
    EXPECT_EQ(source.entries[1].key, "OTHER");
}

// The shipped sources build, hold the same keys in every language and install, with no carriage
// return before a line feed.
TEST(MessageData, EveryLanguageHasTheSameKeysAndInstalls)
{
    // Lexical, so the test-data folder need not exist.
    const std::string dir =
        (support::SourceRoot() / "data/message/").string();
    // Japanese is read first, so its keys become the set every later language must match.
    const char* languages[] = {"japanese", "english", "korean", "traditionalChinese", "simplifiedChinese"};
    std::set<std::string> englishKeys;
    for (const char* language : languages) {
        const std::string path = dir + language + ".txt";
        // A file that cannot be read gives an empty text, which the next assertion reports with
        // its path.
        const std::string text = tools::ReadTextFile(path).value_or("");
        ASSERT_FALSE(text.empty()) << path;
        const auto source = ParseMessageSource(text, path);
        ASSERT_TRUE(source.errors.empty()) << source.errors[0];
        std::set<std::string> keys;
        for (const auto& entry : source.entries) {
            keys.insert(entry.key);
        }
        // The set is filled from the first language that yields any key. Every later language is
        // compared with it, the first language trivially.
        if (englishKeys.empty()) {
            englishKeys = keys;
        }
        EXPECT_EQ(keys, englishKeys) << language;

        // The previous language's file is released before the next is registered, so each lookup
        // below reads this language's entries.
        vesk::text::ReleaseMessageFile();
        // The parsed entries go through the message file writer and back through vesk::text, so
        // every text must survive the written form unchanged.
        ASSERT_TRUE(vesk::text::RegisterMessageFile(tools::WriteMessageFile(source.entries, 1), path));
        for (const auto& entry : source.entries) {
            const auto found = vesk::text::GetMessageEntry(entry.key);
            ASSERT_TRUE(found && found->hasText) << language << " " << entry.key;
            EXPECT_EQ(found->text, entry.text);
            // The screens end a line at either character, so the pair would show an empty line.
            EXPECT_EQ(entry.text.find(u"\r\n"), std::u16string::npos) << language << " " << entry.key;
        }
        // The toll's price reads as money does everywhere else in the game: behind its mark.
        const std::u16string toll = vesk::text::GetMessageEntry("ROUTE_TOLL_CHOICE")->text;
        // If MONEY_MARK's text were "$", the toll's text would need to hold "$100".
        EXPECT_NE(toll.find(vesk::text::GetMessageEntry("MONEY_MARK")->text + u"100"), std::u16string::npos) << language;
    }
    // Released once more after the loop, so the last language's file stays registered no longer
    // than the test.
    vesk::text::ReleaseMessageFile();
    EXPECT_TRUE(englishKeys.count("COMMAND_YES"));
    EXPECT_TRUE(englishKeys.count("COMMAND_NO"));
}

}  // namespace
